#!/usr/bin/env python3
"""Writes the drag and touch levels and their animation controllers: the chapter on the easel's
sheet after the first drawing (SceneDrag0, SceneDrag1, SceneSnuggle, Grasp), the tear and the
drink (Cry, Cry2), the two picks from a row (Wash, Clothing) and the shadow-play hands
(SceneHands).

Every level has the shape of the morning levels: the main camera, the level root named after the
scene with its controller, Difficulty, Animator and SceneFadeInOut and every picture as its
child, the in-level display prefabHUD, and where the picture alone does not say what to do, one
line under the display, in the player's language. The pick levels also carry the reveal played
after a wrong pick (prefabPickReveal). Run it from the top of the checkout after changing it:

    python3 tools/scenegen/dragtouch_scenes.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import front_scenes as fs  # noqa: E402  (the shared look of the scene files)

BROWN = [0.357, 0.29, 0.259, 1]
# The accent's light tone, as the glow behind a target (docs/art.md).
GLOW = [1.0, 0.7, 0.56, 0.85]
GLOW_CLEAR = [1.0, 0.7, 0.56, 0.0]
RING = [1.0, 0.42, 0.21, 1]
WATER = [0.55, 0.8, 0.92, 1]

# Draw orders: scenery behind, props, glows, targets, collectible spots, labels in front.
BACK, SCENERY, PROP, GLOW_ORDER, TARGET, SPOT, LABEL = -20, -10, 0, 3, 5, 12, 21

# The easel seen close: its sheet fills the middle of the screen.
EASEL_SCALE = 1.6
EASEL_Y = -1.8
FIGURE_SCALE = 1.55


def obj(name, pos=(0, 0, 0), comps=(), children=(), scale=None, rotation=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    p = list(pos)
    if len(p) == 2:
        p.append(0)
    o["position"] = [round(v, 4) for v in p]
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        s = list(scale) if isinstance(scale, (list, tuple)) else [scale, scale]
        if len(s) == 2:
            s.append(1)
        o["scale"] = s
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def spr(path, order=0, color=None, enabled=True, flip_x=False):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color is not None:
        c["color"] = list(color)
    if flip_x:
        c["flipX"] = True
    if not enabled:
        c["enabled"] = False
    return c


def picture(name, path, pos, order=0, scale=None, color=None, active=True, children=(),
            flip_x=False, extra=()):
    return obj(name, pos, [spr(path, order, color, flip_x=flip_x)] + list(extra), children,
               scale, active=active)


def glow(name, pos, size, order=GLOW_ORDER):
    """The soft accent glow behind a thing to touch."""
    return picture(name, "shapes/roundrect", pos, order, scale=size, color=GLOW)


def box2d(w, h, offset=None):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if offset:
        c["offset"] = list(offset)
    return c


def camera(background):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [
                {"type": "Camera", "orthographic": True, "orthographicSize": 9.6,
                 "backgroundColor": list(background)},
                {"type": "FastBlur", "blurSize": 0, "iterations": 1},
                {"type": "AudioListener"}]}


def root(scene, controller, children, extra=()):
    """The level root: controller, Difficulty (keyed by the scene name), Animator, fader."""
    controller = dict(controller)
    controller.setdefault("_canvas", "HUD")
    comps = [controller, {"type": "Difficulty", "key": scene},
             {"type": "Animator", "controller": "anim/" + scene},
             {"type": "SceneFadeInOut"}] + list(extra)
    return obj(scene, (0, 0, 0), comps, children)


def goal(key, y=-250):
    """The line that says what to do, on a soft band under the in-level display."""
    return fs.goal_banner(key, y)


def label(name, key, pos, size=38, color=BROWN):
    """A world label beside what it names, in the player's language."""
    return obj(name, pos, [
        {"type": "TextMesh", "text": "", "fontSize": size, "color": list(color), "anchor": 4,
         "alignment": 1, "sortingOrder": LABEL},
        {"type": "LocalizedText", "key": key}])


def hud():
    return {"prefab": "prefabHUD"}


def reveal(scene, controller):
    """The reveal after a wrong pick, its end wired to the level's OnFadeOutEnd."""
    return {"prefab": "prefabPickReveal", "name": "Reveal",
            "set": {".": {"FadeToSprite": {"OnFadeOutEnd": [
                {"target": scene, "component": controller, "method": "OnFadeOutEnd"}]}}}}


