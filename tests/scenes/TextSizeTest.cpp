// Every text a player sees can be read on a phone: no label of a scene or prefab the game ships
// is drawn smaller than 12 CSS pixels on the narrowest screen of each portrait shape, 360 CSS
// pixels wide for the phones' shapes (16:9 to 21:9) and 768 for 4:3, which only tablets have.
// The game's screen has the device's shape (1080 wide here), its canvases scale the 1080 x 1920
// design by their match rule, and a world text is as large as its camera shows it, so each text
// is measured as drawn rather than by its number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "core/GlobalObject.h"
#include "core/Toast.h"
#include "platform/PlatformRuntime.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/host/NativeHost.h"
#include "platform/host/RecordingHost.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/ComfortOptions.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/PhoneSceneTest.h"
#include "support/PlayTestSupport.h"

namespace tess::test {
namespace {

namespace fs = std::filesystem;

constexpr float SMALLEST_CSS_PIXELS = 12.0f;

// Scenes and prefabs no player meets, each with its reason.
const std::map<std::string, std::string> NOT_SHOWN_TO_PLAYERS = {
    {"Demo", "the engine's demonstration scene, opened only by --scene"},
    {"RenderDemo", "the drawing demonstration, opened only by --scene"},
    {"prefabAutoTest", "the testers' panel, shown only when the host turns on its testing feature"},
};
// The copy of that panel some scenes carry, by its object's name.
constexpr const char* TESTERS_PANEL = "AutoTest";

struct PhoneShape {
  const char* name;
  int height;      // of a screen 1080 wide
  float cssWidth;  // of the narrowest screen of this shape
};
const PhoneShape PHONE_SHAPES[] = {{"4:3", 1440, 768.0f},
                                   {"16:9", 1920, 360.0f},
                                   {"19.5:9", 2340, 360.0f},
                                   {"21:9", 2520, 360.0f}};

class TextSizeTest : public PhoneSceneTest {
 protected:
  // CSS pixels of one screen pixel on the narrowest screen of the shape measured.
  static float cssPerPixel() { return cssWidth_ / static_cast<float>(Screen::width()); }
  static inline float cssWidth_ = 360.0f;

