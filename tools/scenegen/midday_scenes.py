#!/usr/bin/env python3
"""Writes the level scenes of the middle of the day and their animation controllers: the keepsake
levels (Balloon, Rose, Milk, Letter), the calendar and the paper cranes with their two hint
screens (Callendar, Crane, HintCallendar, HintCrane) and the evening levels (Window, PhoneCall,
SceneSpin, Sleep, Run).

Every level has the shape of the morning levels: the main camera, the level root named after the
scene with its controller, Difficulty, Animator and SceneFadeInOut and every picture as its child,
the in-level display prefabHUD, and one line under the display that says what to do, in the
player's language. Run it from the top of the checkout after changing it:

    python3 tools/scenegen/midday_scenes.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import front_scenes as fs  # noqa: E402  (the shared look of the scene files)

BROWN = fs.BROWN
CREAM = fs.CREAM
LABEL_BAND = [1.0, 0.973, 0.933, 0.82]

# Draw orders: scenery behind, props, targets, collectible spots, labels in front.
BACK, SCENERY, PROP, TARGET, SPOT = -20, -10, 0, 5, 12


def obj(name, pos=(0, 0, 0), comps=(), children=(), scale=None, rotation=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    p = list(pos)
    if len(p) == 2:
        p.append(0)
    o["position"] = p
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        s = list(scale)
        if len(s) == 2:
            s.append(1)
        o["scale"] = s
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def spr(path, order=0, color=None, enabled=True):
    c = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    if color is not None:
        c["color"] = list(color)
    if not enabled:
        c["enabled"] = False
    return c


def picture(name, path, pos, order=0, scale=None, color=None, rotation=None, active=True,
            children=()):
    return obj(name, pos, [spr(path, order, color)], children, scale, rotation, active)


def box2d(w, h, offset=None, enabled=True):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if offset:
        c["offset"] = list(offset)
    if not enabled:
        c["enabled"] = False
    return c


def polygon(points, enabled=True):
    c = {"type": "PolygonCollider2D", "points": [list(p) for p in points]}
    if not enabled:
        c["enabled"] = False
    return c


def box3d(w, h, d=0.4, center=None, enabled=True):
    c = {"type": "BoxCollider", "size": [w, h, d]}
    if center:
        c["center"] = list(center)
    if not enabled:
        c["enabled"] = False
    return c


def camera(background, y=0.0, rotation=None):
    o = {"name": "Main Camera", "tag": "MainCamera", "position": [0, y, -10],
         "components": [
             {"type": "Camera", "orthographic": True, "orthographicSize": 9.6,
              "backgroundColor": list(background)},
             {"type": "FastBlur", "blurSize": 0, "iterations": 1},
             {"type": "AudioListener"}]}
    if rotation is not None:
        o["rotation"] = list(rotation)
    return o


def root(scene, controller, children, extra=(), pos=(0, 0, 0)):
    """The level root: controller, Difficulty (keyed by the scene name), Animator, fader."""
    controller = dict(controller)
    controller.setdefault("_canvas", "HUD")
    comps = [controller, {"type": "Difficulty", "key": scene},
             {"type": "Animator", "controller": "anim/" + scene},
             {"type": "SceneFadeInOut"}] + list(extra)
    return obj(scene, pos, comps, children)


def goal(key, y=-250, extra=()):
    """The line that says what to do, on a soft band under the in-level display."""
    band = fs.node("Goal", [fs.rect((0, y), (1080, 120), anchor=(0.5, 1)),
                            fs.image("sprites/white", LABEL_BAND)], [
        fs.label("Text", key, pos=(0, 0), size=(1000, 110), fontsize=42)])
    return fs.canvas("GoalCanvas", [band] + list(extra), order=2)


def hud():
    return {"prefab": "prefabHUD"}


def secret_spot(name, kind, spot_id, sprite, pos):
    """A secret item's spot, a copy of prefabSecretItem of that kind and Id."""
    return {"prefab": "prefabSecretItem", "name": name, "position": list(pos) + [0],
            "set": {".": {"SecretItem": {"type": kind, "Id": spot_id},
                          "SpriteRenderer": {"sprite": sprite}}}}


def heart_spot(spot_id, pos, name="HeartSpot"):
    return {"prefab": "prefabHeartSpot", "name": name, "position": list(pos) + [0],
            "set": {".": {"HPBonus": {"Id": spot_id}}}}


