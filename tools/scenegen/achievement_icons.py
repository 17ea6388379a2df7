#!/usr/bin/env python3
"""Writes the achievement icons, assets/resources/Achievement/<identifier>.svg: the trophy of the
home menu with a small mark of its own on the cup and a cup colour by family (run, time, taps,
score, keepsakes, monologues), plus ACH_SECRET, the grey cup with a keyhole of a secret row.

    python3 tools/scenegen/achievement_icons.py
"""

import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "resources", "Achievement")

OUTLINE = "#5B4A42"
CREAM = "#FFF8EE"

# Cup colours by family (reward butter, then soft pastels that are not target colours).
BUTTER, MINT, BLUE, PINK, WOOD, LILAC, GREY = ("#FFE08A", "#CDE8D6", "#A9C8E8", "#F5D5D0",
                                              "#D8AE85", "#DCD3F0", "#DCD6D0")


def circle(n):
    return '<circle cx="60" cy="44" r="%d" fill="%s"/>' % (n, CREAM)


def dots(n):
    xs = {1: [60], 2: [50, 70], 3: [44, 60, 76]}[n]
    return "".join('<circle cx="%d" cy="44" r="6" fill="%s"/>' % (x, OUTLINE) for x in xs)


def heart():
    return '<path d="M60 58 L46 44 Q40 34 50 30 Q58 28 60 36 Q62 28 70 30 Q80 34 74 44 Z" ' \
           'fill="#F2A7A0"/>'


def star():
    return '<polygon points="60,26 65,39 79,39 68,47 72,60 60,52 48,60 52,47 41,39 55,39" ' \
           'fill="%s"/>' % CREAM


def clock(hand):
    return circle(15) + '<path d="M60 44 L60 34 M60 44 L%s" stroke="%s" stroke-width="3" ' \
                        'fill="none"/>' % (hand, OUTLINE)


def finger(n):
    return circle(15) + dots(n)


def bar(h):
    return '<rect x="48" y="%d" width="24" height="%d" fill="%s"/>' % (58 - h, h, CREAM)


def shape(d):
    return '<path d="%s" fill="%s"/>' % (d, CREAM)


def number(k):
    # Roman-like ticks for the monologue number: one short line per count, in two rows.
    ticks = []
    for i in range(k):
        row, col = divmod(i, 5)
        x = 46 + col * 7
        y = 34 + row * 16
        ticks.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3" '
                     'stroke-linecap="round"/>' % (x, y, x, y + 11, OUTLINE))
    return '<ellipse cx="60" cy="44" rx="20" ry="16" fill="%s"/>' % CREAM + "".join(ticks)


ICONS = {
    "ACH_INGOING": (PINK, heart()),
    "ACH_THESTORYENDING": (BUTTER, star()),
    "ACH_BOUNDLESSRECALL": (BLUE, clock("66 50")),
    "ACH_INTERMITTENTREPLAY": (BLUE, clock("70 44")),
    "ACH_FLASHMEMORY": (BLUE, clock("66 38")),
    "ACH_HURRYSCURRY": (MINT, finger(1)),
    "ACH_SWIFTHANDED": (MINT, finger(2)),
    "ACH_SKILLFULLYPERFORMED": (MINT, finger(3)),
    "ACH_HANDYWITHFACILITY": (PINK, star()),
    "ACH_ORIENTATION": (BUTTER, bar(10)),
    "ACH_PERSISTENTEFFORTS": (BUTTER, bar(18)),
    "ACH_THECREAMOFTHECROP": (BUTTER, bar(28)),
    "ACH_RUNNING": (MINT, shape("M44 52 L56 36 L64 42 L76 30 L76 40 L64 52 L56 46 Z")),
    "ACH_BALLOON": (WOOD, '<ellipse cx="60" cy="38" rx="11" ry="13" fill="%s"/>'
                          '<line x1="60" y1="51" x2="60" y2="60" stroke="%s" stroke-width="2"/>'
                    % (CREAM, OUTLINE)),
    "ACH_FLOWER": (WOOD, "".join('<circle cx="%d" cy="%d" r="6" fill="%s"/>' % (x, y, CREAM)
                                 for x, y in [(60, 34), (70, 42), (66, 53), (54, 53), (50, 42)])
                   + '<circle cx="60" cy="44" r="5" fill="%s"/>' % OUTLINE),
    "ACH_MILK": (WOOD, shape("M52 30 L68 30 L68 36 L72 42 L72 60 L48 60 L48 42 L52 36 Z")),
    "ACH_CELLANDAR": (WOOD, '<rect x="44" y="30" width="32" height="28" fill="%s"/>'
                            '<line x1="44" y1="38" x2="76" y2="38" stroke="%s" stroke-width="3"/>'
                      % (CREAM, OUTLINE)),
    "ACH_CRANE": (WOOD, shape("M42 48 L58 38 L60 26 L64 40 L80 36 L66 48 L60 58 Z")),
    "ACH_LETTER": (WOOD, '<rect x="44" y="34" width="32" height="22" fill="%s"/>'
                         '<path d="M44 34 L60 46 L76 34" stroke="%s" stroke-width="3" fill="none"/>'
                   % (CREAM, OUTLINE)),
    "ACH_VENDOR": (WOOD, '<rect x="48" y="28" width="24" height="32" fill="%s"/>'
                         '<rect x="52" y="32" width="16" height="12" fill="%s"/>'
                   % (CREAM, BLUE)),
    "ACH_UMBRELLA": (WOOD, shape("M42 44 Q60 22 78 44 Z")
                     + '<path d="M60 44 L60 58 Q60 62 56 60" stroke="%s" stroke-width="3" '
                       'fill="none"/>' % OUTLINE),
    "ACH_PICTURE": (WOOD, '<rect x="44" y="30" width="32" height="28" fill="%s"/>'
                          '<path d="M46 56 L56 44 L62 50 L68 42 L74 56 Z" fill="%s"/>'
                    % (CREAM, MINT)),
    "ACH_NOHINT": (LILAC, circle(14) + '<line x1="50" y1="34" x2="70" y2="54" stroke="%s" '
                                       'stroke-width="4"/>' % OUTLINE),
}
for k in range(1, 10):
    ICONS["ACH_MONOLOGUE%d" % k] = (LILAC, number(k))


def trophy(cup, mark, comment):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- {comment} -->
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="120" height="130" viewBox="0 0 120 130">
  <g stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round">
    <path d="M30 24 Q6 24 10 46 Q14 64 38 66 M90 24 Q114 24 110 46 Q106 64 82 66" fill="none" stroke-width="8"/>
    <rect x="52" y="78" width="16" height="22" fill="{cup}"/>
    <rect x="30" y="98" width="60" height="24" rx="6" fill="#D8AE85"/>
    <path d="M26 10 L94 10 L90 50 Q86 82 60 82 Q34 82 30 50 Z" fill="{cup}"/>
  </g>
  <g stroke="{OUTLINE}" stroke-width="2">
    {mark}
  </g>
</svg>
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (cup, mark) in ICONS.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(trophy(cup, mark, "Achievement icon of %s: the trophy with its own mark."
                           % name))
    keyhole = ('<circle cx="60" cy="38" r="8" fill="%s"/><path d="M56 42 L64 42 L66 60 L54 60 Z" '
               'fill="%s"/>' % (OUTLINE, OUTLINE))
    with open(os.path.join(OUT, "ACH_SECRET.svg"), "w", encoding="utf-8") as f:
        f.write(trophy(GREY, keyhole, "A secret achievement: the grey trophy with a keyhole."))


if __name__ == "__main__":
    main()
