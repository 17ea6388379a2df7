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
    return fs.goal_banner(key, y, extra)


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


def room(wall_color=None, floor_y=-6.5, floor_color=None):
    return [picture("Wall", "sprites/wall", (0, 3.1), BACK, color=wall_color),
            picture("Floor", "sprites/floor", (0, floor_y), BACK + 1, color=floor_color)]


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


# ---------------------------------------------------------------------------------------------
# The step bar of the window and the sun: a track under the goal line and the level's Progress
# bar over it. Progress hides its own picture when it starts; the bar's animation shows it again.


def step_bar(name="StepBar"):
    track_rect = fs.rect((0, -360), (640, 44), anchor=(0.5, 1))
    bar_rect = fs.rect((-320, 0), (640, 44), anchor=(0.5, 0.5), pivot=(0, 0.5))
    bar = fs.node("Bar", [bar_rect, fs.image("sprites/progress_fill", [0.7, 0.7, 0.7, 0]),
                          {"type": "Progress"},
                          {"type": "Animator", "controller": "anim/StepBar"}])
    return fs.node(name, [track_rect, fs.image("sprites/progress_track", [1, 1, 1, 0.8])], [bar])


def step_bar_controller():
    controller("StepBar", {"parameters": [], "defaultState": "Shown", "states": [
        {"name": "Shown", "clip": {"length": 0.1, "tracks": [
            field_track("", "Image", "enabled", [[0, True]])]}}], "transitions": []})


# ---------------------------------------------------------------------------------------------
# Window: her reflection in the night window turns into the boy's as the lights are touched.

WINDOW_LIGHTS = [(-1.5, 3.6), (1.4, 2.8), (-1.2, -0.6), (1.6, -1.6)]


def window():
    s = "Window"
    lights = [obj("Light%d" % i, (x, y), [spr("sprites/light_spot", TARGET),
                                          {"type": "CircleCollider2D", "radius": 0.62}],
                  scale=(1.3, 1.3))
              for i, (x, y) in enumerate(WINDOW_LIGHTS)]
    children = room([0.72, 0.74, 0.86, 1], floor_color=[0.78, 0.76, 0.84, 1]) + [
        picture("Window", "sprites/window_night", (0, 0.9), SCENERY, scale=(1.2, 1.2)),
        picture("Boy", "sprites/boy_portrait", (0, 1.2), SCENERY + 2, scale=(1.4, 1.4),
                color=[1, 1, 1, 0]),
        picture("Girl", "sprites/heroine_portrait", (0, 1.2), SCENERY + 3, scale=(1.4, 1.4),
                color=[1, 1, 1, 0.9]),
        picture("Heroine", "sprites/heroine_standing", (-3.7, -6.7), PROP, scale=(1.3, 1.3)),
        heart_spot(13, (4.0, -4.6)),
        monolog_spot(16, (3.6, -7.6)),
    ] + lights
    fs.write_scene(s, "Night at the window: touch the patches of light on the glass five times "
                   "in a row, and her reflection turns into the boy's; a miss starts over.", [
                       camera((0.2, 0.24, 0.38, 1)),
                       root(s, {"type": "SceneWindow", "_boy": s + "/Boy", "_girl": s + "/Girl",
                                "_hitArea": [s + "/Light%d" % i
                                             for i in range(len(WINDOW_LIGHTS))],
                                "_progress": "GoalCanvas/StepBar/Bar"}, children),
                       hud(), goal("Goal.Window", extra=[step_bar()])])
    # The lights drift over the glass like the lamps of passing cars.
    tracks = []
    for i, (x, y) in enumerate(WINDOW_LIGHTS):
        d = 0.5 if i % 2 == 0 else -0.5
        tracks.append(track("Light%d" % i, "position", [[0, [x, y, 0]], [3, [x + d, y + 0.3, 0]],
                                                       [6, [x, y, 0]]]))
    idle_controller(s, tracks, length=6.0)


