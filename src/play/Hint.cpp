/*
 * Plays the hint's lines in a coroutine and then chooses the next scene from the name of the level
 * row still current in GlobalObject. Start counts the hint and prepares the lines, coShowHint
 * waits until they have been shown, and finish marks the hint as shown and leaves. The current row
 * must therefore stay unchanged until finish has run.
 */
#include "play/Hint.h"

#include "core/GlobalObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Trace.h"
#include "play/LineShow.h"

namespace tess {

std::optional<std::string> Hint::followUpScene(const std::string& failedScene) {
  static const std::pair<const char*, const char*> drawings[] = {
      {"BeforeEnd", "HintGameOver"},
      {"SceneDrag0", "HintSceneDrag0"},
      {"Rain", "HintRain"},
      {"Bicycle2", "HintTunnel"},
      {"Bridge", "HintStars"},
      {"Wash", "HintWash"},
      {"Clothing", "HintClothing"},
      {"SceneHands", "HintHands"},
      // The calendar's and the cranes' own screens show the days crossed off and the cranes'
      // order lighting up.
      {"Callendar", "HintCallendar"},
      {"Crane", "HintCrane"},
  };
  for (const auto& [failed, next] : drawings) {
    if (failedScene == failed) return std::string(next);
  }
  if (failedScene == "Picture") {
    // One of the three places a picture piece was seen, drawn afresh each time.
    static const char* const places[] = {"HintWork0", "HintLetter", "HintTube"};
    // The upper bound is exclusive, so the index is 0, 1 or 2, matching the three places; a change
    // to the list needs the same change here.
    return std::string(places[Random::Range(0, 3)]);
  }
  return std::nullopt;
}

void Hint::Start() {
  GlobalObject* g = GlobalObject::Instance();
  g->hintCount += 1;
  Trace::emit("hint", {{"row", g->currentLevelID()}});
  _textArray = LineShow::split(g->generateHint().value_or(""));
  StartCoroutine(coShowHint());
}

Routine Hint::coShowHint() {
  co_await LineShow::run(_text, _textArray, {0.0f, 2.0f, 0.25f});
  finish();
}

void Hint::finish() {
  GlobalObject* g = GlobalObject::Instance();
  // Set before either load, so the scene that follows already finds it true.
  g->hintHasShown = true;
  const int row = g->currentLevelID();
  // The row is checked at both ends before it indexes levels; the size is cast to int so that a
  // negative row is compared as negative.
  const std::string failed = row >= 0 && row < static_cast<int>(g->levels.size())
                                 ? g->levels[static_cast<std::size_t>(row)].name
                                 : "";
  if (const auto next = followUpScene(failed)) {
    SceneManager::LoadScene(*next);
  } else {
    g->LoadGameOverSceneWithType(0);
  }
}

}  // namespace tess
