// The key scanner of the localisation checks: plain text matching over sources, a walk over
// parsed data.
#include "KeyScan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace tess::i18n_test {
namespace {

namespace fs = std::filesystem;

// Key areas whose literals in code are keys wherever they stand.
const std::regex kAreaKey(
    R"(^(Home|GameOver|Hint|Tutorial|Text|Achievement|Video)\.[A-Z][A-Za-z0-9]*$)");

int lineOf(const std::string& text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Whether code goes on to append to the literal that ends here ("Text.Text" + n), also through
// closing brackets (std::string("Text.Text") + n) where they are not the end of a tr call.
bool appendedTo(const std::string& text, std::size_t end, bool throughBrackets) {
  while (end < text.size() && (std::isspace(static_cast<unsigned char>(text[end])) ||
                               (throughBrackets && text[end] == ')')))
    ++end;
  return end < text.size() && text[end] == '+';
}

// Undoes the simple escapes a key could hold.
std::string unescaped(const std::string& literal) {
  std::string out;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] == '\\' && i + 1 < literal.size()) ++i;
    out += literal[i];
  }
  return out;
}

void scanJsonNode(const nlohmann::json& node, const std::string& file, std::vector<KeyUse>& uses) {
  if (node.is_array()) {
    for (const auto& item : node) scanJsonNode(item, file, uses);
    return;
  }
  if (!node.is_object()) return;
  auto type = node.find("type");
  if (type != node.end() && type->is_string() && *type == "LocalizedText") {
    // The key may stand beside the type or inside a nested block of field values.
    auto key = node.find("key");
    if (key != node.end() && key->is_string()) uses.push_back({key->get<std::string>(), file});
    for (const auto& [name, value] : node.items())
      if (value.is_object() && value.contains("key") && value["key"].is_string())
        uses.push_back({value["key"].get<std::string>(), file});
  }
  auto more = node.find("more");
  if (more != node.end() && more->is_array()) {
    for (const auto& row : *more) {
      if (!row.is_object()) continue;
      for (const char* field : {"name", "script"}) {
        auto value = row.find(field);
        if (value != row.end() && value->is_string() && !value->get<std::string>().empty())
          uses.push_back({value->get<std::string>(), file + " (" + field + ")"});
      }
    }
  }
  for (const auto& [name, value] : node.items()) scanJsonNode(value, file, uses);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace

std::vector<KeyUse> scanSource(const std::string& source, const std::string& file) {
  std::vector<KeyUse> uses;
  std::string text = source;

  // Raw strings first: one holding JSON (a built-in catalogue) is scanned as data, and all of
  // them are blanked so that their quotes do not confuse the plain literals below.
  static const std::regex raw(R"re(R"([^(\s]{0,16})\()re");
  for (std::smatch m; std::regex_search(text, m, raw);) {
    std::size_t open = static_cast<std::size_t>(m.position(0));
    std::size_t bodyStart = open + static_cast<std::size_t>(m.length(0));
    std::string closing = ")" + m[1].str() + "\"";
    std::size_t close = text.find(closing, bodyStart);
    if (close == std::string::npos) break;
    nlohmann::json data = nlohmann::json::parse(text.substr(bodyStart, close - bodyStart), nullptr,
                                                /*allow_exceptions=*/false);
    if (!data.is_discarded())
      scanJsonNode(data, file + ":" + std::to_string(lineOf(text, open)), uses);
    for (std::size_t i = open; i < close + closing.size(); ++i)
      if (text[i] != '\n') text[i] = ' ';
  }

  // Character literals ('"', '\'') are blanked for the same reason.
  static const std::regex charLiteral(R"re('(?:[^'\\\n]|\\.)')re");
  text = std::regex_replace(text, charLiteral, "' '");

  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  static const std::regex trCall(R"re(\btr\(\s*$)re");
  std::size_t counted = 0;  // line numbers are counted as the literals come, in order
  int line = 1;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    std::size_t start = static_cast<std::size_t>(m.position(0));
    std::size_t end = start + static_cast<std::size_t>(m.length(0));
    line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                        text.begin() + static_cast<std::ptrdiff_t>(start), '\n'));
    counted = start;
    std::string value = unescaped(m[1].str());
    // A call may break its line after "tr(", so look a little further back than the line.
    std::size_t from = start > 64 ? start - 64 : 0;
    bool inTr = std::regex_search(text.substr(from, start - from), trCall);
    if (inTr || std::regex_match(value, kAreaKey))
      uses.push_back({value, file + ":" + std::to_string(line), appendedTo(text, end, !inTr)});
  }
  return uses;
}

std::vector<KeyUse> scanJson(const nlohmann::json& data, const std::string& file) {
  std::vector<KeyUse> uses;
  scanJsonNode(data, file, uses);
  return uses;
}

std::vector<KeyUse> scanTree(const fs::path& root, std::vector<std::string>* unreadable) {
  std::vector<KeyUse> uses;
  auto add = [&uses](std::vector<KeyUse> more) {
    uses.insert(uses.end(), more.begin(), more.end());
  };
  auto walk = [](const fs::path& dir, auto&& visit) {
    if (!fs::is_directory(dir)) return;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file()) visit(entry.path());
  };

  walk(root / "src", [&](const fs::path& path) {
    std::string ext = path.extension().string();
    if (ext == ".h" || ext == ".cpp")
      add(scanSource(readFile(path), fs::relative(path, root).string()));
  });
  walk(root / "assets", [&](const fs::path& path) {
    if (path.extension() != ".json" || path.parent_path() == root / "assets" / "i18n") return;
    std::string name = fs::relative(path, root).string();
    nlohmann::json data = nlohmann::json::parse(readFile(path), nullptr, false);
    if (data.is_discarded()) {
      if (unreadable) unreadable->push_back(name);
      return;
    }
    add(scanJson(data, name));
  });
  return uses;
}

}  // namespace tess::i18n_test
