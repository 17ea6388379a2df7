#!/usr/bin/env python3
"""Writes the drawing levels ("DrawDrag" ... "DrawHands"), their hint scenes ("HintSceneDrag0" ...
"HintHands") and the three picture-piece hints ("HintWork0", "HintLetter", "HintTube") as scene
data, with their animation controllers.

A drawing level is the heroine's room with her easel: the paintbrush goes to the sheet, the
drawing of this run's variant ("DrawId") appears on it stroke by stroke, stays a moment and the
level ends. Each variant is its own sprite (sprites/drawing_<slot>_<v>), the same picture the
later level uses for its candidate. The hint scene shows the same easel and drawing again and
returns to the game-over screen. Run it from the top of the checkout after changing it:

    python3 tools/scenegen/drawing_scenes.py
"""

import json
import os
import sys

import bleed  # the scenery goes on past the design area's edges

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
ANIM = os.path.join(ROOT, "assets", "resources", "anim")
SPRITES = os.path.join(ROOT, "assets", "resources", "sprites")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import front_scenes as fs  # noqa: E402  (the shared look of the scene files)

BROWN = [0.36, 0.29, 0.26, 1]
ACCENT_DARK = [0.85, 0.31, 0.12, 1]
MIDDLE_CENTER = 4

# Where the easel stands and where its sheet's centre is (world units, relative to the easel).
EASEL_POS = (0.9, -0.6)
SHEET_CENTRE = (0.0, 1.3)
# The room a drawing may fill on the sheet.
SHEET_ROOM = (4.3, 4.0)
# The brush at rest on the easel's tray, and over the sheet.
BRUSH_REST = (3.3, -2.2)
BRUSH_SHEET = (1.9, 2.0)

# The seven drawings: scene, controller, hint scene, sprite slot name, number of variants,
# the collectible spots the map gives the scene, and the hint scene's line.
DRAWINGS = [
    ("DrawDrag", "HintSceneDrag0", "drag", 2),
    ("DrawRain", "HintRain", "rain", 3),
    ("DrawTunnel", "HintTunnel", "tunnel", 3),
    ("DrawStars", "HintStars", "stars", 3),
    ("DrawWash", "HintWash", "wash", 6),
    ("DrawClothing", "HintClothing", "clothing", 4),
    ("DrawHands", "HintHands", "hands", 2),
]

# SecretItem.eType numbers and their pictures.
SECRET_KINDS = {"Flower": (1, "secret_flower"), "Coin": (3, "secret_coin"),
                "Milk": (5, "secret_milk"), "Umbrella": (8, "secret_umbrella"),
                "Watch": (9, "secret_watch")}

# The collectible spots of each drawing scene (kind, id, position), as the collectible map
# gives them; placed on the wall and the floor, clear of the easel and the heroine.
SPOTS = {
    "DrawDrag": [("Flower", 1, (-4.3, -6.4)), ("Milk", 2, (4.4, -7.4)),
                 ("Watch", 2, (-1.2, -8.0))],
    "DrawRain": [("Heart", 9, (4.1, 5.2)), ("Coin", 1, (-1.0, -7.6)),
                 ("Monolog", 12, (-4.2, 1.4))],
    "DrawTunnel": [("Heart", 12, (-4.2, 1.4)), ("Umbrella", 2, (4.3, -7.2)),
                   ("Monolog", 15, (4.1, 5.4))],
    "DrawStars": [("Monolog", 18, (4.1, 5.4)), ("Heart", 15, (-1.2, -7.8))],
    "DrawWash": [("Monolog", 21, (-4.2, 1.4)), ("Heart", 17, (4.3, -7.4))],
    "DrawClothing": [("Heart", 18, (4.1, 5.2)), ("Monolog", 22, (-1.2, -7.8))],
    "DrawHands": [("Heart", 22, (-4.2, 1.4))],
}