def pick_objects(scene, controller, objects):
    """The scene's roots with the reveal of a wrong pick before the in-level display (the last)."""
    return list(objects[:-1]) + [reveal(scene, controller)] + [objects[-1]]


def secret_spot(name, kind, spot_id, sprite, pos):
    """A secret item's spot, a copy of prefabSecretItem of that kind and Id."""
    return {"prefab": "prefabSecretItem", "name": name, "position": list(pos) + [0],
            "set": {".": {"SecretItem": {"type": kind, "Id": spot_id},
                          "SpriteRenderer": {"sprite": sprite}}}}


def heart_spot(spot_id, pos):
    return {"prefab": "prefabHeartSpot", "name": "HeartSpot", "position": list(pos) + [0],
            "set": {".": {"HPBonus": {"Id": spot_id}}}}


def monolog_spot(spot_id, pos):
    return {"prefab": "prefabMonologSpot", "name": "MonologSpot", "position": list(pos) + [0],
            "set": {".": {"Monolog": {"Id": spot_id}}}}


def room(wall_color=None, floor_color=None):
    return [picture("Wall", "sprites/wall", (0, 3.1), BACK, color=wall_color),
            picture("Floor", "sprites/floor", (0, -6.5), BACK + 1, color=floor_color)]


def easel(children):
    """The easel seen close, with what is drawn on its sheet as children (in the sheet's own
    units: the sheet's centre is (0, 1.3))."""
    return obj("Easel", (0, EASEL_Y), [spr("sprites/easel", SCENERY)], children,
               scale=EASEL_SCALE)


def on_sheet(x, y):
    """A world point on the easel's sheet in the easel's own units."""
    return (x / EASEL_SCALE, (y - EASEL_Y) / EASEL_SCALE)


def figure(name, sprite, x, y=0.0, glow_on=True, collider=True):
    """A drawn figure on the sheet, with its glow behind it."""
    s = FIGURE_SCALE / EASEL_SCALE
    kids = [glow("Glow", (0, 0), (1.75, 3.15), GLOW_ORDER)] if glow_on else []
    comps = [spr(sprite, TARGET)]
    if collider:
        comps.append(box2d(1.5, 2.9))
    return obj(name, on_sheet(x, y), comps, kids, scale=s)


# ---------------------------------------------------------------------------------------------
# Animation helpers.

def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


def field_track(path, component, field, keys):
    return {"path": path, "component": component, "field": field,
            "keys": [list(k) for k in keys]}


def clip(length, tracks=(), loop=False, events=()):
    return {"length": length, "loop": loop, "tracks": list(tracks), "events": list(events)}


def closing_controller(name, parameter, idle_tracks, closing_tracks, idle_length=2.0,
                       closing_length=1.2, extra_parameters=(), extra_states=(),
                       extra_transitions=()):
    """Idles in a looping clip until the success parameter, then plays the closing and ends the
    scene through "GotoNextLevel"."""
    fs.write_controller(name, {
        "parameters": [{"name": parameter, "type": "bool"}] + list(extra_parameters),
        "defaultState": "animIdle",
        "states": [{"name": "animIdle", "clip": clip(idle_length, idle_tracks, loop=True)}]
        + list(extra_states)
        + [{"name": "animClosing", "clip": clip(closing_length, closing_tracks)},
           {"name": "GotoNextLevel", "hooks": [{"type": "GameState"}]}],
        "transitions": [{"from": "*", "to": "animClosing",
                         "conditions": [{"parameter": parameter}]}]
        + list(extra_transitions)
        + [{"from": "animClosing", "to": "GotoNextLevel", "exitTime": 1}]})


def glow_pulse(path, length=2.0):
    return track(path, "color", [[0, GLOW], [length / 2, [1.0, 0.7, 0.56, 0.45]],
                                 [length, GLOW]])


def fade_out(path, colour, at=0.0, to=0.4):
    clear = list(colour[:3]) + [0.0]
    return track(path, "color", [[at, colour], [to, clear]])


def heart_pops(path, length=1.2, size=1.3):
    return track(path, "scale", [[0, [0, 0, 1]], [length * 0.5, [size * 1.15] * 2 + [1]],
                                 [length * 0.7, [size] * 2 + [1]]])


# ---------------------------------------------------------------------------------------------
# SceneDrag0: the drawn girl and boy; touch the one the drawing showed.

