// A story-text scene between chapters: shows its poem (the key Text.Text plus the row's poem
// number) when the player found the monologue of that poem's group, and otherwise passes the row
// over at once, without a fade and without marking anything complete. Taps in it are counted; while
// the poem shows, a tap turns to its next line.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace tess {

class GameObject;
class Text;

class SceneText : public Behaviour {
 public:
  // The title, shown for a poem number outside the nine poems.
  static constexpr const char* FALLBACK_POEM = "夜灯手记";
  static constexpr int POEM_COUNT = 9;

  Handle<Text> _poetry;                 // the poem
  Handle<Text> _completion;             // the completion line
  float _timeLeft = 0.0f;               // not read
  Handle<GameObject> _canvas;           // the display object carrying GameButtons
  std::vector<std::string> _textArray;  // the poem's lines

  void Start() override;
  void Update() override;

  // The monologue of poem group a was found (its first spot reads -1).
  static bool monologueFound(const std::vector<int>& monologState, int a);
  // Between "Completion" and its percent: " ： " in Chinese, " : " in English.
  static std::string completionSeparator();

  Routine coShowPoem();
};

}  // namespace tess
