#!/usr/bin/env python3
"""Writes the level scenes of the way to work and back (the city street, the commute, the ride
home over the bridge, the rain and the snow, and the two short scenes between them) and their
animation controllers as scene data.

Every level scene has the same shape as the morning levels: the main camera (tagged
"MainCamera", with the blur the pause and the wrong-tap shake use and the listener), the level
root named after the scene with its controller, `Difficulty`, `Animator`, `SceneFadeInOut` and
sound source, every picture of the level as a child of the root, and the in-level display
`prefabHUD`. Targets carry a label in the player's language beside them. Run it from the top of
the checkout after changing it:

    python3 tools/scenegen/level_scenes.py
"""

import json
import math
import os
import sys

import bleed  # the scenery goes on past the design area's edges

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
ANIM = os.path.join(ROOT, "assets", "resources", "anim")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import front_scenes as fs  # noqa: E402  (the shared look of the scene files)

BROWN = [0.36, 0.29, 0.26, 1]
CREAM = [1.0, 0.973, 0.933, 1]
WHITE = [1, 1, 1, 1]
CLEAR = [1, 1, 1, 0]
NIGHT_TEXT = [1.0, 0.953, 0.769, 1]

# TextMesh anchors.
MIDDLE_CENTER = 4

# The orthographic view: half its height in world units.
ORTHO_SIZE = 9.6
# A perspective camera at this distance in front of z = 0 with a 60 degree opening sees the same
# 10.8 x 19.2 units there as the orthographic view.
PERSPECTIVE_FOV = 60.0
PERSPECTIVE_DISTANCE = round(ORTHO_SIZE / math.tan(math.radians(PERSPECTIVE_FOV / 2)), 3)


def node(name, comps=(), children=(), active=True, pos=None, scale=None, rot=None, tag=None):
    o = {"name": name}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if pos is not None:
        o["position"] = list(pos) + [0] * (3 - len(pos))
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale) + [1] * (3 - len(scale))
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def renderer(path, order=0, color=None, flip=False, kind="SpriteRenderer", **extra):
    c = {"type": kind, "sprite": path, "sortingOrder": order}
    if color:
        c["color"] = list(color)
    if flip:
        c["flipX"] = True
    c.update(extra)
    return c


def sprite(name, path, pos, order=0, scale=None, color=None, flip=False, active=True, comps=(),
           children=(), rot=None):
    return node(name, [renderer(path, order, color, flip)] + list(comps), children, active, pos,
                scale, rot)


def box2d(w, h, offset=None):
    c = {"type": "BoxCollider2D", "size": [w, h]}
    if offset:
        c["offset"] = list(offset)
    return c


def box3d(w, h, d=1.0, center=None):
    c = {"type": "BoxCollider", "size": [w, h, d]}
    if center:
        c["center"] = list(center)
    return c


def label(name, key, pos, size=40, color=BROWN, wrap=0, order=21):
    """A world label in the player's language (a TextMesh with the key's text)."""
    c = {"type": "TextMesh", "fontSize": size, "color": list(color), "anchor": MIDDLE_CENTER,
         "alignment": 1, "sortingOrder": order}
    if wrap:
        c["wrapWidth"] = wrap
    return node(name, [c, {"type": "LocalizedText", "key": key}], pos=pos)


def sound(clip, loop=False, volume=1.0, play_on_awake=False):
    c = {"type": "AudioSource", "clip": clip}
    if loop:
        c["loop"] = True
    if volume != 1.0:
        c["volume"] = volume
    if play_on_awake:
        c["playOnAwake"] = True
    return c


def camera(color, ortho=True, size=ORTHO_SIZE, pos=(0, 0, -10), rot=None, fov=PERSPECTIVE_FOV,
           near=0.3, far=1000.0, extra=()):
    cam = {"type": "Camera", "orthographic": ortho, "backgroundColor": list(color)}
    if ortho:
        cam["orthographicSize"] = size
    else:
        cam["fieldOfView"] = fov
    if near != 0.3:
        cam["nearClipPlane"] = near
    if far != 1000.0:
        cam["farClipPlane"] = far
    comps = [cam, {"type": "FastBlur", "blurSize": 0, "iterations": 1},
             {"type": "AudioListener"}] + list(extra)
    return node("Main Camera", comps, pos=pos, rot=rot, tag="MainCamera")


def level_root(name, controller, children, anim=True, difficulty=True, source=None, extra=()):
    comps = [controller]
    if difficulty:
        comps.append({"type": "Difficulty", "key": name})
    if anim:
        comps.append({"type": "Animator", "controller": "anim/" + name})
    comps.append({"type": "SceneFadeInOut"})
    if source:
        comps.append(source)
    comps.extend(extra)
    return node(name, comps, children, pos=(0, 0, 0))


def hud():
    return {"prefab": "prefabHUD"}