def scene_drag0():
    s = "SceneDrag0"
    girl_x, boy_x = -2.15, 2.15
    arrow_y = 3.2
    arrows = obj("Arrows", on_sheet(0, 0), [], [
        picture("ArrowGirl", "sprites/arrow", on_delta(girl_x, arrow_y), LABEL,
                scale=1 / EASEL_SCALE),
        picture("ArrowBoy", "sprites/arrow", on_delta(boy_x, arrow_y), LABEL,
                scale=1 / EASEL_SCALE)])
    sheet = easel([
        figure("Girl", "sprites/drawing_drag_0", girl_x),
        figure("Boy", "sprites/drawing_drag_1", boy_x),
        picture("Heart", "sprites/pencil_heart", on_sheet(0, 2.5), TARGET,
                scale=[0, 0]),
        arrows])
    tutorial = fs.canvas("TutorialCanvas", [
        fs.label("Text", None, "", pos=(0, -380), size=(1000, 100), fontsize=40,
                 anchor=(0.5, 1))], order=2)
    level = root(s, {"type": "Drag0", "_btnBoy": s + "/Easel/Boy", "_btnGirl": s + "/Easel/Girl",
                     "fts": "Reveal", "_arrowGirl": s + "/Easel/Arrows/ArrowGirl",
                     "_arrowBoy": s + "/Easel/Arrows/ArrowBoy",
                     "_tutorialArrow": s + "/Easel/Arrows", "_tutorialText": "TutorialCanvas/Text"},
                 room() + [sheet])
    fs.write_scene(s, "The heroine's drawing comes alive: the girl and the boy she drew stand on "
                   "the easel's sheet; touch the one the drawing showed (a wrong one loses).",
                   pick_objects(s, "Drag0", [camera((0.96, 0.93, 0.88, 1)), level,
                                             goal("Goal.Drag0"), tutorial, hud()]))
    e = "Easel/"
    closing_controller(s, "Choose", [
        glow_pulse(e + "Girl/Glow"), glow_pulse(e + "Boy/Glow"),
        track(e + "Arrows", "position.y", [[0, on_sheet(0, 0)[1]], [1, on_sheet(0, 0.25)[1]],
                                          [2, on_sheet(0, 0)[1]]])],
        [fade_out(e + "Girl/Glow", GLOW), fade_out(e + "Boy/Glow", GLOW),
         track(e + "Arrows", "active", [[0, False]]), heart_pops(e + "Heart", size=1.3 / 1.6)])


def on_delta(x, y):
    """A world offset expressed in the easel's own units (for children of a sheet child at the
    sheet's origin)."""
    return (x / EASEL_SCALE, y / EASEL_SCALE)


# ---------------------------------------------------------------------------------------------
# SceneDrag1: touch the boy and he walks over to the girl.

def scene_drag1():
    s = "SceneDrag1"
    girl_x, boy_x, boy_to = -2.6, 2.5, -0.85
    sheet = easel([
        figure("Girl", "sprites/drawing_drag_0", girl_x, glow_on=False, collider=False),
        figure("Boy", "sprites/drawing_drag_1", boy_x),
        picture("Way", "sprites/dashed_arrow", on_sheet(0, -0.3), PROP, scale=1 / EASEL_SCALE),
        picture("Heart", "sprites/pencil_heart", on_sheet((girl_x + boy_to) / 2, 2.5), TARGET,
                scale=[0, 0])])
    level = root(s, {"type": "Drag1", "_btnDrag": s + "/Easel/Boy"}, room() + [sheet])
    fs.write_scene(s, "On the easel's sheet the drawn boy stands apart from the girl; touch him "
                   "and he walks over to her.",
                   [camera((0.96, 0.93, 0.88, 1)), level, goal("Goal.Drag1"), hud()])
    e = "Easel/"
    closing_controller(s, "Drag", [glow_pulse(e + "Boy/Glow")], [
        fade_out(e + "Boy/Glow", GLOW),
        track(e + "Way", "active", [[0, False]]),
        track(e + "Boy", "position.x", [[0, on_sheet(boy_x, 0)[0]], [0.8, on_sheet(boy_to, 0)[0]]]),
        track(e + "Boy", "rotation", [[0, 0], [0.2, 4], [0.4, -4], [0.6, 4], [0.8, 0]]),
        heart_pops(e + "Heart", size=1.3 / 1.6)], closing_length=1.6)


