// The game-wide state object: one component on the scene object "GlobalObject", made on first
// access and kept across every scene load. It holds the run (row of the level table, hearts, taps,
// failures, hints, the run clock, the collectible lists), the level table, the two sound sources
// and the language, and offers level loading, the game-over switch, the completion measure, the
// save of a run, music and effects, the language choice and the calls to the native host.
//
// Host answers arrive as messages to the object "GlobalObject" (the frame's host-answer step calls
// SendMessage on it); the onNative... methods below are registered under the answers' names. The
// two answers meant for a screen are passed on by message name to the screen that registered
// itself in onNative_Gameover / onNative_Startup (TypeRegistry::invoke), so the core never
// includes the screens.
//
// The touch tests and the shake (GlobalObjectTouch.cpp) and the difficulty over all levels
// (GlobalObjectDifficulty.cpp) are defined in their own files.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/i18n/SystemLanguage.h"

namespace tess {

class AudioSource;
class AudioClip;
class GameObject;
class LocalisationService;
class NativeHost;

void registerCoreTypes();

class GlobalObject : public Behaviour {
 public:
  // The columns of a level-table row.
  enum class eLevelProperty : int {
    Name = 0,
    Hint = 1,
    EnterTimes = 2,
    levelScore = 3,
    difficulty = 4,
    Nothing = 5,
  };

  // One value of a row read by column: none (a row without hint, or Nothing), text, int, float.
  using LevelValue = std::variant<std::monostate, std::string, int, float>;

  // One row of the level table.
  struct LevelRow {
    std::string name;                 // scene loaded for the row
    std::optional<std::string> hint;  // hint texts joined with ","; none when the row has none
    int enterTimes = 0;               // which appearance of a shared scene ("Text", "SceneSpin")
    int levelScore = 0;               // weight in the completion measure
    float difficulty = -1.0f;         // 0: the scene keeps a stored difficulty; -1: it has none

    LevelValue at(eLevelProperty column) const;
    LevelValue operator[](eLevelProperty column) const { return at(column); }
    // The row keeps a stored difficulty value under its scene name.
    bool hasDifficulty() const { return difficulty >= -0.9f; }
  };

  // A typed level record (the table itself is made of LevelRow).
  struct Level {
    std::string name;
    std::string hint;
    int enterTimes = 0;
    int levelScore = 0;
  };

  // Sizes of the collectible lists made at start-up.
  static constexpr int DRAW_STATE_COUNT = 7;
  static constexpr int MONOLOG_STATE_COUNT = 27;
  static constexpr int HP_BONUS_STATE_COUNT = 24;
  static constexpr int COIN_STATE_COUNT = 4;
  static constexpr int UMBRELLA_STATE_COUNT = 4;
  static constexpr int MARKER_STATE_COUNT = 3;
  static constexpr int WATCH_STATE_COUNT = 3;
  static constexpr int BALLON_STATE_COUNT = 1;
  static constexpr int FLOWER_STATE_COUNT = 4;
  static constexpr int MILK_STATE_COUNT = 4;
  static constexpr int CRANE_STATE_COUNT = 5;
  static constexpr int LETTER_STATE_COUNT = 4;
  static constexpr int PICTURE_STATE_COUNT = 4;
  // The effect cache is emptied when it holds more clips than this.
  static constexpr std::size_t EFFECT_CACHE_LIMIT = 30;
  // The launch counter wraps at this value.
  static constexpr int APPLICATION_ID_MODULO = 9999;
  // Stored floats are read back inside these bounds (a hand-edited or damaged store may hold
  // anything), so the tally and the time limits never cast a value beyond an int: the run
  // clocks within 0..10^7 s, far longer than any run; a level's difficulty within -100..100,
  // far beyond what the game or the debug panel stores.
  static constexpr float MAX_STORED_SECONDS = 1.0e7f;
  static constexpr float STORED_DIFFICULTY_LIMIT = 100.0f;
  // Stored counters are read back inside these bounds too, so the tally's sums stay far inside
  // an int: hearts within 0..27 (the three a run starts with and every heart spot), taps,
  // failures, rewards and hints within 0..10^6, far more than any run.
  static constexpr int MAX_STORED_HEARTS = 3 + HP_BONUS_STATE_COUNT;
  static constexpr int MAX_STORED_COUNT = 1000000;

  // ---- Fields, in the order of the game's data model. The lists are empty until start-up
  // fills them (initOnce); the comment gives what start-up puts in.

