"""The scenes' bleed: every scene is laid out on the 1080 x 1920 design area, which the cameras keep
whole on any portrait screen from 4:3 to 21:9, showing more of the scene along the longer side. A
picture that spans the design area's whole width is scenery (a wall, a floor, a sky, a street);
where it reaches an edge of the design area it goes on past it, to the edge of the widest view
(the bleed box: 14.4 x 25.2 units around a camera of size 9.6), so that no screen shows a bare
edge. A wall grows up from its foot, a floor down from its top and a sky about its middle, each
keeping its shape; scenery between the top and the bottom only widens. Characters and props,
which never span the whole width, are left as they are.

The generators pass their objects through extend_scenery() before they write a scene; run as a
program it does the same to the scenes written by hand (it changes nothing a second time):

    python3 tools/scenegen/bleed.py Kitchen SceneGetUp0 SceneGetUp1 SceneGetUp2 Drink Work0 Memory \
        Picture SceneFly
"""

import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RESOURCES = os.path.join(ROOT, "assets", "resources")
SCENES = os.path.join(ROOT, "assets", "scenes")

# Half the design area and half the bleed box, in world units of a camera of orthographic size 9.6
# (100 pixels a unit): 4:3 shows 7.2 units either side, 21:9 12.6 up and down.
DESIGN = (5.4, 9.6)
BLEED = (7.2, 12.6)
SLACK = 0.05
_sizes = {}


def sprite_size(path):
    """A sprite's size in world units (100 pixels a unit), or None for one without a file; the
    engine's own shapes ("shapes/square") are one unit across."""
    if path.startswith("shapes/"):
        return (1.0, 1.0)
    if path not in _sizes:
        name = os.path.join(RESOURCES, path + ".svg")
        size = None
        if os.path.exists(name):
            with open(name, encoding="utf-8") as f:
                head = f.read(4000)
            def attr(key):
                start = head.index(' %s="' % key) + len(key) + 3
                return float(head[start:head.index('"', start)]) / 100.0
            size = (attr("width"), attr("height"))
        _sizes[path] = size
    return _sizes[path]


def _camera(objects):
    """The camera's x, y and the scale of its view against size 9.6 at a world depth z: a function
    of z (an orthographic view is the same at every depth; a perspective camera looking straight
    ahead sees more the farther away). None for a turned perspective camera, whose scene sizes
    its scenery itself."""
    for o in objects:
        for c in o.get("components", []):
            if c.get("type") == "Camera":
                pos = o.get("position", [0, 0, 0])
                if c.get("orthographic", True):
                    k = c.get("orthographicSize", 5.0) / 9.6
                    return pos[0], pos[1], lambda z: k
                if o.get("rotation"):
                    return None
                slope = math.tan(math.radians(c.get("fieldOfView", 60.0)) / 2) / 9.6
                return pos[0], pos[1], lambda z: (z - pos[2]) * slope
    return None


def _extend(o, origin, scale, view):
    """Extends the object's picture if it is scenery, then its children."""
    cx, cy, depth = view
    pos = o.get("position", [0, 0, 0])
    local = o.get("scale", [1, 1, 1])
    world = (origin[0] + pos[0] * scale[0], origin[1] + pos[1] * scale[1],
             origin[2] + (pos[2] if len(pos) > 2 else 0.0))
    wscale = (scale[0] * local[0], scale[1] * local[1])
    picture = None
    for c in o.get("components", []):
        if c.get("type") in ("SpriteRenderer", "MeshRenderer") and c.get("sprite"):
            size = c.get("size")
            picture = (size[0], size[1]) if size and size[0] and size[1] else sprite_size(c["sprite"])
    k = depth(world[2])
    if picture and "prefab" not in o and not o.get("rotation") and k > 0:
        half = (abs(picture[0] * wscale[0]) / 2, abs(picture[1] * wscale[1]) / 2)
        left, right = cx - DESIGN[0] * k, cx + DESIGN[0] * k
        bottom, top = cy - DESIGN[1] * k, cy + DESIGN[1] * k
        x0, x1 = world[0] - half[0], world[0] + half[0]
        y0, y1 = world[1] - half[1], world[1] + half[1]
        if x0 <= left + SLACK * k and x1 >= right - SLACK * k:
            below = y0 <= bottom + SLACK * k and y1 > bottom
            above = y1 >= top - SLACK * k and y0 < top
            # How much larger the picture must be to reach the bleed box's sides, and its top
            # and bottom where it reaches the design area's.
            fx = max(world[0] - (cx - BLEED[0] * k), (cx + BLEED[0] * k) - world[0]) / half[0]
            if below and above:
                fy = max(world[1] - (cy - BLEED[1] * k), (cy + BLEED[1] * k) - world[1]) / half[1]
                anchor = world[1]
            elif below:  # grows down from its top edge (a floor under a wall)
                fy = (y1 - (cy - BLEED[1] * k)) / (y1 - y0)
                anchor = y1
            elif above:  # grows up from its bottom edge (a wall over a floor)
                fy = ((cy + BLEED[1] * k) - y0) / (y1 - y0)
                anchor = y0
            else:
                fy = 1.0
                anchor = world[1]
            # Scenery that reaches the top or the bottom grows alike in both directions, so
            # that the picture keeps its shape (and is drawn unscaled, at the size it is
            # rasterised at); scenery between the two only widens.
            if below or above:
                fx = fy = max(fx, fy, 1.0)
            fx = max(fx, 1.0)
            if fx > 1.0 + 1e-4 or fy > 1.0 + 1e-4:
                local = [round(local[0] * fx, 4), round(local[1] * fy, 4)] + list(local[2:3] or [1])
                new_y = anchor + (world[1] - anchor) * fy
                pos = [pos[0], round(pos[1] + (new_y - world[1]) / scale[1], 4)] \
                    + list(pos[2:3] or [0])
                o["position"] = pos
                o["scale"] = local
                wscale = (scale[0] * local[0], scale[1] * local[1])
                world = (origin[0] + pos[0] * scale[0], origin[1] + pos[1] * scale[1], world[2])
    for child in o.get("children", []):
        _extend(child, world, wscale, view)


def extend_scenery(objects):
    """Extends the scene's scenery to the bleed box of its camera. Returns the objects."""
    view = _camera(objects)
    if view is not None:
        for o in objects:
            _extend(o, (0.0, 0.0, 0.0), (1.0, 1.0), view)
    return objects


def main(names):
    for name in names:
        path = os.path.join(SCENES, name + ".scene.json")
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        extend_scenery(scene["objects"])
        with open(path, "w", encoding="utf-8") as f:
            json.dump(scene, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])