# ---------------------------------------------------------------------------------------------
# SceneSnuggle: touch where their hands meet and the two lean together.

def scene_snuggle():
    s = "SceneSnuggle"
    girl_x, boy_x = -1.15, 1.15
    hands_y = -0.5
    area = obj("TouchArea", on_sheet(0, hands_y), [{"type": "CircleCollider2D", "radius": 0.8}], [
        picture("Glow", "shapes/circle", (0, 0), GLOW_ORDER, scale=1.5, color=GLOW),
        picture("Ring", "shapes/ring", (0, 0), TARGET + 1, scale=1.3, color=RING)],
        scale=1 / EASEL_SCALE)
    sheet = easel([
        figure("Girl", "sprites/drawing_drag_0", girl_x, glow_on=False, collider=False),
        figure("Boy", "sprites/drawing_drag_1", boy_x, glow_on=False, collider=False),
        area,
        picture("Heart", "sprites/pencil_heart", on_sheet(0, 2.6), TARGET, scale=[0, 0])])
    spots = [secret_spot("FlowerSpot", 1, 2, "sprites/secret_flower", (-4.3, -6.9)),
             secret_spot("CraneSpot", 4, 1, "sprites/secret_crane", (4.1, 5.3)),
             secret_spot("MilkSpot", 5, 3, "sprites/secret_milk", (4.3, -7.6))]
    level = root(s, {"type": "Snuggle", "_touchArea": s + "/Easel/TouchArea"},
                 room() + [sheet] + spots)
    fs.write_scene(s, "The drawn girl and boy side by side on the easel's sheet; touch where "
                   "their hands meet and they lean together.",
                   [camera((0.96, 0.93, 0.88, 1)), level, goal("Goal.Snuggle"), hud()])
    e = "Easel/"
    gx, bx = on_sheet(girl_x, 0)[0], on_sheet(boy_x, 0)[0]
    lean = 0.22 / EASEL_SCALE
    closing_controller(s, "DragFinish", [
        track(e + "TouchArea/Ring", "scale", [[0, [1.3, 1.3, 1]], [1, [1.5, 1.5, 1]],
                                              [2, [1.3, 1.3, 1]]]),
        glow_pulse(e + "TouchArea/Glow")], [
        track(e + "TouchArea", "active", [[0, False]]),
        track(e + "Girl", "position.x", [[0, gx], [0.5, gx + lean]]),
        track(e + "Boy", "position.x", [[0, bx], [0.5, bx - lean]]),
        track(e + "Girl", "rotation", [[0, 0], [0.5, -7]]),
        track(e + "Boy", "rotation", [[0, 0], [0.5, 7]]),
        heart_pops(e + "Heart", size=1.3 / 1.6)], closing_length=1.4)


# ---------------------------------------------------------------------------------------------
# Grasp: his hand comes closer; once it is near, take it.

GRASP_REACH = 2.4  # seconds until his hand is near
HIS_HAND_OUTLINE = [(-1.35, -0.5), (-1.35, 0.45), (-0.2, 0.7), (0.3, 0.75), (1.35, 0.6),
                    (1.35, -0.6), (0.2, -0.62)]


