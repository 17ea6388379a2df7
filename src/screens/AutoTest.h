// The testers' panel some scenes carry (prefabAutoTest), shown only when the host switches on
// its feature "test". It changes the language, sets the difficulty of the scene's level or of
// every level, runs test commands (complete or miss everything and jump to the end, the game
// speed, jumps to chosen scenes, the reset of the stored preferences) and steps through the
// scenes of the level table.
//
// Scene: dropDownLanguage (options are language codes), dropDownCommand (options are the
// commands below), hardToggle and easyToggle (objects named "HardToggle" and "EasyToggle"),
// difficultySlider (0..1), difficulty (the level's Difficulty; empty outside a level), and the
// buttons bound to Replay, Next and Previous.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace tess {

class Difficulty;
class Dropdown;
class Slider;
class Toggle;

class AutoTest : public Behaviour {
 public:
  // The command that resets the stored preferences.
  static constexpr const char* RESET_COMMAND = "ResetPreferences";

  Handle<Dropdown> dropDownLanguage;
  Handle<Dropdown> dropDownCommand;
  Handle<Toggle> hardToggle;
  Handle<Toggle> easyToggle;
  Handle<Difficulty> difficulty;
  Handle<Slider> difficultySlider;

  void Start() override;

  void OnValueChanged(Slider& slider);
  void OnValueChanged(Toggle& toggle);
  void OnValueChanged(Dropdown& dropdown);
  // Loads the active scene again.
  void Replay();
  // Loads the scene of the level-table row after (before) the active scene's first row.
  void Next();
  void Previous();

  // One command of the command drop-down, by its text.
  void RunCommand(const std::string& command);
  // Switches the game to a language code and opens the home menu.
  void SwitchLanguage(const std::string& code);

 private:
  // Steps from the active scene's row by one row (+1 or -1) to the next row whose scene exists.
  void step(int direction);
};

}  // namespace tess