# ---------------------------------------------------------------------------------------------
# PhoneCall: fourteen places in the living room, one of them hides the ringing phone. Candidates
# 5 to 8 stand on the left, 9 to 13 on the right and 0 to 4 in the middle, so the side the
# ringing is heard from ("Type" 0 left, 1 right) is a true clue.

PHONE_CANDIDATES = [
    # middle: 0 - 4
    ("cushion", (-0.9, -1.3)), ("cushion", (0.9, -1.3)), ("book_stack", (0.0, 3.4)),
    ("shoe_box", (0.0, -6.6)), ("hat", (0.0, 0.9)),
    # left: 5 - 8
    ("coat", (-4.0, 2.8)), ("handbag", (-3.9, -3.6)), ("plant_pot", (-4.1, -6.5)),
    ("book_stack", (-2.6, 0.5)),
    # right: 9 - 13
    ("coat", (4.0, 2.8)), ("handbag", (2.8, 0.5)), ("plant_pot", (4.1, -6.5)),
    ("shoe_box", (3.4, -3.6)), ("hat", (2.4, -7.4)),
]
SPRITE_SIZE = {"cushion": (1.8, 1.1), "book_stack": (1.4, 1.2), "shoe_box": (1.6, 1.0),
               "hat": (1.5, 0.9), "coat": (1.4, 2.2), "handbag": (1.4, 1.3),
               "plant_pot": (1.2, 1.6)}


def phone_call():
    s = "PhoneCall"
    candidates, phones = [], []
    for i, (sprite, (x, y)) in enumerate(PHONE_CANDIDATES):
        w, h = SPRITE_SIZE[sprite]
        candidates.append(obj("Place%d" % i, (x, y), [spr("sprites/" + sprite, TARGET),
                                                       box2d(w * 1.1, h * 1.1)],
                              scale=(1.2, 1.2)))
        phones.append(picture("Phone%d" % i, "sprites/phone", (x, y), TARGET + 1,
                              scale=(0.9, 0.9)))
    children = room([0.98, 0.93, 0.88, 1]) + [
        picture("Sofa", "sprites/sofa", (0, -1.5), PROP - 2, scale=(0.9, 0.9)),
        picture("ShelfBoard", "sprites/planter", (0, 2.6), PROP - 2, scale=(0.45, 0.5)),
        picture("Frame", "sprites/picture_frame", (0, 5.3), SCENERY + 2, scale=(1.3, 1.3),
                children=[picture_slot(2, SCENERY + 3)]),
        picture("RingLeft", "sprites/ring_waves", (-4.7, 0.0), TARGET + 2, scale=(-1, 1),
                color=[1, 1, 1, 0]),
        picture("RingRight", "sprites/ring_waves", (4.7, 0.0), TARGET + 2, color=[1, 1, 1, 0]),
        picture("Heroine", "sprites/heroine_standing", (-1.5, -4.0), PROP, scale=(1.2, 1.2)),
        secret_spot("CoinSpot", 3, 2, "sprites/secret_coin", (-2.4, 5.4)),
        heart_spot(10, (3.9, 5.5)),
        monolog_spot(13, (-3.9, 5.4)),
    ] + candidates + phones
    ring = {"type": "AudioSource", "clip": "Audio/PhoneRing", "loop": True, "playOnAwake": True,
            "volume": 0.4}
    fs.write_scene(s, "The living room with the phone ringing somewhere: fourteen places where "
                   "it could be; the ringing is heard from one side; touch the place that hides "
                   "it.", [
                       camera((0.95, 0.9, 0.86, 1)),
                       root(s, {"type": "ScenePhoneCall",
                                "_objList": [s + "/Place%d" % i
                                             for i in range(len(PHONE_CANDIDATES))],
                                "_phoneList": [s + "/Phone%d" % i
                                               for i in range(len(PHONE_CANDIDATES))],
                                "_ringLeft": s + "/RingLeft", "_ringRight": s + "/RingRight"},
                            children, extra=[ring]),
                       hud(), goal("Goal.PhoneCall")])
    blink = [[0, [1, 1, 1, 0]], [0.3, [1, 1, 1, 1]], [0.8, [1, 1, 1, 0]], [1.2, [1, 1, 1, 0]]]
    controller(s, {
        "parameters": [{"name": "Type", "type": "int"}, {"name": "GotoCall", "type": "bool"}],
        "defaultState": "Ringing",
        "states": [
            {"name": "Ringing"},
            {"name": "RingLeft", "clip": {"length": 1.2, "loop": True, "tracks": [
                field_track("RingLeft", "SpriteRenderer", "color", blink)]}},
            {"name": "RingRight", "clip": {"length": 1.2, "loop": True, "tracks": [
                field_track("RingRight", "SpriteRenderer", "color", blink)]}},
        ] + ending_states({"length": 1.5, "tracks": [
            field_track("", "AudioSource", "enabled", [[0, False]]),
            field_track("RingLeft", "SpriteRenderer", "color", [[0, [1, 1, 1, 0]]]),
            field_track("RingRight", "SpriteRenderer", "color", [[0, [1, 1, 1, 0]]])]}, "Call"),
        "transitions": [
            {"from": "Ringing", "to": "RingLeft",
             "conditions": [{"parameter": "Type", "op": "equals", "value": 0}]},
            {"from": "Ringing", "to": "RingRight",
             "conditions": [{"parameter": "Type", "op": "equals", "value": 1}]},
            {"from": "*", "to": "Call", "conditions": [{"parameter": "GotoCall"}]},
            {"from": "Call", "to": "GotoNextLevel", "exitTime": 1}]})


