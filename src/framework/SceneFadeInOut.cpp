#include "framework/SceneFadeInOut.h"

#include <algorithm>
#include <vector>

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/ComfortOptions.h"

namespace tess {

namespace {

// The overlay's red channel past which a ramp is over.
constexpr float kFadeInDone = 0.1f;
constexpr float kFadeOutDone = 0.9f;
// The flash: white held, then the ramp back to black.
constexpr float kFlashHold = 0.15f;
constexpr float kFlashRamp = 0.15f;
// With reduced motion the flash is a soft fade in the same time: up to this grey while the white
// would be held, then down.
constexpr float kSoftFlashPeak = 0.35f;

bool anyTrue(const std::vector<bool>& list) {
  return std::find(list.begin(), list.end(), true) != list.end();
}

// What the walk does with a row, by the scene it names.
enum class RowRule { Load, Skip, SkipSix, SkipThree };

RowRule ruleFor(const GlobalObject& g, const std::string& name) {
  // Rows of a secret item's reward: played once the item was found (its list all false).
  struct Gate {
    const char* scene;
    const std::vector<bool> GlobalObject::*list;
  };
  static const Gate gates[] = {
      {"Balloon", &GlobalObject::ballonState}, {"Rose", &GlobalObject::flowerState},
      {"Milk", &GlobalObject::milkState},      {"Callendar", &GlobalObject::markerState},
      {"Crane", &GlobalObject::craneState},    {"Letter", &GlobalObject::letterState},
      {"Run", &GlobalObject::watchState},
  };
  for (const Gate& gate : gates) {
    if (name == gate.scene) return anyTrue(g.*gate.list) ? RowRule::Skip : RowRule::Load;
  }
  // The coin opens the star drawing and the five rows after it; the umbrella the snow and the
  // two rows after it.
  if (name == "DrawStars") return anyTrue(g.coinState) ? RowRule::SkipSix : RowRule::Load;
  if (name == "RainSnow") return anyTrue(g.umbrellaState) ? RowRule::SkipThree : RowRule::Load;
  // The hidden picture level opens once all four marks are set.
  if (name == "Picture") {
    const auto marks = std::count(g.pictureState.begin(), g.pictureState.end(), true);
    return marks < 4 ? RowRule::Skip : RowRule::Load;
  }
  return RowRule::Load;
}

}  // namespace

void SceneFadeInOut::Awake() {
  auto prefab = Resources::Load<Prefab>("prefabWhiteScreen");
  if (!prefab || !prefab->root) {
    log("SceneFadeInOut: the white overlay \"prefabWhiteScreen\" is missing; the scene shows no "
        "fades");
    return;
  }
  go = Instantiate(*prefab);
  GameObject* overlay = go.get();
  if (overlay == nullptr) return;
  if (Camera* camera = Camera::main()) {
    overlay->SetParent(&camera->gameObject(), false);
    overlay->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    overlay->transform().setLocalPosition(glm::vec3(0.0f, 0.0f, 1.0f));
  } else {
    log("SceneFadeInOut: the scene has no main camera; the white overlay stays where it is");
  }
  if (auto* renderer = overlay->GetComponent<SpriteRenderer>()) {
    // Drawn over the whole screen in screen space: hung a unit in front of a perspective camera,
    // its 40 units would project far beyond the screen.
    renderer->screenVeil = true;
    _whiteScreen = renderer->handle<SpriteRenderer>();
  }
  setOverlayColor(1.0f);
  setColliderEnabled(false);
}

void SceneFadeInOut::OnDestroy() {
  if (go) Destroy(go);
}

void SceneFadeInOut::Update() {
  _timeElapsed += Time::deltaTime();
  if (sceneStarting && !_hasStarted) StartScene();
  if (sceneEnding && !_hasEnded) EndScene();
}

void SceneFadeInOut::StartScene() {
  FadeToClear(std::clamp(_timeElapsed / fadeDuration, 0.0f, 1.0f));
  if (overlayRed() < kFadeInDone) {
    _hasStarted = true;
    setOverlayColor(0.0f);
    sceneStarting = false;
    _timeElapsed = 0.0f;
  }
}

void SceneFadeInOut::EndScene() {
  if (SpriteRenderer* renderer = _whiteScreen.get()) renderer->setEnabled(true);
  FadeToBlack(std::clamp(_timeElapsed / fadeDuration, 0.0f, 1.0f));
  // Without an overlay the scene ends at the moment the ramp would have reached white.
  if (overlayRed() >= kFadeOutDone) {
    _hasEnded = true;
    setOverlayColor(1.0f);
    sceneEnding = false;
    _timeElapsed = 0.0f;
    GlobalObject* g = GlobalObject::Instance();
    g->score = 0;
    const int row = g->currentLevelID();
    if (row >= 0 && row < static_cast<int>(g->levelCompletion.size())) {
      g->levelCompletion[static_cast<std::size_t>(row)] = true;
    }
    Trace::emit("row_complete", {{"row", row}});
    LoadNextLevel();
  }
}

void SceneFadeInOut::FadeToClear(float t) {
  setOverlayColor(1.0f - t);
}

void SceneFadeInOut::FadeToBlack(float t) {
  setOverlayColor(t);
}

int SceneFadeInOut::walkToNextLevel(GlobalObject& g) {
  const int rows = static_cast<int>(g.levels.size());
  // Rows after the run's last scene are opened by name only (tutorial, start-up, hints): passing
  // over scenes that are not built must never carry the walk into them.
  const int lastOfRun = g.levelIndexOf(LAST_SCENE_OF_RUN);
  bool passedOverMissing = false;
  while (true) {
    g.setCurrentLevelID(g.currentLevelID() + 1);
    const int row = g.currentLevelID();
    if (row >= rows) return -1;
    if (passedOverMissing && lastOfRun >= 0 && row > lastOfRun) {
      log("LoadNextLevel: every row up to \"", LAST_SCENE_OF_RUN,
          "\" is missing its scene; the walk stops at row ", row);
      return -1;
    }
    const std::string& name = g.levels[static_cast<std::size_t>(row)].name;
    switch (ruleFor(g, name)) {
      case RowRule::Skip:
        continue;
      case RowRule::SkipSix:
        g.setCurrentLevelID(row + 5);
        continue;
      case RowRule::SkipThree:
        g.setCurrentLevelID(row + 2);
        continue;
      case RowRule::Load:
        break;
    }
    // The later chapters are not all built yet: a row without its scene is passed over.
    if (!SceneManager::sceneExists(name)) {
      log("LoadNextLevel: row ", row, " names the scene \"", name,
          "\", which does not exist; passed over");
      passedOverMissing = true;
      continue;
    }
    return row;
  }
}

void SceneFadeInOut::LoadNextLevel() {
  loadRowAfterCurrent();
}

void SceneFadeInOut::loadRowAfterCurrent() {
  GlobalObject* g = GlobalObject::Instance();
  const int from = g->currentLevelID();
  const int row = walkToNextLevel(*g);
  if (row < 0) {
    log("LoadNextLevel: no row to play after row ", from, " of the level table; opening \"",
        HOME_SCENE, "\"");
    // Back on the home menu's row, so the row number never points past the table.
    g->setCurrentLevelID(std::max(g->levelIndexOf(HOME_SCENE), 0));
    SceneManager::LoadSceneAsync(HOME_SCENE);
    return;
  }
  g->LoadLevel(row);
}

void SceneFadeInOut::flashScreen() {
  StartCoroutine(Flash());
}

Routine SceneFadeInOut::Flash() {
  setColliderEnabled(true);
  if (SpriteRenderer* renderer = _whiteScreen.get()) renderer->setEnabled(true);
  const bool soft = ComfortOptions::current().reducedMotion;
  const float peak = soft ? kSoftFlashPeak : 1.0f;
  RoutineHandle rise;
  if (soft) {
    rise = StartCoroutine(coSoftRise(kFlashHold, peak));
  } else {
    setOverlayColor(1.0f);
  }
  // The hold is the same wait either way, so the overlay catches taps for as long.
  co_await WaitForSeconds(kFlashHold);
  if (rise) StopCoroutine(rise);
  float elapsed = 0.0f;
  while (elapsed < kFlashRamp) {
    setOverlayColor(peak * (1.0f - std::clamp(elapsed / kFlashRamp, 0.0f, 1.0f)));
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
  setOverlayColor(0.0f);
  setColliderEnabled(false);
}

Routine SceneFadeInOut::coSoftRise(float duration, float peak) {
  float elapsed = 0.0f;
  while (true) {
    setOverlayColor(peak * std::clamp(elapsed / duration, 0.0f, 1.0f));
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
}

void SceneFadeInOut::setOverlayColor(float grey) {
  overlayGrey_ = grey;
  if (SpriteRenderer* renderer = _whiteScreen.get())
    renderer->color = Color(grey, grey, grey, 1.0f);
}

float SceneFadeInOut::overlayRed() const {
  if (SpriteRenderer* renderer = _whiteScreen.get()) return renderer->color.r;
  return overlayGrey_;
}

void SceneFadeInOut::setColliderEnabled(bool on) {
  if (GameObject* overlay = go.get()) {
    if (auto* collider = overlay->GetComponent<BoxCollider2D>()) collider->setEnabled(on);
  }
}

}  // namespace tess
