// Every level and front-end screen on the two far ends of today's phones, a 21:9 phone with a
// notch and a 4:3 tablet, each with the safe-area insets such a device reports: once the scene has
// faded in, every object its level controller refers to that takes taps (an active collider), every
// button the screen shows and every text that tells the player something (the interface's texts
// and the labels in the scene) lies on the screen and clear of the insets. What lies wholly
// outside the design area (a train still coming in, the next page of a carousel) is off the
// screen of every shape by design and is not held to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>

#include "core/GlobalObject.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/host/NativeHost.h"
#include "platform/host/RecordingHost.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "play/LevelController.h"
#include "support/PhoneSceneTest.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

struct Shape {
  const char* name;
  int width, height;
  Screen::SafeAreaInsets insets;
};

// A 21:9 phone with a notch and a home bar, and a 4:3 tablet with a status bar.
const Shape shapes[] = {{"Tall", 1080, 2520, {132, 0, 102, 0}},
                        {"Wide", 1536, 2048, {48, 0, 40, 0}}};

struct LayoutCase {
  std::string scene;
  Shape shape;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.scene << " " << c.shape.name;
}

// The scenes a player meets: every scene of the build list but the engine's own demos.
std::vector<LayoutCase> cases() {
  SceneManager::reloadBuildList();
  std::vector<LayoutCase> out;
  for (const std::string& scene : SceneManager::buildList()) {
    if (scene == "Demo" || scene == "RenderDemo") continue;
    for (const Shape& shape : shapes) out.push_back({scene, shape});
  }
  return out;
}

class ScreenShapesLayout : public PhoneSceneTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  void SetUp() override {
    PhoneSceneTest::SetUp();
    const Shape& shape = GetParam().shape;
    Screen::setSize(shape.width, shape.height);
    Screen::setSafeAreaInsets(shape.insets);
  }

  // A problem for every point or box outside the screen's safe area.
  void expectClear(const std::string& what, const Rect& box) {
    const Rect safe = RectTransform::safeArea();
    constexpr float slack = 1.0f;
    const bool inside = box.x >= safe.x - slack && box.y >= safe.y - slack &&
                        box.x + box.width <= safe.x + safe.width + slack &&
                        box.y + box.height <= safe.y + safe.height + slack;
    if (inside) return;
    std::ostringstream text;
    text << what << " at (" << box.x << ", " << box.y << ") size " << box.width << " x "
         << box.height << " leaves the safe area (" << safe.x << ", " << safe.y << ") size "
         << safe.width << " x " << safe.height;
    problems.push_back(text.str());
  }

  // Where the design area lies on this screen: the fitted cameras show it centred, as wide as the
  // screen on a taller one and as high on a wider one.
  static Rect designArea() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float scale = std::min(w / Screen::DesignWidth, h / Screen::DesignHeight);
    const float dw = Screen::DesignWidth * scale, dh = Screen::DesignHeight * scale;
    return {(w - dw) / 2, (h - dh) / 2, dw, dh};
  }
  static bool offTheDesignArea(const Rect& box) {
    const Rect d = designArea();
    return box.x > d.x + d.width || box.y > d.y + d.height || box.x + box.width < d.x ||
           box.y + box.height < d.y;
  }

  // The screen box of a world box (its corners at its depth).
  static Rect onScreen(const Camera& camera, const Bounds& b) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const float x : {b.min().x, b.max().x}) {
      for (const float y : {b.min().y, b.max().y}) {
        const glm::vec3 p = camera.WorldToScreenPoint({x, y, b.center.z});
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
      }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  static bool takesTaps(const GameObject& o) {
    for (const Collider2D* c : o.GetComponents<Collider2D>())
      if (c->enabled()) return true;
    for (const Collider* c : o.GetComponents<Collider>())
      if (c->enabled()) return true;
    return false;
  }

  void checkTapTargets(Scene& scene) {
    std::vector<LevelController*> controllers;
    for (const auto& root : scene.roots())
      for (LevelController* c : root->GetComponentsInChildren<LevelController>(true))
        controllers.push_back(c);
    for (LevelController* controller : controllers) {
      const TypeInfo* info = TypeRegistry::global().find(std::type_index(typeid(*controller)));
      if (info == nullptr) continue;
      info->forEachField([&](const FieldInfo& field) {
        if (!field.objects) return;
        for (GameObject* o : field.objects(*controller)) {
          if (o == nullptr || !o->activeInHierarchy() || !takesTaps(*o)) continue;
          std::string error;
          const auto point = AutomationScript::screenPointOf(*o, error);
          if (!point || offTheDesignArea({point->x, point->y, 0.0f, 0.0f})) continue;
          expectClear(info->name + "." + field.name + " (" + o->name() + ")",
                      {point->x, point->y, 0.0f, 0.0f});
          ++targets;
        }
      });
    }
  }

  void checkInterface() {
    Canvas::forEachShownGraphic([&](Graphic& g, const Rect& rect, const Rect* clip) {
      // What a list's mask hides is scrolled to, not laid out.
      const Rect shown = clip != nullptr ? rect.intersection(*clip) : rect;
      if (shown.width <= 0.0f || shown.height <= 0.0f || g.color.a < 0.05f) return;
      const std::string path = g.gameObject().name();
      if (const auto* text = dynamic_cast<const Text*>(&g)) {
        if (text->text.empty()) return;
        expectClear("the text \"" + text->text + "\" of " + path, shown);
        ++labels;
      }
      if (const auto* control = g.gameObject().GetComponentInParent<Selectable>();
          control != nullptr && control->IsInteractable() && g.raycastTarget) {
        const glm::vec2 centre = shown.center();
        expectClear("the control " + control->gameObject().name(), {centre.x, centre.y, 0, 0});
      }
    });
  }

  void checkSceneLabels(Scene& scene) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) return;
    for (const auto& root : scene.roots()) {
      for (TextMesh* label : root->GetComponentsInChildren<TextMesh>()) {
        if (!label->isActiveAndEnabled() || label->text.empty() || label->color.a < 0.05f) continue;
        const Rect box = onScreen(*camera, label->bounds());
        if (offTheDesignArea(box)) continue;
        expectClear("the label \"" + label->text + "\" (" + label->gameObject().name() + ")", box);
        ++labels;
      }
    }
  }

  std::vector<std::string> problems;
  int targets = 0;
  int labels = 0;
};

