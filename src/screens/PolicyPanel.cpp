#include "screens/PolicyPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalisationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tess {

namespace {

// An element anchored between two corners of its parent (fractions of the parent's rectangle).
GameObject* element(const std::string& name, GameObject* parent, glm::vec2 anchorMin,
                    glm::vec2 anchorMax) {
  GameObject* o = GameObject::Create(name, parent).get();
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->sizeDelta = {0.0f, 0.0f};
  return o;
}

Text* label(GameObject* o, const std::string& key, int fontSize) {
  auto* text = o->AddComponent<Text>();
  text->text = tr(key);
  text->fontSize = fontSize;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color::black();
  text->raycastTarget = false;
  return text;
}

}  // namespace

GameObject* PolicyPanel::Show(std::function<void()> agree) {
  GameObject* root = element("PolicyPanel", nullptr, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto* canvas = root->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = SORTING_ORDER;
  // The backdrop dims the scene and keeps its touches away from it.
  root->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.6f);
  auto* panel = root->AddComponent<PolicyPanel>();
  panel->_agree = std::move(agree);

  GameObject* box = element("Panel", root, {0.1f, 0.3f}, {0.9f, 0.7f});
  box->AddComponent<Image>()->color = Color::white();
  label(element("Title", box, {0.05f, 0.75f}, {0.95f, 0.95f}), "Policy.Title", 56);
  label(element("Text", box, {0.05f, 0.3f}, {0.95f, 0.75f}), "Policy.Text", 36);

  GameObject* agreeButton = element("Agree", box, {0.3f, 0.05f}, {0.7f, 0.25f});
  agreeButton->AddComponent<Image>()->color = Color(0.55f, 0.8f, 0.45f, 1.0f);
  auto* button = agreeButton->AddComponent<Button>();
  Handle<PolicyPanel> owner = panel->handle<PolicyPanel>();
  button->onClick.AddListener([owner](const Value&) {
    if (PolicyPanel* p = owner.get()) p->OnAgree();
  });
  label(element("Label", agreeButton, {0.0f, 0.0f}, {1.0f, 1.0f}), "Policy.Agree", 44);
  return root;
}

std::function<void(std::function<void()>)> PolicyPanel::presenter() {
  return [](std::function<void()> agree) { Show(std::move(agree)); };
}

void PolicyPanel::OnAgree() {
  if (!_agree) return;  // one consent per panel
  auto agree = std::move(_agree);
  _agree = nullptr;
  agree();
  Destroy(&gameObject());
}

}  // namespace tess