def rect(pos, size, anchor=(0.5, 1), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


STEP_BAND = [1.0, 0.973, 0.933, 0.9]
STEP_BAND_DUSK = [0.337, 0.408, 0.541, 0.9]  # under a cream caption


def step_bar(caption_key, color=BROWN):
    """The level's step bar under the display's buttons: a track, the bar (a `Progress`) growing
    from its left end, and a caption saying what it counts."""
    y = -250
    return node("StepBar", [{"type": "Canvas", "sortingOrder": 5,
                             "referenceResolution": [1080, 1920], "scaleWithScreenSize": True,
                             "matchWidthOrHeight": 0.5}], [
        # A soft band under the caption and the bar, so what flies past goes behind them.
        node("Band", [rect((0, y + 30), (1080, 150)),
                      {"type": "Image", "spriteName": "sprites/white",
                       "color": STEP_BAND if color == BROWN else STEP_BAND_DUSK,
                       "raycastTarget": False}]),
        node("Caption", [rect((0, y + 62), (700, 60)),
                         {"type": "Text", "fontSize": 38, "alignment": 4, "color": color,
                          "raycastTarget": False},
                         {"type": "LocalizedText", "key": caption_key}]),
        node("Track", [rect((0, y), (600, 40)),
                       {"type": "Image", "spriteName": "sprites/progress_track",
                        "raycastTarget": False}]),
        node("Bar", [rect((-300, y), (600, 40), pivot=(0, 0.5)),
                     {"type": "Image", "spriteName": "sprites/progress_fill",
                      "color": [0.7, 0.7, 0.7, 0], "raycastTarget": False},
                     {"type": "Progress"}]),
    ])


def secret_spot(kind, kind_id, spot_id, sprite_path, pos, scale=None):
    o = {"prefab": "prefabSecretItem", "name": kind + "Spot", "position": list(pos) + [0] * (3 - len(pos)),
         "set": {".": {"SecretItem": {"type": kind_id, "Id": spot_id},
                       "SpriteRenderer": {"sprite": sprite_path}}}}
    if scale:
        o["scale"] = list(scale) + [1]
    return o


def heart_spot(spot_id, pos, name="HeartSpot"):
    return {"prefab": "prefabHeartSpot", "name": name, "position": list(pos) + [0] * (3 - len(pos)),
            "set": {".": {"HPBonus": {"Id": spot_id}}}}


def monolog_spot(spot_id, pos, name="MonologSpot"):
    return {"prefab": "prefabMonologSpot", "name": name,
            "position": list(pos) + [0] * (3 - len(pos)),
            "set": {".": {"Monolog": {"Id": spot_id}}}}


def picture_slot(slot, order, scale=0.53):
    """The picture-piece slot of this level, to be hung inside a frame: the slot's template
    shows the piece this run's order names for it."""
    return {"prefab": "prefabPictureSlot", "name": "PictureSlot", "position": [0, 0, 0],
            "scale": [scale, scale, 1],
            "set": {".": {"SpriteRenderer": {"sortingOrder": order},
                          "Secret": {"currentSecretId": slot}}}}


def write_scene(name, description, objects):
    objects = bleed.extend_scenery(objects)
    with open(os.path.join(SCENES, name + ".scene.json"), "w", encoding="utf-8") as f:
        json.dump({"description": description, "objects": objects}, f, ensure_ascii=False,
                  indent=1)
        f.write("\n")


def write_controller(name, data):
    os.makedirs(ANIM, exist_ok=True)
    with open(os.path.join(ANIM, name + ".controller.json"), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- Clips


def clip(length, tracks=(), events=(), loop=False):
    c = {"length": length, "tracks": list(tracks), "events": list(events)}
    if loop:
        c["loop"] = True
    return c


def track(path, prop, *keys):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


def field(path, component, name, *keys):
    return {"path": path, "component": component, "field": name, "keys": [list(k) for k in keys]}


def fade_label(path, show=3.0, fade=1.0, color=BROWN):
    """A label that is read for a few seconds and then fades away."""
    c = list(color[:3])
    return track(path, "color", (0, c + [1]), (show, c + [1]), (show + fade, c + [0]))


def param(name, kind="bool"):
    return {"name": name, "type": kind}


def state(name, clip_data=None, hooks=(), speed=None):
    s = {"name": name}
    if clip_data is not None:
        s["clip"] = clip_data
    if hooks:
        s["hooks"] = [{"type": h} for h in hooks]
    if speed is not None:
        s["speed"] = speed
    return s


def go(src, dst, *conditions, exit_time=None):
    t = {"from": src, "to": dst}
    if conditions:
        t["conditions"] = [{"parameter": c} for c in conditions]
    if exit_time is not None:
        t["exitTime"] = exit_time
    return t


def bird_flap():
    """The wings of every bird: two pictures in turn."""
    write_controller("BirdFlap", {
        "parameters": [],
        "states": [state("animBirdFlap", clip(0.3, [field("", "SpriteRenderer", "sprite",
                                                            (0, "sprites/bird_front"),
                                                            (0.15, "sprites/bird_front_flap"))],
                                               loop=True))],
        "transitions": []})


def bird_template(collider, scale=None, extra=(), detail=None):
    look = renderer("sprites/bird_front", 10)
    if detail:
        look["rasterDetail"] = detail
    return node("Bird", [look, collider,
                         {"type": "Animator", "controller": "anim/BirdFlap"}] + list(extra),
                active=False, pos=(0, 0, 0), scale=scale)


def street(order=-26, evening=False):
    """The shop fronts, the pavement and the road of the city street, from y -10 to 0.2."""
    sky = "sprites/sky_evening" if evening else "sprites/sky_morning"
    return [
        sprite("Sky", sky, (0, 0), order - 4),
        sprite("Skyline", "sprites/skyline", (0, 1.4), order - 2),
        sprite("Shops", "sprites/shopfronts", (0, -2.6), order),
        sprite("Pavement", "sprites/pavement", (0, -6.2), order + 1),
        sprite("Road", "sprites/road", (0, -8.6), order + 1),
        node("RoadMarks", [renderer("sprites/road_marks", order + 2, kind="MeshRenderer"),
                           {"type": "TrafficUV", "speed": 0.25}], pos=(0, -8.6)),
    ]


# Where a car waits, out of sight of the widest (4:3) view.
CAR_X = 8.8


def traffic(name, order=-22):
    """Two cars crossing the road in turn; `Traffic` shades them and starts them late."""
    write_controller(name, {
        "parameters": [],
        "states": [state("animDrive", clip(6, [
            track("Car0", "position", (0, [CAR_X, -8.1, 0]), (3, [-CAR_X, -8.1, 0]),
                  (6, [-CAR_X, -8.1, 0])),
            track("Car1", "position", (0, [-CAR_X, -9.2, 0]), (3, [-CAR_X, -9.2, 0]),
                  (6, [CAR_X, -9.2, 0]))], loop=True))],
        "transitions": []})
    return node("Traffic", [{"type": "Animator", "controller": "anim/" + name},
                            {"type": "Traffic", "_car0": None, "_car1": None}], [
        sprite("Car0", "sprites/car", (CAR_X, -8.1), order),
        sprite("Car1", "sprites/car", (-CAR_X, -9.2), order + 1, flip=True),
    ], pos=(0, 0, 0))


def wire_traffic(obj, root):
    for c in obj["components"]:
        if c["type"] == "Traffic":
            c["_car0"] = root + "/Traffic/Car0"
            c["_car1"] = root + "/Traffic/Car1"
    return obj


# ---- The city street


def scene_city():
    bird_flap()
    write_controller("SceneCity", {
        "parameters": [],
        "states": [state("animStart", clip(4, [fade_label("Goal")]))],
        "transitions": []})
    children = street() + [
        wire_traffic(traffic("SceneCityTraffic"), "SceneCity"),
        sprite("Heroine", "sprites/heroine_standing", (-3.3, -5.0), -20),
        secret_spot("Crane", 4, 4, "sprites/secret_crane", (3.4, -3.9)),
        secret_spot("Milk", 5, 1, "sprites/secret_milk", (1.2, -5.7)),
        label("Goal", "Label.CatchThreeBirds", (0, 6.2), size=52, wrap=9),
        # The bird flies from just before the camera, where it shows some five times its size.
        bird_template(box3d(1.6, 1.2, 0.05, center=(0, 0, 0.1)), extra=[{"type": "Bird"}],
                      detail=5),
    ]
    root = level_root("SceneCity", {"type": "SceneCity", "_canvas": "HUD",
                                    "_progress": "StepBar/Bar", "_bird": "SceneCity/Bird"},
                      children)
    write_scene("SceneCity", "The city street in the morning: three birds fly away from the "
                "viewer into the distance; catch them before they reach the street.", [
        camera([0.61, 0.8, 0.92, 1], ortho=False, pos=(0, 0, -PERSPECTIVE_DISTANCE)),
        root, step_bar("Label.BirdsCaught"), hud()])


def city2():
    write_controller("City2", {
        "parameters": [],
        "states": [state("animStart", clip(4, [fade_label("Goal", color=CREAM)]))],
        "transitions": []})
    children = street(evening=True) + [
        wire_traffic(traffic("City2Traffic"), "City2"),
        sprite("Lamp", "sprites/street_lamp_on", (3.6, -2.6), -21),
        sprite("Heroine", "sprites/heroine_standing", (-3.0, -5.0), -20),
        label("Goal", "Label.CatchTheBirds", (0, 6.2), size=52, wrap=9, color=CREAM),
        bird_template(box3d(1.6, 1.2, 1.0), scale=(1.4, 1.4)),
    ]
    root = level_root("City2", {"type": "City2", "_canvas": "HUD", "_progress": "StepBar/Bar",
                                "_bird": "City2/Bird"}, children)
    write_scene("City2", "The city street in the evening: birds fly from the right edge up to "
                "the top; catch as many as the bar asks for.", [
        camera([0.98, 0.76, 0.62, 1]), root, step_bar("Label.BirdsCaught", CREAM), hud()])


# ---- The commute


def scene_pole():
    write_controller("ScenePole", {
        "parameters": [],
        "states": [state("animStart", clip(4, [fade_label("Goal")]))],
        "transitions": []})
    children = [
        sprite("Sky", "sprites/sky_morning", (0, 0), -30),
        sprite("Skyline", "sprites/skyline", (0, -4.4), -28),
        # Low enough that its top keeps under the step bar and its wires under the banner; wide
        # enough that the wires run off both edges of any phone.
        sprite("Pole", "sprites/utility_pole", (0, -0.4), -26, scale=(1.35, 1)),
        sprite("Pavement", "sprites/pavement", (0, -8.4), -24, scale=(1, 2.6)),
        sprite("Heroine", "sprites/heroine_standing", (-2.6, -6.2), -20),
        label("Goal", "Label.CatchTheBirds", (0, 6.2), size=52, wrap=9),
        bird_template(box2d(1.6, 1.2), scale=(1.3, 1.3)),
    ]
    root = level_root("ScenePole", {"type": "Pole", "_canvas": "HUD", "_progress": "StepBar/Bar",
                                    "_bird": "ScenePole/Bird"}, children)
    write_scene("ScenePole", "By the utility pole: birds fly up the screen from the street; "
                "catch as many as the bar asks for.", [
        camera([0.61, 0.8, 0.92, 1]), root, step_bar("Label.BirdsCaught"), hud()])


def people_templates(root, order=-4, count=6):
    """The six passenger figures the commute levels copy; inactive, each with its outline."""
    sprites = ["passenger_man", "passenger_woman", "passenger_student"]
    outline = {"type": "PolygonCollider2D",
               "points": [[-0.6, -1.4], [0.6, -1.4], [0.6, 0.9], [0.3, 1.4], [-0.3, 1.4],
                          [-0.6, 0.9]]}
    return [sprite(f"People{i}", "sprites/" + sprites[i % 3], (0, 0), order, flip=i >= 3,
                   active=False, comps=[dict(outline)]) for i in range(count)]


def tube():
    write_controller("Tube", {
        "parameters": [],
        "states": [state("animStart", clip(1, []))],
        "transitions": []})
    gate_y = 1.9
    children = [
        sprite("Wall", "sprites/station_wall", (0, 5.1), -30),
        node("Track", [renderer("shapes/square", -29, color=[0.337, 0.408, 0.541, 1])],
             pos=(0, 1.0), scale=(10.8, 1.6)),
        sprite("Frame", "sprites/picture_frame", (3.3, 4.6), -29, children=[
            picture_slot(3, -28)]),
        monolog_spot(19, (-3.6, 4.8)),
        sprite("Train", "sprites/train_head", (12, gate_y), -20),
        sprite("TrainTail", "sprites/train_tail", (12, gate_y), -20),
        sprite("Carriage", "sprites/train_carriage", (0, gate_y), -20, active=False,
               comps=[box2d(1.2, 2.7)]),
        sprite("Platform", "sprites/platform_floor", (0, -4.7), -15),
        sprite("DoorMarkLeft", "sprites/door_mark", (-2.4, -0.55), -14),
        sprite("DoorMarkRight", "sprites/door_mark", (2.4, -0.55), -14),
        sprite("GateLeft", "sprites/platform_gate", (-2.4, gate_y), -10, color=[0, 0, 0, 0]),
        sprite("GateRight", "sprites/platform_gate", (2.4, gate_y), -10, color=[0, 0, 0, 0]),
        sprite("Heroine", "sprites/heroine_standing", (3.7, -3.7), -5),
        heart_spot(16, (-3.7, -2.9)),
        sprite("Brake", "sprites/brake_button", (0, -6.4), 0, comps=[box2d(2.6, 2.6)]),
        label("BrakeLabel", "Label.Brake", (0, -8.3), size=48),
    ] + people_templates("Tube", order=-8)  # the passers-by walk behind the heroine
    directions = [[1, 0, 0], [-1, 0, 0], [1, 0.1, 0], [-1, -0.1, 0], [0.8, 0.3, 0],
                  [-0.8, 0.3, 0]]
    root = level_root("Tube", {
        "type": "SceneTube", "_canvas": "HUD",
        "_peopleList": [f"Tube/People{i}" for i in range(6)],
        "_directionList": directions,
        "_head": "Tube/Train", "_carriage": "Tube/Carriage", "_tail": "Tube/TrainTail",
        "_gateLeft": "Tube/GateLeft", "_gateRight": "Tube/GateRight",
        "_touchArea": "Tube/Brake", "_hpBonus": "Tube/HeartSpot"},
        children, source=sound("Audio/Train", loop=True))
    write_scene("Tube", "The subway platform: the train comes in fast; brake it with taps so that "
                "a carriage door stops at a yellow door mark.", [
        camera([0.98, 0.94, 0.89, 1]), root, goal_banner("Goal.Tube"), hud()])


def street_corner(order=-30):
    """The street corner by the station exit in the evening."""
    return [
        sprite("Sky", "sprites/sky_evening", (0, 0), order),
        sprite("Skyline", "sprites/skyline", (0, -3.0), order + 2),
        sprite("Pavement", "sprites/pavement", (0, -8.0), order + 4, scale=(1, 3.2)),
    ]


def pointer(pos, angle):
    """The tutorial arrow (light accent) pointing at the next target; the animation moves it."""
    return node("Arrow", [renderer("sprites/arrow", 25)], pos=pos, rot=[0, 0, angle])


def bob(path, at, axis=0, amount=0.25, length=1.2):
    """A looping nudge of the arrow towards its target."""
    x, y = at
    moved = (x - amount, y) if axis == 0 else (x, y - amount)
    return track(path, "position", (0, [x, y, 0]), (length / 2, [moved[0], moved[1], 0]),
                 (length, [x, y, 0]))


VENDOR_SELECT = (1.52, 2.0)
VENDOR_COIN = (1.52, 0.45)
VENDOR_OUTLET = (0, -2.55)


def vendor():
    mx, my, ms = -0.9, -2.3, 0.85  # the machine stands on the pavement, a little to the left

    def at(part):
        return (round(mx + part[0] * ms, 3), round(my + part[1] * ms, 3))

    sel, coin, out = at(VENDOR_SELECT), at(VENDOR_COIN), at(VENDOR_OUTLET)

    def arrow_right(target):
        return (target[0] + 1.3, target[1])
    write_controller("Vendor", {
        "parameters": [param("Ready"), param("Coin"), param("Get")],
        "states": [
            state("animStart", clip(1.2, [
                track("Arrow", "rotation", (0, -90)),
                bob("Arrow", arrow_right(sel))], loop=True)),
            state("Ready", clip(1.2, [
                field("Machine/Select", "SpriteRenderer", "sprite", (0, "sprites/vending_button_on")),
                track("Arrow", "rotation", (0, -90)),
                bob("Arrow", arrow_right(coin))], loop=True)),
            state("Coin", clip(1.5, [
                field("Machine/Select", "SpriteRenderer", "sprite", (0, "sprites/vending_button_on")),
                track("Arrow", "active", (0, False), (1.2, True)),
                track("Arrow", "rotation", (0, 0)),
                track("Arrow", "position", (0, [out[0], out[1] + 1.5, 0])),
                track("Can", "active", (0, False), (1.0, True)),
                track("Can", "position", (1.0, [out[0], out[1] + 0.4, 0]),
                      (1.3, [out[0], out[1], 0]))])),
            state("CoinWait", clip(1.2, [
                bob("Arrow", (out[0], out[1] + 1.5), axis=1)], loop=True)),
            state("Get", clip(1.4, [
                track("Arrow", "active", (0, False)),
                track("Can", "position", (0, [out[0], out[1], 0]), (0.3, [out[0], out[1] - 0.6, 0]),
                      (1.0, [-3.3, -6.1, 0]))])),
            state("GotoNextLevel", hooks=["GameState"]),
        ],
        "transitions": [go("animStart", "Ready", "Ready"), go("Ready", "Coin", "Coin"),
                        go("Coin", "CoinWait", exit_time=1), go("Coin", "Get", "Get"),
                        go("CoinWait", "Get", "Get"), go("Get", "GotoNextLevel", exit_time=1)]})
    children = street_corner() + [
        sprite("Machine", "sprites/vending_machine", (mx, my), -20, scale=(ms, ms), children=[
            sprite("Select", "sprites/vending_button", VENDOR_SELECT, 5, comps=[box2d(1.0, 1.0)]),
            sprite("CoinSlot", "sprites/coin_slot", VENDOR_COIN, 5,
                   comps=[box2d(1.0, 1.3), sound("Audio/CoinSlot")]),
            sprite("Outlet", "sprites/drink_outlet", VENDOR_OUTLET, 5,
                   comps=[box2d(3.0, 1.1), sound("Audio/WaterPour")]),
        ]),
        label("SelectLabel", "Label.VendorSelect", (3.7, sel[1]), size=38, wrap=3, color=CREAM),
        label("CoinLabel", "Label.VendorCoin", (3.7, coin[1]), size=38, wrap=3, color=CREAM),
        label("TakeLabel", "Label.VendorTake", (3.0, out[1]), size=38, wrap=3, color=CREAM),
        sprite("Can", "sprites/drink_can", out, 8, active=False),
        node("CoinReveal", [renderer("sprites/secret_coin", 30), {"type": "Unlock"}],
             pos=(coin[0], coin[1] + 1.1)),
        pointer(arrow_right(sel), -90),
        sprite("Heroine", "sprites/heroine_standing", (-4.0, -6.2), -10),
        monolog_spot(20, (-3.7, 4.6)),
    ]
    root = level_root("Vendor", {"type": "SceneVendor", "_canvas": "HUD",
                                 "_btnCoin": "Vendor/Machine/CoinSlot",
                                 "_btnNum": "Vendor/Machine/Select",
                                 "_btnWater": "Vendor/Machine/Outlet",
                                 "_unlock": "Vendor/CoinReveal"},
                      children, source=sound("Audio/VendorHum", loop=True, volume=0.4))
    write_scene("Vendor", "The vending machine by the station: choose a drink, put the coin in, "
                "take the drink.", [camera([0.98, 0.76, 0.62, 1]), root, goal_banner("Goal.Vendor"),
                                     hud()])


def drink_boy():
    write_controller("DrinkBoy", {
        "parameters": [],
        "states": [
            state("animStart", clip(4.5, [
                track("Can", "position", (0, [-1.9, -5.9, 0]), (1.0, [-1.9, -5.9, 0]),
                      (1.8, [0.5, -6.0, 0]), (2.2, [0.5, -6.0, 0])),
                track("Can", "active", (0, True), (2.2, False)),
                field("Boy", "SpriteRenderer", "sprite", (0, "sprites/drawing_drag_1"),
                      (2.2, "sprites/boy_drinking"), (3.8, "sprites/drawing_drag_1")),
                track("Boy", "position", (3.8, [1.2, -6.1, 0]), (4.1, [1.2, -5.9, 0]),
                      (4.5, [1.2, -6.1, 0]))])),
            state("GotoNextLevel", hooks=["GameState"]),
        ],
        "transitions": [go("animStart", "GotoNextLevel", exit_time=1)]})
    children = street_corner() + [
        sprite("Machine", "sprites/vending_machine", (3.4, -2.4), -20, scale=(0.8, 0.8)),
        sprite("Heroine", "sprites/heroine_standing", (-2.6, -6.0), -10, scale=(1.2, 1.2)),
        sprite("Boy", "sprites/drawing_drag_1", (1.2, -6.1), -10, scale=(1.1, 1.1)),
        sprite("Can", "sprites/drink_can", (-1.9, -5.9), -5),
    ]
    root = level_root("DrinkBoy", {"type": "DrinkBoy", "_canvas": "HUD"}, children,
                      difficulty=False)
    write_scene("DrinkBoy", "After the vending machine: the heroine gives the boy the drink and "
                "he drinks it; the scene plays by itself.", [
        camera([0.98, 0.76, 0.62, 1]), root, goal_banner("Goal.DrinkBoy"), hud()])


def scene_passenger():
    write_controller("ScenePassenger", {
        "parameters": [],
        "states": [state("animStart", clip(1, []))],
        "transitions": []})
    # Far down the platform, the crowd the girl stands in (scenery, greyed).
    crowd = []
    for i, (x, sp, flip) in enumerate([(-4.4, "passenger_woman", False),
                                       (-3.1, "passenger_man", True),
                                       (-1.7, "passenger_student", False),
                                       (1.6, "passenger_woman", True),
                                       (3.0, "passenger_man", False),
                                       (4.4, "passenger_student", True)]):
        crowd.append(sprite(f"Crowd{i}", "sprites/" + sp, (x, -6.6), -25, scale=(0.7, 0.7),
                            color=[0.75, 0.74, 0.78, 1], flip=flip))
    girl = node("Girl", [renderer("sprites/girl_coat", -8, size=[2.0, 4.0]), box2d(2.0, 4.0)],
                pos=(0, -6.72, 20))
    # The wall stands low enough that its sign clears the banner.
    children = [
        sprite("Wall", "sprites/station_wall", (0, 0.4), -30, scale=(1, 1.7)),
        sprite("Floor", "sprites/platform_floor", (0, -10.5), -28),
    ] + crowd + [
        girl,
        heart_spot(19, (3.8, 0.6)),
        monolog_spot(23, (-3.8, 0.8)),
    ] + people_templates("ScenePassenger", order=-6)
    directions = [[1, 0, 0], [-1, 0, 0], [1, 0.05, 0], [-1, 0.05, 0], [0.9, -0.1, 0],
                  [-0.9, -0.1, 0]]
    root = level_root("ScenePassenger", {
        "type": "Passenger", "_canvas": "HUD",
        "_passengerList": [f"ScenePassenger/People{i}" for i in range(6)],
        "_directionList": directions, "_girl": "ScenePassenger/Girl"}, children)
    write_scene("ScenePassenger", "The station at the evening rush: the girl in the orange coat "
                "far away in the crowd comes nearer with every tap on her; a miss sends her back.",
                [camera([0.98, 0.94, 0.89, 1]), root, goal_banner("Label.PassengerGoal"), hud()])


def goal_banner(key, y=-250):
    """The level's goal written on a light band under the display's buttons."""
    return fs.goal_banner(key, y)


def glow(w, h):
    """The light accent behind a thing to touch that keeps its own colours (a pick's candidate)."""
    return node("Glow", [renderer("shapes/roundrect", -1, color=[1.0, 0.7, 0.56, 0.85])],
                pos=(0, 0, 0), scale=(w, h))


def pick_reveal(level):
    """The reveal of a wrong pick; its end opens the game-over screen."""
    return {"prefab": "prefabPickReveal", "name": "Reveal",
            "set": {".": {"FadeToSprite": {"OnFadeOutEnd": [
                {"target": level, "component": level, "method": "OnFadeOutEnd"}]}}}}


def candidate(name, sprite_path, pos, w, h, scale=1.2, order=5, extra=()):
    """A pick's candidate: the drawing's picture, a box to touch and the glow behind it."""
    return sprite(name, sprite_path, pos, order, scale=(scale, scale),
                  comps=[box2d(w, h)] + list(extra), children=[glow(w + 0.4, h + 0.4)])


def flat(name, sprite_path, pos, scale, order, color=None):
    """A picture lying flat on the ground (x-z plane)."""
    return node(name, [renderer(sprite_path, order, color)], pos=pos, rot=[90, 0, 0], scale=scale)


BIKE_TILT = 45
# The tree templates stand this far out; the ride is lost this far beyond them (the level's rule),
# which is where the road's kerb is drawn.
BIKE_TREE_X = 6.0
BIKE_OFF_ROAD = 5.0
BIKE_KERB_X = BIKE_TREE_X + BIKE_OFF_ROAD


def bicycle():
    write_controller("Bicycle", {
        "parameters": [],
        "states": [state("animStart", clip(1, []))],
        "transitions": []})
    billboard = [BIKE_TILT, 0, 0]
    def tree(name, x):
        # The park tree, shaded darker so that it stands out from the meadow.
        return node(name, [renderer("sprites/tree", 0, color=[0.7, 0.86, 0.76, 1]),
                           box3d(0.8, 3.4, 0.6)], active=False,
                    pos=(x, 2.7, -14), rot=billboard, scale=(1.5, 1.5))

    children = [
        flat("Grass", "shapes/square", (0, -0.05, 30), (60, 120, 1), -40,
             color=[0.804, 0.91, 0.839, 1]),
        # The road's shoulders, where the trees stand, out to its kerbs: past a kerb the ride is
        # lost, so the edge the player sees is the edge that counts.
        flat("Shoulder", "shapes/square", (0, -0.04, 30), (2 * BIKE_KERB_X, 120, 1), -38,
             color=[0.89, 0.86, 0.8, 1]),
        flat("KerbLeft", "shapes/square", (-BIKE_KERB_X, -0.03, 30), (0.35, 120, 1), -37,
             color=[0.55, 0.47, 0.42, 1]),
        flat("KerbRight", "shapes/square", (BIKE_KERB_X, -0.03, 30), (0.35, 120, 1), -37,
             color=[0.55, 0.47, 0.42, 1]),
        flat("Road", "sprites/road_long", (0, 0, 30), (2.0, 12, 1), -35),
        flat("Finish", "sprites/finish_line", (0, 0.01, 0), (2.0, 2.6, 1), -34),
        node("Bike", [renderer("sprites/bicycle_rider", 0), box3d(0.8, 2.6, 0.5),
                      {"type": "Rigidbody", "useGravity": False}, {"type": "BicycleGirl"}],
             pos=(0, 2.8, 28), rot=billboard, scale=(2.2, 2.2)),
        tree("TreeLeft", -BIKE_TREE_X),
        tree("TreeRight", BIKE_TREE_X),
    ]
    root = level_root("Bicycle", {"type": "Bicycle", "_canvas": "HUD", "_bicycle": "Bicycle/Bike",
                                  "_treeLeft": "Bicycle/TreeLeft",
                                  "_treeRight": "Bicycle/TreeRight", "_rotate": 1.2},
                      children, source=sound("Audio/BicycleBell", volume=0.6))
    write_scene("Bicycle", "The ride home down a tree-lined road: every tap speeds the bicycle up, "
                "a tap on the bicycle turns its drift; keep it between the trees to the finish.", [
        camera([0.804, 0.91, 0.839, 1], size=22.5, pos=(0, 20, -6), rot=[BIKE_TILT, 0, 0]),
        root, goal_banner("Goal.Bicycle"), hud()])


def bicycle2():
    write_controller("Bicycle2", {
        "parameters": [param("NextLevel")],
        "states": [state("animStart", clip(1, [])),
                   state("Chosen", clip(1.2, [track("Choice", "scale", (0, [1, 1, 1]))])),
                   state("GotoNextLevel", hooks=["GameState"])],
        "transitions": [go("animStart", "Chosen", "NextLevel"),
                        go("Chosen", "GotoNextLevel", exit_time=1)]})
    # The car stands right of the tunnel, so that its label is clear of the tunnel's wall.
    spots = {"Bicycle": (-2.0, 3.4), "Car": (3.3, -0.2), "Car2": (-1.6, -4.0)}
    children = [
        sprite("Sky", "sprites/sky_evening", (0, 0), -30),
        sprite("Hill", "sprites/tunnel_mouth", (0, 1.2), -28),
        sprite("Ground", "sprites/pavement", (0, -7.4), -27, scale=(1, 3.2)),
        node("Choice", [], pos=(0, 0, 0), children=[
            candidate("Bicycle", "sprites/drawing_tunnel_0", spots["Bicycle"], 2.6, 1.7),
            candidate("Car", "sprites/drawing_tunnel_1", spots["Car"], 2.8, 1.6),
            candidate("Car2", "sprites/drawing_tunnel_2", spots["Car2"], 3.0, 1.8),
        ]),
        sprite("WrongBicycle", "sprites/pick_wrong", spots["Bicycle"], 30, active=False),
        sprite("WrongCar", "sprites/pick_wrong", spots["Car"], 30, active=False),
        sprite("WrongCar2", "sprites/pick_wrong", spots["Car2"], 30, active=False),
        label("BicycleLabel", "Label.Bicycle", (spots["Bicycle"][0], spots["Bicycle"][1] - 1.6),
              size=38),
        label("CarLabel", "Label.Car", (spots["Car"][0], spots["Car"][1] - 1.6), size=38),
        label("Car2Label", "Label.Van", (spots["Car2"][0], spots["Car2"][1] - 1.7), size=38),
        sprite("Heroine", "sprites/heroine_standing", (3.6, -6.6), -10),
        heart_spot(14, (3.8, 3.6)),
        monolog_spot(17, (-3.8, -7.6)),
    ]
    root = level_root("Bicycle2", {
        "type": "Bicycle2", "_canvas": "HUD", "fts": "Reveal",
        "_bicycle": "Bicycle2/Choice/Bicycle", "_Car": "Bicycle2/Choice/Car",
        "_Car2": "Bicycle2/Choice/Car2", "ftsBicycle": "Bicycle2/WrongBicycle",
        "ftsCar2": "Bicycle2/WrongCar2", "ftsCar": "Bicycle2/WrongCar", "ss": "Main Camera"},
        children, source=sound("Audio/BicycleBell", volume=0.6))
    shafts = {"type": "LightShafts", "sunTransform": "Bicycle2/Hill", "intensity": 0.6}
    write_scene("Bicycle2", "Out of the tunnel: touch the vehicle the heroine drew at the tunnel; "
                "a wrong one loses the level.", [
        camera([0.98, 0.76, 0.62, 1], extra=[shafts]), root, goal_banner("Goal.Bicycle2"),
        pick_reveal("Bicycle2"), hud()])


def bridge():
    stars = [("Star0", "sprites/star_plain", (-3.6, 5.0), 1.2, 1.2),
             ("Star1", "sprites/star_dot", (-0.6, 5.6), 1.0, 1.0),
             ("Star2", "sprites/drawing_stars_0", (1.4, 4.6), 1.8, 1.4),
             ("Star3", "sprites/drawing_stars_1", (-2.6, 2.6), 1.4, 1.4),
             ("Star4", "sprites/drawing_stars_2", (0.4, 2.4), 1.4, 1.4)]
    boy_at, lamp_at = (-2.4, -0.3), (3.2, 0.1)
    lamp_on = [field("Lamp", "SpriteRenderer", "sprite", (0, "sprites/street_lamp_on")),
               field("Lamp", "BoxCollider2D", "enabled", (0, False)),
               track("LampLabel", "active", (0, False))]
    boy_gone = [track("Boy", "position", (0, [boy_at[0], boy_at[1], 0]),
                      (1.2, [boy_at[0] - 5.0, boy_at[1], 0])),
                field("Boy", "BoxCollider2D", "enabled", (0, False)),
                track("BoyLabel", "active", (0, False))]
    boy_away = [track("Boy", "active", (0, False)), track("BoyLabel", "active", (0, False))]
    write_controller("Bridge", {
        "parameters": [param("Go"), param("TurnOn"), param("NextLevel")],
        "states": [
            state("animStart", clip(1, [])),
            state("BoyGone", clip(1.2, boy_gone)),
            state("LampOn", clip(1, lamp_on)),
            state("animStars", clip(1.5, lamp_on + boy_away + [
                track("Night", "color", (0, [1, 1, 1, 0]), (1.5, [1, 1, 1, 0.55]))]),
                  hooks=["DefaultState"]),
            state("Chosen", clip(1.4, [track("Sky", "color", (0, [1, 1, 1, 1]),
                                              (1.4, [1, 0.95, 0.85, 1]))])),
            state("GotoNextLevel", hooks=["GameState"]),
        ],
        "transitions": [go("animStart", "BoyGone", "Go"), go("animStart", "LampOn", "TurnOn"),
                        go("BoyGone", "animStars", "TurnOn"), go("LampOn", "animStars", "Go"),
                        go("animStars", "Chosen", "NextLevel"),
                        go("Chosen", "GotoNextLevel", exit_time=1)]})
    star_objects = [sprite(n, path, pos, 6, scale=(1.1, 1.1), active=False,
                           comps=[box2d(w, h)], children=[glow(w + 0.3, h + 0.3)])
                    for n, path, pos, w, h in stars]
    children = [
        # Lowered so the moon shows under the banner, not through it; above it the camera's
        # background is the sky's own top colour.
        sprite("Sky", "sprites/sky_night", (0, -1.8), -30),
        node("Night", [renderer("sprites/white", -29, color=[1, 1, 1, 0])], pos=(0, 0, 0),
             scale=(10.8, 19.2)),
        sprite("Bridge", "sprites/river_bridge", (0, -3.6), -20),
        sprite("Water", "shapes/square", (0, -8.3), -21, scale=(10.8, 3.0),
               color=[0.227, 0.29, 0.471, 1]),
        node("Boy", [renderer("sprites/drawing_drag_1", 2), box2d(2.8, 2.6, offset=(0.5, 0))],
             pos=boy_at, children=[
                 sprite("Bike", "sprites/drawing_tunnel_0", (1.1, -0.5), 1),
                 node("Glow", [renderer("shapes/roundrect", -1, color=[1.0, 0.7, 0.56, 0.85])],
                      pos=(0.5, 0, 0), scale=(3.2, 3.0))]),
        label("BoyLabel", "Label.SendBoyHome", (boy_at[0] + 0.4, boy_at[1] + 2.0), size=36,
              color=CREAM, wrap=4),
        sprite("Lamp", "sprites/street_lamp", lamp_at, 0, comps=[box2d(1.6, 5.0)]),
        label("LampLabel", "Label.StreetLamp", (lamp_at[0] - 1.6, lamp_at[1] + 1.5), size=36,
              color=CREAM),
        sprite("Heroine", "sprites/heroine_standing", (0.6, -1.6), 1),
    ] + star_objects
    root = level_root("Bridge", {
        "type": "Bridge", "_canvas": "HUD", "fts": "Reveal", "_boy": "Bridge/Boy",
        "_light": "Bridge/Lamp", "_starList": [f"Bridge/{n}" for n, *_ in stars],
        "ss": "Main Camera"}, children, source=sound("Audio/BicycleBell", volume=0.6))
    shafts = {"type": "LightShafts", "sunTransform": "Bridge/Lamp", "intensity": 0.4}
    write_scene("Bridge", "The bridge at night: send the boy home on his bicycle and switch the "
                "street lamp on; when the stars are out, touch the star of her drawing.", [
        camera([0.11, 0.14, 0.25, 1], extra=[shafts]), root, goal_banner("Goal.Bridge"),
        pick_reveal("Bridge"), hud()])


# The rain's streaks as they lie on a sheet of the design area's size (1080 x 1920 pixels, y down):
# where each starts at the top, and how far it falls; each runs 12 pixels to the left on its way.
RAIN_STREAKS = [
    (483, 621, 46), (811, 980, 49), (184, 136, 41), (822, 1125, 58), (120, 454, 73),
    (737, 566, 51), (217, 536, 53), (52, 1697, 56), (556, 396, 50), (634, 593, 80), (762, 177, 78),
    (691, 1375, 64), (1036, 509, 51), (506, 969, 57), (182, 1914, 75), (614, 14, 58),
    (638, 1736, 72), (399, 847, 67), (590, 882, 68), (330, 477, 59), (531, 1664, 42),
    (166, 94, 69), (574, 1062, 74), (965, 1435, 61), (297, 1379, 52), (136, 845, 52),
    (903, 565, 51), (728, 892, 77), (656, 1299, 75), (406, 1852, 60), (206, 1719, 43),
    (468, 568, 77), (486, 250, 61), (363, 595, 69), (52, 87, 62), (169, 1834, 58), (669, 37, 60),
    (591, 658, 49), (840, 1764, 79), (159, 600, 79), (392, 1831, 68), (598, 279, 56),
    (781, 1226, 50), (678, 1173, 40), (744, 91, 69), (347, 747, 63), (594, 1170, 46),
    (899, 424, 67), (425, 232, 43), (127, 113, 50), (306, 1242, 42), (1004, 1193, 55),
    (658, 72, 47), (599, 1584, 66), (410, 978, 52), (495, 898, 66), (1007, 75, 54), (862, 908, 55),
    (876, 1701, 53), (1021, 384, 42), (75, 520, 56), (496, 1076, 53), (474, 854, 56),
    (290, 665, 43), (644, 1157, 47), (825, 1845, 42), (1012, 793, 45), (880, 431, 76),
    (338, 689, 58), (965, 1637, 60),
]
# Streaks are drawn from a few pictures, one for each length to the nearest 5 pixels: the same
# picture at the same size is one kept copy, and each is no larger than its streak.
RAIN_STREAK_STEP = 5
RAIN_STREAK_SVG = """<?xml version="1.0" encoding="UTF-8"?>
<!-- One streak of falling rain, {fall} pixels long, pale over a scene; the rain is many of them. -->
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="16" height="{h}" viewBox="0 0 16 {h}">
  <path d="M14 2 L2 {end}" stroke="#E8F4FA" stroke-width="4" stroke-linecap="round"/>
</svg>
"""


_rain_streaks_written = set()


def rain_streak_sprite(fall):
    """The picture of a streak of this length (written once), as a sprite path."""
    length = RAIN_STREAK_STEP * round(fall / RAIN_STREAK_STEP)
    path = "sprites/rain_streak_%d" % length
    if path not in _rain_streaks_written:
        name = os.path.join(ROOT, "assets", "resources", path + ".svg")
        with open(name, "w", encoding="utf-8") as f:
            f.write(RAIN_STREAK_SVG.format(fall=length, h=length + 4, end=length + 2))
        _rain_streaks_written.add(path)
    return path


def rain_sheet(name, pos, scale, order, tint):
    """A sheet of rain the design area's size: each streak a small picture of its own, so that
    drawing the rain blends only the streaks' pixels, not the whole screen's."""
    streaks = []
    for i, (x, y, fall) in enumerate(RAIN_STREAKS):
        # The streak's middle, in world units from the sheet's middle (100 pixels a unit).
        at = (round((x - 6 - 540) / 100, 3), round((960 - y - fall / 2) / 100, 3))
        streaks.append(sprite("Streak%d" % i, rain_streak_sprite(fall), at, order, color=tint))
    return node(name, [], streaks, pos=pos, scale=scale)


def rain_fall(name="RainFall", pos=(0, 0, 0), scale=None, order=30, alpha=0.7):
    """Rain over the picture: two sheets of streaks moving down in turn (their own animation),
    each as high as the tallest (21:9) view, so that together they always cover it."""
    tall = bleed.BLEED[1] / bleed.DESIGN[1]
    step = 19.2 * tall
    write_controller("RainFall", {
        "parameters": [],
        "states": [state("animRain", clip(round(0.8 * tall, 3), [
            track("Sheet0", "position", (0, [0, 0, 0]), (round(0.8 * tall, 3), [0, -step, 0])),
            track("Sheet1", "position", (0, [0, step, 0]), (round(0.8 * tall, 3), [0, 0, 0]))],
            loop=True))],
        "transitions": []})
    tint = [1, 1, 1, alpha]
    return node(name, [{"type": "Animator", "controller": "anim/RainFall"}], [
        rain_sheet("Sheet0", (0, 0, 0), (tall, tall), order, tint),
        rain_sheet("Sheet1", (0, step, 0), (tall, tall), order, tint),
    ], pos=pos, scale=scale)


def rain():
    write_controller("Rain", {
        "parameters": [param("NextLevel")],
        "states": [state("animStart", clip(3, [], events=[{"time": 1.5, "method": "OnHangUp"}])),
                   state("Waiting", clip(1, [])),
                   state("Chosen", clip(1.2, [track("Choice", "scale", (0, [1, 1, 1]))])),
                   state("GotoNextLevel", hooks=["GameState"])],
        "transitions": [go("animStart", "Waiting", exit_time=1),
                        go("animStart", "Chosen", "NextLevel"),
                        go("Waiting", "Chosen", "NextLevel"),
                        go("Chosen", "GotoNextLevel", exit_time=1)]})
    spots = {"Boy": (-3.0, -2.4), "Trunk": (0.4, 1.6), "Phone": (3.1, -4.6)}
    children = [
        sprite("Sky", "sprites/sky_rain", (0, 0), -30),
        sprite("Skyline", "sprites/skyline", (0, -2.4), -29, color=[0.85, 0.88, 0.95, 1]),
        sprite("Ground", "sprites/pavement", (0, -7.6), -27, scale=(1, 3.4)),
        node("Choice", [], pos=(0, 0, 0), children=[
            candidate("Boy", "sprites/drawing_rain_0", spots["Boy"], 1.4, 2.8,
                      extra=[sound("Audio/HangUp")]),
            candidate("Trunk", "sprites/drawing_rain_1", spots["Trunk"], 1.8, 2.8),
            candidate("Phone", "sprites/drawing_rain_2", spots["Phone"], 1.4, 2.0),
        ]),
        # The boy stands before the dark foot of the skyline: his label is written light, and
        # close enough under him to stay clear of the pavement's edge.
        label("BoyLabel", "Label.Boy", (spots["Boy"][0], spots["Boy"][1] - 2.1), size=38,
              color=NIGHT_TEXT),
        label("TrunkLabel", "Label.TreeTrunk", (spots["Trunk"][0], spots["Trunk"][1] - 2.3),
              size=38),
        label("PhoneLabel", "Label.Phone", (spots["Phone"][0], spots["Phone"][1] - 1.8), size=38),
        secret_spot("Coin", 3, 3, "sprites/secret_coin", (3.8, 3.0)),
        rain_fall(),
    ]
    root = level_root("Rain", {
        "type": "Rain", "_canvas": "HUD", "fts": "Reveal", "_btnBoy": "Rain/Choice/Boy",
        "_btnTrunk": "Rain/Choice/Trunk", "_btnPhone": "Rain/Choice/Phone"},
        children, source=sound("Audio/Rain", loop=True, volume=0.5, play_on_awake=True))
    write_scene("Rain", "A rainy street: touch what the heroine drew in the rain, the boy, the "
                "trunk or the phone; a wrong one loses the level.", [
        camera([0.81, 0.89, 0.94, 1]), root, goal_banner("Goal.Rain"), pick_reveal("Rain"),
        hud()])


def rain_snow():
    write_controller("RainSnow", {
        "parameters": [],
        # Seen from above, the falling flake grows smaller as it nears the ground.
        "states": [state("animStart", clip(3.2, [
            track("Snow/Flake", "scale", (0, [3.0, 3.0, 1]), (3.2, [1.2, 1.2, 1]))]))],
        "transitions": []})
    down = [90, 0, 0]
    children = [
        node("Ground", [renderer("sprites/snow_ground", -30)], pos=(0, 0, 0), rot=down,
             scale=(1.8, 1.8)),
        node("Palms", [renderer("sprites/palms_open", -10), box3d(3.2, 2.4, 2.0)],
             pos=(0, 2, 0), rot=down, scale=(2.0, 2.0)),
        node("Snow", [{"type": "Rigidbody", "useGravity": False}], pos=(0, 90, 0), children=[
            node("Flake", [renderer("sprites/snowflake", 10)], pos=(0, 0, 0), rot=down,
                 scale=(3.0, 3.0))]),
    ]
    root = level_root("RainSnow", {"type": "RainSnow", "_canvas": "HUD",
                                   "_snow": "RainSnow/Snow", "_hands": "RainSnow/Palms"},
                      children)
    write_scene("RainSnow", "The rain turns to snow: seen from above, a snowflake falls; every "
                "tap blows it towards the heroine's open palms before it reaches the ground.", [
        camera([0.91, 0.96, 0.98, 1], size=17, pos=(0, 120, 0), rot=down), root,
        goal_banner("Goal.RainSnow"), hud()])


def rain_snow1():
    far, near = -22, 2
    view = [8, 180, 0]  # the camera's turn: looking back along the street, a little down
    # The drop's picture faces the camera (it stays one upright picture on the screen, drawn as
    # a plain copy) and bobs in the camera's picture plane, so that it keeps its size; its
    # collider bobs straight up and down as before. Going down by `bob` in the camera's plane
    # takes it this much nearer along z.
    bob = 0.4
    nearer = round(bob * math.tan(math.radians(view[0])), 5)
    write_controller("RainSnow1", {
        "parameters": [param("SwitchToBoy"), param("GotoNextLevel")],
        "states": [
            state("animStart", clip(1.6, [
                track("Drop", "position", (0, [1.2, 3.4, 10]), (0.8, [1.2, 3.4 - bob, 10]),
                      (1.6, [1.2, 3.4, 10])),
                track("Drop/Look", "position", (0, [0, 0, 0]), (0.8, [0, 0, nearer]),
                      (1.6, [0, 0, 0]))], loop=True)),
            state("Boy", clip(2.5, [
                track("Drop", "active", (0, False)),
                track("Boy", "position", (0, [-2.0, 1.7, far]), (2.5, [-0.8, 1.7, near]))],
                events=[{"time": 0, "method": "OnUmbrellas"}])),
            state("GotoNextLevel", hooks=["GameState"]),
        ],
        "transitions": [go("animStart", "Boy", "SwitchToBoy"),
                        go("animStart", "GotoNextLevel", "GotoNextLevel"),
                        go("Boy", "GotoNextLevel", "GotoNextLevel")]})
    children = [
        # Sky and street reach past the widest (4:3) and the tallest (21:9) views; the street
        # ends just in front of the camera.
        sprite("Sky", "sprites/sky_rain", (0, 60, -190), -40, scale=(18, 18)),
        node("Street", [renderer("shapes/square", -35, color=[0.55, 0.61, 0.75, 1])],
             pos=(0, 0, -128.85), rot=[90, 0, 0], scale=(300, 283.3, 1)),
        node("Boy", [renderer("sprites/drawing_drag_1", 0), box3d(1.4, 2.8, 0.4)],
             pos=(-2.0, 1.7, far), scale=(1.2, 1.2), children=[
                 node("Glow", [renderer("shapes/roundrect", -1,
                                        color=[1.0, 0.7, 0.56, 0.85])],
                      pos=(0, 0, -0.05), scale=(2.0, 3.4)),
                 node("UmbrellaReveal", [renderer("sprites/secret_umbrella", 5),
                                         {"type": "Unlock"}], pos=(0, 2.1, 0.1))]),
        # Seen from the camera, as before: mirrored (from behind), so flipped once it faces it;
        # shown about four times its size, so rasterised that much finer.
        node("Drop", [box3d(round(1.2 * 1.4, 3), round(1.6 * 1.4, 3), 0.3)], pos=(1.2, 3.4, 10),
             children=[node("Look", [renderer("sprites/raindrop", 5, flip=True, rasterDetail=4)],
                            pos=(0, 0, 0), rot=view, scale=(1.4, 1.4))]),
        node("Umbrella", [renderer("sprites/umbrella_top", 3),
                          {"type": "Rigidbody", "useGravity": False}],
             active=False, pos=(0, 0, 0), scale=(1.6, 1.6)),
    ]
    root = level_root("RainSnow1", {
        "type": "RainSnow1", "_canvas": "HUD", "_rainDrop": "RainSnow1/Drop",
        "_umbrella": "RainSnow1/Umbrella", "_boy": "RainSnow1/Boy",
        "_unlock": "RainSnow1/Boy/UmbrellaReveal"},
        children, source=sound("Audio/Rain", loop=True, volume=0.5, play_on_awake=True))
    cam = camera([0.81, 0.89, 0.94, 1], ortho=False, pos=(0, 4, 16), rot=view)
    cam["children"] = [rain_fall(pos=(0, 0, 2), scale=(0.12, 0.12), alpha=0.6)]
    write_scene("RainSnow1", "In the rain: touch the rain drop, then the boy, while a crowd of dark "
                "umbrellas streams past; he gets the heroine's umbrella.", [
        cam, root, goal_banner("Goal.RainSnow1"), hud()])


def rain_snow2():
    flakes = [(-4.0, 9.0), (-2.2, 11.5), (-0.4, 8.6), (1.4, 12.0), (3.2, 9.8), (4.6, 11.2),
              (-3.2, 14.0), (2.4, 14.6)]
    tracks = []
    for i, (x, y) in enumerate(flakes):
        tracks.append(track(f"Flake{i}", "position", (0, [x, y, 0]), (6, [x + 0.8, y - 18.0, 0])))
    write_controller("RainSnow2", {
        "parameters": [],
        "states": [
            state("animStart", clip(6, tracks + [
                track("Pair", "position", (0, [-4.5, -5.6, 0]), (6, [2.0, -5.6, 0]))])),
            state("GotoNextLevel", hooks=["GameState"]),
        ],
        "transitions": [go("animStart", "GotoNextLevel", exit_time=1)]})
    children = street_corner() + [
        sprite("Snowfall", "sprites/sky_rain", (0, 0), -29, color=[1, 1, 1, 0.75]),
        node("Pair", [], pos=(-4.5, -5.6, 0), children=[
            sprite("Heroine", "sprites/heroine_standing", (-0.7, 0), -10, scale=(1.2, 1.2)),
            sprite("Boy", "sprites/drawing_drag_1", (0.8, -0.1), -10, scale=(1.1, 1.1)),
            sprite("Umbrella", "sprites/umbrella_open", (0.1, 2.7), -8, scale=(1.3, 1.3)),
        ]),
    ] + [sprite(f"Flake{i}", "sprites/snowflake", (x, y), 5, scale=(0.5, 0.5))
         for i, (x, y) in enumerate(flakes)]
    root = level_root("RainSnow2", {"type": "RainSnow2", "_canvas": "HUD"}, children,
                      difficulty=False)
    write_scene("RainSnow2", "After the umbrella: the heroine and the boy walk on under it while "
                "the snow falls; the scene plays by itself.", [
        camera([0.98, 0.76, 0.62, 1]), root, goal_banner("Goal.RainSnow2"), hud()])


def main():
    scene_city()
    city2()
    scene_pole()
    tube()
    vendor()
    drink_boy()
    scene_passenger()
    bicycle()
    bicycle2()
    bridge()
    rain()
    rain_snow()
    rain_snow1()
    rain_snow2()


if __name__ == "__main__":
    main()
