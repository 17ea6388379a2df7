/*
 * Moves the bird with two coroutines that hand over to each other: coSlide circles until OnTap
 * sets _Flying, then starts coFly, which runs one stretch, clears the flag and starts coSlide
 * again. Each ends as it starts the other, so the two do not move the bird in the same frames for
 * long. Update watches the distance to the sun and starts the closing on arrival, while
 * levelUpdate keeps the camera and the bird's size in step with its position. The guide reads the
 * bird, the sun and the flags from Fly and changes only its own markers.
 */
#include "levels/Flight.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/GlobalObject.h"
#include "framework/DefaultState.h"
#include "framework/SceneFadeInOut.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelHelpers.h"

namespace tess {

using level::componentOf;
using level::hit2D;
using level::isActive;
using level::setActive;

namespace {

constexpr float TWO_PI = 6.2831855f;
const glm::vec3 WORLD_FORWARD(0.0f, 0.0f, 1.0f);

// The object's up direction in the sky's plane, normalised; zero when it has no length there.
glm::vec3 flatUp(const Transform& t) {
  glm::vec3 up = t.up();
  // Dropping z before normalising gives a step the same length in the plane however the bird is
  // tilted.
  up.z = 0.0f;
  const float length = glm::length(up);
  return length > 0.00001f ? up / length : glm::vec3(0.0f);
}

// The rotation about the forward axis that turns the object's up towards dir (in the sky's
// plane); none for a zero direction.
glm::quat upTowards(const glm::vec3& dir) {
  const glm::vec2 flat(dir.x, dir.y);
  if (glm::length(flat) <= 0.00001f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // The angle is measured from the up axis: (0, 1) gives 0, and (1, 0) gives atan2(-1, 0), a turn
  // of -90 degrees that leaves up pointing right.
  return glm::angleAxis(std::atan2(-flat.x, flat.y), WORLD_FORWARD);
}

// While game time stands still (the level is paused) the bird holds where it is.
bool timeStandsStill() {
  return GlobalObject::timeStandsStill();
}

}  // namespace

Fly::Fly() {
  gameDuration = 10.0f;
}

std::vector<TouchTakerKind> Fly::collectibleOrder() const {
  return {};
}

void Fly::levelStart() {
  GameObject* bird = _bird.get();
  GameObject* sun = _sun.get();
  if (bird == nullptr || sun == nullptr) {
    // Leaving here keeps coSlide from starting, and with it coFly, which only coSlide starts.
    log("Fly ", gameObject().path(), ": the scene gives no ", bird == nullptr ? "_bird" : "_sun",
        "; the bird cannot fly");
    return;
  }
  Transform& t = bird->transform();
  // The angle is random but the distance is not: at theta 0 the bird stands START_RADIUS to the
  // right of the sun. Its depth stays as the scene set it.
  const float theta = Random::value() * TWO_PI;
  const glm::vec3 s = sun->transform().position();
  t.setPosition(
      {s.x + START_RADIUS * std::cos(theta), s.y + START_RADIUS * std::sin(theta), t.position().z});
  // The bird's up points away from the sky's origin, then a quarter turn lays its course
  // across that line.
  t.setRotation(upTowards(t.position()));
  t.setRotation(t.rotation() * glm::angleAxis(glm::radians(90.0f), WORLD_FORWARD));

  if (GameObject* clouds = _clouds.get()) {
    if (Camera* camera = Camera::main()) {
      const float cameraZ = camera->transform().position().z;
      for (const auto& cloud : clouds->children()) {
        // Scaled once, as the level opens: levelUpdate moves the camera in x and y only, so the
        // camera's depth used here stays valid.
        const float s2 = GlobalObject::p2s(cloud->transform().position().z, cameraZ, 1, 3, 20);
        cloud->transform().setLocalScale(glm::vec3(s2));
      }
    }
  }
  StartCoroutine(coSlide());
}

void Fly::Update() {
  LevelController::Update();
  // Without the _gameover test the win and its closing would start again in every frame the bird
  // spends inside the sun.
  if (_gameover || !birdInSun()) return;
  levelWon();
  StartCoroutine(coGameOver());
}

void Fly::levelUpdate() {
  GameObject* bird = _bird.get();
  if (bird == nullptr) return;
  Camera* camera = Camera::main();
  if (camera == nullptr) return;
  Transform& cam = camera->transform();
  const glm::vec3 b = bird->transform().position();
  cam.setPosition({b.x, b.y, cam.position().z});
  bird->transform().setLocalScale(
      glm::vec3(GlobalObject::p2s(b.z, cam.position().z, 0.2f, 1.0f, 20.0f)));
}

bool Fly::OnTap(const glm::vec3& touchPos) {
  if (_Flying || !isActive(_bird) || !hit2D(_bird, touchPos)) return false;
  // Only a request: coSlide sees it on its next pass and starts the stretch. Until coFly clears
  // it, further taps are refused, so they neither prolong the stretch nor queue another.
  _Flying = true;
  _rotDir = -_rotDir;
  level::playSound(_bird);
  return true;
}

bool Fly::birdInSun() const {
  const GameObject* bird = _bird.get();
  const auto* sunSprite = componentOf<SpriteRenderer>(_sun);
  if (bird == nullptr || sunSprite == nullptr) return false;
  const glm::vec3 b = bird->transform().position();
  const glm::vec3 s = _sun.get()->transform().position();
  const float dx = b.x - s.x;
  const float dy = b.y - s.y;
  // Compares a squared distance with a plain length, which saves the root but does not scale with
  // the sun: a half-width of 2 gives 0.9, so the bird must come within about 0.95 of the centre.
  return dx * dx + dy * dy < ARRIVAL_SHARE * sunSprite->bounds().extents.x;
}

// Needs a living bird, which both coroutines check before they call it. Depth is untouched, since
// flatUp has no z.
void Fly::stepForward(float distance) {
  Transform& t = _bird.get()->transform();
  t.setPosition(t.position() + flatUp(t) * distance);
}

void Fly::wrapInSky() {
  const SpriteRenderer* border = _spriteBorder.get();
  if (border == nullptr) return;
  const Bounds sky = border->bounds();
  Transform& t = _bird.get()->transform();
  glm::vec3 p = t.position();
  const glm::vec3 c = sky.center;
  const glm::vec3 e = sky.extents;
  // The overshoot is dropped: with the centre at 0 and a half-width of 12, an x of 12.3 becomes
  // -12. That lies on the edge, not beyond it, so the next test does not send the bird back.
  if (p.x > c.x + e.x) p.x = c.x - e.x;
  if (p.x < c.x - e.x) p.x = c.x + e.x;
  if (p.y > c.y + e.y) p.y = c.y - e.y;
  if (p.y < c.y - e.y) p.y = c.y + e.y;
  t.setPosition(p);
}

Routine Fly::coSlide() {
  if (auto* anim = componentOf<Animator>(_bird)) anim->SetBool("Fly", false);
  while (_bird) {
    if (_Flying) {
      StartCoroutine(coFly());
      co_return;
    }
    if (!timeStandsStill()) {
      Transform& t = _bird.get()->transform();
      // Multiplying from the left turns the bird about the world's forward axis. At 0.75 degrees a
      // frame a full circle takes 480 frames, and with steps of 0.02 its radius is about 1.5.
      t.setRotation(glm::angleAxis(glm::radians(SLIDE_TURN), WORLD_FORWARD) * t.rotation());
      stepForward(SLIDE_STEP);
      glm::vec3 p = t.position();
      // Depth may be lowered elsewhere while the bird slides; zero is the floor.
      if (p.z < 0.0f) t.setPosition({p.x, p.y, 0.0f});
    }
    // Outside the pause test on purpose: a paused level must still yield here, or the loop would
    // never return.
    co_await WaitForNextFrame();
  }
}

Routine Fly::coFly() {
  if (auto* anim = componentOf<Animator>(_bird)) anim->SetBool("Fly", true);
  float elapsed = 0.0f;
  // The height is kept here and written over z in each step, so a depth change made elsewhere
  // during the stretch does not add to the climb.
  float height = _bird ? _bird.get()->transform().position().z : 0.0f;
  while (_bird && elapsed < FLY_SECONDS) {
    if (!timeStandsStill()) {
      stepForward(FLY_STEP);
      height = std::min(height + FLY_CLIMB, MAX_HEIGHT);
      Transform& t = _bird.get()->transform();
      const glm::vec3 p = t.position();
      t.setPosition({p.x, p.y, height});
      wrapInSky();
      // Only unpaused time counts, so a pause does not shorten the stretch. Steps go by frames and
      // the end by seconds: at 60 frames a second a stretch covers about 2.7 units and climbs
      // about 7.5.
      elapsed += Time::deltaTime();
    }
    co_await WaitForNextFrame();
  }
  // Must be cleared before coSlide starts, or coSlide would take it for a new tap and launch
  // another stretch at once.
  _Flying = false;
  StartCoroutine(coSlide());
}

Routine Fly::coGameOver() {
  Transform& root = transform();
  const glm::vec3 startScale = root.localScale();
  // The bird is one picture of several parts; all of them fade together.
  std::vector<std::pair<SpriteRenderer*, Color>> parts;
  if (GameObject* bird = _bird.get()) {
    for (SpriteRenderer* r : bird->GetComponentsInChildren<SpriteRenderer>(true)) {
      // The starting colour is stored because each frame blends from it; blending from the current
      // colour would compound the fade.
      parts.emplace_back(r, r->color);
    }
  }
  float elapsed = 0.0f;
  while (elapsed < CLOSING_SECONDS) {
    const float t = std::clamp(elapsed / CLOSING_SECONDS, 0.0f, 1.0f);
    root.setLocalScale(startScale + (glm::vec3(CLOSING_SCALE) - startScale) * t);
    if (_bird) {
      for (auto& [renderer, from] : parts) renderer->color = Color::lerp(from, Color::clear(), t);
    }
    elapsed += Time::deltaTime();
    co_await WaitForNextFrame();
  }
  setActive(_bird, false);
  if (auto* fader = GetComponent<SceneFadeInOut>()) {
    fader->sceneEnding = true;
  } else {
    log("Fly ", gameObject().path(),
        ": no SceneFadeInOut on the level's root; the level cannot end");
  }
}

void FlyState::OnStateUpdate(Animator& animator, const std::string& state) {
  DefaultState::driftBird(animator, state);
}

bool FlyGuide::aimsAtSun() const {
  const Fly* fly = _fly.get();
  if (fly == nullptr || !fly->_bird || !fly->_sun) return false;
  const Transform& bird = fly->_bird.get()->transform();
  glm::vec3 toSun = fly->_sun.get()->transform().position() - bird.position();
  toSun.z = 0.0f;
  const glm::vec3 heading = flatUp(bird);
  const float length = glm::length(toSun);
  if (length <= 0.00001f || glm::length(heading) == 0.0f) return false;
  // Both vectors have length 1, so the dot product is the cosine of the angle between them. At 6
  // degrees the limit is about 0.9945, and a larger cosine means a smaller angle.
  const float cosine = glm::dot(heading, toSun / length);
  return cosine >= std::cos(glm::radians(aimAngle));
}

void FlyGuide::LateUpdate() {
  const Fly* fly = _fly.get();
  if (fly == nullptr) return;
  const bool playing = !fly->_gameover;
  setActive(_heading, playing);
  // The lit arrow stays off during a stretch, when a tap would be refused anyway.
  setActive(_aim, playing && !fly->_Flying && aimsAtSun());
  setActive(_caption, playing);

  GameObject* pointer = _sunPointer.get();
  Camera* camera = Camera::main();
  if (pointer == nullptr || camera == nullptr || !fly->_sun) return;
  const glm::vec3 cam = camera->transform().position();
  const glm::vec3 sun = fly->_sun.get()->transform().position();
  const glm::vec2 half = camera->viewHalfExtents(0.0f);
  const float halfH = half.y;
  const float halfW = half.x;
  // The free part of the view, relative to the camera.
  const float left = -halfW + edgeMargin;
  const float right = halfW - edgeMargin;
  const float top = halfH - topMargin;
  const float bottom = -halfH + bottomMargin;
  const glm::vec2 d(sun.x - cam.x, sun.y - cam.y);
  const bool sunInView = d.x > left && d.x < right && d.y > bottom && d.y < top;
  const bool show = playing && !sunInView;
  if (pointer->activeSelf() != show) pointer->SetActive(show);
  if (!show) return;
  // Where the line from the view's centre to the sun leaves the free part.
  const float sx = d.x > 0.0f ? right / d.x : (d.x < 0.0f ? left / d.x : INFINITY);
  const float sy = d.y > 0.0f ? top / d.y : (d.y < 0.0f ? bottom / d.y : INFINITY);
  // The smaller factor belongs to the edge the line meets first. With right at 4.1, top at 7.4 and
  // the sun at (8.2, 2), sx is 0.5 and sy 3.7, so the pointer sits at (4.1, 1). A zero component
  // gives INFINITY and leaves the choice to the other axis.
  const glm::vec2 at = d * std::min(sx, sy);
  Transform& t = pointer->transform();
  t.setPosition({cam.x + at.x, cam.y + at.y, t.position().z});
  t.setRotation(upTowards(glm::vec3(d, 0.0f)));
}

}  // namespace tess
