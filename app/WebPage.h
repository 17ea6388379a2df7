// The game in a web page (the browser build): the page's animation frames drive the frame step
// through emscripten_set_main_loop, capped at 60 a second, instead of a loop that would block
// the browser. Also what the page and its tests may ask the running game.
#pragma once

#include <memory>

#include "GameRun.h"

namespace tess::WebPage {

// Built for the browser.
bool available();
// Hands the run to the page's frames and returns at once; the run lives on until it ends.
int run(std::unique_ptr<GameRun> run);
#ifdef __EMSCRIPTEN__
// The page went to the background (true) or came back: the game pauses (its application pause,
// no frames, no sound) and goes on, without counting the time it was hidden.
void setPageHidden(bool hidden);
// Another tab takes the game over: no frame runs any more.
void stop();
#endif

}  // namespace tess::WebPage
