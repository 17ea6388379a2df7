#!/usr/bin/env python3
"""Writes the front-end scenes (start-up, home menu, volume, achievements, introduction, tutorial,
story text, hint, game over and the ending) and their animation controllers as scene data.

The screens share one look: a canvas at 1080 x 1920 reference pixels, cream panels, orange
buttons with their label on them, brown text. Writing the files from these few helpers keeps
that look the same on every screen; run it from the top of the checkout after changing it:

    python3 tools/scenegen/front_scenes.py
"""

import json
import os

import bleed  # the scenery goes on past the design area's edges

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
ANIM = os.path.join(ROOT, "assets", "resources", "anim")

BROWN = [0.36, 0.29, 0.26, 1]
CREAM = [1.0, 0.973, 0.933, 1]
ACCENT = [1.0, 0.42, 0.21, 1]
CITY = [0.337, 0.408, 0.541, 1]
CLEAR = [1, 1, 1, 0]
DIM = [0.11, 0.14, 0.25, 0.6]
BLACK = [0, 0, 0, 1]

# TextAnchor values.
MIDDLE_CENTER, MIDDLE_LEFT, MIDDLE_RIGHT = 4, 3, 5


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=None):
    """A RectTransform; anchor is one point, or stretch gives (min, max) anchors."""
    amin, amax = (stretch if stretch else (anchor, anchor))
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full():
    return rect(size=(0, 0), stretch=((0, 0), (1, 1)))


def node(name, comps=(), children=(), active=True, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(extra)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def image(sprite, color=None, raycast=False):
    c = {"type": "Image", "spriteName": sprite, "raycastTarget": raycast}
    if color:
        c["color"] = color
    return c


def filled(img, amount):
    """An image that shows only the share `amount` of its picture, from the left."""
    img.update({"imageType": 1, "fillMethod": 0, "fillOrigin": 0, "fillAmount": amount})
    return img


def text(value="", size=48, align=MIDDLE_CENTER, color=BROWN):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}


def label(name, key=None, value="", pos=(0, 0), size=(600, 80), fontsize=48,
          align=MIDDLE_CENTER, color=BROWN, anchor=(0.5, 0.5), pivot=(0.5, 0.5), active=True):
    """A text element; with a key it follows the language (LocalizedText)."""
    comps = [rect(pos, size, anchor, pivot), text(value, fontsize, align, color)]
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return node(name, comps, active=active)


def listener(target, component, method, arg=None):
    l = {"target": target, "component": component, "method": method}
    if arg is not None:
        l["arg"] = arg
    return l


def button(name, pos, size=(520, 150), key=None, value="", sprite="sprites/button",
           onclick=(), fontsize=54, anchor=(0.5, 0.5), active=True, label_color=CREAM,
           children=(), color=None):
    """A button: its picture takes the pointer, its label sits on it."""
    comps = [rect(pos, size, anchor), image(sprite, color, raycast=True),
             {"type": "Button", "onClick": list(onclick)}]
    kids = []
    if key is not None or value:
        kids.append(label("Label", key, value, size=(size[0] - 40, size[1] - 20),
                          fontsize=fontsize, color=label_color))
    kids.extend(children)
    return node(name, comps, kids, active=active)


def icon_button(name, pos, sprite, onclick=(), size=(150, 150), anchor=(0.5, 0.5), active=True,
                under=None, under_value="", under_width=280, under_shift=0, children=()):
    """A round picture button with an optional caption under it (moved sideways by under_shift
    at the screen's edges, so that it stays on the screen)."""
    kids = list(children)
    if under is not None or under_value:
        kids.append(label("Caption", under, under_value, pos=(under_shift, -size[1] / 2 - 36),
                          size=(under_width, 60), fontsize=36))
    return node(name, [rect(pos, size, anchor), image(sprite, raycast=True),
                       {"type": "Button", "onClick": list(onclick)}], kids, active=active)


def picture(name, sprite, pos, size, anchor=(0.5, 0.5), color=None, active=True, children=()):
    return node(name, [rect(pos, size, anchor), image(sprite, color)], children, active=active)


def canvas(name, children, order=0, extra=()):
    return node(name, [{"type": "Canvas", "sortingOrder": order,
                        "referenceResolution": [1080, 1920], "scaleWithScreenSize": True,
                        "matchWidthOrHeight": 0.5}] + list(extra), children)


# The light band of a level's banner, under the in-level display's buttons.
GOAL_BAND = [1.0, 0.973, 0.933, 0.82]


def goal_banner(key, y=-250, extra=(), name="GoalCanvas"):
    """A level's banner: the line that says what to do, on a soft band under the in-level
    display's buttons (every level scene has one; tests hold its text inside the band)."""
    # As wide as the screen on every shape (a 4:3 tablet is wider than the design area).
    band = node("Goal", [rect((0, y), (0, 120), pivot=(0.5, 0.5), stretch=((0, 1), (1, 1))),
                         image("sprites/white", GOAL_BAND)],
                [label("Text", key, pos=(0, 0), size=(1000, 110), fontsize=42)])
    return canvas(name, [band] + list(extra), order=2)


def skyline(y, color):
    """The city's skyline along the bottom, as wide as the screen and running under its notches."""
    r = rect((0, y), (0, 520), pivot=(0.5, 0), stretch=((0, 0), (1, 0)))
    r["bleed"] = True
    return node("Skyline", [r, image("sprites/skyline", color)])


def backdrop(sprite="sprites/white", color=CREAM, name="Background", raycast=False):
    return node(name, [full(), image(sprite, color, raycast)])


def camera(color=(0.98, 0.94, 0.89, 1)):
    return node("Main Camera", [
        {"type": "Camera", "orthographic": True, "orthographicSize": 9.6,
         "backgroundColor": list(color)},
        {"type": "AudioListener"}], tag="MainCamera", position=[0, 0, -10])


def sprite(name, path, pos, order=0, scale=None, active=True, color=None):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color:
        c["color"] = color
    o = node(name, [c], active=active, position=list(pos) + [0])
    if scale:
        o["scale"] = list(scale) + [1]
    return o


# The card's rounded corners, inner line and shadow, kept unstretched at any size (sprite pixels:
# left, bottom, right, top), drawn 1.5 reference units a pixel.
PANEL_BORDER = [60, 75, 66, 60]
PANEL_SCALE = 1.5


def panel(name, pos, size, children=(), active=True, anchor=(0.5, 0.5)):
    card = image("sprites/panel")
    card.update({"imageType": 2, "sliceBorder": PANEL_BORDER, "sliceScale": PANEL_SCALE})
    return node(name, [rect(pos, size, anchor), card], children, active=active)


def larger_text_box(obj):
    """A pop-up's box cut to its message grows whole with larger text (a label grows only as far
    as its box has room)."""
    obj["components"].append({"type": "LargerTextBox"})
    return obj


def write_scene(name, description, objects):
    objects = bleed.extend_scenery(objects)
    path = os.path.join(SCENES, name + ".scene.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"description": description, "objects": objects}, f, ensure_ascii=False,
                  indent=1)
        f.write("\n")