def grasp():
    s = "Grasp"
    hand_scale = 1.3
    her_x, his_from, his_to, y = -1.85, 6.8, 1.5, 0.3
    her = picture("HerHand", "sprites/hand_her", (her_x, y), TARGET, scale=hand_scale)
    his = obj("HisHand", (his_from, y), [
        spr("sprites/hand_his", TARGET, flip_x=True),
        dict({"type": "PolygonCollider2D", "points": [list(p) for p in HIS_HAND_OUTLINE]},
             enabled=False)], [
        picture("Glow", "shapes/roundrect", (0, 0), GLOW_ORDER, scale=(3.0, 1.7),
                color=GLOW_CLEAR)], scale=hand_scale)
    held = picture("Holding", "sprites/hands_holding", (0, y), TARGET, scale=hand_scale,
                   active=False)
    spots = [secret_spot("FlowerSpot", 1, 3, "sprites/secret_flower", (-4.2, 5.2)),
             secret_spot("CraneSpot", 4, 2, "sprites/secret_crane", (3.9, -6.8)),
             secret_spot("LetterSpot", 6, 2, "sprites/secret_letter", (-3.8, -7.9))]
    level = root(s, {"type": "Grasp", "_grasp0": s + "/HisHand"},
                 room() + [picture("Sheet", "sprites/easel", (0, EASEL_Y), SCENERY,
                                   scale=EASEL_SCALE), her, his, held,
                           label("HisHandLabel", "Label.HisHand", (his_to + 0.2, y - 1.35))]
                 + spots)
    fs.write_scene(s, "Two hands drawn on the sheet: his comes closer from the right; once it "
                   "is near (and glows), take it.",
                   [camera((0.96, 0.93, 0.88, 1)), level, goal("Goal.Grasp"), hud()])
    fs.write_controller(s, {
        "parameters": [{"name": "Grasp", "type": "bool"}],
        "defaultState": "animReach",
        "states": [
            {"name": "animReach", "clip": clip(GRASP_REACH, [
                track("HisHand", "position.x", [[0, his_from], [GRASP_REACH, his_to]]),
                track("HisHandLabel", "active", [[0, False]])])},
            {"name": "animReady", "clip": clip(1.6, [
                field_track("HisHand", "PolygonCollider2D", "enabled", [[0, True]]),
                track("HisHandLabel", "active", [[0, True]]),
                track("HisHand/Glow", "color", [[0, GLOW_CLEAR], [0.3, GLOW],
                                                [0.9, [1.0, 0.7, 0.56, 0.45]], [1.6, GLOW]])],
                loop=True)},
            {"name": "animClosing", "clip": clip(1.4, [
                track("HerHand", "active", [[0, False]]),
                track("HisHand", "active", [[0, False]]),
                track("HisHandLabel", "active", [[0, False]]),
                track("Holding", "active", [[0, True]]),
                track("Holding", "scale", [[0, [1.0, 1.0, 1]], [0.3, [1.45, 1.45, 1]],
                                           [0.5, [hand_scale, hand_scale, 1]]])])},
            {"name": "GotoNextLevel", "hooks": [{"type": "GameState"}]}],
        "transitions": [
            {"from": "animReach", "to": "animReady", "exitTime": 1},
            {"from": "animReady", "to": "animClosing", "conditions": [{"parameter": "Grasp"}]},
            {"from": "animClosing", "to": "GotoNextLevel", "exitTime": 1}]})


# ---------------------------------------------------------------------------------------------
# Cry: a tear runs down her cheek; touch it and it is gone.

def cry():
    s = "Cry"
    face_y = 0.2
    tear_from, tear_to = (-0.78, -0.25), (-0.84, -1.75)
    tear = obj("TearDrop", tear_from, [spr("sprites/tear_drop", TARGET), box2d(0.95, 1.15)],
               scale=1.6)
    spots = [secret_spot("CraneSpot", 4, 3, "sprites/secret_crane", (3.9, 5.6)),
             secret_spot("LetterSpot", 6, 3, "sprites/secret_letter", (-4.0, -7.2)),
             secret_spot("MarkerSpot", 7, 2, "sprites/secret_marker", (4.3, -7.0))]
    level = root(s, {"type": "Cry", "_tearDrop": s + "/TearDrop"},
                 room(wall_color=(1.0, 0.9, 0.86, 1)) + [
                     picture("Window", "sprites/window", (-3.4, 5.2), SCENERY, scale=0.8,
                             color=(1.0, 0.85, 0.75, 1)),
                     picture("Face", "sprites/heroine_face_crying", (0, face_y), PROP, scale=1.5),
                     tear] + spots)
    fs.write_scene(s, "A close-up of the heroine crying: a tear runs down her cheek; touch the "
                   "tear and it is gone.", [camera((0.98, 0.88, 0.82, 1)), level, goal("Goal.Cry"),
                                            hud()])
    fs.write_controller(s, {
        "parameters": [],
        "defaultState": "animTear",
        "states": [{"name": "animTear", "clip": clip(2.6, [
            track("TearDrop", "position", [[0, list(tear_from) + [0]],
                                           [2.0, list(tear_to) + [0]],
                                           [2.6, list(tear_to) + [0]]]),
            track("TearDrop", "scale", [[0, [1.2, 1.2, 1]], [0.3, [1.6, 1.6, 1]],
                                        [2.6, [1.6, 1.6, 1]]])], loop=True)}],
        "transitions": []})