# ---------------------------------------------------------------------------------------------
# SceneSpin: the sun blinks at new places in the sky; the rows ask for 1, 3 and 5 touches.


def scene_spin():
    s = "SceneSpin"
    clouds = [obj("Cloud%d" % i, (x, y, 3), [spr("sprites/cloud", SCENERY + 1,
                                                 color=[1, 1, 1, 0.9]), box3d(3.0, 1.6, 0.4)],
                  scale=(sc, sc))
              for i, (x, y, sc) in enumerate([(-3.4, 4.8, 0.9), (3.4, 0.6, 1.0),
                                              (-3.4, -1.8, 0.8)])]
    children = [
        picture("Sky", "sprites/sky_morning", (0, 0), BACK),
        picture("Skyline", "sprites/skyline", (0, -5.8), BACK + 1),
        picture("Street", "sprites/floor", (0, -10.6), BACK + 2, color=[0.74, 0.76, 0.82, 1]),
        picture("Heroine", "sprites/heroine_standing", (2.8, -6.6), PROP, scale=(1.3, 1.3)),
        obj("SkyCentre", (0, 2.6, 0)),
        obj("Sun", (0, 2.6, 0), [spr("sprites/sun_blink", TARGET), box3d(1.0, 1.0, 0.4)],
            scale=(0, 0)),
    ] + clouds
    fs.write_scene(s, "The sun blinks in the sky, swelling and shrinking at a new place each "
                   "time: touch it while it shines (once, three times, five times at the three "
                   "visits).", [
                       camera((0.82, 0.9, 0.97, 1)),
                       root(s, {"type": "SceneSpin", "_sun": s + "/Sun", "_sky": s + "/SkyCentre",
                                "_progress": "GoalCanvas/StepBar/Bar"}, children),
                       hud(), goal("Goal.SceneSpin", extra=[step_bar()])])
    idle_controller(s, [track("Cloud1", "position", [[0, [3.4, 0.6, 3]], [5, [2.8, 0.6, 3]],
                                                     [10, [3.4, 0.6, 3]]])], length=10.0)


# ---------------------------------------------------------------------------------------------
# Sleep: late at night; touch her and she goes to bed.


