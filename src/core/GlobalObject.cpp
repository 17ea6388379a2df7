// The game state object's access, its one-time start-up, the run clock and the run operations:
// level loading, the game-over switch, the completion measure, the hint of the current row and the
// tap dispatch to the collectible spots.
#include "core/GlobalObject.h"

#include <algorithm>
#include <cmath>

#include "core/ComfortSettings.h"
#include "core/PracticeSession.h"
#include "core/TouchTaker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/host/HostNames.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess {

namespace {

// The first GlobalObject on an active object of the loaded scenes, kept scene first.
GlobalObject* findLoadedGlobalObject() {
  GlobalObject* found = nullptr;
  for (Scene* scene : Engine::current().worldScenes()) {
    for (const auto& root : scene->roots()) {
      root->visit([&](GameObject& o) {
        if (found != nullptr || o.isDestroyed() || !o.activeSelf()) return false;
        if (auto* g = o.GetComponent<GlobalObject>(); g != nullptr && !g->isDestroyed()) found = g;
        return found == nullptr;
      });
      if (found != nullptr) return found;
    }
  }
  return nullptr;
}

// Offers a touch to the spots of one kind on target and below, depth-first, until one takes it.
bool offerTouch(GameObject* target, TouchTakerKind kind, const glm::vec3& touchPos) {
  if (target == nullptr) return false;
  for (TouchTaker* spot : target->GetComponentsInChildren<TouchTaker>()) {
    if (spot->touchKind() == kind && spot->takeTouch(touchPos)) return true;
  }
  return false;
}

}  // namespace

GlobalObject* GlobalObject::Instance() {
  if (GlobalObject* held = instance.get()) return held;
  GlobalObject* g = findLoadedGlobalObject();
  if (g == nullptr) {
    Handle<GameObject> object = GameObject::Create("GlobalObject");
    g = object->AddComponent<GlobalObject>();
  }
  // Held before the start-up runs, so that anything the start-up reaches finds this instance
  // instead of making a second one.
  instance = g->handle<GlobalObject>();
  g->initOnce();
  return g;
}

void GlobalObject::initOnce() {
  PreferenceStore& store = PreferenceStore::instance();

  Screen::setSleepTimeout(Screen::NeverSleep);
  nUDSetIntegerForKey(std::string(HostNames::PROGRESS), 100);

  Screen::setFullScreen(true);
  const Screen::Resolution display = Screen::currentResolution();
  Screen::SetResolution(display.width, display.height, false);

  makeSoundSources();
  preLoadBGM("background.mp3");
  initGameLanguage();

  if (!store.HasKey("Version") || store.GetString("Version") != _currentVersion) {
    ResetPreferences();
  }

  applicationId = (store.GetInt("ApplicationId") + 1) % APPLICATION_ID_MODULO;
  store.SetInt("ApplicationId", applicationId);

  tutorialOn = store.GetString("FirstLaunch") == "yes";
  // The player's comfort settings shape the interface from the first screen on.
  ComfortSettings::load(store).apply();

  // The achievements live in the screens; they are reached by type and method name only.
  if (Component* achievements = gameObject().AddComponentByName("AchievementManager")) {
    TypeRegistry::invoke(*achievements,
                         store.HasKey("ACH_INGOING") ? "LoadData" : "ResetAchievements", {});
  } else {
    log("AchievementManager is not available; the game runs without achievements");
  }

  for (int id = 0; id < 4; ++id) secretIdList.push_back(id);
  createLists();
  initGameData();

  SceneManager::DontDestroyOnLoad(&gameObject());
  followSceneLoads();
}

void GlobalObject::followSceneLoads() {
  // The listeners outlive any one engine; each asks for the instance of the engine at hand.
  static const bool following = [] {
    SceneManager::addLoadedListener([](Scene& scene) {
      if (GlobalObject* g = existingInstance()) g->onSceneLoaded(scene.name());
    });
    SceneManager::addLoadFailedListener([](const std::string& name) {
      if (GlobalObject* g = existingInstance()) g->onSceneLoadFailed(name);
    });
    return true;
  }();
  (void)following;
}

void GlobalObject::onSceneLoaded(const std::string& name) {
  // A scene loaded on top (the result's overlay) leaves the scene under it as it is.
  if (SceneManager::activeSceneName() != name) return;
  if (_loadingRow >= 0 && _loadingRow < static_cast<int>(levels.size()) &&
      levels[static_cast<std::size_t>(_loadingRow)].name == name)
    _loadingRow = -1;
  if (isPaused) endPause();
}

void GlobalObject::onSceneLoadFailed(const std::string& name) {
  const int row = _loadingRow;
  if (row < 0 || row >= static_cast<int>(levels.size()) ||
      levels[static_cast<std::size_t>(row)].name != name)
    return;
  _loadingRow = -1;
  if (_currentLevelID != row) setCurrentLevelID(row);
  // The chain goes on past a level of the run as past a missing scene. The row that decides the
  // ending ("BeforeEnd"), the ending and the rows opened by name after it have no row to go on
  // to: passing over the first would open the ending for any run.
  const int first = levelIndexOf("GameOver") + 1;
  const int decider = levelIndexOf("BeforeEnd");
  const bool levelOfTheRun = first > 0 && row >= first && row < decider;
  if (levelOfTheRun && loadRowAfterCurrent) {
    log("LoadLevel: row ", row, " names the scene \"", name,
        "\", which cannot be loaded; passed over");
    Trace::emit("row_passed_over", {{"row", row}, {"scene", name}});
    loadRowAfterCurrent();
    return;
  }
  log("LoadLevel: row ", row, " names the scene \"", name,
      "\", which cannot be loaded; back to the home menu");
  // The save names that row: a run resumed there could never be played on.
  if (!levelOfTheRun) PreferenceStore::instance().DeleteKey("SaveTag");
  setCurrentLevelID(std::max(levelIndexOf("HomeScene"), 0));
  SceneManager::LoadSceneAsync("HomeScene");
}