# ---------------------------------------------------------------------------------------------
# Cry2: squeeze the drink empty, one touch after another.

SQUEEZE_LENGTH = 4.0
# The drink goes down with the touches to a last quarter, which the winning touch drinks.
DRINK_LAST = 0.25 * 1.8
DRINK_BOTTOM = -1.25
DRINK_FULL = 1.8


def cry2():
    s = "Cry2"
    pouch_pos = (1.5, -1.5)
    drink = picture("Drink", "shapes/roundrect", (0, DRINK_BOTTOM + DRINK_FULL / 2), TARGET + 1,
                    scale=(1.3, DRINK_FULL), color=WATER)
    pouch = obj("Pouch", pouch_pos, [spr("sprites/drink_pouch", TARGET), box2d(1.8, 2.8)], [
        picture("Glow", "shapes/roundrect", (0, 0), GLOW_ORDER, scale=(2.2, 3.2), color=GLOW),
        drink], scale=1.6)
    level = root(s, {"type": "Cry2", "_cry1": s + "/Pouch"},
                 room() + [picture("Heroine", "sprites/heroine_sad", (-1.75, -1.9), PROP,
                                   scale=2.6),
                           picture("Happy", "sprites/pencil_heart", (-1.75, 2.6), TARGET,
                                   scale=[0, 0]),
                           pouch,
                           label("PouchLabel", "Label.Drink", (pouch_pos[0], pouch_pos[1] - 2.65))],
                 extra=[{"type": "AudioSource", "clip": "Audio/Squeeze", "playOnAwake": False}])
    fs.write_scene(s, "The heroine's drink of tears: every touch on the pouch squeezes it a "
                   "little emptier; the seventh finishes it.",
                   [camera((0.96, 0.93, 0.88, 1)), level, goal("Goal.Cry2"), hud()])
    bottom = DRINK_BOTTOM
    fs.write_controller(s, {
        "parameters": [{"name": "Done", "type": "bool"}],
        "defaultState": "animStart",
        "states": [
            {"name": "animStart", "clip": clip(0.5, [glow_pulse("Pouch/Glow", 0.5)])},
            {"name": "animSqueeze", "clip": clip(SQUEEZE_LENGTH, [
                track("Pouch/Drink", "scale.y", [[0, DRINK_FULL], [SQUEEZE_LENGTH, DRINK_LAST]]),
                track("Pouch/Drink", "position.y", [[0, bottom + DRINK_FULL / 2],
                                                    [SQUEEZE_LENGTH, bottom + DRINK_LAST / 2]]),
                track("Pouch", "scale.x", [[0, 1.5], [SQUEEZE_LENGTH, 1.2]])])},
            {"name": "animDone", "clip": clip(1.2, [
                track("Pouch/Glow", "active", [[0, False]]),
                track("Pouch/Drink", "scale.y", [[0, DRINK_LAST], [0.35, 0.02]]),
                track("Pouch/Drink", "position.y", [[0, bottom + DRINK_LAST / 2],
                                                    [0.35, bottom + 0.01]]),
                track("Pouch/Drink", "active", [[0.35, True], [0.4, False]]),
                track("Pouch", "rotation", [[0, 0], [0.4, 18]]),
                track("Pouch", "scale", [[0, [1.2, 1.6, 1]], [0.4, [1.0, 1.1, 1]]]),
                field_track("Heroine", "SpriteRenderer", "sprite",
                            [[0, "sprites/heroine_sad"], [0.3, "sprites/heroine_standing"]]),
                heart_pops("Happy")])},
            {"name": "GotoNextLevel", "hooks": [{"type": "GameState"}]}],
        "transitions": [
            {"from": "*", "to": "animDone", "conditions": [{"parameter": "Done"}]},
            {"from": "animStart", "to": "animSqueeze", "exitTime": 1},
            {"from": "animDone", "to": "GotoNextLevel", "exitTime": 1}]})


# ---------------------------------------------------------------------------------------------
# Wash and Clothing: the candidates of a drawing in a row, each on its glow.

# (sprite size in units, world position) of the six dishes, in variant order.
DISH_SCALE = 1.3
SHELF_TOP = [2.3, -1.6]


