// The checks every sprite SVG of the game passes: well-formed XML with an <svg> root that has a
// pixel width, height and a matching viewBox, drawn only with the elements SDL2_image renders, and
// free of text, scripts, event attributes and references outside the file.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tess::art {

// One element of a parsed SVG file.
struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<SvgElement> children;
};

// The result of reading one file: the root element and every problem found, one line each.
struct SvgCheck {
  SvgElement root;
  int width = 0;   // declared width in pixels (0 when missing or malformed)
  int height = 0;  // declared height in pixels
  std::vector<std::string> problems;
};

// Parses the text and checks it; a file that is not well-formed XML gets one problem and no tree.
SvgCheck checkSvg(const std::string& text);

}  // namespace tess::art