def node(name, comps=(), children=(), active=True, pos=None, scale=None, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = [pos[0], pos[1], 0]
    if scale is not None:
        o["scale"] = [scale[0], scale[1], 1]
    o.update(extra)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def sprite(name, path, pos, order, scale=None, active=True, color=None, children=()):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color:
        c["color"] = color
    return node(name, [c], children, active=active, pos=pos, scale=scale)


def camera():
    return node("Main Camera", [
        {"type": "Camera", "orthographic": True, "orthographicSize": 9.6,
         "backgroundColor": [0.93, 0.91, 0.88, 1]},
        {"type": "FastBlur", "blurSize": 0, "iterations": 1},
        {"type": "AudioListener"}], tag="MainCamera", position=[0, 0, -10])


def sprite_size(path):
    """The sprite's size in world units, read from its file (100 px a unit)."""
    with open(os.path.join(SPRITES, path.split("/", 1)[1] + ".svg"), encoding="utf-8") as f:
        head = f.read()
    def attr(name):
        start = head.index(' %s="' % name) + len(name) + 3
        return float(head[start:head.index('"', start)]) / 100.0
    return attr("width"), attr("height")


def drawing_scale(path):
    w, h = sprite_size(path)
    return round(min(SHEET_ROOM[0] / w, SHEET_ROOM[1] / h), 3)


def room(window=True):
    """The heroine's room: wall, floor, the window (where a hint's line goes otherwise), the
    heroine by her easel."""
    objects = [sprite("Wall", "sprites/wall", (0, 3.1), -20),
               sprite("Floor", "sprites/floor", (0, -6.5), -19)]
    if window:
        objects.append(sprite("Window", "sprites/window", (-3.1, 5.4), -15))
    objects.append(sprite("Heroine", "sprites/heroine_standing", (-3.6, -3.4), -6,
                          scale=(1.3, 1.3)))
    return objects


def easel(slot, variants, hidden):
    """The easel with one child per variant on its sheet; all hidden until the animation shows
    the chosen one."""
    kids = []
    for v in range(variants):
        path = "sprites/drawing_%s_%d" % (slot, v)
        s = drawing_scale(path)
        kids.append(sprite("Drawing%d" % v, path, SHEET_CENTRE, -3, scale=(s, s),
                           active=not hidden))
    return sprite("Easel", "sprites/easel", EASEL_POS, -5, children=kids)


def spot(kind, ident, pos):
    if kind == "Heart":
        return {"prefab": "prefabHeartSpot", "name": "HeartSpot",
                "position": [pos[0], pos[1], 0], "set": {".": {"HPBonus": {"Id": ident}}}}
    if kind == "Monolog":
        return {"prefab": "prefabMonologSpot", "name": "MonologSpot",
                "position": [pos[0], pos[1], 0], "set": {".": {"Monolog": {"Id": ident}}}}
    number, picture = SECRET_KINDS[kind]
    return {"prefab": "prefabSecretItem", "name": kind + "Spot",
            "position": [pos[0], pos[1], 0],
            "set": {".": {"SecretItem": {"type": number, "Id": ident},
                          "SpriteRenderer": {"sprite": "sprites/" + picture}}}}


def write_scene(name, description, objects):
    objects = bleed.extend_scenery(objects)
    with open(os.path.join(SCENES, name + ".scene.json"), "w", encoding="utf-8") as f:
        json.dump({"description": description, "objects": objects}, f, ensure_ascii=False,
                  indent=1)
        f.write("\n")


def write_controller(name, data):
    with open(os.path.join(ANIM, name + ".controller.json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def rect(pos, size):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
            "pivot": [0.5, 0.5], "anchoredPosition": list(pos), "sizeDelta": list(size)}


def caption_canvas(name, text_name, key=None, active=True, y=560, height=300):
    """A cream panel over the window with one line of text (the tutorial's or the hint's)."""
    text = {"type": "Text", "text": "", "fontSize": 44, "alignment": MIDDLE_CENTER,
            "color": BROWN, "raycastTarget": False}
    comps = [rect((0, 0), (860, height - 60)), text]
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return node(name, [{"type": "Canvas", "sortingOrder": 5, "referenceResolution": [1080, 1920],
                        "scaleWithScreenSize": True, "matchWidthOrHeight": 0.5}], [
        node("Panel", [rect((0, y), (960, height)),
                       {"type": "Image", "spriteName": "sprites/panel", "raycastTarget": False}],
             [node(text_name, comps)], active=active)])


# ---------------------------------------------------------------------------------------------
# Animation: the brush goes to the sheet, the chosen drawing appears while the brush strokes
# across it, the brush goes back, the drawing stays; then the scene's end.


def brush_keys(t0, t1, strokes):
    """The brush's path over the sheet from t0 to t1: left and right strokes moving down."""
    keys = []
    x0 = EASEL_POS[0] + SHEET_CENTRE[0] - 1.6
    x1 = EASEL_POS[0] + SHEET_CENTRE[0] + 1.6
    top = EASEL_POS[1] + SHEET_CENTRE[1] + 2.6
    for i in range(strokes + 1):
        t = t0 + (t1 - t0) * i / strokes
        x = x0 if i % 2 == 0 else x1
        y = top - 3.2 * i / strokes
        keys.append([round(t, 3), [round(x, 3), round(y, 3), 0]])
    return keys


def reveal_clip(v, variants, scale):
    tracks = [{"path": "Easel/Drawing%d" % k, "property": "active", "keys": [[0, k == v]]}
              for k in range(variants)]
    tracks += [
        {"path": "Easel/Drawing%d" % v, "property": "color",
         "keys": [[0, [1, 1, 1, 0]], [1.6, [1, 1, 1, 1]]]},
        {"path": "Easel/Drawing%d" % v, "property": "scale",
         "keys": [[0, [round(scale * 0.85, 3), round(scale * 0.85, 3), 1]],
                  [1.6, [scale, scale, 1]]]},
        {"path": "Brush", "property": "position", "keys": brush_keys(0, 1.8, 6)},
    ]
    return {"length": 2.0, "tracks": tracks}


def drawing_controller(scene, slot, variants, tutorial):
    scales = [drawing_scale("sprites/drawing_%s_%d" % (slot, v)) for v in range(variants)]
    params = [{"name": "DrawId", "type": "int", "default": 0}]
    if tutorial:
        params.append({"name": "TutorialOn", "type": "bool", "default": False})
    states = [
        {"name": "animStart", "clip": {"length": 0.8, "tracks": [
            {"path": "Brush", "property": "position",
             "keys": [[0, [BRUSH_REST[0], BRUSH_REST[1], 0]],
                      [0.8, [BRUSH_SHEET[0], BRUSH_SHEET[1], 0]]]}]}},
    ]
    states += [{"name": "animDraw%d" % v, "clip": reveal_clip(v, variants, scales[v])}
               for v in range(variants)]
    states.append({"name": "animShow", "clip": {"length": 2.2, "tracks": [
        {"path": "Brush", "property": "position",
         "keys": [[0, brush_keys(0, 1, 6)[-1][1]], [0.5, [BRUSH_REST[0], BRUSH_REST[1], 0]]]}]}})
    if tutorial:
        states.append({"name": "animTutorial", "clip": {"length": 2.5, "tracks": []}})
    states.append({"name": "GotoNextLevel", "hooks": [{"type": "GameState"}]})

    transitions = [{"from": "animStart", "to": "animDraw%d" % v, "exitTime": 1,
                    "conditions": [{"parameter": "DrawId", "op": "equals", "value": v}]}
                   for v in range(variants)]
    # A variant no picture stands for shows the empty sheet and goes on.
    transitions.append({"from": "animStart", "to": "animShow", "exitTime": 1})
    transitions += [{"from": "animDraw%d" % v, "to": "animShow", "exitTime": 1}
                    for v in range(variants)]
    if tutorial:
        # With the tutorial on the drawing stays longer, under the line that says to remember it.
        transitions.append({"from": "animShow", "to": "animTutorial", "exitTime": 1,
                            "conditions": [{"parameter": "TutorialOn"}]})
        transitions.append({"from": "animTutorial", "to": "GotoNextLevel", "exitTime": 1})
    transitions.append({"from": "animShow", "to": "GotoNextLevel", "exitTime": 1})
    write_controller(scene, {"parameters": params, "defaultState": "animStart",
                             "states": states, "transitions": transitions})


def hint_controller(scene, slot, variants):
    scales = [drawing_scale("sprites/drawing_%s_%d" % (slot, v)) for v in range(variants)]
    states = [{"name": "animStart", "clip": {"length": 0.1, "tracks": [
        {"path": "Easel/Drawing%d" % k, "property": "active", "keys": [[0, False]]}
        for k in range(variants)]}}]
    for v in range(variants):
        states.append({"name": "animShow%d" % v, "clip": {"length": 3.0, "tracks": [
            {"path": "Easel/Drawing%d" % v, "property": "active", "keys": [[0, True]]},
            {"path": "Easel/Drawing%d" % v, "property": "scale",
             "keys": [[0, [scales[v], scales[v], 1]], [0.4, [round(scales[v] * 1.08, 3),
                                                            round(scales[v] * 1.08, 3), 1]],
                      [0.8, [scales[v], scales[v], 1]]]}]}})
    states.append({"name": "animEmpty", "clip": {"length": 3.0, "tracks": []}})
    states.append({"name": "LoadGameOverSceneWithType0", "hooks": [{"type": "GameState"}]})
    transitions = [{"from": "animStart", "to": "animShow%d" % v, "exitTime": 1,
                    "conditions": [{"parameter": "DrawId", "op": "equals", "value": v}]}
                   for v in range(variants)]
    # A drawing not seen in this run (DrawId -1) shows the empty sheet.
    transitions.append({"from": "animStart", "to": "animEmpty", "exitTime": 1})
    transitions += [{"from": "animShow%d" % v, "to": "LoadGameOverSceneWithType0", "exitTime": 1}
                    for v in range(variants)]
    transitions.append({"from": "animEmpty", "to": "LoadGameOverSceneWithType0", "exitTime": 1})
    write_controller(scene, {"parameters": [{"name": "DrawId", "type": "int", "default": -1}],
                             "defaultState": "animStart", "states": states,
                             "transitions": transitions})


# ---------------------------------------------------------------------------------------------
# The scenes.


def drawing_level(scene, slot, variants):
    tutorial = scene == "DrawDrag"
    controller = {"type": scene, "_canvas": "HUD", "_maker": scene + "/Brush"}
    if tutorial:
        controller["_tutorialText"] = "TutorialCanvas/Panel/TutorialText"
        controller["_tutorialOff"] = scene + "/Window"
    else:
        del controller["_maker"]
    children = room() + [easel(slot, variants, hidden=True),
                         sprite("Brush", "sprites/paintbrush", BRUSH_REST, 2)]
    children += [spot(kind, ident, pos) for kind, ident, pos in SPOTS[scene]]
    objects = [camera(),
               node(scene, [controller, {"type": "Animator", "controller": "anim/" + scene},
                            {"type": "SceneFadeInOut"}], children, position=[0, 0, 0])]
    # Every drawing says in its banner that it must be remembered; with the tutorial on, the first
    # one also explains why, on a panel under the banner.
    objects.append(fs.goal_banner("Goal.Drawing"))
    if tutorial:
        objects.append(caption_canvas("TutorialCanvas", "TutorialText", y=480, height=220))
    objects.append({"prefab": "prefabHUD"})
    write_scene(scene, "The heroine paints one of her drawings on the easel; the later level "
                "asks for what it showed.", objects)
    drawing_controller(scene, slot, variants, tutorial)


def drawing_hint(scene, slot, variants):
    children = room(window=False) + [easel(slot, variants, hidden=True)]
    objects = [camera(),
               node(scene, [{"type": scene}, {"type": "Animator", "controller": "anim/" + scene}],
                    children, position=[0, 0, 0]),
               caption_canvas("Canvas", "Text", key="Hint.DrawingAgain")]
    write_scene(scene, "The drawing of this run shown again on the easel; then back to the "
                "game-over screen.", objects)
    hint_controller(scene, slot, variants)


def glow(name, pos, size, order=-9):
    """A lamp-light glow behind the place where the picture piece was seen (light, not the accent:
    nothing in a hint scene is to be tapped)."""
    return sprite(name, "shapes/roundrect", pos, order, scale=size, color=[1.0, 0.91, 0.66, 1])


def picture_hint_work0():
    children = [
        sprite("Wall", "sprites/wall", (0, 3.1), -20),
        sprite("Floor", "sprites/floor", (0, -6.5), -19),
        glow("Glow", (-2.8, 5.6), (2.1, 1.9)),
        sprite("Picture", "sprites/picture_frame", (-2.8, 5.6), -8),
        sprite("WallClock", "sprites/wall_clock", (2.8, 6.0), -8),
        sprite("Desk", "sprites/desk", (0.6, -2.4), -6, scale=(1.5, 1.5)),
        sprite("Chair", "sprites/chair", (-1.4, -1.2), -8),
        sprite("Heroine", "sprites/heroine_sitting", (-1.4, -0.5), -7),
        sprite("Computer", "sprites/computer", (1.2, 0.35), 5, scale=(1.2, 1.2)),
    ]
    objects = [camera(), node("HintWork0", [{"type": "HintWork0"}], children,
                              position=[0, 0, 0]),
               caption_canvas("Canvas", "Text", key="Hint.PictureSeen")]
    write_scene("HintWork0", "The office, where the first picture piece hung on the wall; back to "
                "the game-over screen after two seconds.", objects)


def shape(name, kind, pos, size, color, order, rotation=0, children=()):
    o = sprite(name, "shapes/" + kind, pos, order, scale=size, color=color, children=children)
    if rotation:
        o["rotation"] = [0, 0, rotation]
    return o


def picture_hint_letter():
    letters = []
    for i in range(5):
        letter = sprite("Letter%d" % i, "sprites/envelope", (0.3 * (i % 2) - 0.15, -1.3 + 0.28 * i),
                        -4 + i)
        letter["rotation"] = [0, 0, (-8, 5, -3, 9, 0)[i]]
        letters.append(letter)
    children = [
        sprite("Wall", "sprites/wall", (0, 3.1), -20),
        sprite("Floor", "sprites/floor", (0, -6.5), -19),
        sprite("Desk", "sprites/desk", (0, -3.2), -6, scale=(1.5, 1.5)),
        glow("Glow", (0.05, -0.6), (3.4, 3.0)),
    ] + letters
    objects = [camera(), node("HintLetter", [{"type": "HintLetter"}], children,
                              position=[0, 0, 0]),
               caption_canvas("Canvas", "Text", key="Hint.PictureSeen")]
    write_scene("HintLetter", "The pile of letters, where the second picture piece was seen; back "
                "to the game-over screen after two seconds.", objects)


def picture_hint_tube():
    tiles = [0.86, 0.84, 0.82, 1]
    carriage = [0.66, 0.78, 0.91, 1]
    children = [
        shape("PlatformWall", "square", (0, 3.0), (10.8, 13.2), tiles, -20),
        shape("Carriage", "square", (0, 1.2), (10.4, 6.0), carriage, -14),
        shape("Stripe", "square", (0, -0.4), (10.4, 0.3), [0.34, 0.41, 0.54, 1], -13),
        glow("Glow", (-2.4, 1.1), (3.0, 5.2), order=-12),
        sprite("DoorLeft", "sprites/subway_door", (-2.4, 1.1), -10),
        sprite("DoorRight", "sprites/subway_door", (2.4, 1.1), -10),
        shape("Platform", "square", (0, -6.1), (10.8, 7.4), [0.79, 0.66, 0.51, 1], -19),
        shape("Edge", "square", (0, -2.5), (10.8, 0.3), [1.0, 0.91, 0.66, 1], -18),
        sprite("Heroine", "sprites/heroine_standing", (3.4, -4.4), -6, scale=(1.3, 1.3)),
    ]
    objects = [camera(), node("HintTube", [{"type": "HintTube"}], children,
                              position=[0, 0, 0]),
               caption_canvas("Canvas", "Text", key="Hint.PictureSeen")]
    write_scene("HintTube", "The subway platform, where the fourth picture piece was seen; back "
                "to the game-over screen after two seconds.", objects)


if __name__ == "__main__":
    for scene, hint, slot, variants in DRAWINGS:
        drawing_level(scene, slot, variants)
        drawing_hint(hint, slot, variants)
    picture_hint_work0()
    picture_hint_letter()
    picture_hint_tube()