def dish(k, x, shelf, size):
    w, h = size
    y = SHELF_TOP[shelf] + 0.3 + h * DISH_SCALE / 2
    return obj("Dish%d" % k, (x, y), [spr("sprites/drawing_wash_%d" % k, TARGET),
                                      box2d(w + 0.2, h + 0.2)],
               [picture("Glow", "shapes/roundrect", (0, 0), GLOW_ORDER,
                        scale=(w + 0.45, h + 0.45), color=GLOW)], scale=DISH_SCALE)


def wash():
    s = "Wash"
    sizes = [(1.4, 1.4), (1.4, 1.4), (1.4, 1.2), (1.6, 1.4), (2.0, 1.2), (1.0, 1.6)]
    xs = [-3.2, 0.0, 3.2]
    dishes = [dish(k, xs[k % 3], k // 3, sizes[k]) for k in range(6)]
    shelves = [picture("Shelf%d" % i, "sprites/shelf", (0, y), SCENERY, scale=(1.1, 1.0))
               for i, y in enumerate(SHELF_TOP)]
    level = root(s, {"type": "Wash",
                                 "_objList": [s + "/Dish%d" % k for k in range(6)],
                                 "fts": "Reveal"},
                 room(wall_color=(0.88, 0.95, 0.9, 1)) + shelves + dishes + [
                     picture("Sink", "sprites/sink", (0, -5.4), SCENERY, scale=1.2),
                     heart_spot(20, (-4.3, -8.4)), monolog_spot(24, (3.9, 5.3))])
    fs.write_scene(s, "The dishes on the kitchen shelves: wash the one the drawing showed (a "
                   "wrong one loses).",
                   pick_objects(s, "Wash", [camera((0.93, 0.96, 0.93, 1)), level, goal("Goal.Wash"),
                                           hud()]))
    fs.write_controller(s, {"parameters": [], "defaultState": "animIdle",
                            "states": [{"name": "animIdle", "clip": clip(2.0, [
                                glow_pulse("Dish%d/Glow" % k) for k in range(6)], loop=True)}],
                            "transitions": []})


LINE_Y = 2.7


def line_y(x):
    """The height of the washing line at x (its sprite is a parabola 1.3 units deep)."""
    t = (x + 5.4) / 10.8
    return LINE_Y + (60 - (20 + 260 * t * (1 - t))) / 100.0


def clothing():
    s = "Clothing"
    sizes = [(1.6, 1.8), (1.8, 1.6), (1.4, 1.8), (1.6, 1.8)]
    xs = [-3.75, -1.25, 1.25, 3.75]
    scale = 1.2
    clothes = []
    for k, (x, (w, h)) in enumerate(zip(xs, sizes)):
        top = line_y(x)
        y = top + 0.05 - h * scale / 2
        clothes.append(obj("Clothes%d" % k, (x, y), [
            spr("sprites/drawing_clothing_%d" % k, TARGET), box2d(w + 0.1, h + 0.1)], [
            picture("Glow", "shapes/roundrect", (0, 0), GLOW_ORDER, scale=(w + 0.4, h + 0.4),
                    color=GLOW),
            picture("PegLeft", "sprites/clothes_peg", (-w * 0.28, h / 2 - 0.1), TARGET + 1,
                    scale=1 / scale),
            picture("PegRight", "sprites/clothes_peg", (w * 0.28, h / 2 - 0.1), TARGET + 1,
                    scale=1 / scale)], scale=scale))
    level = root(s, {"type": "Clothing",
                                 "_objList": [s + "/Clothes%d" % k for k in range(4)],
                                 "fts": "Reveal"},
                 [picture("Sky", "sprites/sky_morning", (0, 0), BACK),
                  picture("Skyline", "sprites/skyline", (0, -7.0), BACK + 1),
                  picture("Line", "sprites/clothesline", (0, LINE_Y), SCENERY)] + clothes + [
                     secret_spot("UmbrellaSpot", 8, 3, "sprites/secret_umbrella", (-4.0, -3.6)),
                     heart_spot(21, (4.1, -3.8)), monolog_spot(25, (-3.5, 5.5))])
    fs.write_scene(s, "The washing on the line: touch the piece of clothing the drawing showed "
                   "(a wrong one loses).",
                   pick_objects(s, "Clothing", [camera((0.86, 0.92, 0.95, 1)), level,
                                               goal("Goal.Clothing"), hud()]))
    fs.write_controller(s, {"parameters": [], "defaultState": "animIdle",
                            "states": [{"name": "animIdle", "clip": clip(2.4, [
                                track("Clothes%d" % k, "rotation",
                                      [[0, 0], [0.6, 3 if k % 2 else -3], [1.8, -3 if k % 2 else 3],
                                       [2.4, 0]]) for k in range(4)]
                                + [glow_pulse("Clothes%d/Glow" % k, 2.4) for k in range(4)],
                                loop=True)}],
                            "transitions": []})


# ---------------------------------------------------------------------------------------------
# SceneHands: shadow play; touch the hands while they make the drawn picture.

HANDS_POSE = 1.6  # seconds each picture is held at speed 1
SHADOW = [0.16, 0.15, 0.24, 0.85]


def scene_hands():
    s = "SceneHands"
    hands = obj("Hands", (0, -3.4), [
        spr("sprites/drawing_hands_0", TARGET), box2d(2.4, 2.0),
        {"type": "Animator", "controller": "anim/SceneHandsPlay"},
        {"type": "HandsCross", "_delegate": s}], [
        picture("Glow", "shapes/roundrect", (0, 0), GLOW_ORDER, scale=(2.7, 2.3), color=GLOW)],
        scale=1.5)
    shadows = [picture("Shadow%d" % v, "sprites/drawing_hands_%d" % v, (0, 3.0), PROP,
                       scale=2.4, color=SHADOW, active=(v == 0)) for v in range(2)]
    bar = fs.node("ProgressCanvas", [{"type": "Canvas", "sortingOrder": 2,
                                      "referenceResolution": [1080, 1920],
                                      "scaleWithScreenSize": True, "matchWidthOrHeight": 0.5}], [
        fs.node("Track", [fs.rect((0, -345), (600, 40), anchor=(0.5, 1)),
                          fs.image("sprites/progress_track")]),
        fs.node("Bar", [fs.rect((-300, -345), (600, 40), anchor=(0.5, 1), pivot=(0, 0.5)),
                        {"type": "Progress"}], [
            fs.node("Fill", [fs.full(), fs.image("sprites/progress_fill",
                                                 [1.0, 0.91, 0.66, 1])])])])
    level = root(s, {"type": "Hands", "_hands": s + "/Hands",
                                 "_progress": "ProgressCanvas/Bar", "fts": "Reveal",
                                 "ftsHands0": s + "/Shadow0", "ftsHands1": s + "/Shadow1"},
                 room(wall_color=(0.42, 0.45, 0.62, 1), floor_color=(0.45, 0.42, 0.5, 1)) + [
                     picture("Light", "shapes/circle", (0, 2.9), SCENERY, scale=8.0,
                             color=(1.0, 0.95, 0.74, 0.55)),
                     ]
                 + shadows + [hands, heart_spot(23, (4.2, -7.2))])
    fs.write_scene(s, "Shadow play at night: the hands change between two pictures, their shadow "
                   "on the wall; touch them four times while they make the drawn picture (the "
                   "other picture loses).",
                   pick_objects(s, "Hands", [camera((0.2, 0.22, 0.33, 1)), level, goal("Goal.Hands"),
                                            bar, hud()]))
    fs.write_controller("SceneHandsPlay", {
        "parameters": [],
        "defaultState": "animPlay",
        "states": [{"name": "animPlay", "clip": clip(2 * HANDS_POSE, [
            field_track("", "SpriteRenderer", "sprite",
                        [[0, "sprites/drawing_hands_0"], [HANDS_POSE, "sprites/drawing_hands_1"]]),
            track("", "position.y", [[0, -3.4], [HANDS_POSE / 2, -3.2], [HANDS_POSE, -3.4],
                                     [HANDS_POSE * 1.5, -3.2], [2 * HANDS_POSE, -3.4]])],
            loop=True, events=[{"time": 0, "method": "OnSpriteChanged", "arg": 0},
                               {"time": HANDS_POSE, "method": "OnSpriteChanged", "arg": 1}])}],
        "transitions": []})
    closing_controller(s, "NextLevel", [], [
        track("Light", "scale", [[0, [8, 8, 1]], [0.8, [12, 12, 1]]]),
        track("Hands/Glow", "active", [[0, False]])], idle_length=1.0)


if __name__ == "__main__":
    scene_drag0()
    scene_drag1()
    scene_snuggle()
    grasp()
    cry()
    cry2()
    wash()
    clothing()
    scene_hands()
