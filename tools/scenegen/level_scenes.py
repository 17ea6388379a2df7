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

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENES = os.path.join(ROOT, "assets", "scenes")
ANIM = os.path.join(ROOT, "assets", "resources", "anim")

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


def step_bar(caption_key, color=BROWN):
    """The level's step bar under the display's buttons: a track, the bar (a `Progress`) growing
    from its left end, and a caption saying what it counts."""
    y = -250
    return node("StepBar", [{"type": "Canvas", "sortingOrder": 5,
                             "referenceResolution": [1080, 1920], "scaleWithScreenSize": True,
                             "matchWidthOrHeight": 0.5}], [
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


def write_scene(name, description, objects):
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


def bird_template(collider, scale=None, extra=()):
    return node("Bird", [renderer("sprites/bird_front", 10), collider,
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


def traffic(name, order=-22):
    """Two cars crossing the road in turn; `Traffic` shades them and starts them late."""
    write_controller(name, {
        "parameters": [],
        "states": [state("animDrive", clip(6, [
            track("Car0", "position", (0, [8, -8.1, 0]), (3, [-8, -8.1, 0]), (6, [-8, -8.1, 0])),
            track("Car1", "position", (0, [-8, -9.2, 0]), (3, [-8, -9.2, 0]),
                  (6, [8, -9.2, 0]))], loop=True))],
        "transitions": []})
    return node("Traffic", [{"type": "Animator", "controller": "anim/" + name},
                            {"type": "Traffic", "_car0": None, "_car1": None}], [
        sprite("Car0", "sprites/car", (8, -8.1), order),
        sprite("Car1", "sprites/car", (-8, -9.2), order + 1, flip=True),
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
        bird_template(box3d(1.6, 1.2, 0.05, center=(0, 0, 0.1)), extra=[{"type": "Bird"}]),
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
        sprite("Pole", "sprites/utility_pole", (1.6, 1.6), -26),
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


def main():
    scene_city()
    city2()
    scene_pole()


if __name__ == "__main__":
    main()
