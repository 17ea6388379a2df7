/*
 * Turns a request for a scene into live objects. The public load calls go through request, which
 * checks that the scene file exists and then either loads it at once or queues it on the engine;
 * completeDueLoads later takes the due entries off that queue. Both routes end in loadNow, which
 * builds the whole object tree before it touches the world, so a failed load leaves the loaded
 * scenes alone. The build list and the listeners are process-wide, while the scenes, the active
 * scene and the queue belong to the current Engine.
 */
#include "platform/engine/SceneManager.h"

#include <filesystem>
#include <map>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Trace.h"

namespace tess {
namespace {

struct ManagerState {
  // No value means "not read yet"; a missing or faulty file leaves an empty list instead, so it is
  // not read again on every call.
  std::optional<std::vector<std::string>> buildList;
  // Ids only grow and the map is ordered by id, so listeners are called in the order they were
  // added.
  std::map<int, std::function<void(Scene&)>> listeners;
  std::map<int, std::function<void(const std::string&)>> failedListeners;
  // One counter serves both maps, so a loaded listener and a failure listener never share an id.
  int nextListener = 1;
};

ManagerState& state() {
  static ManagerState s;
  return s;
}

void tellLoadFailed(const std::string& name) {
  // Iterates over a copy, so a listener may add or remove listeners while it runs. One removed
  // during the round is still called in that round.
  auto listeners = state().failedListeners;
  for (auto& [id, fn] : listeners) fn(name);
}

bool validSceneName(const std::string& name) {
  // Scene names come from data and code; they name files in the scenes folder only.
  if (name.empty()) return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return name != "." && name != "..";
}

}  // namespace

std::string SceneManager::scenePath(const std::string& name) {
  return (Paths::assetsDir() / "scenes" / (name + ".scene.json")).string();
}

bool SceneManager::sceneExists(const std::string& name) {
  // The error_code overload reports a file system fault as "no such file" instead of throwing. The
  // name is checked first, so no path is formed from a name with a separator in it.
  std::error_code ec;
  return validSceneName(name) && std::filesystem::is_regular_file(scenePath(name), ec);
}

const std::vector<std::string>& SceneManager::buildList() {
  auto& s = state();
  if (!s.buildList) {
    // Set before the file is read, so that any fault below leaves an empty list in place and is
    // logged once, until reloadBuildList.
    s.buildList.emplace();
    const std::string file = (Paths::assetsDir() / "scenes" / "build.json").string();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
      try {
        loadJsonFile(file, [&](const nlohmann::json& doc) {
          if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
            log(file, ": expected {\"scenes\": [names]}");
            return;
          }
          for (const auto& n : doc["scenes"]) {
            if (n.is_string()) {
              // Entries that are not strings are skipped and take no index: ["A", 3, "B"] gives B
              // the index 1.
              s.buildList->push_back(n.get<std::string>());
            } else {
              log(file, ": scenes: expected scene names, got ", describeJson(n));
            }
          }
        });
      } catch (const LoadError& e) {
        log(e.what());
      }
    }
  }
  return *s.buildList;
}

void SceneManager::reloadBuildList() {
  // This destroys the vector, so a reference obtained earlier from buildList must not be used
  // afterwards.
  state().buildList.reset();
}

// The first match wins when a name is listed twice. A scene outside the list gets -1 and can still
// be loaded by name.
int SceneManager::buildIndexOf(const std::string& name) {
  const auto& list = buildList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  request(name, mode, false);
}

void SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  request(name, mode, true);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  const auto& list = buildList();
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= list.size()) {
    log("Scene with build index ", buildIndex, " couldn't be loaded: the build list has ",
        list.size(), " scenes");
    return;
  }
  LoadScene(list[static_cast<size_t>(buildIndex)], mode);
}

void SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const auto& list = buildList();
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= list.size()) {
    log("Scene with build index ", buildIndex, " couldn't be loaded: the build list has ",
        list.size(), " scenes");
    return;
  }
  LoadSceneAsync(list[static_cast<size_t>(buildIndex)], mode);
}

void SceneManager::request(const std::string& name, LoadSceneMode mode, bool async) {
  if (!sceneExists(name)) {
    log("Scene \"", name, "\" couldn't be loaded: there is no such scene");
    tellLoadFailed(name);
    return;
  }
  Engine& engine = Engine::current();
  // Only a plain load between frames runs here; during a frame objects may be in the middle of
  // their updates, so the load is queued.
  if (!engine.inFrame() && !async) {
    loadNow(name, mode);
    return;
  }
  Engine::PendingLoad load;
  load.name = name;
  load.additive = mode == LoadSceneMode::Additive;
  // With the frame count at 10, LoadScene during the frame is due at 11, LoadSceneAsync during the
  // frame at 12 and LoadSceneAsync between frames at 11.
  load.dueFrame = engine.frameCount() + ((async && engine.inFrame()) ? 2 : 1);
  load.active = true;
  engine.pendingLoads_.push_back(load);
}

