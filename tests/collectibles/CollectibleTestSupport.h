// A level-like scene for the collectible spots: the game state, an orthographic main camera at
// z = -10 (the screen's centre is the world's origin, 192 pixels to a unit), and spots built the
// way a scene builds them (fields set before the spot wakes).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "collectibles/HPBonus.h"
#include "collectibles/Monolog.h"
#include "collectibles/SecretItem.h"
#include "core/GlobalObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/PlayTestSupport.h"

namespace tess::test {

class CollectibleTest : public FreshGameTest {
 protected:
  void SetUp() override {
    FreshGameTest::SetUp();
    game = GlobalObject::Instance();
    GameObject* eye = make("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0.0f, 0.0f, -10.0f});
    eye->AddComponent<Camera>()->orthographicSize = 5.0f;
    level = make("Level");
    own = Sprite::makeShape(Sprite::Shape::Circle, 8);
    girl = Sprite::makeShape(Sprite::Shape::RoundRect, 8);
    for (int i = 0; i < 3; ++i) decoys.push_back(Sprite::makeShape(Sprite::Shape::Square, 8));
    Monolog::imageId = 0;
  }

  // The screen point of a world point in the x-y plane, as a finger gives it.
  static glm::vec3 touchAt(float x, float y) {
    return {540.0f + x * 192.0f, 960.0f + y * 192.0f, 0};
  }

  // An object at (x, y) under parent with a 2x2x2 box collider, still inactive.
  GameObject* spotObject(const std::string& name, float x, float y, GameObject* parent) {
    GameObject* o = make(name, parent != nullptr ? parent : level);
    o->SetActive(false);
    o->transform().setPosition({x, y, 0.0f});
    o->AddComponent<BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    return o;
  }

  // A secret item spot showing its own picture; it starts with the next frame.
  SecretItem* secretItem(SecretItem::eType type, int id, float x = 0.0f, float y = 0.0f,
                         GameObject* parent = nullptr) {
    GameObject* o = spotObject(std::string("Secret") + SecretItem::typeName(type), x, y, parent);
    o->AddComponent<SpriteRenderer>()->sprite = own;
    auto* item = o->AddComponent<SecretItem>();
    item->type = type;
    item->Id = id;
    item->spriteList = {decoys[0], decoys[1]};
    o->SetActive(true);
    return item;
  }

  // A heart or monologue spot with an icon and a background; it wakes at once.
  template <class Spot>
  Spot* bonusSpot(int id, float x = 0.0f, float y = 0.0f, GameObject* parent = nullptr,
                  bool randomUnselected = false, int unselectedId = -1) {
    GameObject* o = spotObject("Spot" + std::to_string(id), x, y, parent);
    auto* spot = o->AddComponent<Spot>();
    GameObject* icon = make("Icon", o);
    icon->AddComponent<SpriteRenderer>();
    GameObject* bg = make("Bg", o);
    bg->AddComponent<SpriteRenderer>();
    spot->icon = icon->handle();
    spot->bg = bg->handle();
    spot->girl = girl;
    spot->spriteList = decoys;
    spot->Id = id;
    spot->randomUnselected = randomUnselected;
    spot->unselectedId = unselectedId;
    o->SetActive(true);
    return spot;
  }

  static SpriteRenderer* spriteOf(GameObject* o) { return o->GetComponent<SpriteRenderer>(); }
  static BoxCollider* colliderOf(GameObject* o) { return o->GetComponent<BoxCollider>(); }

  // Runs frames for this many seconds of game time.
  void runSeconds(float seconds) { engine().runFrames(static_cast<int>(seconds * 60.0f) + 1); }

  GlobalObject* game = nullptr;
  GameObject* level = nullptr;
  std::shared_ptr<Sprite> own, girl;
  std::vector<std::shared_ptr<Sprite>> decoys;
};

}  // namespace tess::test