TEST_P(ScreenShapesLayout, TapTargetsAndInstructionsStayInTheSafeArea) {
  const LayoutCase& c = GetParam();
  SceneManager::LoadScene(c.scene);
  // Faded in: the scene's first second.
  engine().runFrames(60);
  Scene* scene = SceneManager::GetSceneByName(c.scene);
  ASSERT_NE(scene, nullptr) << c.scene << " did not load";
  checkTapTargets(*scene);
  checkInterface();
  checkSceneLabels(*scene);
  for (const std::string& p : problems) ADD_FAILURE() << c.scene << ": " << p;
  RecordProperty("targets", targets);
  RecordProperty("labels", labels);
}

// The scenery of every scene goes on past the design area: a picture that spans the design area's
// whole width (a wall, a floor, a sky, a street) and reaches an edge of it covers the screen up to
// that edge of this shape, itself or with a copy of it that carries it on (the two sheets of
// falling rain), so no screen shows the bare background beside, above or below it.
TEST_P(ScreenShapesLayout, SceneryCoversTheScreenPastTheDesignArea) {
  const LayoutCase& c = GetParam();
  SceneManager::LoadScene(c.scene);
  engine().step();
  Scene* scene = SceneManager::GetSceneByName(c.scene);
  ASSERT_NE(scene, nullptr) << c.scene << " did not load";
  const Camera* camera = Camera::main();
  if (camera == nullptr) return;
  const Rect design = designArea();
  const glm::vec2 screen(Screen::width(), Screen::height());
  constexpr float slack = 2.0f;
  struct Piece {
    std::string name;
    const Sprite* picture;
    glm::vec2 lo, hi;
  };
  std::vector<Piece> scenery;
  for (const auto& root : scene->roots()) {
    for (SpriteRenderer* sprite : root->GetComponentsInChildren<SpriteRenderer>()) {
      if (!sprite->isActiveAndEnabled() || sprite->sprite == nullptr || sprite->color.a < 0.05f)
        continue;
      const auto corners = sprite->worldCorners();
      Piece piece{sprite->gameObject().name(), sprite->sprite.get(), glm::vec2(1e9f),
                  glm::vec2(-1e9f)};
      bool inFront = true;
      for (const glm::vec3& corner : corners) {
        const glm::vec3 p = camera->WorldToScreenPoint(corner);
        inFront = inFront && p.z > camera->nearClipPlane;
        piece.lo = glm::min(piece.lo, glm::vec2(p));
        piece.hi = glm::max(piece.hi, glm::vec2(p));
      }
      // Only upright pictures that span the design area's width are scenery.
      const bool upright = std::abs(corners[0].z - corners[2].z) < 1e-3f;
      if (inFront && upright && piece.lo.x <= design.x + slack &&
          piece.hi.x >= design.x + design.width - slack)
        scenery.push_back(piece);
    }
  }
  // Whether the piece, or a copy of its picture that meets it, reaches the screen's edge on
  // that axis and side.
  auto reaches = [&](const Piece& piece, int axis, bool upper) {
    for (const Piece& other : scenery) {
      if (&other != &piece && (other.picture != piece.picture || other.lo[axis] > piece.hi[axis] ||
                               other.hi[axis] < piece.lo[axis]))
        continue;
      if (upper ? other.hi[axis] >= screen[axis] - slack : other.lo[axis] <= slack) return true;
    }
    return false;
  };
  for (const Piece& piece : scenery) {
    EXPECT_TRUE(reaches(piece, 0, false)) << c.scene << ": " << piece.name << " ends on the left";
    EXPECT_TRUE(reaches(piece, 0, true)) << c.scene << ": " << piece.name << " ends on the right";
    if (piece.lo.y <= design.y + slack && piece.hi.y > design.y) {
      EXPECT_TRUE(reaches(piece, 1, false)) << c.scene << ": " << piece.name << " ends below";
    }
    const float top = design.y + design.height;
    if (piece.hi.y >= top - slack && piece.lo.y < top) {
      EXPECT_TRUE(reaches(piece, 1, true)) << c.scene << ": " << piece.name << " ends above";
    }
  }
  RecordProperty("scenery", static_cast<int>(scenery.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ScreenShapesLayout, ::testing::ValuesIn(cases()), [](const auto& info) {
      std::string name = info.param.scene + info.param.shape.name;
      name.erase(
          std::remove_if(name.begin(), name.end(),
                         [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }),
          name.end());
      return name;
    });

}  // namespace
}  // namespace tess::test
