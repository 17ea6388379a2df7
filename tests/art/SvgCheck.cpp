// A small XML reader (elements, attributes, comments, the declaration; no DTD) and the sprite rules
// on top of it. The engine draws SVG through SDL2_image, which silently skips what it cannot draw,
// so the rules allow only the elements it renders.
#include "SvgCheck.h"

#include <cctype>
#include <set>
#include <stdexcept>

namespace tess::art {
namespace {

// Reads SVG text into a tree of elements and checks that tree against the sprite rules. checkSvg
// hands the text to the reader, whose document method takes the root and, by recursion, what lies
// inside it. The reader's methods share one position that moves forward through the text, and the
// first syntax error ends the reading with an exception. checkSvg turns that into a single
// problem; otherwise it checks the root's size and namespace, and checkElement walks the tree,
// collecting problems without stopping.
class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  SvgElement document() {
    skipMisc();
    if (s_.compare(i_, 5, "<?xml") == 0) {
      skipPast("?>");
      skipMisc();
    }
    SvgElement root = element();
    skipMisc();
    // Only blanks and comments may follow the root, so a second root or stray text is refused.
    if (i_ != s_.size()) fail("content after the root element");
    return root;
  }

 private:
  // The byte is where the reader stands, which for an unterminated or malformed value is the start
  // of that value, not the exact letter at fault. Callers rely on this not returning.
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("not well-formed XML at byte " + std::to_string(i_) + ": " + what);
  }
  bool more() const { return i_ < s_.size(); }
  void skipSpace() {
    while (more() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Leaves the position just after the end mark.
  void skipPast(const std::string& end) {
    auto at = s_.find(end, i_);
    if (at == std::string::npos) fail("missing \"" + end + "\"");
    i_ = at + end.size();
  }
  // Whitespace and comments between elements.
  void skipMisc() {
    // Blanks and comments can alternate, so it goes on until neither is next.
    for (;;) {
      skipSpace();
      if (s_.compare(i_, 4, "<!--") != 0) return;
      // The opening mark is stepped over first, so its own dashes cannot count as part of the end
      // mark, as they would in <!-->.
      i_ += 4;
      skipPast("-->");
    }
  }
  // Looser than XML, as a name may start with a digit, but a doctype still fails here because of
  // its "!". The colon is included so that xlink:href is read as one key.
  std::string name() {
    auto start = i_;
    while (more() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == ':' ||
                      s_[i_] == '-' || s_[i_] == '_' || s_[i_] == '.'))
      ++i_;
    if (start == i_) fail("expected a name");
    return s_.substr(start, i_ - start);
  }
  void checkEntities(const std::string& text) const {
    static const std::set<std::string> named = {"amp", "lt", "gt", "quot", "apos"};
    // Checks form only and decodes nothing, so values stay in the tree as written. &amp; passes,
    // &nbsp; does not, and a numeric one needs something after the "#".
    for (auto at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
      auto end = text.find(';', at);
      if (end == std::string::npos) fail("unterminated entity");
      auto entity = text.substr(at + 1, end - at - 1);
      if (!named.contains(entity) && !(entity.size() > 1 && entity[0] == '#'))
        fail("unknown entity &" + entity + ";");
    }
  }
  // Expects the position on the "<" and leaves it just after the element's end, so a parent can go
  // on reading from there. It calls itself once per child, so the call depth is the nesting depth.
  SvgElement element() {
    if (!more() || s_[i_] != '<') fail("expected an element");
    ++i_;
    SvgElement e;
    e.name = name();
    for (;;) {
      skipSpace();
      if (!more()) fail("unterminated tag <" + e.name + ">");
      // Tried before the plain ">"; an element closed this way has no content and returns at once.
      if (s_.compare(i_, 2, "/>") == 0) {
        i_ += 2;
        return e;
      }
      if (s_[i_] == '>') {
        ++i_;
        break;
      }
      auto key = name();
      skipSpace();
      if (!more() || s_[i_] != '=') fail("attribute " + key + " without a value");
      ++i_;
      skipSpace();
      if (!more() || (s_[i_] != '"' && s_[i_] != '\''))
        fail("attribute " + key + " value not quoted");
      char quote = s_[i_++];
      // Only the same quote ends the value, so the other kind may stand inside it.
      auto end = s_.find(quote, i_);
      if (end == std::string::npos) fail("unterminated value of " + key);
      auto value = s_.substr(i_, end - i_);
      if (value.find('<') != std::string::npos) fail("'<' in the value of " + key);
      checkEntities(value);
      i_ = end + 1;
      // emplace leaves an existing key alone and reports false, which is how a repeated attribute
      // is noticed.
      if (!e.attributes.emplace(key, value).second) fail("attribute " + key + " given twice");
    }
    for (;;) {
      auto textEnd = s_.find('<', i_);
      if (textEnd == std::string::npos) fail("element <" + e.name + "> not closed");
      // Text between tags is checked for bad entities and then dropped; the tree holds elements
      // and attributes only.
      checkEntities(s_.substr(i_, textEnd - i_));
      i_ = textEnd;
      if (s_.compare(i_, 4, "<!--") == 0) {
        skipMisc();
      } else if (s_.compare(i_, 2, "</") == 0) {
        i_ += 2;
        auto closing = name();
        // The closing tag must match the innermost open element, so <g></svg> fails here.
        if (closing != e.name) fail("<" + e.name + "> closed by </" + closing + ">");
        skipSpace();
        if (!more() || s_[i_] != '>') fail("malformed end tag </" + closing);
        ++i_;
        return e;
      } else {
        e.children.push_back(element());
      }
    }
  }

  // A reference, not a copy: the text has to outlive the reader.
  const std::string& s_;
  std::size_t i_ = 0;
};

// A whole number of pixels ("180" or "180px"); 0 when it is anything else.
int pixels(const std::string& value) {
  std::string digits = value.ends_with("px") ? value.substr(0, value.size() - 2) : value;
  // At most five digits, so stoi cannot overflow. "px" alone is empty by now and gives 0.
  if (digits.empty() || digits.size() > 5) return 0;
  // "100%" and "12.5" end here with 0, as a percent sign and a point are not digits.
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::stoi(digits);
}

// The names are matched by exact case, so lineargradient is not accepted for linearGradient.
const std::set<std::string>& drawnElements() {
  static const std::set<std::string> names = {
      "svg",  "g",        "defs",    "path",           "rect",           "circle", "ellipse",
      "line", "polyline", "polygon", "linearGradient", "radialGradient", "stop"};
  return names;
}

// The place grows on the way down, for example svg/g/path, and the problems of the whole tree go
// into one list.
void checkElement(const SvgElement& e, const std::string& where,
                  std::vector<std::string>& problems) {
  if (!drawnElements().contains(e.name))
    problems.push_back(where + ": element <" + e.name + "> is not allowed");
  for (const auto& [key, value] : e.attributes) {
    if (key.starts_with("on")) problems.push_back(where + ": event attribute " + key);
    // Plain and prefixed href alike may only point into the same file, as "#a" does.
    if ((key == "href" || key.ends_with(":href")) && !value.starts_with("#"))
      problems.push_back(where + ": external reference " + key + "=\"" + value + "\"");
    // A value can hold several references, and each is looked at. The "#" must follow the bracket
    // directly, so a quoted url('#a') is reported as well.
    for (auto at = value.find("url("); at != std::string::npos; at = value.find("url(", at + 1)) {
      if (value.compare(at + 4, 1, "#") != 0)
        problems.push_back(where + ": external reference in " + key);
    }
  }
  // Covers linearGradient and radialGradient; an absent attribute counts the same as a wrong one.
  if (e.name.ends_with("Gradient")) {
    auto units = e.attributes.find("gradientUnits");
    if (units == e.attributes.end() || units->second != "userSpaceOnUse")
      problems.push_back(where +
                         ": gradient without gradientUnits=\"userSpaceOnUse\" (drawn flat)");
  }
  for (const auto& child : e.children) checkElement(child, where + "/" + child.name, problems);
}

}  // namespace

