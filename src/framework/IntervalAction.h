// One step of an action runner (GameObjectAction): move, jump, scale, rotate, tint, wait, fire an
// event, play a timeline or loop back. A record is plain data authored in the scene; which of its
// fields a step reads depends on its kind (see GameObjectAction.h for the table).
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/anim/PlayableDirector.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/RecordFields.h"

namespace tess {

class GameObject;

// The kind of a record. Scene data may give it by name ("MoveTo") or by number (1).
enum class ParametersType {
  None = 0,
  MoveTo = 1,
  MoveBy = 2,
  Delay = 3,
  ScaleTo = 4,
  ScaleBy = 5,
  RotateTo = 6,
  RotateBy = 7,
  FadeIn = 8,
  FadeOut = 9,
  TintTo = 10,
  TintBy = 11,
  Trigger = 12,
  TimeLine = 13,
  Blink = 14,
  JumpTo = 15,
  JumpBy = 16,
  Loop = 17,
};

inline constexpr int PARAMETERS_TYPE_COUNT = 18;

// "MoveTo" for ParametersType::MoveTo; "?" outside the enumeration.
std::string_view parametersTypeName(ParametersType type);
// The kind of that name; false when there is none.
bool parametersTypeFromName(std::string_view name, ParametersType& out);

template <>
struct FieldTraits<ParametersType> {
  static const char* expected() { return "a kind name (\"MoveTo\") or its number 0..17"; }
  static void read(const nlohmann::json& j, ParametersType& out, LoadContext& ctx,
                   const FieldSite& site);
  static nlohmann::json write(ParametersType v) { return std::string(parametersTypeName(v)); }
  static void copy(ParametersType src, ParametersType& dst, const CloneMap&) { dst = src; }
};

struct IntervalAction {
  float floatVar = 1.0f;             // duration in seconds, or a speed with the speed option
  float floatVar1 = 0.0f;            // random duration: lower bound
  float floatVar2 = 1.0f;            // random duration: upper bound
  float floatVar3 = 0.0f;            // rotation angle in degrees; jump height
  float floatVar4 = 0.0f;            // random angle or jump height: lower bound
  float floatVar5 = 1.0f;            // random angle or jump height: upper bound
  glm::vec3 vector3Var{0.0f};        // destination, offset, end scale or scale factors
  glm::vec3 vector3Var1{0.0f};       // random destination or offset: lower corner
  glm::vec3 vector3Var2{0.0f};       // random destination or offset: upper corner
  Color colorVar = Color::white();   // end colour of TintTo
  Color colorVar1 = Color::white();  // random colour: first end
  Color colorVar2 = Color::white();  // random colour: second end
  bool playOnAwake = false;          // not read
  bool boolVar = false;              // not read
  bool boolVar1 = false;             // draw the duration at random
  bool boolVar2 = false;             // draw the destination, offset, angle or colour at random
  bool boolVar3 = false;  // MoveTo, JumpTo: local coordinates; JumpBy: random jump height
  bool boolVar4 = false;  // MoveTo, MoveBy, RotateTo: speed; JumpBy: local; JumpTo: random height
  bool boolVar5 = false;  // MoveTo: keep the start x
  bool boolVar6 = false;  // MoveTo: keep the start y
  bool boolVar7 = false;  // MoveTo: keep the start z
  int intVar = 0;         // Loop: the record to jump back to
  int intVar1 = 0;        // Loop: number of passes; negative: for ever
  Handle<GameObject> transformVar;  // destination object of MoveTo and JumpTo
  Handle<GameObject> target;        // the object the record changes
  bool play = false;                // not read
  bool _playing = false;            // not read
  Event OnTriggerEvent1;            // raised by Trigger with the record's index
  ParametersType type = ParametersType::None;
  std::string note = "None";                  // the author's label; not read
  Handle<PlayableDirector> playableDirector;  // the timeline TimeLine plays

  static const RecordLayout<IntervalAction>& recordLayout();
};

}  // namespace tess
