// Scenes from data: two-pass references, prefab instances with overrides, instantiation that
// remaps references into the copy, and the loader's one-line errors.
#include <fstream>

#include "EngineTestSupport.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"

namespace tess::test {
namespace {

// Loads scenes and prefabs from the test data, then looks objects up by path and compares the
// handles stored in their Recorder fields with the objects found. EngineTest's set-up registers
// the component types the data names and empties the journal, so Awake counts belong to the
// running test alone. Bad input is tried at two levels: the table of bad files goes straight to
// SceneLoader::buildScene and expects a LoadError, while the last test goes through SceneManager,
// where the same kind of failure becomes a log line and the current scene stays.
class SceneDataTest : public EngineTest {
 protected:
  // Asks for the active scene on each call, so a path is resolved in whichever scene is loaded at
  // that moment.
  GameObject* find(const std::string& path) { return SceneManager::GetActiveScene()->Find(path); }
};

TEST_F(SceneDataTest, ReferencesResolveToObjectsAndComponentsOfTheFile) {
  SceneManager::LoadScene("Wired");
  auto* a = find("A")->GetComponent<Recorder>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->count, 3);
  // A comes before B in the file, so this reference points forward to an object not yet read when
  // A is; it can be resolved only once the whole file has its objects.
  EXPECT_EQ(a->other.get(), find("B/Child"));
  EXPECT_EQ(a->peer.get(), find("B")->GetComponent<Recorder>());
  ASSERT_EQ(a->others.size(), 2u);
  // The list keeps the file's order, and an object may refer to itself.
  EXPECT_EQ(a->others[0].get(), find("A"));
  EXPECT_EQ(a->others[1].get(), find("B"));
  // Being disabled doesn't hide a component from references: A's peer above resolves to this same
  // recorder.
  EXPECT_FALSE(find("B")->GetComponent<Recorder>()->enabled());
  EXPECT_FALSE(find("A/Hidden")->activeSelf());
  EXPECT_EQ(find("A")->transform().position(), glm::vec3(1, 2, 0));
}

TEST_F(SceneDataTest, APrefabInstanceIsACopyWithItsOwnInternalReferencesAndOverrides) {
  SceneManager::LoadScene("Wired");
  GameObject* instance = find("UsesPrefab");
  ASSERT_NE(instance, nullptr);
  auto* root = instance->GetComponent<Recorder>();
  EXPECT_EQ(root->label, "thing");
  // The lookup searches the scene, so equality shows that the reference leads to this instance's
  // own Part and not to the prefab's template.
  EXPECT_EQ(root->other.get(), find("UsesPrefab/Part"));
  EXPECT_EQ(root->peer.get(), find("UsesPrefab/Part")->GetComponent<Recorder>());
  EXPECT_EQ(find("UsesPrefab/Part")->GetComponent<Recorder>()->label, "overridden");
  EXPECT_EQ(find("UsesPrefab/Part")->transform().position(), glm::vec3(5, 1, 0));
}

TEST_F(SceneDataTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  SceneManager::LoadScene("Wired");
  GameObject* original = find("A");
  auto* originalRecorder = original->GetComponent<Recorder>();
  // Both references are set by hand before copying, so that one Instantiate call has to deal with
  // a target inside A's tree and one outside it.
  originalRecorder->other = find("A/Hidden")->handle();  // inside the copied tree
  originalRecorder->peer = find("B")->GetComponent<Recorder>()->handle<Recorder>();  // outside
  Handle<GameObject> copy = Instantiate(*original, glm::vec3(7, 8, 0), glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(copy);
  auto* copied = copy->GetComponent<Recorder>();
  ASSERT_NE(copied, originalRecorder);
  EXPECT_EQ(copied->count, 3);
  // Find on an object takes a path relative to that object, while the scene's Find starts at the
  // roots; hence "Hidden" here and "A/Hidden" below.
  EXPECT_EQ(copied->other.get(), copy->Find("Hidden"));
  EXPECT_NE(copied->other.get(), find("A/Hidden"));
  EXPECT_EQ(copied->peer.get(), originalRecorder->peer.get());
  EXPECT_EQ(copied->others[0].get(), copy.get());  // the original itself maps to the copy
  // The given position replaces the original's (1, 2, 0) and isn't added to it, which would give
  // (8, 10, 0).
  EXPECT_EQ(copy->transform().position(), glm::vec3(7, 8, 0));
  EXPECT_FALSE(copy->Find("Hidden")->activeSelf());
  // One entry is from loading the scene and one from the copy. The copy's entry reads "a" because
  // its fields are filled in before Awake runs; a recorder made with AddComponent would still note
  // "?".
  EXPECT_EQ(journalWith("a:Awake").size(), 2u);  // the copy woke up on arrival
}

TEST_F(SceneDataTest, InstantiateAPrefabUnderAParent) {
  // Wired already holds a recorder labelled "thing", so the Awake count below needs a scene
  // without one.
  loadEmpty();
  auto prefab = Resources::Load<Prefab>("Thing");
  ASSERT_TRUE(prefab);
  GameObject* parent = GameObject::Create("Holder").get();
  parent->transform().setPosition({10, 0, 0});
  Handle<GameObject> copy = Instantiate(*prefab, parent);
  EXPECT_EQ(copy->parent(), parent);
  // The position includes the parent's: the holder's (10, 0, 0) plus the prefab's own offset of
  // (0, 1, 0) gives (10, 1, 0).
  EXPECT_EQ(copy->Find("Part")->transform().position(), glm::vec3(10, 1, 0));
  EXPECT_EQ(copy->GetComponent<Recorder>()->other.get(), copy->Find("Part"));
  // The template itself never runs.
  EXPECT_EQ(journalWith("thing:Awake").size(), 1u);
  EXPECT_FALSE(prefab->root->inWorld());
}

TEST_F(SceneDataTest, AMissingResourceIsNone) {
  EXPECT_EQ(Resources::Load<Prefab>("NoSuchPrefab"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("../../etc/passwd"), nullptr);
}

// One row of the error table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct BadFile {
  const char* name;
  // Must be well-formed JSON: the test parses it before the loader sees it, and a syntax error
  // would throw nlohmann's own exception instead of a LoadError.
  const char* json;
  const char* message;
};

class LoaderErrorTest : public EngineTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LoaderErrorTest, ABadFileDoesNotLoadAndSaysWhatWasWrongInOneLine) {
  const BadFile& bad = GetParam();
  try {
    // The file name is only a label for the messages here; the content comes from the row.
    SceneLoader::buildScene(nlohmann::json::parse(bad.json), "bad.scene.json");
    FAIL() << "the file loaded";
  } catch (const LoadError& e) {
    // Compares the whole text, so any change to the loader's wording has to be made in the table
    // too.
    EXPECT_EQ(std::string(e.what()), bad.message);
  }
}

// Messages run from the file to the object's path, the component's field and the reason, with list
// entries counted from 0, as in "others[1]" for the second. The value 1e308 fits a double but not
// a float, so it parses and is refused only when the field is set. In UnknownMethod, object A has
// no Recorder either, yet the method is what gets reported: it is checked against the type before
// the target's component is looked for.
INSTANTIATE_TEST_SUITE_P(
    Files, LoaderErrorTest,
    ::testing::Values(
        BadFile{"NoObjects", R"({"things": []})",
                "bad.scene.json: (file): a scene file needs an \"objects\" list"},
        BadFile{"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "bad.scene.json: A: unknown component type \"Nope\""},
        BadFile{
            "UnknownField",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
            "bad.scene.json: A: Recorder.colour: unknown field"},
        BadFile{
            "WrongValueType",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "count": "three"}]}]}]})",
            "bad.scene.json: A/B: Recorder.count: expected a whole number, got the string "
            "\"three\""},
        BadFile{
            "FloatForInt",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": 1.5}]}]})",
            "bad.scene.json: A: Recorder.count: expected a whole number, got the number 1.5"},
        BadFile{
            "PathToNothing",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "A/Missing"}]}]})",
            "bad.scene.json: A: Recorder.other: the path \"A/Missing\" names no object in this "
            "file"},
        BadFile{
            "ListEntryPathToNothing",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "others": ["A", "Z"]}]}]})",
            "bad.scene.json: A: Recorder.others[1]: the path \"Z\" names no object in this file"},
        BadFile{
            "ComponentReferenceWithoutComponent",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peer": "B"}]}, {"name": "B"}]})",
            "bad.scene.json: A: Recorder.peer: the object \"B\" has no Recorder component"},
        BadFile{
            "NumberTooLargeForAFloat",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "speed": 1e308}]}]})",
            "bad.scene.json: A: Recorder.speed: expected a number within the range of a float, "
            "got the number 1e+308"},
        BadFile{
            "WholeNumberTooLargeForTheField",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": 3000000000}]}]})",
            "bad.scene.json: A: Recorder.count: expected a whole number from -2147483648 to "
            "2147483647, got the number 3000000000"},
        BadFile{"PositionTooLargeForAFloat",
                R"({"objects": [{"name": "A", "position": [1e308, 0, 0]}]})",
                "bad.scene.json: A: position: expected a list of 3 numbers within the range of a "
                "float, "
                "got a list of 3"},
        BadFile{"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": "red"}]})",
                "bad.scene.json: A: unknown key \"colour\""},
        BadFile{"BadPosition", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
                "bad.scene.json: A: position: expected a list of 3 numbers, got a list of 2"},
        BadFile{
            "UnknownMethod",
            R"({"objects": [{"name": "A", "components": [{"type": "EventHolder", "onFire": [{"target": "A", "component": "Recorder", "method": "Jump"}]}]}]})",
            "bad.scene.json: A: EventHolder.onFire[0]: the component type Recorder has no method "
            "\"Jump\""},
        BadFile{
            "ListenerTargetWithoutComponent",
            R"({"objects": [{"name": "A", "components": [{"type": "EventHolder", "onFire": [{"target": "A", "component": "Recorder", "method": "Ping"}]}]}]})",
            "bad.scene.json: A: EventHolder.onFire[0]: the object \"A\" has no Recorder component"},
        BadFile{"MissingPrefab", R"({"objects": [{"name": "A", "prefab": "Ghost"}]})",
                "bad.scene.json: A: prefab: no prefab \"Ghost\""},
        BadFile{
            "EnabledOnPlainComponent",
            R"({"objects": [{"name": "A", "components": [{"type": "Listener", "enabled": false}]}]})",
            "bad.scene.json: A: Listener.enabled: this component has no enabled flag"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneDataTest, AFileThatFailsToLoadLeavesTheCurrentSceneAndLogsOneLine) {
  // Loaded before the listener is added, so the lines collected come from the two failing loads
  // alone.
  SceneManager::LoadScene("Other");
  std::vector<std::string> lines;
  // The listener holds a reference to the local list, so it must be removed before the test
  // returns; that is why removal comes ahead of the ASSERT, which can leave early.
  int id = Log::addListener([&lines](std::string_view l) { lines.emplace_back(l); });
  SceneManager::LoadScene("Broken");
  // A different failure from the one above: no such scene exists, whereas Broken is found and
  // fails while being built.
  SceneManager::LoadScene("NoSuchScene");
  Log::removeListener(id);
  EXPECT_EQ(SceneManager::activeSceneName(), "Other");
  ASSERT_EQ(lines.size(), 2u);
  // Searched for as a part of the line, since a path may stand before the file name.
  EXPECT_NE(lines[0].find("Broken.scene.json: X: unknown component type \"Missing\""),
            std::string::npos);
  EXPECT_EQ(lines[1], "Scene \"NoSuchScene\" couldn't be loaded: there is no such scene");
}

}  // namespace
}  // namespace tess::test
