// Fuzz target of the game's texts: the language tables, the two-column "cn" table and the
// achievement lines. The first byte picks the file; the rest is its content.
#include "FuzzTargets.h"
#include "Sandbox.h"
#include "TargetList.h"
#include "core/GlobalObject.h"
#include "core/Localization.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/LocalisationService.h"

namespace tess::fuzz {

void texts(const uint8_t* data, size_t size) {
  if (size == 0) return;
  static const char* const FILES[] = {"i18n/en.json", "i18n/zh-CN.json", "resources/cn.txt",
                                      "resources/achievement_en.txt"};
  const size_t which = data[0] % std::size(FILES);
  const char* relative = FILES[which];
  Sandbox::write(Sandbox::assets() / relative, bytesOf(data + 1, size - 1));
  {
    World world;
    auto& texts = LocalisationService::instance();
    texts.ChangeLanguage(which == 1 ? "zh-CN" : "en");
    texts.Get("Home.Play");
    texts.Get("Text.Text0");
    // The start-up reads the achievement lines (it is the slow part, so only for them); the "cn"
    // table is read by its component.
    if (which == 3) GlobalObject::Instance();
    GameObject::Create("Table")->AddComponent<Localization>()->Initialize();
    world.frames(1);
  }
  Sandbox::restore(relative);
  LocalisationService::instance().ChangeLanguage("en");
}

}  // namespace tess::fuzz
