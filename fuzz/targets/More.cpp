// Fuzz target of the More page's catalogue: the input stored under "More Json" as a catalogue
// fetched from outside, read back as the page reads it and, when it can be read, the page opened
// on it, swiped once each way and its open button pressed.
#include <string>

#include <glm/glm.hpp>

#include "FuzzTargets.h"
#include "Sandbox.h"
#include "TargetList.h"
#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/AutomationScript.h"
#include "platform/input/Input.h"
#include "screens/MoreInfo.h"
#include "screens/MoreScene.h"

namespace tess::fuzz {

namespace {

void drag(World& world, glm::vec2 from, glm::vec2 to) {
  Input::pushEvent({InputEvent::Kind::MouseMove, 0, from});
  Input::pushEvent({InputEvent::Kind::MouseDown, 0, from});
  world.frames(1);
  Input::pushEvent({InputEvent::Kind::MouseMove, 0, to});
  world.frames(20);
  Input::pushEvent({InputEvent::Kind::MouseUp, 0, to});
  world.frames(1);
}

}  // namespace

void moreCatalogue(const uint8_t* data, size_t size) {
  const std::string text(bytesOf(data, size));
  std::string why;
  const bool readable = MoreInfo::parse(text, why).has_value();
  World world;
  MoreScene::jsonReady(text);
  // A catalogue that cannot be read gives the built-in one; the page itself is opened only on
  // the ones that can, which keeps most inputs quick.
  if (!readable) {
    MoreScene::readCatalogue();
    return;
  }
  Random::InitState(6060);
  Input::setPlatform(RuntimePlatform::Desktop);
  GlobalObject::Instance();
  MoreScene::pushMoreCount = 0;
  SceneManager::LoadScene(MoreScene::SCENE);
  world.frames(3);
  GameObject* object = AutomationScript::findInActiveScenes("MoreScene");
  MoreScene* page = object != nullptr ? object->GetComponent<MoreScene>() : nullptr;
  if (page == nullptr) return;
  const glm::vec2 middle(360.0f, 640.0f);
  drag(world, middle + glm::vec2(150, 0), middle - glm::vec2(150, 0));
  drag(world, middle - glm::vec2(150, 0), middle + glm::vec2(150, 0));
  page->OnOkClicked();
  world.frames(3);
}

}  // namespace tess::fuzz