  std::vector<int> drawState;         // 7 x -1: results of the seven drawing levels, -1 none yet
  std::vector<int> monologState;      // 27 x -1: monologue spots in nine groups of three
  std::vector<int> secretIdList;      // 0,1,2,3: picture piece shown by each of the four slots
  std::vector<bool> hpBonusState;     // 24 x true: heart bonus spot still holds its heart
  std::vector<bool> coinState;        // 4 x true: secret item spots, one list per kind
  std::vector<bool> umbrellaState;    // 4 x true
  std::vector<bool> markerState;      // 3 x true
  std::vector<bool> watchState;       // 3 x true
  std::vector<bool> ballonState;      // 1 x true
  std::vector<bool> flowerState;      // 4 x true
  std::vector<bool> milkState;        // 4 x true
  std::vector<bool> craneState;       // 5 x true
  std::vector<bool> letterState;      // 4 x true
  std::vector<bool> pictureState;     // 4 x true: the four picture marks
  std::vector<bool> levelCompletion;  // one false per level-table row: row completed in this run
  bool tutorialOn = true;             // tutorial hints are shown (stored "FirstLaunch" is "yes")
  bool musicOn = true;                // music switch
  int rewardCount = 0;                // rewards taken in this run
  int hintCount = 0;                  // hints opened in this run
  bool isPaused = false;              // a level is paused
  bool hintHasShown = false;          // the hint of the current level has been shown
  int totalLevels = 0;                // sum of the level scores of all rows (76 after start-up)
  float bgmVolume = 0.5f;             // music volume setting 0..1
  SystemLanguage debugLanguage = SystemLanguage::English;  // language the game runs in

 private:
  static inline Handle<GlobalObject> instance;  // the single instance
  int _currentLevelID = 0;                      // row being played; see currentLevelID()

 public:
  int previousLevelID = -1;      // row played before it
  int tap = 0;                   // taps counted in this run
  int hp = 3;                    // hearts
  int deadCount = 0;             // level failures in this run
  int score = 0;                 // running score of the current level: tenths of a second left
  float gameDuration = 0.0f;     // time limit of the current level, copied in by its controller
  bool isShaking = false;        // the shake routine runs; levels ignore taps meanwhile
  RoutineHandle shakeCoroutine;  // the running shake routine
  LocalisationService* currentLanguageInstance = nullptr;  // the language instance
  int gameOverType = 0;                                    // 0 a level was lost, 1 the run is over
  std::vector<LevelRow> levels;                            // the level table
  float timeSpend = 0.0f;  // play time of the run, frozen when the music stops
  int showAdsCount = 0;    // set to 0 by the home menu; nothing else uses it
  bool isTheEnd = false;   // the run reached the ending with every row complete
  // The slowest game speed (percent) a level of this run was played at: 100 for a run played
  // without the assist. Kept with the save under the album's key "Album RunGameSpeed".
  int runGameSpeed = 100;
  static constexpr const char* RUN_GAME_SPEED_KEY = "Album RunGameSpeed";
  bool runAssisted() const { return runGameSpeed < 100; }
  // A level starts at the current game speed: a slower one marks the run assisted.
  void noteGameSpeed();
  bool isHint = false;    // the player asked for a hint on the game-over screen
  int applicationId = 0;  // launch counter modulo 9999
  // The home menu has said that progress cannot be saved now (a store opened read-only): once.
  bool unsavedNoticeShown = false;

 private:
  float _totalGameDuration = 360.0f;  // reference length of a run; see totalGameDuration()

 public:
  float timeElapsed = 0.0f;  // the run clock, in real seconds

 private:
  bool _isPlayingGame = false;  // the run clock is running

 public:
  Handle<AudioSource> effectAudioSource;  // effect source, made at start-up
  Handle<AudioSource> audioBGM;           // music source, made at start-up
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> acEffectDict;  // effect clip cache
  std::shared_ptr<AudioClip> acBGM;                                          // current music clip
  std::string curBGMName;                               // name of the loaded music, "" when none
  static inline std::string _currentVersion = "0.0.0";  // version of this build
  // Game-over screen (a GameOverScene) registered for host answers; it clears it when destroyed.
  Handle<Component> onNative_Gameover;
  // Start-up screen (a GameStartup) registered for host answers; it clears it when destroyed.
  Handle<Component> onNative_Startup;

  // ---- Access and properties

  // The single instance: made (and started up) on first access.
  static GlobalObject* Instance();
  // The instance if one is held, without making one (for code that must not start the game).
  static GlobalObject* existingInstance() { return instance.get(); }

  int currentLevelID() const { return _currentLevelID; }
  // Moves the old row into previousLevelID, then sets the row.
  void setCurrentLevelID(int value);
  float totalGameDuration() const { return _totalGameDuration; }
  bool isPlayingGame() const { return _isPlayingGame; }