bool SceneManager::isLoading() {
  return !Engine::current().pendingLoads_.empty();
}

void SceneManager::completeDueLoads() {
  Engine& engine = Engine::current();
  if (engine.pendingLoads_.empty()) return;
  std::vector<Engine::PendingLoad> due;
  std::vector<Engine::PendingLoad> later;
  for (auto& p : engine.pendingLoads_) {
    (p.dueFrame <= engine.frameCount() ? due : later).push_back(p);
  }
  // The queue is replaced before any load runs. A load requested from inside loadNow, by a
  // listener for example, is then added to the new queue and is not lost or run in this pass.
  engine.pendingLoads_ = later;
  for (auto& p : due) {
    loadNow(p.name, p.additive ? LoadSceneMode::Additive : LoadSceneMode::Single);
  }
}

bool SceneManager::loadNow(const std::string& name, LoadSceneMode mode) {
  Engine& engine = Engine::current();
  const std::string file = scenePath(name);
  std::vector<std::shared_ptr<GameObject>> roots;
  try {
    // Building comes before unloading: a LoadError thrown here leaves by the catch below with the
    // world unchanged.
    roots = loadJsonFile(
        file, [&](const nlohmann::json& doc) { return SceneLoader::buildScene(doc, file); });
  } catch (const LoadError& e) {
    // The scenes already loaded stay as they are.
    log("Scene \"", name, "\" couldn't be loaded: ", e.what());
    tellLoadFailed(name);
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    // Every scene is unloaded while its Scene still exists; only then are the Scene objects freed
    // and the active pointer, which would dangle, cleared.
    for (auto& scene : engine.scenes_) engine.unloadScene(*scene);
    engine.scenes_.clear();
    engine.active_ = nullptr;
  }
  auto scene = std::make_unique<Scene>(name, buildIndexOf(name));
  Scene* raw = scene.get();
  engine.scenes_.push_back(std::move(scene));
  // An additive load keeps the current active scene; the new one becomes active only when there is
  // none.
  if (engine.active_ == nullptr) engine.active_ = raw;
  for (auto& r : roots) raw->addRoot(r);
  // Awake and OnEnable run once every object of the scene is in place.
  for (auto& r : roots) r->refreshActivationTree();
  Trace::emit("scene_loaded", {{"scene", name}});
  auto listeners = state().listeners;
  for (auto& [id, fn] : listeners) fn(*raw);
  // What only the scenes just unloaded used goes with them.
  Resources::releaseUnused();
  return true;
}

// Unloads only the first loaded scene of that name, so a scene added twice needs two calls.
void SceneManager::UnloadScene(const std::string& name) {
  Engine& engine = Engine::current();
  for (size_t i = 0; i < engine.scenes_.size(); ++i) {
    if (engine.scenes_[i]->name() != name) continue;
    Scene* scene = engine.scenes_[i].get();
    engine.unloadScene(*scene);
    // The active pointer is cleared before erase frees the scene. The first remaining scene then
    // takes over, or the pointer stays null when none is left.
    if (engine.active_ == scene) engine.active_ = nullptr;
    engine.scenes_.erase(engine.scenes_.begin() + static_cast<long>(i));
    if (engine.active_ == nullptr && !engine.scenes_.empty())
      engine.active_ = engine.scenes_.front().get();
    Resources::releaseUnused();
    return;
  }
  log("Scene \"", name, "\" couldn't be unloaded: it is not loaded");
}

Scene* SceneManager::GetActiveScene() {
  return Engine::current().activeScene();
}

std::string SceneManager::activeSceneName() {
  Scene* s = GetActiveScene();
  return s != nullptr ? s->name() : std::string();
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& s : Engine::current().scenes_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

// Moves the whole tree that holds the object, because scenes own only their roots and a child
// cannot be moved alone.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || object->isDestroyed()) return;
  GameObject* root = object;
  while (root->parent() != nullptr) root = root->parent();
  Engine& engine = Engine::current();
  Scene* scene = root->scene_;
  // A root that is already persistent stays where it is, so a repeated call changes nothing.
  if (scene == nullptr || scene == &engine.persistentScene()) return;
  // The returned shared_ptr keeps the tree alive between leaving one scene and joining the other.
  auto kept = scene->removeRoot(root);
  if (kept) engine.persistentScene().addRoot(kept);
}

int SceneManager::addLoadedListener(std::function<void(Scene&)> fn) {
  auto& s = state();
  const int id = s.nextListener++;
  s.listeners[id] = std::move(fn);
  return id;
}

void SceneManager::removeLoadedListener(int id) {
  state().listeners.erase(id);
}

int SceneManager::addLoadFailedListener(std::function<void(const std::string&)> fn) {
  auto& s = state();
  const int id = s.nextListener++;
  s.failedListeners[id] = std::move(fn);
  return id;
}

void SceneManager::removeLoadFailedListener(int id) {
  state().failedListeners.erase(id);
}

}  // namespace tess