def monolog_spot(spot_id, pos, name="MonologSpot"):
    return {"prefab": "prefabMonologSpot", "name": name, "position": list(pos) + [0],
            "set": {".": {"Monolog": {"Id": spot_id}}}}


def picture_slot(slot, order, scale=0.53):
    """The picture-piece slot of this level, to be hung inside a frame."""
    return {"prefab": "prefabPictureSlot", "name": "PictureSlot", "position": [0, 0, 0],
            "scale": [scale, scale, 1],
            "set": {".": {"SpriteRenderer": {"sortingOrder": order},
                          "Secret": {"currentSecretId": slot}}}}


def room(wall_color=None, floor_y=-6.5):
    return [picture("Wall", "sprites/wall", (0, 3.1), BACK, color=wall_color),
            picture("Floor", "sprites/floor", (0, floor_y), BACK + 1)]


def controller(name, data):
    fs.write_controller(name, data)


def idle_controller(name, tracks=(), length=4.0, extra_states=(), parameters=(),
                    transitions=()):
    """A level animation that idles in a looping clip, with optional further states."""
    states = [{"name": "Idle", "clip": {"length": length, "loop": True, "tracks": list(tracks),
                                       "events": []}}] + list(extra_states)
    controller(name, {"parameters": list(parameters), "defaultState": "Idle", "states": states,
                      "transitions": list(transitions)})


def ending_states(closing_clip, closing_name="Closing"):
    """A closing clip followed by the state whose hook ends the scene."""
    return [{"name": closing_name, "clip": closing_clip},
            {"name": "GotoNextLevel", "hooks": [{"type": "GameState"}]}]


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


def field_track(path, component, field, keys):
    return {"path": path, "component": component, "field": field,
            "keys": [list(k) for k in keys]}


# ---------------------------------------------------------------------------------------------
# Balloon: six balloons, two of them tied with a bow; the others fly off over the top edge.

# The camera stands low, so that a balloon that has risen to y = 2 is past the top of the view.
BALLOON_CAMERA_Y = -8.7
BALLOON_SPOTS = [(-3.6, 3.4), (-1.2, 4.4), (1.3, 3.6), (3.6, 4.6), (-2.5, 1.2), (2.4, 1.6)]
BALLOON_OUTLINE = [(-0.46, -0.2), (-0.5, 0.3), (-0.34, 0.82), (0, 0.98), (0.34, 0.82),
                   (0.5, 0.3), (0.46, -0.2), (0.1, -0.62), (0, -1.0), (-0.1, -0.62)]


def balloon():
    s = "Balloon"
    cy = BALLOON_CAMERA_Y
    balloons = []
    for i, (x, y) in enumerate(BALLOON_SPOTS):
        balloons.append(obj("Balloon%d" % i, (x, y + cy), [
            polygon(BALLOON_OUTLINE),
            {"type": "Animator", "controller": "anim/BalloonSway"}],
            [picture("Body", "sprites/balloon", (0, 0), TARGET + i)], scale=(1.3, 1.3)))
    children = [
        picture("Sky", "sprites/sky_morning", (0, cy), BACK),
        picture("Skyline", "sprites/skyline", (0, cy - 5.4), BACK + 1),
        picture("Ground", "sprites/floor", (0, cy - 8.6), BACK + 2, color=[0.8, 0.9, 0.78, 1]),
        picture("Heroine", "sprites/heroine_standing", (0, cy - 6.4), PROP, scale=(1.5, 1.5)),
    ] + balloons
    fs.write_scene(s, "Six balloons over the heroine's head: tap every balloon except the two "
                   "tied with a bow, and they fly off.", [
                       camera((0.86, 0.93, 0.97, 1), cy),
                       root(s, {"type": "Balloon",
                                "_balloonList": [s + "/Balloon%d" % i
                                                 for i in range(len(BALLOON_SPOTS))]},
                            children),
                       hud(), goal("Goal.Balloon")])
    idle_controller(s)
    sway = [[0, [0, 0, -5]], [1, [0, 0, 5]], [2, [0, 0, -5]]]
    controller("BalloonSway", {
        "parameters": [{"name": "Stay", "type": "bool"}],
        "defaultState": "Sway",
        "states": [
            {"name": "Sway", "clip": {"length": 2, "loop": True,
                                      "tracks": [track("Body", "rotation", sway)]}},
            {"name": "Held", "clip": {"length": 2, "loop": True, "tracks": [
                track("Body", "rotation", sway),
                field_track("Body", "SpriteRenderer", "sprite", [[0, "sprites/balloon_held"]])]}},
        ],
        "transitions": [{"from": "Sway", "to": "Held", "conditions": [{"parameter": "Stay"}]}]})


