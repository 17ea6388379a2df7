/*
 * Prepares a practice round of one album level and shows what the player must remember for it.
 * Open fills setup_ and the card together, so the drawing or piece order on show is the one the
 * round will use. OnStartClicked then hands setup_ to the practice session, which is why Open has
 * to run first.
 */
#include "screens/PracticePanel.h"

#include <algorithm>

#include "core/GlobalObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/DrawingHint.h"
#include "screens/ScreenUi.h"

namespace tess {

// The table is static, so the pointers pickOf returns into it stay valid. The last text of each
// row is a picture name that still lacks its variant number.
const std::vector<PracticePanel::Pick>& PracticePanel::picks() {
  static const std::vector<Pick> all = {
      {"SceneDrag0", HintSceneDrag0::DRAW_SLOT, "HintSceneDrag0", "sprites/drawing_drag_"},
      {"Rain", HintRain::DRAW_SLOT, "HintRain", "sprites/drawing_rain_"},
      {"Bicycle2", HintTunnel::DRAW_SLOT, "HintTunnel", "sprites/drawing_tunnel_"},
      {"Bridge", HintStars::DRAW_SLOT, "HintStars", "sprites/drawing_stars_"},
      {"Wash", HintWash::DRAW_SLOT, "HintWash", "sprites/drawing_wash_"},
      {"Clothing", HintClothing::DRAW_SLOT, "HintClothing", "sprites/drawing_clothing_"},
      {"SceneHands", HintHands::DRAW_SLOT, "HintHands", "sprites/drawing_hands_"},
  };
  return all;
}

// Null means that the level has no drawing to remember.
const PracticePanel::Pick* PracticePanel::pickOf(const std::string& scene) {
  for (const Pick& pick : picks())
    if (scene == pick.scene) return &pick;
  return nullptr;
}

void PracticePanel::Open(int row, const Album::Contents& contents) {
  GlobalObject* game = GlobalObject::Instance();
  // A row outside the level list leaves the panel and the previous setup_ as they were.
  if (row < 0 || row >= static_cast<int>(game->levels.size())) return;
  const GlobalObject::LevelRow& data = game->levels[static_cast<std::size_t>(row)];
  // Starts from an empty setup, so no piece order is left from the level opened before.
  setup_ = {};
  setup_.row = row;
  // Every drawing as the player last saw it; a slot never seen stays empty (-1).
  setup_.drawState.assign(contents.drawings.begin(), contents.drawings.end());

  ScreenUi::setText(title, ScreenUi::text("Album.Level." + data.name));
  ScreenUi::setActive(difficulty, data.hasDifficulty());
  if (data.hasDifficulty()) {
    const float v = PreferenceStore::instance().GetFloatClamped(data.name, 0.0f, 1.0f);
    // The fraction is cut off: 0.5 gives 2 stars, 0.99 gives 4, and only a full 1.0 gives 5.
    const int shown = static_cast<int>(v * 5.0f);
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
      ScreenUi::setActive(stars[static_cast<std::size_t>(i)], i < shown);
  }
  // Commas in the hint mark its line breaks; a level without a hint shows an empty text.
  std::string lines = data.hint.value_or("");
  std::replace(lines.begin(), lines.end(), ',', '\n');
  ScreenUi::setText(hint, lines);

  // The panel is reused between levels, so both memory pictures are hidden before one of them is
  // chosen.
  ScreenUi::setActive(drawing, false);
  ScreenUi::setActive(pieceRow, false);
  bool remember = true;
  if (const Pick* pick = pickOf(data.name)) {
    // A reference into setup_, so a variant drawn at random below is also the one the round
    // receives.
    int& variant = setup_.drawState[static_cast<std::size_t>(pick->slot)];
    // A drawing the album never saw: one of its variants, shown here, so the pick has an answer.
    if (variant < 0)
      variant = Random::Range(0, Album::DRAWING_VARIANTS[static_cast<std::size_t>(pick->slot)]);
    ScreenUi::setText(rememberCaption, ScreenUi::text("Album.RememberDrawing"));
    if (Image* picture = drawing.get()) {
      picture->spriteName = pick->sprite + std::to_string(variant);
      picture->gameObject().SetActive(true);
    }
  } else if (data.name == "Picture") {
    // A fresh order each time, shown here in slot order with the place each slot stands for.
    setup_.secretIdList = Random::Permutation(Album::PIECE_COUNT);
    ScreenUi::setText(rememberCaption, ScreenUi::text("Album.RememberOrder"));
    ScreenUi::setActive(pieceRow, true);
    // If secretIdList starts with 3, slot 0 shows "sprites/picture_piece_3". Missing pictures or
    // labels are skipped, while the order in setup_ stays complete.
    for (int slot = 0; slot < Album::PIECE_COUNT; ++slot) {
      if (slot < static_cast<int>(pieces.size()))
        if (Image* picture = pieces[static_cast<std::size_t>(slot)].get())
          picture->spriteName = "sprites/picture_piece_" +
                                std::to_string(setup_.secretIdList[static_cast<std::size_t>(slot)]);
      if (slot < static_cast<int>(pieceLabels.size()))
        ScreenUi::setText(pieceLabels[static_cast<std::size_t>(slot)],
                          ScreenUi::text("Label.PictureSlot" + std::to_string(slot)));
    }
  } else {
    remember = false;
  }
  ScreenUi::setActive(memory, remember);
  // Without anything to remember the card closes up around its title and buttons.
  if (RectTransform* r = card.get())
    r->sizeDelta.y = FULL_HEIGHT - (remember ? 0.0f : MEMORY_HEIGHT);
  // Shown last, once the texts, pictures and card height are set.
  gameObject().SetActive(true);
}

void PracticePanel::OnStartClicked() {
  GlobalObject* game = GlobalObject::Instance();
  game->PlayEffect("Coin", 0.5f);
  // If the session does not start, the panel closes.
  if (!PracticeSession::current().start(*game, setup_, "AlbumScene")) OnCloseClicked();
}

void PracticePanel::OnCloseClicked() {
  gameObject().SetActive(false);
}

}  // namespace tess
