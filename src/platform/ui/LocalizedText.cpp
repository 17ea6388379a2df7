#include "platform/ui/LocalizedText.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace tess {

void LocalizedText::OnEnable() {
  Refresh();
}

void LocalizedText::Update() {
  // The service announces nothing; a changed code is the sign the language switched.
  if (LocalisationService::instance().currentCode() != shownCode_) Refresh();
}

void LocalizedText::Refresh() {
  auto& service = LocalisationService::instance();
  shownCode_ = service.currentCode();
  if (auto* text = gameObject().GetComponent<Text>()) text->text = service.Get(key);
  if (auto* mesh = gameObject().GetComponent<TextMesh>()) mesh->text = service.Get(key);
}

}  // namespace tess