def sleep():
    s = "Sleep"
    girl = obj("Girl", (-1.6, -3.6), [spr("sprites/heroine_sleepy", TARGET), box2d(1.4, 2.8)],
               scale=(1.5, 1.5))
    arrow = picture("Arrow", "sprites/arrow", (-1.6, 0.0), TARGET + 1, scale=(0.8, 0.8))
    asleep = obj("InBed", (2.0, -3.3), children=[
        picture("Sleeper", "sprites/heroine_asleep", (-0.3, 0.35), PROP + 2, scale=(1.2, 1.2)),
        picture("Cover", "sprites/blanket", (0.3, 0.25), PROP + 3, scale=(1.1, 1.1))],
        active=False)
    children = room([0.55, 0.58, 0.74, 1], floor_color=[0.7, 0.68, 0.78, 1]) + [
        picture("Window", "sprites/window_night", (-2.2, 3.2), SCENERY, scale=(0.7, 0.7)),
        picture("Bed", "sprites/bed", (2.0, -3.6), PROP, scale=(1.25, 1.25)),
        picture("Pillow", "sprites/pillow", (0.4, -2.9), PROP + 1),
        picture("Dark", "sprites/white", (0, 0), SPOT + 4, scale=(11, 20),
                color=[0.1, 0.12, 0.25, 0]),
        girl, arrow, asleep,
        secret_spot("UmbrellaSpot", 8, 1, "sprites/secret_umbrella", (3.8, 2.2)),
        heart_spot(11, (2.6, 5.6)),
        monolog_spot(14, (-3.9, -7.4)),
    ]
    fs.write_scene(s, "Late at night in her room: touch the sleepy heroine and she goes to bed.", [
        camera((0.24, 0.26, 0.4, 1)),
        root(s, {"type": "SceneSleep", "_girl": s + "/Girl"}, children),
        hud(), goal("Goal.Sleep")])
    bob = [[0, [-1.6, 0.0, 0]], [0.6, [-1.6, -0.3, 0]], [1.2, [-1.6, 0.0, 0]]]
    idle_controller(s, [track("Arrow", "position", bob)], length=1.2,
                    parameters=[{"name": "GotoNextLevel", "type": "bool"}],
                    extra_states=ending_states({"length": 1.5, "tracks": [
                        track("Girl", "active", [[0, False]]),
                        track("Arrow", "active", [[0, False]]),
                        track("InBed", "active", [[0, True]]),
                        field_track("Dark", "SpriteRenderer", "color",
                                    [[0, [0.1, 0.12, 0.25, 0]], [1.5, [0.1, 0.12, 0.25, 0.6]]])]},
                                               "LightsOut"),
                    transitions=[{"from": "Idle", "to": "LightsOut",
                                  "conditions": [{"parameter": "GotoNextLevel"}]},
                                 {"from": "LightsOut", "to": "GotoNextLevel", "exitTime": 1}])


# ---------------------------------------------------------------------------------------------
# Run: along the park path to the flag past the right edge of the middle.


def run_level():
    s = "Run"
    girl = obj("Girl", (-3.6, -4.7, 0), [spr("sprites/heroine_running", TARGET),
                                         box3d(1.5, 2.8, 0.6),
                                         {"type": "Rigidbody", "useGravity": False}],
               scale=(1.2, 1.2))
    children = [
        picture("Sky", "sprites/sky_morning", (0, 0), BACK),
        picture("Skyline", "sprites/skyline", (0, -1.4), BACK + 1, color=[1, 1, 1, 0.6]),
        picture("Ground", "sprites/path_ground", (0, -6.6), BACK + 2, scale=(1, 2.2)),
        picture("Tree0", "sprites/tree", (-3.0, 0.1), SCENERY),
        picture("Tree1", "sprites/tree", (1.2, -0.3), SCENERY, scale=(0.8, 0.8)),
        picture("Flag", "sprites/goal_flag", (4.6, -5.4), PROP),
        girl,
    ]
    fs.write_scene(s, "The park path: touch her and she runs to the right, touch her again and "
                   "she stops; she stops by herself after a moment. Past the flag she has "
                   "arrived.", [
                       camera((0.85, 0.93, 0.98, 1)),
                       root(s, {"type": "Run", "_girl": s + "/Girl"}, children),
                       hud(), goal("Goal.Run")])
    idle_controller(s)


# ---------------------------------------------------------------------------------------------
# Callendar: cross off the days up to the circled date.