SvgCheck checkSvg(const std::string& text) {
  SvgCheck out;
  try {
    out.root = Reader(text).document();
  } catch (const std::runtime_error& e) {
    out.problems.emplace_back(e.what());
    // There is no complete tree to check after a syntax error, so that error is the only problem
    // returned.
    return out;
  }
  const auto& attrs = out.root.attributes;
  // A missing attribute reads as an empty string, so it fails the same checks as a wrong value.
  auto get = [&](const std::string& key) {
    auto it = attrs.find(key);
    return it == attrs.end() ? std::string() : it->second;
  };
  if (out.root.name != "svg")
    out.problems.push_back("the root element is <" + out.root.name + ">, not <svg>");
  if (get("xmlns") != "http://www.w3.org/2000/svg")
    out.problems.push_back("missing the SVG namespace");
  out.width = pixels(get("width"));
  out.height = pixels(get("height"));
  // pixels gives 0 for anything it cannot read, so a missing, malformed or zero width all end up
  // here.
  if (out.width <= 0)
    out.problems.push_back("width is not a whole number of pixels: \"" + get("width") + "\"");
  if (out.height <= 0)
    out.problems.push_back("height is not a whole number of pixels: \"" + get("height") + "\"");
  // One pixel of the drawing is one pixel of the picture: the viewBox is the declared size.
  std::string expected = "0 0 " + std::to_string(out.width) + " " + std::to_string(out.height);
  // Compared as text: "0,0,10,10" is refused although it means the same box.
  if (get("viewBox") != expected)
    out.problems.push_back("viewBox is \"" + get("viewBox") + "\", expected \"" + expected + "\"");
  // The root goes through the element rules too, so a root of <html> is reported twice, once as
  // the wrong root and once as an element that is not allowed.
  checkElement(out.root, out.root.name, out.problems);
  return out;
}

}  // namespace tess::art
