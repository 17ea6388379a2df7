#include "play/MemoryPick.h"

#include <algorithm>
#include <array>

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "play/LevelHelpers.h"

namespace tess {

void MemoryPick::Update() {
  // A decided pick waits for its closing animation or its reveal; nothing of the level runs.
  if (_gameover) return;
  LevelController::Update();
}

void MemoryPick::OnFadeOutEnd() {
  GlobalObject::Instance()->GameOverWithType(0);
}

int MemoryPick::drawnVariant(int slot) {
  const std::vector<int>& drawn = GlobalObject::Instance()->drawState;
  if (slot < 0 || slot >= static_cast<int>(drawn.size())) return -1;
  return drawn[static_cast<std::size_t>(slot)];
}

int MemoryPick::pickAt(const std::vector<Handle<GameObject>>& candidates,
                       const glm::vec3& touchPos) {
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    if (level::isActive(candidates[k]) && level::hit2D(candidates[k], touchPos))
      return static_cast<int>(k);
  }
  return NO_PICK;
}

std::string MemoryPick::drawingSprite(int slot, int variant) {
  // The drawings' pictures by slot, as the drawing levels paint them.
  static constexpr std::array<const char*, 7> names = {"drag", "rain",     "tunnel", "stars",
                                                       "wash", "clothing", "hands"};
  if (slot < 0 || slot >= static_cast<int>(names.size()) || variant < 0) return {};
  return std::string("sprites/drawing_") + names[static_cast<std::size_t>(slot)] + "_" +
         std::to_string(variant);
}

void MemoryPick::showDrawing(GameObject& reveal) const {
  GameObject* drawing = reveal.Find(REVEAL_DRAWING);
  GameObject* sheet = reveal.Find(REVEAL_SHEET);
  const std::string path = drawingSprite(drawSlot(), drawnVariant(drawSlot()));
  std::shared_ptr<Sprite> picture = path.empty() ? nullptr : Resources::Load<Sprite>(path);
  auto* renderer = drawing != nullptr ? drawing->GetComponent<SpriteRenderer>() : nullptr;
  const bool shown = renderer != nullptr && picture != nullptr;
  if (shown) {
    renderer->sprite = picture;
    // As large as the sheet has room for, in its own proportions.
    const glm::vec2 own = picture->size();
    const float fit = std::min(DRAWING_WIDTH / own.x, DRAWING_HEIGHT / own.y);
    renderer->size = own * fit;
  }
  // Hidden objects are left out of the fade: without a drawing the reveal shows only her.
  if (drawing != nullptr) drawing->SetActive(shown);
  if (sheet != nullptr) sheet->SetActive(shown);
}

namespace {

// The object carries a component that plays a reveal ("FadeOut").
bool canReveal(const GameObject& object) {
  for (const auto& c : object.components()) {
    const TypeInfo* type = c->typeInfo();
    if (type != nullptr && type->findMethod("FadeOut") != nullptr) return true;
  }
  return false;
}

}  // namespace

void MemoryPick::wrongPick() {
  levelLost();
  GameObject* reveal = fts.get();
  if (reveal != nullptr && canReveal(*reveal)) {
    showDrawing(*reveal);
    reveal->SendMessage("FadeOut");
    return;
  }
  // Without a reveal nothing would ever end the level: go on to the game-over screen now.
  log(gameObject().path(),
      reveal == nullptr ? std::string(": no reveal (fts) is wired")
                        : ": the reveal (fts) " + reveal->path() + " cannot fade in",
      "; the wrong pick opens the game-over screen");
  OnFadeOutEnd();
}

}  // namespace tess
