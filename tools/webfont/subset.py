#!/usr/bin/env python3
"""Writes the browser build's font: the game's font cut down to the characters the game can show.

Usage: subset.py SOURCE_FONT OUTPUT.ttf PROJECT_DIR

The characters are printable ASCII and every other character of the three language tables
(assets/i18n/*.json), the other text resources (assets/resources/*.txt), the texts of scenes and
prefabs (assets/**/*.json) and the string literals of the game's code (src/**/*.cpp, *.h), such as
the logo's name. A character of the tables that the source font lacks is named and fails the run:
the game would draw it as a box.
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont


def characters(project: pathlib.Path) -> tuple[set[str], set[str]]:
    tables = set()
    for table in sorted((project / "assets/i18n").glob("*.json")):
        tables |= set(table.read_text(encoding="utf-8"))
    other = set(chr(c) for c in range(0x20, 0x7F))
    sources = list((project / "assets").rglob("*.json")) + list((project / "assets").rglob("*.txt"))
    sources += list((project / "src").rglob("*.cpp")) + list((project / "src").rglob("*.h"))
    for path in sources:
        other |= set(path.read_text(encoding="utf-8"))
    wanted = {c for c in tables | other if c.isprintable() or c == " "}
    return {c for c in tables if c in wanted and c not in "\n\r\t"}, wanted


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    source, output, project = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    tables, wanted = characters(project)
    font = TTCollection(str(source)).fonts[0] if source.suffix.lower() == ".ttc" else TTFont(str(source))
    cmap = font.getBestCmap()
    missing = sorted(c for c in tables if ord(c) not in cmap)
    if missing:
        print("subset.py: the font lacks characters of the language tables: "
              + " ".join(f"U+{ord(c):04X}" for c in missing), file=sys.stderr)
        return 1
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in wanted if ord(c) in cmap))
    subsetter.subset(font)
    output.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(output))
    print(f"subset.py: {len(wanted)} characters, {output.stat().st_size} bytes in {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