bool GlobalObject::timeStandsStill() {
  return Time::timeScale() <= 0.0f;
}

void GlobalObject::endPause() {
  isPaused = false;
  resumeBGM();
  resumeEffect();
  Time::setTimeScale(1.0f);
}

void GlobalObject::createLists() {
  drawState.assign(DRAW_STATE_COUNT, -1);
  hpBonusState.assign(HP_BONUS_STATE_COUNT, true);
  monologState.assign(MONOLOG_STATE_COUNT, -1);
  markerState.assign(MARKER_STATE_COUNT, true);
  watchState.assign(WATCH_STATE_COUNT, true);
  coinState.assign(COIN_STATE_COUNT, true);
  umbrellaState.assign(UMBRELLA_STATE_COUNT, true);
  ballonState.assign(BALLON_STATE_COUNT, true);
  flowerState.assign(FLOWER_STATE_COUNT, true);
  milkState.assign(MILK_STATE_COUNT, true);
  craneState.assign(CRANE_STATE_COUNT, true);
  letterState.assign(LETTER_STATE_COUNT, true);
  pictureState.assign(PICTURE_STATE_COUNT, true);
}

void GlobalObject::Update() {
  // Real seconds: the run clock ignores the time scale (pauses stop it through pauseBGM).
  if (_isPlayingGame) timeElapsed += Time::unscaledDeltaTime();
}

void GlobalObject::setCurrentLevelID(int value) {
  previousLevelID = _currentLevelID;
  _currentLevelID = value;
}

void GlobalObject::SetIsPlayingGame(bool playing) {
  _isPlayingGame = playing;
}

void GlobalObject::updateScore(float restTime) {
  score = static_cast<int>(restTime * 10.0f);
}

void GlobalObject::LoadLevel(int levelId) {
  if (levelId < 0 || levelId >= static_cast<int>(levels.size())) {
    log("LoadLevel: the level table has no row ", levelId);
    return;
  }
  // A level played alone asks for the next row when it is cleared: back to the album, unsaved.
  if (PracticeSession::practising()) return PracticeSession::current().finish(true);
  const std::string name = levels[static_cast<std::size_t>(levelId)].name;
  SaveData("SaveTag");
  _loadingRow = levelId;
  SceneManager::LoadSceneAsync(name);
}

void GlobalObject::LoadLevel(const std::string& name) {
  const int row = levelIndexOf(name);
  if (row < 0) return;
  if (PracticeSession::practising()) return PracticeSession::current().finish(true);
  _currentLevelID = row;
  previousLevelID = row - 1;
  SaveData("SaveTag");
  _loadingRow = row;
  SceneManager::LoadSceneAsync(name);
}

void GlobalObject::noteGameSpeed() {
  if (PracticeSession::practising()) return;
  const int percent = static_cast<int>(std::lround(Time::gameSpeed() * 100.0f));
  if (percent < runGameSpeed) runGameSpeed = percent;
}

void GlobalObject::GameOverWithType(int type) {
  // A level played alone costs no heart: lost or left, it goes back to the album.
  if (PracticeSession::practising()) return PracticeSession::current().finish(false);
  gameOverType = type;
  if (type == 0) {
    hp = std::max(hp - 1, 0);
    deadCount += 1;
  }
  Trace::emit("game_over", {{"type", type}, {"hp", hp}});
  SceneManager::LoadScene("GameOver");
}

void GlobalObject::LoadGameOverSceneWithType(int type) {
  if (PracticeSession::practising()) return PracticeSession::current().finish(false);
  gameOverType = type;
  Trace::emit("game_over", {{"type", type}, {"hp", hp}});
  SceneManager::LoadScene("GameOver");
}

int GlobalObject::completedScore() const {
  int done = 0;
  const std::size_t rows = std::min(levels.size(), levelCompletion.size());
  for (std::size_t i = 0; i < rows; ++i) {
    if (levelCompletion[i]) done += levels[i].levelScore;
  }
  return done;
}

float GlobalObject::getCompletion() {
  // Before the table is built there is nothing to measure (and nothing to divide by).
  if (totalLevels <= 0) return 0.0f;
  return static_cast<float>(completedScore()) / static_cast<float>(totalLevels);
}

bool GlobalObject::getIsCompleted() {
  return completedScore() >= totalLevels;
}

std::optional<std::string> GlobalObject::generateHint() {
  if (_currentLevelID < 0 || _currentLevelID >= static_cast<int>(levels.size()))
    return std::nullopt;
  return levels[static_cast<std::size_t>(_currentLevelID)].hint;
}

bool GlobalObject::HandleMonologClick(GameObject* target, const glm::vec3& touchPos) {
  return offerTouch(target, TouchTakerKind::Monolog, touchPos);
}

bool GlobalObject::HandleHPBonusClick(GameObject* target, const glm::vec3& touchPos) {
  return offerTouch(target, TouchTakerKind::HPBonus, touchPos);
}

bool GlobalObject::HandleSecretItemClick(GameObject* target, const glm::vec3& touchPos) {
  return offerTouch(target, TouchTakerKind::SecretItem, touchPos);
}

void GlobalObject::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) nShowInterstitial(2);
}

}  // namespace tess