# ---------------------------------------------------------------------------------------------
# Rose: two planters of four roses on the balcony.

ROSE_OUTLINE = [(-0.34, -0.7), (0.34, -0.7), (0.38, 0.3), (0.3, 0.66), (0, 0.72), (-0.3, 0.66),
                (-0.38, 0.3)]


def rose():
    s = "Rose"
    roses = []
    rows = [(1.2, 0.0), (-3.6, -4.8)]
    for r, (y, planter_y) in enumerate(rows):
        for c in range(4):
            i = r * 4 + c
            roses.append(obj("Rose%d" % i, (-3.3 + 2.2 * c, y + 1.1), [
                polygon(ROSE_OUTLINE),
                {"type": "Animator", "controller": "anim/RoseBloom"}],
                [picture("Flower", "sprites/rose_bud", (0, 0), TARGET)], scale=(1.6, 1.6)))
    children = room([0.99, 0.95, 0.93, 1]) + [
        picture("Window", "sprites/window", (0, 4.6), SCENERY, scale=(1.4, 1.2)),
        picture("PlanterTop", "sprites/planter", (0, rows[0][0] - 0.4), PROP + 6),
        picture("PlanterBottom", "sprites/planter", (0, rows[1][0] - 0.4), PROP + 6),
        picture("Heroine", "sprites/heroine_standing", (3.9, -7.0), PROP + 7, scale=(1.2, 1.2)),
        heart_spot(6, (-3.9, 5.2)),
        monolog_spot(6, (3.6, 5.3)),
        monolog_spot(7, (-1.0, -7.4), "MonologSpot2"),
    ] + roses
    fs.write_scene(s, "Eight rose buds in two planters: tap the closed ones until every rose is "
                   "in bloom.", [
                       camera((0.95, 0.92, 0.9, 1)),
                       root(s, {"type": "FlowerScene",
                                "_roseList": [s + "/Rose%d" % i for i in range(8)]}, children),
                       hud(), goal("Goal.Rose")])
    idle_controller(s)
    controller("RoseBloom", {
        "parameters": [{"name": "Bloom", "type": "bool"}],
        "defaultState": "Closed",
        "states": [
            {"name": "Closed", "clip": {"length": 3, "loop": True, "tracks": [
                track("Flower", "rotation", [[0, [0, 0, -3]], [1.5, [0, 0, 3]], [3, [0, 0, -3]]])]}},
            {"name": "Bloomed", "clip": {"length": 0.6, "tracks": [
                field_track("Flower", "SpriteRenderer", "sprite", [[0, "sprites/rose_open"]]),
                track("Flower", "rotation", [[0, [0, 0, 0]]]),
                track("Flower", "scale", [[0, [0.8, 0.8, 1]], [0.3, [1.2, 1.2, 1]],
                                          [0.6, [1.05, 1.05, 1]]])]}},
        ],
        "transitions": [{"from": "Closed", "to": "Bloomed", "conditions": [{"parameter": "Bloom"}]}]})


# ---------------------------------------------------------------------------------------------
# Milk: the drink and the milk on the riverside railing at sunset.

MILK_SLOTS_X = [-3.6, -1.2, 1.2, 3.6]
MILK_SLOT_Y = -1.65
MILK_SUN_Y = 4.2