  // Every text under these objects (inactive ones too) drawn under the smallest size, with its
  // size in CSS pixels.
  static void collectSmall(GameObject& root, const std::string& where,
                           std::vector<std::string>& small) {
    std::function<void(GameObject&, const std::string&)> walk = [&](GameObject& o,
                                                                    const std::string& path) {
      if (o.name() == TESTERS_PANEL) return;
      const std::string here = path.empty() ? o.name() : path + "/" + o.name();
      float css = -1.0f;
      if (auto* text = o.GetComponent<Text>()) {
        const float unit = RectTransform::layoutOf(o).unit.y;
        css = static_cast<float>(text->fontSize) * unit * cssPerPixel();
      } else if (auto* mesh = o.GetComponent<TextMesh>()) {
        Camera* camera = Camera::main();
        if (camera != nullptr && camera->orthographic) {
          // The view as the camera shows it on this screen (taller on a narrow one).
          const float halfHeight = camera->viewHalfExtents(10.0f).y;
          const float pixelsPerUnit = static_cast<float>(Screen::height()) / (2.0f * halfHeight);
          const float worldHeight = static_cast<float>(mesh->fontSize) * mesh->unitsPerPixel() *
                                    std::abs(o.transform().lossyScale().y);
          css = worldHeight * pixelsPerUnit * cssPerPixel();
        }
      }
      if (css >= 0.0f && css + 1e-3f < SMALLEST_CSS_PIXELS) {
        std::ostringstream line;
        line.precision(3);
        line << where << ": " << here << " " << css << " css px";
        small.push_back(line.str());
      }
      for (const auto& child : o.children()) walk(*child, here);
    };
    walk(root, "");
  }
};

TEST_F(TextSizeTest, EveryShippedTextIsAtLeastTwelveCssPixelsOnANarrowPhone) {
  std::vector<std::string> scenes;
  for (const std::string& name : SceneManager::buildList())
    if (!NOT_SHOWN_TO_PLAYERS.count(name) &&
        std::find(scenes.begin(), scenes.end(), name) == scenes.end())
      scenes.push_back(name);
  ASSERT_GT(scenes.size(), 40u) << "the build list names the game's scenes";
  std::vector<std::string> prefabs;
  for (const auto& entry : fs::directory_iterator(fs::path(TESS_ASSETS_DIR) / "resources")) {
    const std::string file = entry.path().filename().string();
    const std::string suffix = ".prefab.json";
    if (file.size() <= suffix.size() || file.substr(file.size() - suffix.size()) != suffix)
      continue;
    const std::string name = file.substr(0, file.size() - suffix.size());
    if (!NOT_SHOWN_TO_PLAYERS.count(name)) prefabs.push_back(name);
  }
  ASSERT_FALSE(prefabs.empty());

  for (const PhoneShape& shape : PHONE_SHAPES) {
    SCOPED_TRACE(shape.name);
    Screen::setSize(1080, shape.height);
    cssWidth_ = shape.cssWidth;
    std::vector<std::string> small;
    // Measured as each scene is made, before a controller may lead on to another scene.
    std::vector<std::string> loaded;
    const int listener = SceneManager::addLoadedListener([&](Scene& scene) {
      loaded.push_back(scene.name());
      for (const auto& root : scene.roots()) collectSmall(*root, scene.name(), small);
    });
    for (const std::string& name : scenes) {
      SceneManager::LoadScene(name);
      engine().step();
      EXPECT_NE(std::find(loaded.begin(), loaded.end(), name), loaded.end()) << name;
    }
    SceneManager::removeLoadedListener(listener);
    for (const std::string& name : prefabs) {
      auto prefab = Resources::Load<Prefab>(name);
      ASSERT_TRUE(prefab) << name;
      Handle<GameObject> copy = Instantiate(*prefab);
      engine().step();
      if (GameObject* o = copy.get()) collectSmall(*o, name, small);
    }
    std::ostringstream all;
    for (const std::string& line : small) all << "\n  " << line;
    EXPECT_TRUE(small.empty()) << small.size() << " texts under " << SMALLEST_CSS_PIXELS
                               << " CSS pixels:" << all.str();
  }
}

// The pop-ups, cut to their messages, grow whole with larger text rather than not at all.
TEST_F(TextSizeTest, LargerTextMakesThePopUpMessagesLarger) {
  struct Case {
    const char* scene;
    const char* root;  // the scene's root object
    const char* label;
  };
  const Case cases[] = {
      {"HomeScene", "Canvas", "Notice/Text"},
      {"AlbumScene", "Overlay", "Notice/Text"},
      {"GameOver", "GameOver", "Canvas/txtTitle"},
      {"GameOver", "GameOver", "Canvas/Title"},
      {"SceneGetUp0", "TutorialCanvas", "HeartTutorial/TutorialText"},
      {"SceneGetUp2", "TutorialCanvas", "HeartTutorial/TutorialText"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.label);
    ComfortOptions::edit().largerText = false;
    SceneManager::LoadScene(c.scene);
    engine().step();
    GameObject* root = nullptr;
    if (Scene* scene = SceneManager::GetSceneByName(c.scene))
      for (const auto& r : scene->roots())
        if (r->name() == c.root) root = r.get();
    ASSERT_NE(root, nullptr);
    GameObject* label = root->Find(c.label);
    ASSERT_NE(label, nullptr);
    for (GameObject* o = label; o != nullptr; o = o->parent()) o->SetActive(true);
    engine().step();
    const float plain = RectTransform::layoutOf(*label).unit.y;
    ComfortOptions::edit().largerText = true;
    engine().step();
    EXPECT_GT(RectTransform::layoutOf(*label).unit.y, plain * 1.1f);
  }
  ComfortOptions::edit().largerText = false;
  Toast::show("Found: the umbrella");
  engine().step();
  GameObject* toast = GlobalObject::Instance()->gameObject().Find("Toast/Card/Text");
  ASSERT_NE(toast, nullptr);
  const float plain = RectTransform::layoutOf(*toast).unit.y;
  ComfortOptions::edit().largerText = true;
  engine().step();
  EXPECT_GT(RectTransform::layoutOf(*toast).unit.y, plain * 1.1f) << "the toast";
}

}  // namespace
}  // namespace tess::test
