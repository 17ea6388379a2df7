/*
 * Runs one engine's physics from a frame hook: bodies move first, then contacts are searched at
 * the new positions. Colliders and bodies are held as plain pointers, so each must be removed
 * before it dies. Contacts are remembered as id pairs between steps, and only a pair absent from
 * the previous step produces messages.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody.h"

namespace tess {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  hook_ = engine_.addHook(FramePhase::Physics, [this] { step(engine_.time().deltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
  // The hook's lambda captures this, so it must not outlive the world.
  engine_.removeHook(hook_);
}

PhysicsWorld& PhysicsWorld::get() {
  return Engine::current().service<PhysicsWorld>();
}

// Lets Rigidbody::OnDisable unregister without creating a world just to leave it.
PhysicsWorld* PhysicsWorld::find() {
  Engine* engine = Engine::currentOrNull();
  return engine != nullptr ? engine->findService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::add(Collider2D* c) {
  // Ids are not reused: a collider switched off and on gets a new one, so its old contact pairs no
  // longer match and a lasting touch is told again.
  c->worldId_ = nextId_++;
  colliders2D_.push_back(c);
}
void PhysicsWorld::remove(Collider2D* c) {
  std::erase(colliders2D_, c);
  c->worldId_ = 0;
}
void PhysicsWorld::add(Collider* c) {
  c->worldId_ = nextId_++;
  colliders_.push_back(c);
}
void PhysicsWorld::remove(Collider* c) {
  std::erase(colliders_, c);
  c->worldId_ = 0;
}
void PhysicsWorld::add(Rigidbody* b) {
  bodies_.push_back(b);
}
void PhysicsWorld::remove(Rigidbody* b) {
  std::erase(bodies_, b);
}

void PhysicsWorld::step(float seconds) {
  moveBodies(seconds);
  findContacts();
}

void PhysicsWorld::moveBodies(float seconds) {
  for (Rigidbody* body : bodies_) {
    if (!body->isKinematic) {
      glm::vec3 v = body->velocity + body->velocityChange_;
      glm::vec3 a = body->acceleration_;
      if (body->useGravity) a += gravity;
      // Velocity is updated before position. From rest with gravity -9.81, no drag and a 0.1 s
      // step, v.y becomes -0.981 and the body drops 0.0981.
      v += a * seconds;
      if (body->drag > 0.0f) v /= 1.0f + body->drag * seconds;
      body->velocity = v;
      Transform& t = body->transform();
      t.setPosition(t.position() + v * seconds);
    }
    // Cleared for kinematic bodies too, so pushes made meanwhile do not pile up and fire when
    // isKinematic is switched off.
    body->acceleration_ = glm::vec3(0.0f);
    body->velocityChange_ = glm::vec3(0.0f);
  }
}

void PhysicsWorld::findContacts() {
  if (bodies_.empty()) {
    contacts_.clear();
    return;
  }
  struct Solid {
    Collider* collider;
    WorldShape shape;
    Rigidbody* body;
  };
  std::vector<Solid> solids;
  solids.reserve(colliders_.size());
  // Shapes and bodies are worked out once per collider, since the pair loop below reads them many
  // times.
  for (Collider* c : colliders_) solids.push_back({c, c->worldShape(), c->attachedRigidbody()});

  struct Begun {
    Collider* a;
    Collider* b;
  };
  std::set<std::pair<uint64_t, uint64_t>> touching;
  std::vector<Begun> begun;
  for (const Solid& s : solids) {
    if (s.body == nullptr) continue;
    for (const Solid& o : solids) {
      // Skips the collider itself as well as its siblings on the same body; a collider without a
      // body passes as the other side.
      if (o.body == s.body) continue;
      // The smaller id comes first, so a pair of two bodies, met once from each side, gives one
      // key and one touch.
      const auto key = std::minmax(s.collider->worldId_, o.collider->worldId_);
      if (touching.contains(key) || !shapes::overlap(s.shape, o.shape)) continue;
      touching.insert(key);
      if (!contacts_.contains(key)) begun.push_back({s.collider, o.collider});
    }
  }
  contacts_ = std::move(touching);

  // Who hears of a touch, fixed before any handler runs (a handler may switch colliders off).
  struct Message {
    Handle<GameObject> target;
    std::string name;
    std::string other;
  };
  std::vector<Message> messages;
  auto tell = [&messages](Collider* self, Collider* other, const std::string& name) {
    const std::string otherPath = other->gameObject().path();
    messages.push_back({self->gameObject().handle(), name, otherPath});
    Rigidbody* body = self->attachedRigidbody();
    // When the collider sits on the body's own object, a second message would tell that object
    // twice.
    if (body != nullptr && &body->gameObject() != &self->gameObject()) {
      messages.push_back({body->gameObject().handle(), name, otherPath});
    }
  };
  for (const Begun& b : begun) {
    const std::string name =
        b.a->isTrigger || b.b->isTrigger ? "OnTriggerEnter" : "OnCollisionEnter";
    tell(b.a, b.b, name);
    tell(b.b, b.a, name);
  }
  for (const Message& m : messages) {
    // An earlier handler may have destroyed this target, hence the handle and the check just
    // before sending.
    if (GameObject* target = m.target.get(); target != nullptr && !target->isDestroyed()) {
      target->SendMessage(m.name, m.other);
    }
  }
}

}  // namespace tess
