/*
 * Drives three levels: a choice among three objects, a snow object to be steered into a pair of
 * hands, and a target to be tapped while umbrellas fly past. In RainSnow several methods move one
 * object: snowAction() pushes and turns it, levelUpdate() lowers it, OnTap sends it towards the
 * hands, and Update() then judges where it is. RainSnow1 gives each umbrella its own coroutine, so
 * many can be in the air at once, each with its own path and speed.
 */
#include "levels/Weather.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <sstream>

#include "collectibles/Unlock.h"
#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelHelpers.h"
#include "play/SpawnLoop.h"

namespace tess {

using level::componentOf;
using level::hit3D;
using level::isActive;
using level::normalised;

// ---- "Rain"

Rain::Rain() {
  gameDuration = 10.0f;
}

void Rain::OnHangUp() {
  level::playSound(_btnBoy);
}

bool Rain::OnTap(const glm::vec3& touchPos) {
  const int picked = pickAt({_btnBoy, _btnTrunk, _btnPhone}, touchPos);
  if (picked == NO_PICK) return false;
  const int v = drawnVariant(DRAWING);
  // The number is a position in the list given to pickAt() above, so the two must keep the same
  // order: variant 1 makes _btnTrunk right, and variants other than 0 and 1 make it _btnPhone.
  const int right = v == 0 ? 0 : (v == 1 ? 1 : 2);
  if (picked == right) {
    levelWon();
    setAnimBool("NextLevel", true);
  } else {
    wrongPick();
  }
  return true;
}

std::vector<TouchTakerKind> Rain::collectibleOrder() const {
  return {TouchTakerKind::SecretItem};
}

// ---- "RainSnow"

RainSnow::RainSnow() {
  gameDuration = 20.0f;
}

void RainSnow::levelStart() {
  StartCoroutine(snowAction());
  // Places the snow on a circle of radius 5 to 9 around the world's origin and keeps its height;
  // radius 5 at 90 degrees gives x = 0, z = 5.
  const float r = static_cast<float>(Random::Range(5, 10));
  const float a = glm::radians(static_cast<float>(Random::Range(0, 360)));
  if (GameObject* snow = _snow.get()) {
    const glm::vec3 p = snow->transform().position();
    snow->transform().setPosition({r * std::cos(a), p.y, r * std::sin(a)});
  }
}

Routine RainSnow::snowAction() {
  // One gust after another, each with its own length, strength and direction.
  while (true) {
    const float duration = Random::Range(0.0f, 2.0f);
    const float size = Random::Range(0.05f, 0.2f);
    const float dx = Random::Range(-1.0f, 1.0f);
    const glm::vec3 direction = normalised({dx, 0.0f, Random::Range(-1.0f, 1.0f)});
    float t = 0.0f;
    // The only wait is inside this loop, so a gust of zero length passes straight on to the next.
    // The turn is scaled by the frame time, the push is applied once a frame.
    while (t < duration) {
      if (GameObject* snow = _snow.get()) {
        if (auto* body = snow->GetComponent<Rigidbody>()) body->AddForce(direction * size);
        Transform& tr = snow->transform();
        tr.setRotation(glm::angleAxis(glm::radians(TURN * Time::deltaTime()), glm::vec3(0, 1, 0)) *
                       tr.rotation());
      }
      t += Time::deltaTime();
      co_await WaitForNextFrame();
    }
  }
}

void RainSnow::levelUpdate() {
  // Half a unit a frame, not scaled by the frame time; a paused game holds the snow where it is.
  if (GlobalObject::Instance()->isPaused) return;
  if (GameObject* snow = _snow.get()) {
    Transform& tr = snow->transform();
    tr.setPosition(tr.position() - glm::vec3(0.0f, FALL, 0.0f));
  }
}

// Where the tap lands does not matter. The sideways velocity is replaced, which wipes out the
// drift the gusts built up, while the vertical part is kept. Hands 3 away in x and 4 in z give the
// direction (0.6, 0, 0.8).
bool RainSnow::OnTap(const glm::vec3& touchPos) {
  std::ostringstream line;
  line << "touchPos(" << touchPos.x << ", " << touchPos.y << ", " << touchPos.z << ")";
  log(line.str());
  GameObject* snow = _snow.get();
  GameObject* hands = _hands.get();
  if (snow == nullptr || hands == nullptr) return true;
  const glm::vec3 to = hands->transform().position() - snow->transform().position();
  const glm::vec3 d = normalised({to.x, 0.0f, to.z});
  if (auto* body = snow->GetComponent<Rigidbody>()) {
    body->velocity = {PUSH * d.x, body->velocity.y, PUSH * d.z};
  }
  return true;
}

void RainSnow::Update() {
  LevelController::Update();
  GameObject* snow = _snow.get();
  if (snow == nullptr) return;
  const glm::vec3 at = snow->transform().position();
  // In the palms wins, even in the frame it also reaches the ground.
  const auto* palms = componentOf<Collider>(_hands);
  // Tests the snow's centre point, not its outline. The ground test below reads _gameover again,
  // so it relies on levelWon() having set it.
  if (palms != nullptr && palms->bounds().Contains(at) && !_gameover) {
    levelWon();
    level::endScene(gameObject());
  }
  if (at.y < 0.0f && !_gameover) {
    levelLost();
    GlobalObject::Instance()->GameOverWithType(0);
  }
}

// ---- "RainSnow1"

RainSnow1::RainSnow1() {
  gameDuration = 10.0f;
}

void RainSnow1::OnUmbrellas() {
  StartCoroutine(spawn::spawnLoop({[] { return Random::Range(0.5f, 1.0f); }, {}, true, true},
                                  [this] { StartCoroutine(coUmbrella()); }));
}

Routine RainSnow1::coUmbrella() {
  GameObject* boy = _boy.get();
  GameObject* original = _umbrella.get();
  if (boy == nullptr || original == nullptr) co_return;
  const glm::vec3 b = boy->transform().position();
  const float p = Random::value();
  const float q = Random::value();
  // Starts up to 50 to either side and 100 behind the boy's z, and aims up to 5 to either side,
  // 100 beyond it. With p = 0 and q = 0 the umbrella is 27.5 to the side as it passes him; with
  // both at 0.5 it passes 3 units straight above.
  const glm::vec3 start(b.x + 50.0f - 100.0f * p, b.y + 3.0f, b.z - 100.0f);
  const glm::vec3 aim(b.x + 5.0f - 10.0f * q, b.y + 3.0f, b.z + 100.0f);
  const glm::vec3 d = normalised(aim - start);
  Handle<GameObject> copy = Instantiate(*original, start, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  GameObject* u = copy.get();
  if (u == nullptr) co_return;
  const float w = Random::value();
  const float angle = -90.0f * w - 60.0f * (1.0f - w);
  u->transform().setRotation(glm::angleAxis(glm::radians(angle), glm::vec3(-1.0f, 0.0f, 0.0f)));
  const float g = 0.1f + 0.25f * Random::value();
  if (auto* look = u->GetComponent<SpriteRenderer>()) look->color = Color(g, g, g, 1.0f);
  const float e = Random::value();
  // Between 25 and 100 units a second. The flight covers 300 units of z, so a straight one lasts
  // about 3 to 12 seconds.
  const float speed = 25.0f * e + 100.0f * (1.0f - e);
  u->SetActive(true);
  while ((u = copy.get()) != nullptr && u->transform().position().z < b.z + 200.0f) {
    // Set anew each frame, so gravity or a collision cannot bend the path for long.
    if (auto* body = u->GetComponent<Rigidbody>()) body->velocity = d * speed;
    co_await WaitForNextFrame();
  }
  Destroy(copy);
}

// The drop is tested first and only switches the animation; the win needs the boy active and hit.
bool RainSnow1::OnTap(const glm::vec3& touchPos) {
  if (isActive(_rainDrop) && hit3D(_rainDrop, touchPos)) {
    setAnimBool("SwitchToBoy", true);
    return true;
  }
  if (isActive(_boy) && hit3D(_boy, touchPos)) {
    if (auto* reveal = componentOf<Unlock>(_unlock)) reveal->showOnce();
    levelWon();
    level::grade(AchievementType::ACH_UMBRELLA, 100);
    StartCoroutine(coDelayGoToNextLevel());
    return true;
  }
  return false;
}

// The win is already reported; this second leaves time for what showOnce() reveals before the
// animation moves on.
Routine RainSnow1::coDelayGoToNextLevel() {
  co_await WaitForSeconds(1.0f);
  setAnimBool("GotoNextLevel", true);
}

}  // namespace tess