CAL_ORIGIN = (-4.5, 4.3)  # centre of the page in world units is (0, 1.0); cells 1.2 x 1.1


def calendar_cells(scene_path, prefix, marks_on):
    cells = []
    for d in range(31):
        col, row = d % 7, d // 7
        x = -3.6 + 1.2 * col
        y = 1.45 - 1.1 * row
        cells.append(obj("%s%d" % (prefix, d), (x, y), [
            spr("sprites/day_cross", TARGET, enabled=marks_on), box2d(1.1, 1.0)], children=[
                obj("Number", (0, 0, 0), [
                    {"type": "TextMesh", "text": str(d + 1), "fontSize": 40, "color": BROWN,
                     "anchor": 4, "alignment": 1, "sortingOrder": TARGET - 1}])]))
    return cells


def calendar_page(children):
    return obj("Calendar", (0, 0), [spr("sprites/calendar", PROP)], children)


def callendar():
    s = "Callendar"
    cells = calendar_cells(s, "Day", False)
    page = obj("Page", (0, 0.2), [], [picture("Paper", "sprites/calendar", (0, 0.2), PROP)] + cells)
    children = room([0.95, 0.95, 0.9, 1]) + [
        page,
        picture("Circle", "sprites/day_circle", (0, 0.2), TARGET + 2),
        obj("Reveal", (3.4, 4.5), [spr("sprites/photo_boy", SPOT - 1),
                                   {"type": "Unlock", "duration": 1.2}], rotation=(0, 0, -8)),
        picture("Heroine", "sprites/heroine_standing", (-3.6, -6.6), PROP, scale=(1.2, 1.2)),
        heart_spot(7, (3.8, -6.0)),
        monolog_spot(9, (-0.2, -7.4)),
    ]
    # The cells hang on the page: their paths are Callendar/Page/Day<i>.
    mark = {"type": "AudioSource", "clip": "Audio/CalendarMark"}
    fs.write_scene(s, "The wall calendar with one date circled: cross off the days in order, "
                   "from the first up to the day before the circled one; a day out of turn "
                   "wipes the marks.", [
                       camera((0.95, 0.94, 0.9, 1)),
                       root(s, {"type": "Callendar",
                                "_dayList": [s + "/Page/Day%d" % d for d in range(31)],
                                "_targetDay": s + "/Circle", "_unlock": s + "/Reveal"},
                            children, extra=[mark]),
                       hud(), goal("Goal.Callendar")])
    pulse = [[0, [1, 1, 1]], [0.4, [1.3, 1.3, 1]], [0.8, [1, 1, 1]], [1.2, [1.3, 1.3, 1]],
             [1.6, [1, 1, 1]]]
    idle_controller(s, parameters=[{"name": "End", "type": "bool"}],
                    extra_states=ending_states({"length": 1.6, "tracks": [
                        track("Circle", "scale", pulse)]}, "End"),
                    transitions=[{"from": "Idle", "to": "End", "conditions": [{"parameter": "End"}]},
                                 {"from": "End", "to": "GotoNextLevel", "exitTime": 1}])


def hint_callendar():
    s = "HintCallendar"
    cells = calendar_cells(s, "Day", False)
    page = obj("Page", (0, 0.2), [], [picture("Paper", "sprites/calendar", (0, 0.2), PROP)] + cells)
    # The hint crosses off the first nine days one after the other; the tenth is circled.
    target = 9
    tracks = []
    for d in range(target):
        tracks.append(field_track("Page/Day%d" % d, "SpriteRenderer", "enabled",
                                  [[0, False], [0.3 + 0.35 * d, True]]))
    col, row = target % 7, target // 7
    circle = picture("Circle", "sprites/day_circle", (-3.6 + 1.2 * col, 1.65 - 1.1 * row),
                     TARGET + 2)
    fs.write_scene(s, "The calendar's hint: the days are crossed off one after the other up to "
                   "the circled date; then the continue panel opens again.", [
                       camera((0.95, 0.94, 0.9, 1)),
                       obj(s, (0, 0), [{"type": "HintCallendar"},
                                       {"type": "Animator", "controller": "anim/" + s}],
                           room([0.95, 0.95, 0.9, 1]) + [page, circle]),
                       goal("Hint.Callendar")])
    controller(s, {"parameters": [], "defaultState": "Show", "states": [
        {"name": "Show", "clip": {"length": 4.0, "tracks": tracks}}], "transitions": []})


