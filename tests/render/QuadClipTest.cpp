// A triangle far larger than the screen (a quad seen from just before a perspective camera) is
// cut to the screen's surroundings before it is drawn: what is inside keeps its place and its
// texture coordinates, what is outside goes, and a triangle wholly outside draws nothing.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/ScreenEffects.h"

namespace tess {
namespace {

SDL_Vertex corner(float x, float y, float u, float v) {
  return SDL_Vertex{{x, y}, {255, 255, 255, 255}, {u, v}};
}

// The texture coordinate the uncut triangle gives at a point (its linear map over the plane).
SDL_FPoint uvAt(const SDL_Vertex t[3], float x, float y) {
  const float d = (t[1].position.y - t[2].position.y) * (t[0].position.x - t[2].position.x) +
                  (t[2].position.x - t[1].position.x) * (t[0].position.y - t[2].position.y);
  const float a = ((t[1].position.y - t[2].position.y) * (x - t[2].position.x) +
                   (t[2].position.x - t[1].position.x) * (y - t[2].position.y)) /
                  d;
  const float b = ((t[2].position.y - t[0].position.y) * (x - t[2].position.x) +
                   (t[0].position.x - t[2].position.x) * (y - t[2].position.y)) /
                  d;
  const float c = 1.0f - a - b;
  return {a * t[0].tex_coord.x + b * t[1].tex_coord.x + c * t[2].tex_coord.x,
          a * t[0].tex_coord.y + b * t[1].tex_coord.y + c * t[2].tex_coord.y};
}

struct ClipCase {
  const char* what;
  SDL_Vertex triangle[3];
  std::size_t corners;  // of the cut polygon
};

class EachClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(EachClip, KeepsWhatIsInsideWithItsTextureCoordinates) {
  const ClipCase& c = GetParam();
  const glm::vec4 bounds{0.0f, 0.0f, 100.0f, 200.0f};
  const std::vector<SDL_Vertex> cut = clipTriangle(c.triangle, bounds);
  ASSERT_EQ(cut.size(), c.corners) << c.what;
  for (const SDL_Vertex& v : cut) {
    EXPECT_GE(v.position.x, -1e-3f) << c.what;
    EXPECT_LE(v.position.x, 100.0f + 1e-3f) << c.what;
    EXPECT_GE(v.position.y, -1e-3f) << c.what;
    EXPECT_LE(v.position.y, 200.0f + 1e-3f) << c.what;
    const SDL_FPoint uv = uvAt(c.triangle, v.position.x, v.position.y);
    EXPECT_NEAR(v.tex_coord.x, uv.x, 1e-4f) << c.what;
    EXPECT_NEAR(v.tex_coord.y, uv.y, 1e-4f) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Triangles, EachClip,
    ::testing::Values(
        ClipCase{
            "inside", {corner(10, 10, 0, 0), corner(90, 10, 1, 0), corner(50, 150, 0.5f, 1)}, 3},
        ClipCase{"one corner out past the right",
                 {corner(10, 10, 0, 0), corner(190, 10, 1, 0), corner(10, 150, 0, 1)},
                 4},
        ClipCase{"huge, covering the whole rectangle",
                 {corner(-1e6f, -1e6f, 0, 0), corner(1e6f, -1e6f, 1, 0), corner(0, 1e6f, 0.5f, 1)},
                 4},
        ClipCase{"wholly outside",
                 {corner(-50, -50, 0, 0), corner(-10, -50, 1, 0), corner(-30, -10, 0, 1)},
                 0}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace tess