def write_controller(name, data):
    os.makedirs(ANIM, exist_ok=True)
    with open(os.path.join(ANIM, name + ".controller.json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def hold(tracks, length=0.1):
    """A clip that sets its tracks once and holds them."""
    return {"length": length, "tracks": tracks}


def active_track(path, on):
    return {"path": path, "property": "active", "keys": [[0, on]]}


# ---------------------------------------------------------------------------------------------
# Start-up: the logo (waiting for consent), the notice, the age-advice page.


def startup():
    page = canvas("AgeCanvas", [
        backdrop(color=CREAM, raycast=True),
        # Everything inside the card's inner border (71 units from its top, 121 from its bottom
        # at this height, the shadow included).
        panel("Page", (0, 80), (900, 1100), [
            label("Heading", "Startup.AgeTitle", pos=(0, 370), size=(760, 110), fontsize=72),
            label("Advice", "Startup.AgeAdvice", pos=(0, 40), size=(740, 480), fontsize=40),
            button("Enter", (0, -320), key="Startup.Enter",
                   onclick=[listener("GameStartup", "GameStartup", "EnterGame")]),
        ]),
    ], order=20)
    page["active"] = False
    ui = canvas("Canvas", [
        backdrop(),
        picture("Logo", "sprites/logo", (0, 220), (420, 420), children=[
            label("LogoText", value="Orvane", pos=(0, -300), size=(700, 120), fontsize=84),
        ]),
        label("Warning", "Startup.Notice", pos=(0, -420), size=(900, 300), fontsize=38,
              active=False),
    ])
    write_scene("Startup", "The studio logo while the game waits for the privacy consent, then a "
                "short notice; on Simplified Chinese systems the age-advice page, whose Enter "
                "button opens the home menu.", [
                    camera(),
                    node("GameStartup", [{"type": "GameStartup", "logo": "Canvas/Logo",
                                          "tLogo": "Canvas/Logo/LogoText",
                                          "Warning": "Canvas/Warning",
                                          "Page12plus": "AgeCanvas/Page",
                                          "Page12plusCanvas": "AgeCanvas"}]),
                    ui, page])


# ---------------------------------------------------------------------------------------------
# Home menu.

MENU = "Menu"


def menu_click(method):
    return [listener(MENU, "MenuButtons", method)]


def home():
    c = "Canvas"
    row = node("BottomRow", [rect((0, 230), (1050, 150), anchor=(0.5, 0))], [
        # Its caption leans towards the middle, so "Tutorial: Off" in larger text keeps off the
        # window's edge.
        icon_button("TutorialButton", (-450, 0), "sprites/checkbox_on", under_value="Tutorial",
                    under_width=250, under_shift=70),
        icon_button("AchievementButton", (-150, 0), "sprites/trophy", under="Home.Achievement"),
        icon_button("MoreButton", (150, 0), "sprites/play_button", under="Home.More"),
        icon_button("AboutMeButton", (450, 0), "sprites/hint_bulb", under="Home.AboutMe",
                    under_width=220, under_shift=-25),
        icon_button("ExitButton", (450, 0), "sprites/close", under="Home.Exit", active=False,
                    under_width=220, under_shift=-25),
    ])
    stars = [picture("Star%d" % i, "sprites/star", (-200 + 100 * i, 0), (84, 81))
             for i in range(5)]
    stars_empty = [picture("Empty%d" % i, "sprites/star_empty", (-200 + 100 * i, 0), (84, 81))
                   for i in range(5)]
    # The resume card lies over the best score and the stars only: Play, the album and every
    # other button stay within reach while a saved run is offered. Cancel (and Play) turn it to
    # its second face, which asks once before the saved run is thrown away.
    lp = c + "/LoadPage/"
    load_page = panel("LoadPage", (0, 262), (940, 360), [
        node("Offer", [full()], [
            label("Question", value="Continue from where you left off?", pos=(0, 78),
                  size=(860, 140), fontsize=46),
            button("OK", (-210, -90), (360, 120), value="OK", fontsize=48,
                   onclick=menu_click("OnContinueClicked")),
            button("Cancel", (210, -90), (360, 120), value="Cancel", fontsize=48,
                   onclick=menu_click("OnRestartClicked")),
        ]),
        node("Confirm", [full()], [
            label("Question", value="Throw away the saved run?", pos=(0, 78),
                  size=(860, 140), fontsize=44),
            button("Keep", (-210, -90), (360, 120), value="Keep it", fontsize=48,
                   onclick=menu_click("OnKeepSavedRunClicked")),
            button("Discard", (210, -90), (360, 120), value="Throw away", fontsize=44,
                   onclick=menu_click("OnDiscardSavedRunClicked")),
        ], active=False),
    ], active=False)
    load_page["components"].append({
        "type": "LoadPage",
        "textLoadLevel": lp + "Offer/Question", "textLoadLevelOK": lp + "Offer/OK/Label",
        "textLoadLevelNo": lp + "Offer/Cancel/Label", "offer": lp + "Offer",
        "confirm": lp + "Confirm", "textConfirm": lp + "Confirm/Question",
        "textKeep": lp + "Confirm/Keep/Label", "textDiscard": lp + "Confirm/Discard/Label"})
    ui = canvas(c, [
        backdrop("sprites/sky_morning", None),
        skyline(-260, [1, 1, 1, 0.55]),
        label("Title", value="Tessarine", pos=(0, 560), size=(1000, 160), fontsize=110),
        # MenuButtons attaches the switch's listener itself: a binding here would flip it twice.
        icon_button("MusicButton", (110, -110), "sprites/speaker", anchor=(0, 1),
                    size=(130, 130)),
        button("SettingButton", (370, -110), (300, 110), key="Home.Volume", anchor=(0, 1),
               fontsize=44),
        node("Coins", [rect((-40, -60), (420, 100), anchor=(1, 1), pivot=(1, 1))], [
            picture("Icon", "sprites/coin", (-60, 0), (90, 90)),
            label("tCoinCount", value="0", pos=(120, 0), size=(220, 90), fontsize=50,
                  align=MIDDLE_LEFT),
        ]),
        button("Heart", (-250, -220), (380, 100), value="Get Hearts", anchor=(1, 1),
               fontsize=40, active=False),
        # A gap between the best score and the difficulty's caption that larger text keeps.
        label("textBest", value="Best : 0", pos=(0, 415), size=(800, 80), fontsize=52),
        node("Difficulty", [rect((0, 250), (700, 100))], [
            label("textDifficulty", value="Difficulty", pos=(0, 72), size=(600, 56),
                  fontsize=40),
            node("Empty", [rect((0, 0), (600, 100))], stars_empty),
            node("Stars", [rect((0, 0), (600, 100))], stars),
        ]),
        button("PlayButton", (0, -40), (600, 200), value="Play", fontsize=80),
        button("LikeButton", (0, -300), (360, 100), value="Rate Us", fontsize=40,
               onclick=menu_click("OnLikeClicked")),
        # The album of every run: what was earned, read and found, and the levels to practise.
        button("AlbumButton", (0, -470), (440, 120), key="Home.Album", fontsize=46,
               onclick=menu_click("OnAlbumClicked")),
        row,
        # What the host did for About, More or Rate when it shows no page (the desktop's).
        larger_text_box(panel("Notice", (0, 450), (940, 280), [
            label("Text", value="", size=(860, 240), fontsize=38),
        ], active=False, anchor=(0.5, 0))),
        label("textVersion", value="v1.1.0", pos=(-30, 12), size=(300, 56), fontsize=36,
              align=MIDDLE_RIGHT, anchor=(1, 0), pivot=(1, 0)),
        load_page,
    ])
    b = c + "/"
    fields = {
        "type": "MenuButtons",
        "PlayButton": b + "PlayButton", "TutorialButton": b + "BottomRow/TutorialButton",
        "MoreButton": b + "BottomRow/MoreButton", "AboutMeButton": b + "BottomRow/AboutMeButton",
        "SettingButton": b + "SettingButton", "MusicButton": b + "MusicButton",
        "ExitButton": b + "BottomRow/ExitButton",
        "AchievementButton": b + "BottomRow/AchievementButton", "Heart": b + "Heart",
        "tutorialOff": "sprites/checkbox", "tutorialOn": "sprites/checkbox_on",
        "musicOff": "sprites/speaker_off", "musicOn": "sprites/speaker",
        "Title": b + "Title", "Tutorial": b + "BottomRow/TutorialButton/Caption",
        "More": b + "BottomRow/MoreButton/Caption",
        "AboutMe": b + "BottomRow/AboutMeButton/Caption", "Like": b + "LikeButton/Label",
        "Play": b + "PlayButton/Label", "textExit": b + "BottomRow/ExitButton/Caption",
        "textAchievement": b + "BottomRow/AchievementButton/Caption",
        "textDifficulty": b + "Difficulty/textDifficulty", "textBest": b + "textBest",
        "textVersion": b + "textVersion", "tHeart": b + "Heart/Label",
        "tCoinCount": b + "Coins/tCoinCount", "LoadPage": b + "LoadPage",
        "starList": [b + "Difficulty/Stars/Star%d" % i for i in range(5)],
        "notice": b + "Notice", "tNotice": b + "Notice/Text",
    }
    # The menu writes these labels itself; their keys would fight it.
    for path in ("BottomRow/AchievementButton/Caption", "BottomRow/MoreButton/Caption",
                 "BottomRow/AboutMeButton/Caption", "BottomRow/ExitButton/Caption"):
        strip_key(ui, path)
    write_scene("HomeScene", "The home menu: Play starts a run, the resume page offers a saved "
                "one; the tutorial and music switches, volume, achievements, the host's pages, "
                "coins, the best score and the difficulty stars.", [
                    camera(), node(MENU, [fields, {"type": "MenuScene"}]), ui,
                    # The testers' panel, shown only with the host feature "test".
                    {"prefab": "prefabAutoTest"}])


def find(obj, path):
    for part in path.split("/"):
        obj = next(ch for ch in obj.get("children", []) if ch["name"] == part)
    return obj


def strip_key(root, path):
    o = find(root, path)
    o["components"] = [c for c in o["components"] if c["type"] != "LocalizedText"]


# ---------------------------------------------------------------------------------------------
# Volume settings.


def slider(name, y, method, caption_key, extra=()):
    path = "Canvas/Panel/" + name
    return node(name, [rect((0, y), (760, 220))], [
        label("Caption", caption_key, pos=(-190, 60), size=(380, 70), fontsize=46,
              align=MIDDLE_LEFT),
        label("Percent", value="50%", pos=(280, 60), size=(200, 70), fontsize=46,
              align=MIDDLE_RIGHT),
        node("Bar", [rect((0, -40), (700, 60)), image("sprites/progress_track", raycast=True),
                     {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5,
                      "fillRect": path + "/Bar/Fill", "handleRect": path + "/Bar/Slide/Handle",
                      "onValueChanged": [listener("SetVolume", "ControlSound", method)]}], [
            # Inside the track's outline; the slider shows its value's share of the picture,
            # so a low value keeps the track's rounded end.
            node("Fill", [rect(size=(-10, -10), stretch=((0, 0), (1, 1))),
                          filled(image("sprites/progress_fill", ACCENT), 0.5)]),
            # The knob travels a knob's width less than the track, so it never hangs over the
            # track's ends.
            node("Slide", [rect(size=(-90, 0), stretch=((0, 0), (1, 1)))], [
                node("Handle", [rect(size=(90, 90), stretch=((0.5, 0.5), (0.5, 0.5))),
                                image("sprites/slider_knob")]),
            ]),
        ]),
    ] + list(extra))


def comfort_switch(name, y, method, caption_key):
    """A comfort setting: a checkbox (the switch) and its caption beside it."""
    return node(name, [rect((0, y), (760, 100))], [
        node("Toggle", [rect((-330, 0), (90, 90)), image("sprites/checkbox", raycast=True),
                        {"type": "Toggle", "graphic": "Canvas/Comfort/%s/Toggle/Check" % name,
                         "onValueChanged": [listener("SetVolume", "ComfortPanel", method)]}], [
            node("Check", [full(), image("sprites/checkbox_on")]),
        ]),
        label("Caption", caption_key, pos=(60, 0), size=(600, 90), fontsize=42,
              align=MIDDLE_LEFT),
    ])


def set_volume():
    # The music switch stands in the music row, so the two panels (volume, comfort) fit above
    # the home button.
    switch = icon_button("MusicSwitch", (110, 60), "sprites/speaker",
                         onclick=[listener("SetVolume", "ControlSound", "MusicClick")],
                         size=(100, 100))
    ui = canvas("Canvas", [
        backdrop(),
        label("Title", "Volume.Title", pos=(0, 830), size=(900, 120), fontsize=84),
        panel("Panel", (0, 430), (900, 640), [
            slider("Music", 105, "ConPreSound", "Volume.Music", extra=[switch]),
            slider("Effects", -115, "ConEffectSound", "Volume.Effects"),
        ]),
        panel("Comfort", (0, -290), (900, 720), [
            label("Heading", "Comfort.Title", pos=(0, 280), size=(760, 80), fontsize=50),
            comfort_switch("LargerText", 180, "OnLargerText", "Comfort.LargerText"),
            comfort_switch("ReducedMotion", 85, "OnReducedMotion", "Comfort.ReducedMotion"),
            comfort_switch("StrongHighlight", -10, "OnStrongHighlight",
                           "Comfort.StrongHighlight"),
            comfort_switch("Vibration", -105, "OnVibration", "Comfort.Vibration"),
            # The game speed assist: the button steps through the speeds and shows the one set.
            node("GameSpeed", [rect((0, -210), (760, 100))], [
                button("Button", (-290, 0), (170, 90), value="100 %", fontsize=36,
                       onclick=[listener("SetVolume", "ComfortPanel", "OnGameSpeed")]),
                label("Caption", "Comfort.GameSpeed", pos=(100, 0), size=(520, 90), fontsize=42,
                      align=MIDDLE_LEFT),
            ]),
        ]),
        icon_button("Back", (0, 150), "sprites/home_button", anchor=(0.5, 0),
                    onclick=[listener("SetVolume", "ControlSound", "OnBackClicked")],
                    under="GameOver.Home"),
    ])
    p = "Canvas/Panel/"
    c = "Canvas/Comfort/"
    write_scene("SetVolume", "The volume screen: both sliders set the one volume of the game and "
                "play a sample; the speaker switches the music; the comfort settings (larger "
                "text, reduced motion, a stronger highlight of the buttons, vibration) and the game "
                "speed assist; home goes back.", [
                    camera(),
                    node("SetVolume", [
                        {"type": "ControlSound", "asound": "SetVolume",
                         "bgsoundslider": p + "Music/Bar", "effectsoundslider": p + "Effects/Bar",
                         "bgsoundtxt": p + "Music/Percent", "effectsoundtxt": p + "Effects/Percent",
                         "btn": p + "Music/MusicSwitch", "onmusic": "sprites/speaker",
                         "offmusic": "sprites/speaker_off"},
                        {"type": "ComfortPanel", "largerText": c + "LargerText/Toggle",
                         "reducedMotion": c + "ReducedMotion/Toggle",
                         "strongHighlight": c + "StrongHighlight/Toggle",
                         "vibration": c + "Vibration/Toggle",
                         "gameSpeedText": c + "GameSpeed/Button/Label"},
                        {"type": "AudioSource", "clip": "Audio/VolumeSample", "loop": True,
                         "playOnAwake": False}]),
                    ui])


# ---------------------------------------------------------------------------------------------
# Achievements: 32 rows made from a template in a scroll view between the header and the bottom
# bar: dragged, turned with the mouse wheel, or paged with the Up and Down buttons.

HEADER = 230  # the header's height; the bottom bar's is BOTTOM
BOTTOM = 170


def achievements():
    r = "Canvas/Viewport/Content/Row/"
    row = node("Row", [rect((0, 0), (1024, 180), anchor=(0.5, 1), pivot=(0.5, 1)),
                       {"type": "AchievementItem", "icon": r + "Icon", "title": r + "Title",
                        "title_smaller": r + "TitleSmall", "desc": r + "Desc",
                        "percentage": r + "Percent", "progress": r + "Track/Bar"}], [
        picture("Card", "sprites/white", (0, 0), (1000, 170), color=[1, 0.973, 0.933, 0.92]),
        picture("Icon", "sprites/lock", (-450, 0), (66, 80)),
        label("Title", value="", pos=(-130, 50), size=(540, 52), fontsize=38, align=MIDDLE_LEFT),
        label("TitleSmall", value="", pos=(330, 50), size=(300, 52), fontsize=36,
              align=MIDDLE_RIGHT, color=CITY),
        # The description wraps on two lines and ends where the bar begins: the longest one fits.
        label("Desc", value="", pos=(-45, -28), size=(710, 96), fontsize=36, align=MIDDLE_LEFT),
        node("Track", [rect((415, -6), (150, 24)), image("sprites/progress_track")], [
            node("Bar", [rect((0, 0), (-5, -5), stretch=((0, 0), (1, 1)), pivot=(0, 0.5)),
                         filled(image("sprites/progress_fill", ACCENT), 0)]),
        ]),
        label("Percent", value="0%", pos=(415, -50), size=(150, 48), fontsize=36,
              align=MIDDLE_CENTER),
    ], active=False)
    content = node("Content", [rect((0, 0), (1024, 3200), anchor=(0.5, 1), pivot=(0.5, 1))],
                   [row])
    # The view's clear picture catches the pointer everywhere between the bars, so a drag or
    # a wheel turn anywhere over the list scrolls it; the mask keeps rows out of the bars.
    viewport = node("Viewport", [
        rect(((0), (BOTTOM - HEADER) / 2), (0, -(HEADER + BOTTOM)), stretch=((0, 0), (1, 1))),
        image("sprites/white", CLEAR, raycast=True), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": "Canvas/Viewport/Content", "vertical": True,
         "horizontal": False, "scrollSensitivity": 100}], [content])
    rows = canvas("Canvas", [backdrop(color=[0.81, 0.89, 0.94, 1]), viewport])
    page = lambda method: [listener("Canvas/Viewport", "ScrollRect", method)]
    header = canvas("Header", [
        node("Top", [rect((0, 0), (0, HEADER), stretch=((0, 1), (1, 1)), pivot=(0.5, 1)),
                     image("sprites/white", CREAM, raycast=True)], [
            label("Title", "Home.Achievement", pos=(0, -10), size=(700, 120), fontsize=72),
            icon_button("Home", (-420, -10), "sprites/home_button", size=(130, 130),
                        onclick=[listener("AchievementScene", "Achievement", "OnHomeClicked")]),
            button("Clear", (400, -10), (220, 100), key="Achievement.Clear", fontsize=40,
                   onclick=[listener("AchievementScene", "Achievement", "OnClearClicked")]),
        ]),
        node("Bottom", [rect((0, 0), (0, BOTTOM), stretch=((0, 0), (1, 0)), pivot=(0.5, 0)),
                        image("sprites/white", CREAM, raycast=True)], [
            button("Up", (-200, 0), (300, 120), key="Achievement.Up", fontsize=44,
                   onclick=page("PageUp")),
            button("Down", (200, 0), (300, 120), key="Achievement.Down", fontsize=44,
                   onclick=page("PageDown")),
        ]),
    ], order=10)
    write_scene("AchievementScene", "The 32 achievements, one row each (secret while at 0), in a "
                "list that scrolls by drag, mouse wheel and the Up and Down buttons, and stops at "
                "its ends; home and Clear above.", [
                    camera(),
                    node("AchievementScene", [{"type": "Achievement",
                                               "content": "Canvas/Viewport/Content",
                                               "item": "Canvas/Viewport/Content/Row"}]),
                    rows, header])


# ---------------------------------------------------------------------------------------------
# The album: four pages under tabs (the day's strip, the poems, the achievements, the finds), a
# practice card and a poem reader over them, and the notice a practice leaves.

ALBUM = "AlbumScene"
ALBUM_HEADER = 230  # the title bar; the tabs are below it
ALBUM_TABS = 140
ALBUM_TOP = ALBUM_HEADER + ALBUM_TABS + 100  # the pages' lists start under their summary
ALBUM_BOTTOM = 30
PALE = [1, 0.973, 0.933, 0.92]
SKY_BLUE = [0.81, 0.89, 0.94, 1]
KEEPSAKES = ["marker", "umbrella", "coin", "balloon", "flower", "crane", "milk", "letter",
             "watch"]


def album_click(component, method, arg=None, target=ALBUM):
    return [listener(target, component, method, arg)]


def album_row(path, height, with_button, with_band=False, detail_width=560, note_below=False):
    """A row template (AlbumRow) under a list's content: card, band, icon, title, detail, note,
    and a button on the right when the list offers one."""
    r = path + "/Row/"
    kids = [picture("Card", "sprites/white", (30 if with_band else 0, 0),
                    (940 if with_band else 1000, height - 12), color=PALE)]
    if with_band:
        kids.append(picture("Band", "sprites/white", (-484, 0), (56, height), color=SKY_BLUE))
    icon_x = -484 if with_band else -440
    icon = picture("Icon", "sprites/lock", (icon_x, 0), (48 if with_band else 80, 48 if with_band else 80))
    icon["components"][1]["preserveAspect"] = True
    kids.append(icon)
    text_x = -380 if with_band else -380
    # The note (a day) goes at the top right, or under the line where a button takes the right.
    # The detail wraps on two lines under the title, and a note below goes under both.
    title_y = height / 2 - 40
    note = (label("Note", value="", pos=(text_x + detail_width / 2, -height / 2 + 38),
                  size=(detail_width, 48), fontsize=36, align=MIDDLE_LEFT, color=CITY)
            if note_below else
            label("Note", value="", pos=(345, title_y), size=(290, 52), fontsize=36,
                  align=MIDDLE_RIGHT, color=CITY))
    detail_y, detail_height = ((title_y - 76, 92) if note_below else (-height / 2 + 56, 96))
    kids += [
        label("Title", value="", pos=(text_x + 280, title_y), size=(560, 56), fontsize=38,
              align=MIDDLE_LEFT),
        label("Detail", value="", pos=(text_x + detail_width / 2, detail_y),
              size=(detail_width, detail_height), fontsize=36, align=MIDDLE_LEFT),
        note,
    ]
    fields = {"type": "AlbumRow", "icon": r + "Icon", "title": r + "Title", "detail": r + "Detail",
              "note": r + "Note"}
    if with_band:
        fields["band"] = r + "Band"
    if with_button:
        # The page writes the label.
        kids.append(button("Button", (395, -10), (200, 88), value="-", fontsize=38))
        fields["button"] = r + "Button"
        fields["buttonLabel"] = r + "Button/Label"
    return node("Row", [rect((0, 0), (1024, height), anchor=(0.5, 1), pivot=(0.5, 1)), fields],
                kids, active=False)


def album_list(page, row):
    """A page's summary line and its scrolling list (the viewport catches drags and the wheel)."""
    v = "Canvas/%s/Viewport" % page
    content = node("Content", [rect((0, 0), (1024, 100), anchor=(0.5, 1), pivot=(0.5, 1))], [row])
    viewport = node("Viewport", [
        rect((0, (ALBUM_BOTTOM - ALBUM_TOP) / 2), (0, -(ALBUM_TOP + ALBUM_BOTTOM)),
             stretch=((0, 0), (1, 1))),
        image("sprites/white", CLEAR, raycast=True), {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": v + "/Content", "vertical": True, "horizontal": False,
         "scrollSensitivity": 120}], [content])
    # Room for two lines: an empty page's summary says what will be kept there.
    summary = label("Summary", value="", pos=(0, -(ALBUM_HEADER + ALBUM_TABS + 50)),
                    size=(1000, 92), fontsize=36, anchor=(0.5, 1))
    return [summary, viewport]


def album_finds():
    f = "Canvas/Finds/"
    cells = []
    for i, kind in enumerate(KEEPSAKES):
        x = -330 + 330 * (i % 3)
        y = 330 - 270 * (i // 3)
        icon = picture("Icon", "sprites/secret_" + kind, (0, 50), (130, 130))
        icon["components"][1]["preserveAspect"] = True
        cells.append(node("Keepsake%d" % i, [rect((x, y), (320, 260))], [
            picture("Card", "sprites/white", (0, 0), (310, 250), color=PALE),
            icon,
            label("Name", value="", pos=(0, -52), size=(300, 50), fontsize=38),
            label("Day", value="", pos=(0, -97), size=(300, 44), fontsize=36, color=CITY),
        ]))
    pieces = []
    for i in range(4):
        pieces.append(node("Piece%d" % i, [rect((-390 + 260 * i, -560), (250, 250))], [
            picture("Card", "sprites/white", (0, 0), (244, 244), color=PALE),
            picture("Icon", "sprites/picture_piece_%d" % i, (0, 28), (200, 160)),
            label("Day", value="", pos=(0, -94), size=(236, 44), fontsize=36, color=CITY),
        ]))
    finds = {"type": "AlbumFinds",
             "keepsakeIcons": [f + "Keepsake%d/Icon" % i for i in range(9)],
             "keepsakeNames": [f + "Keepsake%d/Name" % i for i in range(9)],
             "keepsakeDays": [f + "Keepsake%d/Day" % i for i in range(9)],
             "pieceIcons": [f + "Piece%d/Icon" % i for i in range(4)],
             "pieceDays": [f + "Piece%d/Day" % i for i in range(4)],
             "keepsakeSummary": f + "KeepsakeSummary", "pieceSummary": f + "PieceSummary",
             "scores": f + "Scores"}
    kids = [label("KeepsakeSummary", value="", pos=(0, 520), size=(1000, 64), fontsize=38)]
    kids += cells
    kids.append(label("PieceSummary", value="", pos=(0, -390), size=(1000, 64), fontsize=38))
    kids += pieces
    # The best scores: at full speed, and apart from it with the game speed assist.
    kids.append(label("Scores", value="", pos=(0, -760), size=(1000, 64), fontsize=36))
    return node("Finds", [full(), finds], kids, active=False)


PRACTICE_CARD = (960, 1400)  # PracticePanel shrinks it by the memory block when there is none


def practice_card():
    c = "Overlay/Practice/Card/"
    stars = [picture("Star%d" % i, "sprites/star", (-200 + 100 * i, -20), (84, 81))
             for i in range(5)]
    empty = [picture("Empty%d" % i, "sprites/star_empty", (-200 + 100 * i, -20), (84, 81))
             for i in range(5)]
    drawing = picture("Drawing", "sprites/drawing_drag_0", (0, -50), (420, 360), active=False)
    drawing["components"][1]["preserveAspect"] = True
    pieces = []
    for i in range(4):
        pieces.append(node("Slot%d" % i, [rect((-330 + 220 * i, 0), (210, 260))], [
            picture("Piece", "sprites/picture_piece_%d" % i, (0, 30), (200, 160)),
            label("Place", value="", pos=(0, -90), size=(210, 50), fontsize=36),
        ]))
    # The top keeps to the card's top edge and the buttons to its bottom edge, so the card
    # grows and shrinks by the memory block between them.
    top = node("Top", [rect((0, -260), (900, 520), anchor=(0.5, 1))], [
        label("Title", value="", pos=(0, 170), size=(820, 100), fontsize=60),
        node("Difficulty", [rect((0, 50), (700, 140))], [
            label("Caption", "Difficulty", pos=(0, 45), size=(600, 56), fontsize=36),
            node("Empty", [rect((0, 0), (600, 140))], empty),
            node("Stars", [rect((0, 0), (600, 140))], stars),
        ]),
        label("Hint", value="", pos=(0, -135), size=(820, 170), fontsize=40),
    ])
    memory = node("Memory", [rect((0, -65), (900, 530))], [
        label("Remember", value="", pos=(0, 220), size=(820, 70), fontsize=40, color=CITY),
        drawing,
        node("Pieces", [rect((0, -40), (900, 270))], pieces, active=False),
    ], active=False)
    bottom = node("Bottom", [rect((0, 230), (900, 400), anchor=(0.5, 0))], [
        label("Note", "Album.PracticeNote", pos=(0, 100), size=(820, 100), fontsize=36),
        button("Start", (-200, -40), (340, 130), key="Album.Start",
               onclick=album_click("PracticePanel", "OnStartClicked", target="Overlay/Practice")),
        button("Close", (200, -40), (340, 130), key="Album.Close",
               onclick=album_click("PracticePanel", "OnCloseClicked", target="Overlay/Practice")),
    ])
    card = panel("Card", (0, 0), PRACTICE_CARD, [top, memory, bottom])
    m = c + "Memory/"
    fields = {"type": "PracticePanel", "card": c[:-1], "title": c + "Top/Title",
              "difficulty": c + "Top/Difficulty",
              "stars": [c + "Top/Difficulty/Stars/Star%d" % i for i in range(5)],
              "hint": c + "Top/Hint", "memory": c + "Memory", "rememberCaption": m + "Remember",
              "drawing": m + "Drawing", "pieceRow": m + "Pieces",
              "pieces": [m + "Pieces/Slot%d/Piece" % i for i in range(4)],
              "pieceLabels": [m + "Pieces/Slot%d/Place" % i for i in range(4)]}
    # The panel's clear-dark backdrop takes every tap, so the strip below waits.
    return node("Practice", [full(), image("sprites/white", DIM, raycast=True), fields], [card],
                active=False)


def poem_reader():
    card = panel("Card", (0, 0), (960, 1400), [
        picture("Bubble", "sprites/bubble", (0, 560), (132, 102)),
        label("Title", value="", pos=(0, 450), size=(820, 90), fontsize=56),
        label("Text", value="", pos=(0, -20), size=(820, 820), fontsize=48, color=BLACK),
        button("Close", (0, -540), (340, 130), key="Album.Close",
               onclick=album_click("AlbumPoems", "OnReaderClosed", target="Canvas/Poems")),
    ])
    return node("Reader", [full(), image("sprites/white", DIM, raycast=True)], [card],
                active=False)


def album_tab(i, key):
    """A page's tab; its label takes the tab's whole width, so the longest name keeps one line."""
    tab = button("Tab%d" % i, (-393 + 262 * i, 0), (256, 110), key=key, fontsize=36,
                 onclick=album_click("AlbumScreen", "ShowPage", i))
    tab["children"][0]["components"][0] = rect((0, 0), (244, 90))
    return tab


def album():
    tabs = node("Tabs", [rect((0, -ALBUM_HEADER), (0, ALBUM_TABS), stretch=((0, 1), (1, 1)),
                              pivot=(0.5, 1)),
                         image("sprites/white", CREAM, raycast=True)], [
        album_tab(i, key)
        for i, key in enumerate(["Album.TabDay", "Album.TabPoems", "Album.TabAchievements",
                                 "Album.TabFinds"])])
    header = canvas("Header", [
        node("Top", [rect((0, 0), (0, ALBUM_HEADER), stretch=((0, 1), (1, 1)), pivot=(0.5, 1)),
                     image("sprites/white", CREAM, raycast=True)], [
            label("Title", "Album.Title", pos=(0, -10), size=(700, 120), fontsize=72),
            icon_button("Home", (-420, -10), "sprites/home_button", size=(130, 130),
                        onclick=album_click("AlbumScreen", "OnHomeClicked")),
        ]),
        tabs,
    ], order=10)

    def page(name, row, component, active):
        fields = dict(component)
        fields.update({"content": "Canvas/%s/Viewport/Content" % name,
                       "item": "Canvas/%s/Viewport/Content/Row" % name,
                       "summary": "Canvas/%s/Summary" % name})
        return node(name, [full(), fields], album_list(name, row), active=active)

    day_path = "Canvas/Day/Viewport/Content"
    day = page("Day", album_row(day_path, 170, True, with_band=True, detail_width=640),
               {"type": "AlbumStrip", "view": "Canvas/Day/Viewport",
                "practice": "Overlay/Practice"}, True)
    poems = page("Poems", album_row("Canvas/Poems/Viewport/Content", 230, True, detail_width=560,
                           note_below=True),
                 {"type": "AlbumPoems", "reader": "Overlay/Reader",
                  "readerTitle": "Overlay/Reader/Card/Title",
                  "readerText": "Overlay/Reader/Card/Text"}, False)
    achievements = page("Achievements",
                        album_row("Canvas/Achievements/Viewport/Content", 170, False,
                                  detail_width=780),
                        {"type": "AlbumAchievements"}, False)
    lists = canvas("Canvas", [backdrop(color=SKY_BLUE), day, poems, achievements,
                              album_finds()])
    notice = larger_text_box(panel("Notice", (0, 160), (940, 170), [
        label("Text", value="", size=(780, 110), fontsize=40),
    ], active=False, anchor=(0.5, 0)))
    notice["components"][1]["raycastTarget"] = False
    overlay = canvas("Overlay", [practice_card(), poem_reader(), notice], order=20)
    screen = {"type": "AlbumScreen",
              "tabs": ["Header/Tabs/Tab%d" % i for i in range(4)],
              "pages": ["Canvas/" + n for n in ("Day", "Poems", "Achievements", "Finds")],
              "strip": "Canvas/Day", "poems": "Canvas/Poems",
              "achievements": "Canvas/Achievements", "finds": "Canvas/Finds",
              "notice": "Overlay/Notice", "noticeText": "Overlay/Notice/Text"}
    write_scene(ALBUM, "The album of every run: the day's strip of the levels reached (each can "
                "be practised alone), the poems read, the achievements completed and the "
                "keepsakes and picture pieces found, under four tabs; home above.", [
                    camera(), node(ALBUM, [screen]), lists, header, overlay])


# ---------------------------------------------------------------------------------------------
# Introduction: a few seconds of the morning, then the first level (or the tutorial).


def introduction():
    ui = canvas("Canvas", [
        button("Skip", (-150, -110), (260, 110), value="Skip", anchor=(1, 1), fontsize=48,
               onclick=[listener("Introduction", "Introduction", "OnClickedSkip")]),
    ], order=10)
    scene = node("Introduction", [
        {"type": "Introduction", "tSkip": "Canvas/Skip/Label", "btnSkip": "Canvas/Skip"},
        {"type": "Animator", "controller": "anim/Introduction"},
        {"type": "AudioSource", "clip": "Audio/AlarmRing", "loop": False, "playOnAwake": False},
    ], [
        sprite("Night", "sprites/sky_night", (0, 0), -30),
        sprite("Sky", "sprites/sky_morning", (0, 0), -29, color=[1, 1, 1, 0]),
        sprite("Skyline", "sprites/skyline", (0, -7), -20),
        sprite("Sun", "sprites/sunlight", (0, -6), -25),
        # Waits past the left edge of the widest (4:3) view.
        sprite("Heroine", "sprites/heroine_standing", (-8.6, -6.6), 0, scale=(1.4, 1.4)),
        sprite("Clock", "sprites/alarm_clock_ringing", (0, 4), 2, active=False),
    ], position=[0, 0, 0])
    write_scene("Introduction", "The opening: the night turns to morning over the city, the "
                "alarm rings and the heroine walks in; Skip starts the first level, the end the "
                "tutorial (when it is on).",
                [camera(), scene, ui])
    tracks = [
        {"path": "Sky", "property": "color", "keys": [[0, [1, 1, 1, 0]], [2.5, [1, 1, 1, 1]]]},
        {"path": "Sun", "property": "position", "keys": [[0, [0, -6, 0]], [3, [0, 2, 0]]]},
        {"path": "Clock", "property": "active", "keys": [[0, False], [2.5, True], [4, False]]},
        {"path": "Clock", "property": "rotation", "keys": [[2.5, -8], [2.75, 8], [3, -8],
                                                          [3.25, 8], [3.5, -8], [3.75, 8]]},
        {"path": "Heroine", "property": "position",
         "keys": [[0, [-8.6, -6.6, 0]], [3.5, [-8.6, -6.6, 0]], [5, [0, -5.4, 0]]]},
    ]
    write_controller("Introduction", {
        "parameters": [],
        "defaultState": "Opening",
        "states": [{"name": "Opening", "clip": {
            "length": 6, "tracks": tracks,
            "events": [{"time": 2.6, "method": "OnShake"}, {"time": 4, "method": "StopBGM"},
                       {"time": 6, "method": "OnOpeningEnd"}]}},
            {"name": "Done"}],
        "transitions": [{"from": "Opening", "to": "Done", "exitTime": 1}]})


# ---------------------------------------------------------------------------------------------
# Tutorial, story text, hint: lines shown one after another on a calm picture.


def text_panel(text_name, height=700, y=0):
    return panel("Panel", (0, y), (960, height), [
        label(text_name, value="", pos=(0, 0), size=(860, height - 100), fontsize=56,
              color=BLACK)])


def tutorial():
    # A tap shows the next line; Skip opens the first level at once.
    ui = canvas("Canvas", [
        backdrop("sprites/sky_morning", None), text_panel("Text"),
        label("TapNote", "Tutorial.TapNext", pos=(0, -460), size=(900, 80), fontsize=40),
        button("Skip", (-150, -110), (260, 110), key="Video.Skip", anchor=(1, 1), fontsize=48,
               onclick=[listener("Tutorial", "Tutorial", "OnClickedSkip")]),
    ])
    write_scene("Tutorial", "The tutorial lines, one after another, before the first level.", [
        camera(), node("Tutorial", [{"type": "Tutorial", "_centerText": "Canvas/Panel/Text"}]),
        ui])


def story_text():
    ui = canvas("Canvas", [
        backdrop("sprites/sky_morning", None),
        text_panel("Poem", 820, 80),
        label("Completion", value="", pos=(0, 260), size=(900, 80), fontsize=46,
              anchor=(0.5, 0)),
    ])
    scene = node("Text", [
        {"type": "SceneText", "_poetry": "Canvas/Panel/Poem", "_completion": "Canvas/Completion",
         "_canvas": "HUD"},
        {"type": "Animator", "controller": "anim/Text"},
        {"type": "SceneFadeInOut"}])
    write_scene("Text", "A story poem between chapters, line by line, when its monologue was "
                "found; otherwise the row is passed over at once.",
                [camera(), scene, ui, {"prefab": "prefabHUD"}])
    write_controller("Text", {
        "parameters": [{"name": "FadeOut", "type": "bool"}],
        "defaultState": "Poem",
        "states": [{"name": "Poem"},
                   {"name": "FadeOut", "clip": {"length": 0.5, "tracks": [
                       {"path": "", "property": "active", "keys": [[0, True]]}]}},
                   {"name": "GotoNextLevel", "hooks": [{"type": "GotoNextScene"}]}],
        "transitions": [{"from": "Poem", "to": "FadeOut",
                         "conditions": [{"parameter": "FadeOut"}]},
                        {"from": "FadeOut", "to": "GotoNextLevel", "exitTime": 1}]})


def hint():
    ui = canvas("Canvas", [
        backdrop(color=[0.81, 0.89, 0.94, 1]),
        picture("Bulb", "sprites/hint_bulb", (0, 620), (220, 220)),
        label("Heading", "GameOver.Hint", pos=(0, 440), size=(800, 110), fontsize=72),
        text_panel("Text", 600, -80),
    ])
    write_scene("Hint", "The hint of the level just failed, line by line; then its drawing, or "
                "back to the game-over screen.", [
                    camera(), node("Hint", [{"type": "Hint", "_text": "Canvas/Panel/Text"}]), ui])


# ---------------------------------------------------------------------------------------------
# Game over: the continue panel and the result panel with the tally.


def tally(prefix, end):
    """The tally's labels and buttons; prefix is the path of the tally panel's parent."""
    p = prefix + "/ScorePanel/"
    stars = [picture("Star%d" % i, "sprites/star", (-240 + 120 * i, 0), (104, 100),
                     active=False) for i in range(5)]
    kids = [
        node("HeartGroup", [rect((0, 250), (400, 100))], [
            picture("Icon", "sprites/heart", (-110, 0), (100, 90)),
            label("tHp", value="X 3", pos=(60, 0), size=(200, 90), fontsize=56,
                  align=MIDDLE_LEFT),
        ]),
        label("tCompletion", value="Completion : 0%", pos=(0, 150), size=(800, 80),
              fontsize=48),
        label("tTap", value="Taps : 0", pos=(0, 60), size=(800, 80), fontsize=48),
        label("tTimeLeft", value="Time : 0:0", pos=(0, -30), size=(800, 80), fontsize=48,
              active=end),
        label("tScore", value="Score : 0", pos=(0, -130), size=(800, 100), fontsize=64),
        # Shown only for a run played with the game speed assist.
        label("tAssist", value="", pos=(0, 365), size=(840, 56), fontsize=36, color=CITY,
              active=False),
        node("Stars", [rect((0, -240), (620, 110))], stars, active=False),
        button("Share", (-200, -370), (320, 110), value="Share", fontsize=44, active=False),
        button("GameCenter", (200, -370), (320, 110), value="Ranking", fontsize=44,
               active=False),
        # The download codes appear only inside the shared screenshot.
        picture("QrCodeCn", "sprites/logo", (-360, 330), (150, 150), active=False),
        picture("QrCodeEn", "sprites/logo", (-360, 330), (150, 150), active=False),
    ]
    comp = {"type": "ComputeScore", "tCompletion": p + "tCompletion", "tTap": p + "tTap",
            "tTimeLeft": p + "tTimeLeft", "tScore": p + "tScore", "tAssist": p + "tAssist",
            "tHp": p + "HeartGroup/tHp", "heartGroup": p + "HeartGroup",
            "scorePanel": prefix + "/ScorePanel", "stars": p + "Stars",
            "starList": [p + "Stars/Star%d" % i for i in range(5)],
            "btnGameCenter": p + "GameCenter", "btnShare": p + "Share",
            "tGameCenter": p + "GameCenter/Label", "tShare": p + "Share/Label",
            "qrCode_cn": p + "QrCodeCn", "qrCode_en": p + "QrCodeEn",
            "isEnd": end, "audioCompute": prefix.split("/")[0]}
    return panel("ScorePanel", (0, 0), (940, 980), kids), comp


def game_over():
    root = "GameOver"
    c = root + "/Canvas"
    face0 = node("Continue", [rect((0, 0), (1080, 1920))], [
        picture("Heroine", "sprites/heroine_sitting", (0, 560), (240, 412)),
        # The hearts left, so the player knows what Continue costs.
        node("Hearts", [rect((0, 265), (400, 100)),
                        {"type": "HPIcon", "_text": "GameOver/Canvas/Panel/Continue/Hearts/Count",
                         "_image": "GameOver/Canvas/Panel/Continue/Hearts/Icon"}], [
            picture("Icon", "sprites/heart", (-110, 0), (100, 90)),
            label("Count", value="X 3", pos=(60, 0), size=(200, 90), fontsize=56,
                  align=MIDDLE_LEFT),
        ]),
        panel("Panel", (0, -230), (940, 820), [
            button("Continue", (0, 230), (600, 150), value="Continue", fontsize=60),
            button("GiveUp", (0, -140), (600, 130), key="GameOver.GiveUp", fontsize=50),
            node("HeartRow", [rect((0, -300), (900, 110))], [
                button("Heart", (-180, 0), (380, 100), value="Get Hearts", fontsize=40,
                       active=False),
                picture("Coin", "sprites/coin", (110, 0), (80, 80)),
                label("tCoinCount", value="0", pos=(260, 0), size=(200, 80), fontsize=46,
                      align=MIDDLE_LEFT),
            ]),
        ]),
    ])
    score_panel, tally_fields = tally(c + "/Panel/Result", False)
    # The hint is offered on both faces (the result's hint leads to the hidden levels), so it
    # sits beside them, below both panels and the result's Home button.
    hint = node("HintButton", [rect((0, -770), (440, 110)), image("sprites/button", raycast=True),
                               {"type": "Button", "onClick": []}], [
        picture("Bulb", "sprites/hint_bulb", (-150, 0), (90, 90)),
        label("Label", value="Hint", pos=(50, 0), size=(260, 100), fontsize=50, color=CREAM),
    ])
    face1 = node("Result", [rect((0, 0), (1080, 1920))], [
        score_panel,
        button("Home", (0, -620), (520, 150), value="Home", fontsize=58, active=False),
    ], active=False)
    ui = node("Canvas", [{"type": "Canvas", "sortingOrder": 0,
                          "referenceResolution": [1080, 1920], "scaleWithScreenSize": True,
                          "matchWidthOrHeight": 0.5}, full()], [
        backdrop(color=[0.96, 0.91, 0.83, 1]),
        label("txtGameOver", value="Game Over", pos=(0, 820), size=(900, 140), fontsize=96),
        larger_text_box(label("txtTitle", value="", pos=(0, 720), size=(860, 60), fontsize=36)),
        node("Panel", [full()], [face0, face1,
                                 node("Unused", [rect((0, 0), (10, 10))], active=False), hint]),
        larger_text_box(label("Title", "GameOver.Title", pos=(0, -860), size=(800, 70),
                              fontsize=40, active=False)),
        node("WhiteScreen", [full(), image("sprites/white", [0, 0, 0, 0])]),
    ])
    f = c + "/Panel/Continue/Panel/"
    screen = {"type": "GameOverScene", "btnContinue": f + "Continue",
              "btnReplay": f + "GiveUp", "btnScreenHome": c + "/Panel/Result/Home",
              "btnHint": c + "/Panel/HintButton", "btnHeart": f + "HeartRow/Heart",
              "txtGameOver": c + "/txtGameOver", "txtContinue": f + "Continue/Label",
              "txtHome": c + "/Panel/Result/Home/Label", "txtHint": c + "/Panel/HintButton/Label",
              "txtTitle": c + "/txtTitle", "tHeart": f + "HeartRow/Heart/Label",
              "tCoinCount": f + "HeartRow/tCoinCount", "canvas": c,
              "canvasGameOver": f[:-1], "canvasWhiteScreen": c + "/WhiteScreen",
              "gameOverType0": c + "/Panel/Continue", "gameOverType1": c + "/Panel/Result",
              "gameOverType2": c + "/Panel/Unused", "Title": c + "/Title",
              "awake": c + "/Panel/Continue/Heroine"}
    tally_fields["audioCompute"] = root
    heroine = find(face0, "Heroine")
    heroine["components"].append({"type": "Animator", "controller": "anim/GameOverHeroine"})
    obj = node(root, [screen, tally_fields,
                      {"type": "Animator", "controller": "anim/GameOver"},
                      {"type": "AudioSource", "clip": "Audio/ScoreTick", "loop": True,
                       "playOnAwake": False}], [ui])
    write_scene("GameOver", "The game-over screen: the continue panel after a lost heart "
                "(continue, hint, hearts, give up) or the result panel with the tally and home.",
                [camera(), obj])
    faces = lambda cont: [active_track("Canvas/Panel/Continue", cont),
                          active_track("Canvas/Panel/Result", not cont)]
    write_controller("GameOver", {
        "parameters": [{"name": "GameOverId", "type": "int"}, {"name": "Share", "type": "bool"}],
        "defaultState": "ContinuePanel",
        "states": [{"name": "ContinuePanel", "clip": hold(faces(True))},
                   {"name": "ResultPanel", "clip": hold(faces(False))},
                   {"name": "ResultShare"}],
        "transitions": [
            {"from": "ContinuePanel", "to": "ResultPanel",
             "conditions": [{"parameter": "GameOverId", "op": "equals", "value": 1}]},
            {"from": "ResultPanel", "to": "ContinuePanel",
             "conditions": [{"parameter": "GameOverId", "op": "equals", "value": 0}]},
            {"from": "ResultPanel", "to": "ResultShare", "conditions": [{"parameter": "Share"}]},
            {"from": "ResultShare", "to": "ContinuePanel",
             "conditions": [{"parameter": "GameOverId", "op": "equals", "value": 0}]}]})
    write_controller("GameOverHeroine", {
        "parameters": [{"name": "Think", "type": "bool"}],
        "defaultState": "Sad",
        "states": [{"name": "Sad"},
                   {"name": "Think", "clip": {"length": 1, "tracks": [
                       {"path": "", "property": "scale",
                        "keys": [[0, [1, 1, 1]], [0.5, [1.08, 1.08, 1]], [1, [1, 1, 1]]]}]}}],
        "transitions": [{"from": "Sad", "to": "Think", "conditions": [{"parameter": "Think"}]}]})


ICON_STEP = 96  # between two icons of the hidden-level rows


def secrets_row(name, pos, ids):
    kinds = ["marker", "umbrella", "coin", "balloon", "flower", "crane", "milk", "letter",
             "watch"]
    kids = [picture(ids[i], "sprites/secret_" + k, (-4 * ICON_STEP + ICON_STEP * i, 0), (84, 100))
            for i, k in enumerate(kinds)]
    return node(name, [rect(pos, (960, 120))], kids)


def hidden_panel(prefix, show_found, heading_key, y, heading_size=44):
    ids = ["sMarker", "sUmbrella", "sCoin", "sBallon", "sFlower", "sCrane", "sMilk", "sLetter",
           "sWatch"]
    monologs = [picture("Monolog%d" % i, "sprites/bubble", (-4 * ICON_STEP + ICON_STEP * i, 0),
                        (88, 68)) for i in range(9)]
    p = prefix + "/Hidden/"
    # The rows keep clear of the card's inner border; the panel centres what each row shows.
    panel_obj = panel("Hidden", (0, y), (1000, 420), [
        label("Heading", heading_key, pos=(0, 125), size=(900, 80), fontsize=heading_size),
        secrets_row("Secrets", (0, 30), ids),
        node("Monologs", [rect((0, -95), (960, 100))], monologs),
    ])
    fields = {"type": "HiddenLevels", "showFound": show_found, "iconSpacing": ICON_STEP,
              "sMonologList": [p + "Monologs/Monolog%d" % i for i in range(9)]}
    for i in ids:
        fields[i] = p + "Secrets/" + i
    return panel_obj, fields


def game_over_end():
    # Loaded on top of the result panel: no camera of its own; a strip in the free band between
    # the title and the tally, so the result panel's Home button below stays in sight.
    # Drawn at two thirds: the heading is set larger to stay readable on a narrow phone.
    panel_obj, fields = hidden_panel("GameOverEnd/Canvas", True, "GameOver.Found", 0,
                                     heading_size=56)
    panel_obj["components"][0] = rect((0, -200), (1000, 420), anchor=(0.5, 1), pivot=(0.5, 1))
    panel_obj["scale"] = [0.66, 0.66, 1]
    panel_obj["components"][1]["raycastTarget"] = False
    obj = node("GameOverEnd", [fields], [canvas("Canvas", [panel_obj], order=5)])
    write_scene("GameOverEnd", "Over the result panel: the secret kinds and monologues found in "
                "this run (each secret opens its hidden level).", [obj])


def hint_game_over():
    panel_obj, fields = hidden_panel("HintGameOver/Canvas", False, "GameOver.Missing", 60)
    ui = canvas("Canvas", [
        backdrop(color=[0.81, 0.89, 0.94, 1]),
        picture("Bulb", "sprites/hint_bulb", (0, 640), (200, 200)),
        label("Text", "Hint.HiddenLevels", pos=(0, 400), size=(940, 220), fontsize=50),
        panel_obj,
        icon_button("Close", (0, 300), "sprites/close", anchor=(0.5, 0), active=False,
                    onclick=[listener("HintGameOver", "HintGameOver", "OnCloseClicked")]),
    ])
    obj = node("HintGameOver", [{"type": "HintGameOver", "btnClosed": "HintGameOver/Canvas/Close"},
                                fields], [ui])
    write_scene("HintGameOver", "The hint of the last row: the secret kinds and monologues still "
                "missing; the close button appears after a moment and leads to the result.",
                [camera(), obj])


# ---------------------------------------------------------------------------------------------
# The end of the story.


def before_end():
    ui = canvas("Canvas", [backdrop("sprites/sky_night", None),
                           skyline(0, [0.6, 0.6, 0.7, 1])])
    write_scene("BeforeEnd", "The night falls and the music fades out; the chain goes on to the "
                "ending when every story row is complete, else to the result panel.", [
                    camera(), node("BeforeEnd", [{"type": "BeforeEnd", "sceneFadeInOut": "BeforeEnd"},
                                                 {"type": "SceneFadeInOut"}]), ui])


def end():
    root = "End"
    c = root + "/Canvas"
    score_panel, tally_fields = tally(c, True)
    tally_fields["audioCompute"] = root
    ui = node("Canvas", [{"type": "Canvas", "sortingOrder": 0,
                          "referenceResolution": [1080, 1920], "scaleWithScreenSize": True,
                          "matchWidthOrHeight": 0.5}, full()], [
        backdrop("sprites/sky_morning", None),
        label("TheEnd", value="The End", pos=(0, 700), size=(900, 160), fontsize=110,
              color=[0, 0, 0, 0]),
        # Under the score panel, so that Share and Ranking on it take their own taps; a tap
        # anywhere else reaches it, and the picture of a button says where it goes.
        node("ScreenButton", [full(), image("sprites/white", CLEAR, raycast=True),
                              {"type": "Button", "onClick": []}], [
            picture("HomeButton", "sprites/button", (0, 200), (460, 140), anchor=(0.5, 0),
                    children=[label("Hint", "GameOver.Home", size=(420, 110), fontsize=54,
                                    color=CREAM)]),
        ], active=False),
        score_panel,
    ])
    obj = node(root, [{"type": "End", "_theEnd": c + "/TheEnd",
                       "screenButton": c + "/ScreenButton"}, tally_fields,
                      {"type": "Animator", "controller": "anim/End"},
                      {"type": "AudioSource", "clip": "Audio/ScoreTick", "loop": True,
                       "playOnAwake": False}], [ui])
    write_scene("End", "The ending: the full tally (hearts, completion, taps, time, stars); when "
                "it is done, a tap anywhere leads to the achievements.", [camera(), obj])
    write_controller("End", {
        "parameters": [{"name": "Share", "type": "bool"}, {"name": "GoHome", "type": "bool"}],
        "defaultState": "Tally",
        "states": [{"name": "Tally"}, {"name": "Share"},
                   {"name": "Achievement", "hooks": [{"type": "GameState"}]}],
        "transitions": [
            {"from": "Tally", "to": "Share", "conditions": [{"parameter": "Share"}]},
            {"from": "*", "to": "Achievement", "conditions": [{"parameter": "GoHome"}]}]})


if __name__ == "__main__":
    startup()
    home()
    set_volume()
    achievements()
    album()
    introduction()
    tutorial()
    story_text()
    hint()
    game_over()
    game_over_end()
    hint_game_over()
    before_end()
    end()
