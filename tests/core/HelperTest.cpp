// The levels' small helpers: segments that meet or not (touching counts), the signed area, the
// flattened point, the 3D touch test that looks only 1000 units far, and numbers read from bits.
#include <string>
#include <vector>

#include "core/Extension.h"
#include "core/GlobalObject.h"
#include "core/Helper.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

TEST(HelperTest, SegmentsMeetWhenTheyCrossOrTouch) {
  struct Case {
    const char* name;
    glm::vec3 aa, bb, cc, dd;
    bool expected;
  };
  // The two near misses need more than a test of bounding boxes. From (1,0) to (3,1) both ends lie
  // on the same side of the diagonal. The line from (0,3) to (3,0) meets the diagonal at (1.5,
  // 1.5), past the first segment's end at (1,1).
  for (const Case& c : std::vector<Case>{
           {"crossing", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true},
           {"touching at an end", {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {3, 5, 0}, true},
           {"a T", {0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 3, 0}, true},
           {"overlapping on one line", {0, 0, 0}, {3, 0, 0}, {2, 0, 0}, {5, 0, 0}, true},
           {"parallel", {0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}, false},
           {"boxes apart", {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, false},
           {"boxes overlap, no crossing", {0, 0, 0}, {4, 4, 0}, {1, 0, 0}, {3, 1, 0}, false},
           {"crossing the line beyond the segment",
            {0, 0, 0},
            {1, 1, 0},
            {0, 3, 0},
            {3, 0, 0},
            false},
           {"z is not looked at", {0, 0, -5}, {2, 2, 5}, {0, 2, 9}, {2, 0, -9}, true},
       }) {
    EXPECT_EQ(Helper::Intersect(c.aa, c.bb, c.cc, c.dd), c.expected) << c.name;
    // The answer must not depend on which segment is passed first.
    EXPECT_EQ(Helper::Intersect(c.cc, c.dd, c.aa, c.bb), c.expected) << c.name << ", swapped";
  }
}

// Mult is the cross product of the first two points as seen from the third, which is twice the
// triangle's signed area. In the third case (2,0) and (0,3) give 2 * 3 - 0 * 0 = 6, and the z
// values 7 and -2 play no part. Swapping the first two points turns the sign.
TEST(HelperTest, SignedAreaAndFlatPoint) {
  EXPECT_DOUBLE_EQ(Helper::Mult({1, 0, 0}, {0, 1, 0}, {0, 0, 0}), 1.0);
  EXPECT_DOUBLE_EQ(Helper::Mult({0, 1, 0}, {1, 0, 0}, {0, 0, 0}), -1.0);
  EXPECT_DOUBLE_EQ(Helper::Mult({3, 1, 7}, {1, 4, -2}, {1, 1, 0}), 6.0);
  EXPECT_DOUBLE_EQ(Helper::Mult({2, 2, 0}, {4, 4, 0}, {0, 0, 0}), 0.0) << "on one line";
  EXPECT_EQ(Helper::V3({1.5f, -2.0f, 9.0f}), glm::vec3(1.5f, -2.0f, 0.0f));
}

class HelperTouchTest : public FreshGameTest {};

TEST_F(HelperTouchTest, TheLimitedTouchTestLooksOnlyAThousandUnitsFar) {
  GameObject* eye = make("Main Camera");
  eye->setTag("MainCamera");
  eye->transform().setPosition({0.0f, 0.0f, -10.0f});
  // The size is left at its default here, and the 192 pixels a unit used below count on that
  // default showing 10 units of height.
  eye->AddComponent<Camera>();
  GameObject* nearBox = make("Near");
  nearBox->transform().setPosition({-2.0f, 0.0f, 0.0f});
  nearBox->AddComponent<BoxCollider>();
  GameObject* farBox = make("Far");
  // Seen from z = -10 this box is about 1510 units away, past the limit of 1000, while the near
  // one is about 10 away.
  farBox->transform().setPosition({2.0f, 0.0f, 1500.0f});
  farBox->AddComponent<BoxCollider>();
  const glm::vec3 onNear{540.0f - 2.0f * 192.0f, 960.0f, 0.0f};
  const glm::vec3 onFar{540.0f + 2.0f * 192.0f, 960.0f, 0.0f};

  EXPECT_TRUE(Helper::isTouched3D(nearBox, onNear));
  EXPECT_FALSE(Helper::isTouched3D(farBox, onFar));
  // The same point hits without the limit, so the miss above is due to distance and not to a wrong
  // aim.
  EXPECT_TRUE(GlobalObject::Object3DHitByTouch(farBox, onFar)) << "the unlimited test reaches it";
  EXPECT_FALSE(Helper::isTouched3D(nullptr, onNear));
}

class ExtensionTest : public FreshGameTest {};

TEST_F(ExtensionTest, BitsReadAsANumberLeastSignificantFirst) {
  struct Case {
    std::vector<bool> bits;
    int expected;
  };
  // Bit i is worth 2 to the power i: true, false, true, true is 1 + 4 + 8 = 13. The 32nd bit is
  // the sign, so 31 set bits give the largest int and 32 give -1.
  for (const Case& c : std::vector<Case>{{{}, 0},
                                         {{true}, 1},
                                         {{false, true}, 2},
                                         {{true, false, true, true}, 13},
                                         {std::vector<bool>(31, true), 0x7fffffff},
                                         {std::vector<bool>(32, true), -1}}) {
    EXPECT_EQ(Extension::ToNumeral(c.bits), c.expected) << c.bits.size() << " bits";
  }
}

TEST_F(ExtensionTest, NoListOrTooManyBitsReadZeroWithALogLine) {
  EXPECT_EQ(Extension::ToNumeral(nullptr), 0);
  EXPECT_EQ(linesWith("array is nothing.").size(), 1u);
  // One bit too many gives 0 for the whole list; the first 32 bits are not read on their own.
  EXPECT_EQ(Extension::ToNumeral(std::vector<bool>(33, true)), 0);
  EXPECT_EQ(linesWith("must be at most 32 bits long.").size(), 1u);
}

TEST_F(ExtensionTest, APartOfTheBitsPastTheEndReadsZero) {
  const std::vector<bool> bits{true, false, true, true, false, true};
  struct Case {
    int start, length, expected;
  };
  // Places outside the list count as 0 on both sides. From -1 with length 3 the bits are 0, true,
  // false, which is 2; from 4 with length 4 they are false, true, 0, 0, which is 2 as well.
  for (Case c : {Case{0, 3, 5}, Case{2, 3, 3}, Case{3, 3, 5}, Case{4, 4, 2}, Case{6, 3, 0},
                 Case{-1, 3, 2}, Case{0, 0, 0}}) {
    EXPECT_EQ(Extension::GetNumeral(bits, c.start, c.length), c.expected)
        << c.start << "+" << c.length;
  }
}

}  // namespace
}  // namespace tess::test