  // ---- The run

  void SetIsPlayingGame(bool playing);
  // score = restTime x 10, truncated toward zero.
  void updateScore(float restTime);
  // Saves the run under "SaveTag" and loads the scene of that row (currentLevelID is not changed).
  void LoadLevel(int levelId);
  // Selects the first row with this scene name, saves and loads it; an unknown name does nothing.
  void LoadLevel(const std::string& name);
  // Takes a heart for type 0, then opens the game-over screen.
  void GameOverWithType(int type);
  // Opens the game-over screen of this type without touching hearts or failures.
  void LoadGameOverSceneWithType(int type);
  // Completed level score over totalLevels.
  float getCompletion();
  bool getIsCompleted();
  // The hint column of the current row.
  std::optional<std::string> generateHint();
  // The first row with this scene name, or -1.
  int levelIndexOf(const std::string& name) const;
  // Game time stands still this frame (a paused level, a reveal that holds time): motion written
  // as a step per frame rather than by the frame's time holds then, as the timed motion does.
  static bool timeStandsStill();
  // Lifts a level's pause (time scale 1, music, effects and run clock going again). Every scene
  // that replaces a paused level does it, so no game over, win or scene change leaves time
  // stopped.
  void endPause();
  // Chooses and loads the row after the current one, as a finished level does (set by the scene
  // framework); a row whose scene cannot be loaded is passed over with it. Without it the game
  // goes back to the home menu.
  static inline std::function<void()> loadRowAfterCurrent;

  // Offer a touch to the monologue spots / heart bonuses / secret items on target and below,
  // depth-first; true when one took it.
  bool HandleMonologClick(GameObject* target, const glm::vec3& touchPos);
  bool HandleHPBonusClick(GameObject* target, const glm::vec3& touchPos);
  bool HandleSecretItemClick(GameObject* target, const glm::vec3& touchPos);

  // ---- Touch tests and wrong-tap feedback (GlobalObjectTouch.cpp)

  // obj is the object whose 2D collider lies under the touch.
  static bool Object2DHitByTouch(GameObject* obj, const glm::vec3& touchPos);
  // obj is the first object the camera ray through the touch meets.
  static bool Object3DHitByTouch(GameObject* obj, const glm::vec3& touchPos);
  // Number of 3D colliders on the camera ray through the touch.
  static int Object3DHitCountByTouch(GameObject* obj, const glm::vec3& touchPos);
  // Scale of an object at a depth.
  static float p2s(float objZ, float cameraZ, float minScale, float maxScale, float maxDist);
  // "m:s" without leading zeros.
  static std::string stringFromSeconds(float seconds);
  // The wrong-tap hook.
  void shake(GameObject* obj);
  // Starts the shake routine on obj, replacing a running one.
  void bad(GameObject* obj);
  Routine coShake(Handle<GameObject> obj);

  // ---- Difficulty over all levels (GlobalObjectDifficulty.cpp)

  // Stores v under the scene name of every row that keeps a difficulty.
  void SetDifficulty(float v);
  // Average of the stored difficulty of those rows.
  float ComputeTotalDifficulty();

  // ---- Save data

  // The run as it stands in memory: every field the save keeps, and the moment's flags around
  // them (the run clock running, the game-over type, the hint shown, a level's time limit). A
  // level played alone (practice) is played between a capture and its restore.
  struct RunState {
    std::vector<std::vector<int>> intLists;    // in the save's order
    std::vector<std::vector<bool>> boolLists;  // in the save's order
    int rewardCount = 0, hintCount = 0, currentLevelID = 0, previousLevelID = -1;
    int tap = 0, hp = 0, deadCount = 0, score = 0, gameOverType = 0;
    float timeSpend = 0.0f, timeElapsed = 0.0f, gameDuration = 0.0f;
    bool playing = false, hintHasShown = false, isHint = false, isTheEnd = false;
    bool isPaused = false;
    int runGameSpeed = 100;
  };
  RunState captureRun() const;
  void restoreRun(const RunState& run);

