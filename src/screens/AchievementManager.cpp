#include "screens/AchievementManager.h"

#include <sstream>

#include "core/Album.h"
#include "core/GlobalObject.h"
#include "core/PracticeSession.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Trace.h"
#include "platform/i18n/SystemLanguage.h"
#include "platform/prefs/PreferenceStore.h"

namespace tess {
namespace {

using T = AchievementType;

// The records in display order, with the names they have before the texts are read: the
// collectible levels first, the monologues, then the run's grades.
std::array<Achievement_t, AchievementManager::COUNT> makeTable() {
  return {{
      {T::ACH_BALLOON, ""},
      {T::ACH_FLOWER, ""},
      {T::ACH_MILK, ""},
      {T::ACH_CELLANDAR, ""},
      {T::ACH_LETTER, ""},
      {T::ACH_CRANE, ""},
      {T::ACH_RUNNING, "Running"},
      {T::ACH_VENDOR, ""},
      {T::ACH_PICTURE, ""},
      {T::ACH_UMBRELLA, ""},
      {T::ACH_MONOLOGUE1, "Monologue1"},
      {T::ACH_MONOLOGUE2, "Monologue2"},
      {T::ACH_MONOLOGUE3, "Monologue3"},
      {T::ACH_MONOLOGUE4, "Monologue4"},
      {T::ACH_MONOLOGUE5, "Monologue5"},
      {T::ACH_MONOLOGUE6, "Monologue6"},
      {T::ACH_MONOLOGUE7, "Monologue7"},
      {T::ACH_MONOLOGUE8, "Monologue8"},
      {T::ACH_MONOLOGUE9, "Monologue9"},
      {T::ACH_THESTORYENDING, "Thestoryending"},
      {T::ACH_INGOING, "Ingoing"},
      {T::ACH_BOUNDLESSRECALL, "Boundlessrecall"},
      {T::ACH_INTERMITTENTREPLAY, "Intermittentreplay"},
      {T::ACH_FLASHMEMORY, "Flashmemory"},
      {T::ACH_HURRYSCURRY, "Hurryscurry"},
      {T::ACH_SWIFTHANDED, "Swifthanded"},
      {T::ACH_SKILLFULLYPERFORMED, "Skillfullyperformed"},
      {T::ACH_HANDYWITHFACILITY, "Handywithfacility"},
      {T::ACH_NOHINT, "No Hint"},
      {T::ACH_ORIENTATION, "Orientation"},
      {T::ACH_PERSISTENTEFFORTS, "Persistentefforts"},
      {T::ACH_THECREAMOFTHECROP, "Thecreamofthecrop"},
  }};
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline drops an empty last field ("a;b;"), which still counts as a field.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::string withoutCarriageReturn(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

AchievementManager::AchievementManager() : m_Achievements(makeTable()) {}

AchievementManager& AchievementManager::current() {
  GameObject& holder = GlobalObject::Instance()->gameObject();
  if (auto* manager = holder.GetComponent<AchievementManager>()) return *manager;
  // Start-up adds it; a game object made without start-up (a test) gets one on first use.
  return *holder.AddComponent<AchievementManager>();
}

const Achievement_t* AchievementManager::find(AchievementType type) const {
  for (const auto& record : m_Achievements) {
    if (record.type == type) return &record;
  }
  return nullptr;
}

void AchievementManager::SetAchievement(AchievementType type, int value) {
  if (find(type) == nullptr) return;
  // A level played alone from the album earns nothing.
  if (PracticeSession::practising()) return;
  const std::string key = achievementIdentifier(type);
  PreferenceStore& store = PreferenceStore::instance();
  {
    // A completion enters the album in the same commit as its value.
    auto tx = store.transaction();
    store.SetInt(key, value);
    if (value >= Album::COMPLETE) Album::recordAchievement(store, type);
    tx.commit();
  }
  Trace::emit("achievement", {{"name", key}, {"value", value}});
}

std::string AchievementManager::textResourceName() const {
  // Start-up loads the achievements while the GlobalObject is being made: ask the one on this
  // object before reaching for the instance.
  const GlobalObject* game = GetComponent<GlobalObject>();
  const SystemLanguage language =
      game != nullptr ? game->debugLanguage : GlobalObject::Instance()->debugLanguage;
  const bool chinese =
      language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified;
  return chinese ? "achievement_cn" : "achievement_en";
}

std::string AchievementManager::FindLine(AchievementType type,
                                         const std::vector<std::string>& lines) {
  const std::string id = achievementIdentifier(type);
  for (const auto& line : lines) {
    if (line.substr(0, line.find(';')) == id) return line;
  }
  return {};
}

void AchievementManager::LoadData() {
  const std::string resource = textResourceName();
  std::vector<std::string> lines;
  if (auto text = Resources::Load<TextAsset>(resource)) {
    for (auto& line : split(text->text, '\n')) lines.push_back(withoutCarriageReturn(line));
  } else {
    log("Achievement texts: no text resource \"", resource, "\"; the names stay empty");
  }
  const auto& prefs = PreferenceStore::instance();
  // A damaged file (random bytes) is one line for all the achievements it fails, not one each.
  std::vector<std::string> faults;
  for (auto& record : m_Achievements) {
    const std::string id = achievementIdentifier(record.type);
    const std::string line = FindLine(record.type, lines);
    const auto fields = split(line, ';');
    if (!lines.empty() && fields.size() < 3) {
      faults.push_back(id + (line.empty()
                                 ? std::string(" (no line)")
                                 : " (a line of " + std::to_string(fields.size()) + " fields)"));
    }
    record.name = fields.size() > 1 ? fields[1] : "";
    record.desc = fields.size() > 2 ? fields[2] : "";
    record.achieved = prefs.GetInt(id);
  }
  if (!faults.empty()) {
    constexpr std::size_t named = 4;
    std::string list;
    for (std::size_t i = 0; i < faults.size() && i < named; ++i)
      list += (i > 0 ? ", " : "") + faults[i];
    if (faults.size() > named) list += " and " + std::to_string(faults.size() - named) + " more";
    log("Achievement texts: \"", resource, "\" lacks a line ID;name;description for ", list);
  }
}

void AchievementManager::ResetAchievements() {
  // The first level played alone from the album does not start a new run.
  if (PracticeSession::practising()) return;
  {
    // All 32 reach the disk together: a reset is never half done.
    auto& prefs = PreferenceStore::instance();
    auto tx = prefs.transaction();
    for (const auto& record : m_Achievements) SetAchievement(record.type, 0);
    tx.commit();
  }
  LoadData();
}

const Achievement_t& AchievementManager::GetAchievement(int i) const {
  if (i < 0 || i >= COUNT) {
    static const Achievement_t none(AchievementType::ACH_INGOING, "None");
    log("Achievements: no row ", i);
    return none;
  }
  return m_Achievements[static_cast<size_t>(i)];
}

std::string AchievementManager::GetName(AchievementType type) const {
  const Achievement_t* record = find(type);
  return record != nullptr ? record->name : "None";
}

std::string AchievementManager::GetDesc(AchievementType type) const {
  const Achievement_t* record = find(type);
  return record != nullptr ? record->desc : "None";
}

int AchievementManager::GetAchieved(AchievementType type) const {
  const std::string id = achievementIdentifier(type);
  return id.empty() ? 0 : PreferenceStore::instance().GetInt(id);
}

}  // namespace tess