def milk():
    s = "Milk"
    slots = [obj("Slot%d" % i, (x, MILK_SLOT_Y), [spr("sprites/slot_mark", PROP + 2)])
             for i, x in enumerate(MILK_SLOTS_X)]
    suns = []
    for i, x in enumerate(MILK_SLOTS_X[:3]):
        # A soft column of light falls from the sun to the place under it.
        # The sun itself stands at scale 1: the win swells it from there.
        suns.append(obj("Sun%d" % i, (x, MILK_SUN_Y), active=False, children=[
            picture("Disc", "sprites/sun", (0, 0), SCENERY + 2, scale=(0.65, 0.65)),
            picture("Beam", "sprites/white", (0, -3.3), SCENERY + 3, scale=(1.4, 5.1),
                    color=[1.0, 0.95, 0.66, 0.4])]))
    arrow_right = picture("Arrow", "sprites/arrow", (0, 1.3), TARGET + 1, rotation=(0, 0, 90),
                          scale=(0.6, 0.6))
    arrow_left = picture("Arrow", "sprites/arrow", (0, 1.3), TARGET + 1, rotation=(0, 0, -90),
                         scale=(0.6, 0.6))
    drink = obj("Drink", (MILK_SLOTS_X[0], MILK_SLOT_Y + 0.85),
                [spr("sprites/juice_glass", TARGET), box2d(1.0, 1.6)], [arrow_right])
    milk_carton = obj("MilkCarton", (MILK_SLOTS_X[3], MILK_SLOT_Y + 0.85),
                      [spr("sprites/milk_carton", TARGET), box2d(1.0, 1.6)], [arrow_left])
    # The slots hold the objects' centres, so moving one puts it on its mark.
    for slot in slots:
        slot["children"] = [obj("Stand", (0, 0.85))]
    children = [
        picture("Sky", "sprites/sky_sunset", (0, 0), BACK),
        picture("River", "sprites/river", (0, -0.9), SCENERY),
        picture("Railing", "sprites/bench_rail", (0, MILK_SLOT_Y - 0.75), PROP),
        picture("Bank", "sprites/floor", (0, -6.9), SCENERY - 1, color=[0.86, 0.84, 0.8, 1]),
        picture("Heroine", "sprites/heroine_standing", (-3.6, -5.6), PROP + 3, scale=(1.3, 1.3)),
        drink, milk_carton,
        monolog_spot(8, (3.2, -6.2)),
    ] + slots + suns
    fs.write_scene(s, "The riverside at sunset: tap the juice to move it one place right and "
                   "the milk one place left, until the juice stands under the sun with the "
                   "milk right beside it.", [
                       camera((0.98, 0.85, 0.75, 1)),
                       root(s, {"type": "MilkScene", "_drink": s + "/Drink",
                                "_milk": s + "/MilkCarton",
                                "_posList": [s + "/Slot%d/Stand" % i for i in range(4)],
                                "_sunList": [s + "/Sun%d" % i for i in range(3)],
                                "_sun": s + "/Sun0", "_river": s + "/River"}, children),
                       hud(), goal("Goal.Milk")])
    idle_controller(s, [field_track("River", "SpriteRenderer", "color",
                                    [[0, [1, 1, 1, 1]], [2, [0.92, 0.92, 1, 1]],
                                     [4, [1, 1, 1, 1]]])])


# ---------------------------------------------------------------------------------------------
# Letter: a pile of letters on the table and the keepsake box beside it.

LETTER_PILE = [(-2.2, 0.25, -8), (-1.95, 0.05, 6), (-2.35, -0.05, 12), (-2.0, 0.3, -3),
               (-2.2, -0.15, 4), (-2.05, 0.1, -10)]


def letter():
    s = "Letter"
    pile = obj("Pile", (0, 0), children=[
        obj("Letter%d" % i, (x, y + 0.2), [spr("sprites/letter", 5 + i), box3d(1.6, 1.1, 0.2)],
            rotation=(0, 0, r), scale=(1.5, 1.5))
        for i, (x, y, r) in enumerate(LETTER_PILE)])
    children = room([0.96, 0.95, 1.0, 1]) + [
        picture("Table", "sprites/table_top", (0, -1.6), PROP, scale=(1.15, 1.2)),
        picture("Box", "sprites/letter_box", (2.6, -0.1), PROP + 1, scale=(1.3, 1.3)),
        obj("Target", (2.6, 0.05), rotation=(0, 0, 0)),
        picture("Heroine", "sprites/heroine_standing", (-3.8, -5.4), PROP + 2, scale=(1.3, 1.3)),
        picture("Frame", "sprites/picture_frame", (2.6, 5.0), SCENERY + 2, scale=(1.4, 1.4),
                children=[picture_slot(1, SCENERY + 3)]),
        pile,
        heart_spot(8, (-1.2, 1.0)),
        monolog_spot(11, (3.4, -6.0)),
    ]
    fs.write_scene(s, "A pile of letters on the table: take them from the top one by one into "
                   "the keepsake box; a tap beside the top letter puts them all back.", [
                       camera((0.94, 0.93, 0.98, 1)),
                       root(s, {"type": "LetterScene",
                                "_letterList": [s + "/Pile/Letter%d" % i
                                                for i in range(len(LETTER_PILE))],
                                "_target": s + "/Target", "_hpBonus": s + "/HeartSpot"},
                            children),
                       hud(), goal("Goal.Letter")])
    idle_controller(s)


if __name__ == "__main__":
    balloon()
    rose()
    milk()
    letter()