  // Saves the whole run in one store transaction.
  void SaveData(const std::string& tag);
  // Restores the run saved by SaveData (the clocks held within 0..MAX_STORED_SECONDS, hearts
  // within 0..MAX_STORED_HEARTS, the other counters within 0..MAX_STORED_COUNT).
  void LoadData();
  // A run is saved ("SaveTag" is stored).
  bool IsSaveDataHasTag();
  // What keeps the saved run from being resumed: its row is outside the level table or not a
  // level of the run (from the first level to "End", with its scene), its hearts are below
  // zero, or a saved value is not the number the game wrote. Empty when it can be resumed.
  std::string savedRunProblem() const;
  // True when a run is saved and can be resumed. A saved run that cannot be is refused with
  // one log line and forgotten ("SaveTag" deleted, as the resume page's Cancel does); nothing
  // else in the store changes.
  bool offerSavedRun();
  // Resets the stored defaults of a new build version (and the More page's keys).
  static void ResetPreferences();
  void SetInt(const std::string& key, int i);
  void SetBool(const std::string& key, bool value);
  void SetFloat(const std::string& key, float v);
  int GetInt(const std::string& key);
  bool GetBool(const std::string& key);
  float GetFloat(const std::string& key);

  // ---- Music and effects (file names may carry an extension: "background.mp3")

  // Loads the track and plays it silently.
  void preLoadBGM(const std::string& fileName);
  // Starts the music at time seconds and restarts the run clock.
  void PlayBGM(const std::string& fileName, float time, bool loop);
  // Loads the track into the music source unless it is already the loaded one.
  void TrackBGM(const std::string& fileName);
  void SetBGMVolume(float volume);
  // Stops the music and freezes the run clock into timeSpend.
  void StopBGM();
  void pauseBGM();
  void resumeBGM();
  // Plays an effect once on the effect source (volume is accepted, the source's own is used).
  void PlayEffect(const std::string& fileName, float volume);
  void StopEffect();
  void pauseEffect();
  void resumeEffect();

  // ---- Language

  // Takes the system language and switches the texts to it.
  void initGameLanguage();
  // "zh-CN", "zh-TW" or "en" for debugLanguage.
  std::string getCurrentLanguage() const;
  // Sets debugLanguage only (the texts stay as they are).
  void ChangeSystemLanguage(SystemLanguage lang);
  SystemLanguage getSystemLangauge() const;

  // ---- Level table

  // Builds the level table in the current language; appends to levelCompletion.
  void initGameData();

  // ---- Native host

  static NativeHost& AndroidNative();
  void nShowPolicy();
  void nInitializeSDK();
  void nShowMyBanner();
  void nDismissMyBanner();
  // type: 1 consent given, 2 app regains focus, 3 game over, 4 level paused.
  void nShowInterstitial(int type);
  void nAboutMeClicked();
  void nMoreClicked();
  // Asks the host to show a store or web page (an http or https link; anything else is refused
  // here with one log line). The game itself never opens a link.
  void nOpenURL(const std::string& url);
  void nReportScore(int score);
  void nShowLeaderboard();
  void nShareContent(const std::string& code);
  void nAskForUseCoin(const std::string& placementId, int count, const std::string& text, int type);
  void nAskForGetCoin(const std::string& placementId, int count, const std::string& text, int type);
  int nUDGetIntegerForKey(const std::string& key);
  void nUDSetIntegerForKey(const std::string& key, int value);
  bool nUDGetBoolForKey(const std::string& key);
  bool nUDHasKey(const std::string& key);
  int nGetUninstallCounts();
  bool nIsPlacementReady(const std::string& placement);
  bool nIsFeatrueEnable(const std::string& name);
  bool isSimpleChinese();

  // Host answers (messages to the object "GlobalObject").
  void onNativeRewardDidOpen(const std::string& arg);
  void onNativeRewardDidClose(const std::string& arg);
  void onNativeInterstialDidOpen(const std::string& arg);
  void onNativeInterstialDidClose(const std::string& arg);
  // "placement;result", passed on to the registered game-over screen.
  void onNativeUseCoinDidClose(const std::string& arg);
  // Passed on to the registered start-up screen.
  void onNativePolicyDidAgree(const std::string& arg);
  void onNativeGetCoinDidClose(const std::string& arg);

  // ---- Application events (messages sent by the application)

  void OnApplicationFocus(bool hasFocus);
  void OnApplicationQuit();

  void Update() override;

 private:
  friend void registerCoreTypes();

  // The scene loads the game state follows (for every engine, once per process): a scene that
  // replaces a paused level lifts the pause; a row whose scene cannot be loaded is passed over.
  static void followSceneLoads();
  void onSceneLoaded(const std::string& name);
  void onSceneLoadFailed(const std::string& name);
  // The row whose scene LoadLevel asked for and that has not loaded yet, or -1.
  int _loadingRow = -1;

  // The one-time start-up of the instance.
  void initOnce();
  void makeSoundSources();
  void createLists();
  // Sum of the level scores of the completed rows.
  int completedScore() const;
  // Sets the music source's volume, if there is one.
  void setMusicVolume(float volume);
};

}  // namespace tess
