// Loads scenes by name or by position in the build's scene list (assets/scenes/build.json),
// replacing the loaded scenes or additively, at once or asynchronously. A load asked for during a
// frame completes at step 3 of a later frame; one asked for between frames completes at once
// (LoadScene) or in the next frame (LoadSceneAsync). A scene that does not exist, or a scene file
// that does not load, gives one log line, changes nothing and is told to the failure listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tess {

class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Removes an additively loaded scene (its objects are destroyed at once).
  static void UnloadScene(const std::string& name);

  static Scene* GetActiveScene();
  static std::string activeSceneName();
  static Scene* GetSceneByName(const std::string& name);
  static bool isLoading();

  // The build's scene list, read once from assets/scenes/build.json.
  static const std::vector<std::string>& buildList();
  static int buildIndexOf(const std::string& name);
  static bool sceneExists(const std::string& name);
  // The file of a scene, whether or not it exists.
  static std::string scenePath(const std::string& name);

  // Keeps a root object (or the root of the given object) across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  // Called after a scene's objects are in the world and awake.
  static int addLoadedListener(std::function<void(Scene&)> fn);
  static void removeLoadedListener(int id);
  // Called, after its log line, with the name of a scene that was asked for and could not be
  // loaded (no such scene, or its file or a resource it needs does not load).
  static int addLoadFailedListener(std::function<void(const std::string&)> fn);
  static void removeLoadFailedListener(int id);

  // Step 3 of the frame.
  static void completeDueLoads();
  // Forgets the build list (tests that change the assets folder).
  static void reloadBuildList();

 private:
  static void request(const std::string& name, LoadSceneMode mode, bool async);
  static bool loadNow(const std::string& name, LoadSceneMode mode);
};

}  // namespace tess
