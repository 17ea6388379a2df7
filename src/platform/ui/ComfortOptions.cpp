/*
 * Reading falls back to shared defaults when no engine runs; editing goes straight to the current
 * engine's options.
 */
#include "platform/ui/ComfortOptions.h"

namespace tess {

const ComfortOptions& ComfortOptions::current() {
  if (Engine* engine = Engine::currentOrNull()) return engine->service<ComfortOptions>();
  static const ComfortOptions defaults;
  return defaults;
}

ComfortOptions& ComfortOptions::edit() {
  return Engine::current().service<ComfortOptions>();
}

}  // namespace tess