# ---------------------------------------------------------------------------------------------
# Crane: a mobile of three paper cranes under the ceiling. Each crane object turns about the
# vertical axis at the bar; its picture hangs from it a little towards the viewer, so the turn
# swings the crane from side to side.

# The strings swing with their cranes (up to 30 degrees at CRANE_REACH); the bar reaches past the
# outer strings' widest swing.
CRANE_X = [-3.0, 0.0, 3.0]
CRANE_BAR_Y = 5.6
CRANE_DROP = 4.2
CRANE_REACH = 2.4


def crane_mobile(scene_path, name="Mobile"):
    cranes = []
    for i, x in enumerate(CRANE_X):
        drop = CRANE_DROP + (0.6 if i == 1 else 0.0)
        cranes.append(obj("Crane%d" % i, (x, CRANE_BAR_Y), [
            box3d(1.8, 1.4, 0.4, center=(0, -drop, -CRANE_REACH))], children=[
                picture("Thread", "sprites/white", (0, -drop / 2, -CRANE_REACH), PROP,
                        scale=(0.05, drop), color=[0.54, 0.46, 0.41, 1]),
                # The light that shows the crane's place in the order; clear until then.
                picture("Glow", "shapes/roundrect", (0, -drop, -CRANE_REACH + 0.05), TARGET - 1,
                        scale=(2.3, 1.9), color=[1.0, 0.86, 0.42, 0]),
                picture("Paper", "sprites/paper_crane", (0, -drop, -CRANE_REACH), TARGET,
                        scale=(1.2, 1.2))]))
    swing = CRANE_X[-1] + CRANE_REACH * math.sin(math.radians(30)) + 0.15
    bar = picture("Bar", "sprites/mobile_bar", (0, CRANE_BAR_Y + 0.1), PROP,
                  scale=(round(swing / 4.0, 3), 1.0))
    return [bar] + cranes


def crane():
    s = "Crane"
    children = room([0.93, 0.96, 0.98, 1]) + crane_mobile(s) + [
        picture("Heroine", "sprites/heroine_standing", (-3.5, -6.6), PROP, scale=(1.2, 1.2)),
        monolog_spot(10, (3.6, -6.6)),
    ]
    fs.write_scene(s, "Three paper cranes swing on a mobile: stop them one after the other in "
                   "the order the level keeps to itself; a crane out of turn sets them all "
                   "swinging again.", [
                       camera((0.93, 0.95, 0.97, 1)),
                       root(s, {"type": "CraneScene",
                                "_craneList": [s + "/Crane%d" % i for i in range(3)]},
                            children),
                       hud(), goal("Goal.Crane")])
    idle_controller(s)


def hint_crane():
    s = "HintCrane"
    white = fs.canvas("FlashCanvas", [fs.node("White", [fs.full(),
                                                        fs.image("sprites/white", [0, 0, 0, 0])])],
                      order=30)
    fs.write_scene(s, "The crane's hint: the three cranes swing, a white flash, and they hang "
                   "still; then the continue panel opens again.", [
                       camera((0.93, 0.95, 0.97, 1)),
                       obj(s, (0, 0), [{"type": "HintCrane",
                                        "_craneList": [s + "/Crane%d" % i for i in range(3)],
                                        "whitescreen": "FlashCanvas/White"}],
                           room([0.93, 0.96, 0.98, 1]) + crane_mobile(s)),
                       goal("Hint.Crane"), white])


if __name__ == "__main__":
    balloon()
    rose()
    milk()
    letter()
    step_bar_controller()
    window()
    phone_call()
    scene_spin()
    sleep()
    run_level()
    callendar()
    hint_callendar()
    crane()
    hint_crane()
