/*
 * Converts record kinds between names, numbers and JSON, and describes the fields of
 * IntervalAction to the record loader. The name table serves both directions, so a kind is written
 * with the same name that reading accepts.
 */
#include "framework/IntervalAction.h"

#include <array>

namespace tess {
namespace {

// The position is the enum value, so the order must follow ParametersType: index 10 is TintTo. A
// new kind needs a name here and a higher PARAMETERS_TYPE_COUNT; a missing name would leave an
// empty entry at the end.
constexpr std::array<std::string_view, PARAMETERS_TYPE_COUNT> kTypeNames = {
    "None",     "MoveTo",   "MoveBy", "Delay",   "ScaleTo", "ScaleBy",
    "RotateTo", "RotateBy", "FadeIn", "FadeOut", "TintTo",  "TintBy",
    "Trigger",  "TimeLine", "Blink",  "JumpTo",  "JumpBy",  "Loop"};

}  // namespace

std::string_view parametersTypeName(ParametersType type) {
  const int i = static_cast<int>(type);
  // Both bounds are tested because an enum variable can hold a number that has no enumerator.
  return i >= 0 && i < PARAMETERS_TYPE_COUNT ? kTypeNames[static_cast<size_t>(i)] : "?";
}

// The match is exact, including case: "moveto" is not found. When nothing matches, out keeps its
// old value.
bool parametersTypeFromName(std::string_view name, ParametersType& out) {
  for (size_t i = 0; i < kTypeNames.size(); ++i) {
    if (kTypeNames[i] == name) {
      out = static_cast<ParametersType>(i);
      return true;
    }
  }
  return false;
}

void FieldTraits<ParametersType>::read(const nlohmann::json& j, ParametersType& out,
                                       LoadContext& ctx, const FieldSite& site) {
  // An unknown name falls through to the failure at the end. A number in quotes, such as "3", is
  // looked up as a name and fails as well.
  if (j.is_string() && parametersTypeFromName(j.get<std::string>(), out)) return;
  if (j.is_number_integer()) {
    const int v = j.get<int>();
    // 0 to 17 are accepted and 18 is not. A JSON value of 3.0 never gets here, since it is not
    // stored as an integer.
    if (v >= 0 && v < PARAMETERS_TYPE_COUNT) {
      out = static_cast<ParametersType>(v);
      return;
    }
  }
  // Reached with out unchanged, whether the value has the wrong type, an unknown name or a number
  // out of range.
  ctx.failExpected(site, expected(), j);
}

const RecordLayout<IntervalAction>& IntervalAction::recordLayout() {
  using A = IntervalAction;
  // Built once, on the first call, and shared by later ones. Each entry ties a name to its member,
  // so a field added to the struct needs an entry here to be part of the layout. Fields that the
  // runner does not read are listed too.
  static const RecordLayout<A> layout = RecordLayout<A>("IntervalAction")
                                            .field("floatVar", &A::floatVar)
                                            .field("floatVar1", &A::floatVar1)
                                            .field("floatVar2", &A::floatVar2)
                                            .field("floatVar3", &A::floatVar3)
                                            .field("floatVar4", &A::floatVar4)
                                            .field("floatVar5", &A::floatVar5)
                                            .field("vector3Var", &A::vector3Var)
                                            .field("vector3Var1", &A::vector3Var1)
                                            .field("vector3Var2", &A::vector3Var2)
                                            .field("colorVar", &A::colorVar)
                                            .field("colorVar1", &A::colorVar1)
                                            .field("colorVar2", &A::colorVar2)
                                            .field("playOnAwake", &A::playOnAwake)
                                            .field("boolVar", &A::boolVar)
                                            .field("boolVar1", &A::boolVar1)
                                            .field("boolVar2", &A::boolVar2)
                                            .field("boolVar3", &A::boolVar3)
                                            .field("boolVar4", &A::boolVar4)
                                            .field("boolVar5", &A::boolVar5)
                                            .field("boolVar6", &A::boolVar6)
                                            .field("boolVar7", &A::boolVar7)
                                            .field("intVar", &A::intVar)
                                            .field("intVar1", &A::intVar1)
                                            .field("transformVar", &A::transformVar)
                                            .field("target", &A::target)
                                            .field("play", &A::play)
                                            .field("_playing", &A::_playing)
                                            .field("OnTriggerEvent1", &A::OnTriggerEvent1)
                                            .field("type", &A::type)
                                            .field("note", &A::note)
                                            .field("playableDirector", &A::playableDirector);
  return layout;
}

}  // namespace tess
