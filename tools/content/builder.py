"""Small helpers for writing scene and template files: objects with ids, UI rectangles, widgets."""
import json

import content_dir


class Objects:
    def __init__(self):
        self.objects = []

    def add(self, name, parent=None, tag=None, active=True, position=None, euler=None, scale=None, components=()):
        oid = len(self.objects) + 1
        entry = {"id": oid, "name": name}
        if tag:
            entry["tag"] = tag
        if not active:
            entry["active"] = False
        transform = {}
        if position is not None:
            transform["position"] = list(position)
        if euler is not None:
            transform["euler"] = list(euler)
        if scale is not None:
            transform["scale"] = list(scale)
        if transform:
            entry["transform"] = transform
        if parent is not None:
            entry["parent"] = parent
        entry["components"] = list(components)
        self.objects.append(entry)
        return oid

    def place(self, template, parent=None, position=None):
        """A copy of a template; its root keeps the template's name."""
        oid = len(self.objects) + 1
        entry = {"id": oid, "template": template}
        if position is not None:
            entry["transform"] = {"position": list(position)}
        if parent is not None:
            entry["parent"] = parent
        self.objects.append(entry)
        return oid

    def component(self, oid, component):
        self.objects[oid - 1]["components"].append(component)

    def find(self, name):
        """The id of the first object with this name."""
        for entry in self.objects:
            if entry["name"] == name:
                return entry["id"]
        raise KeyError("no object named %s" % name)

    def write(self, path):
        with open(path, "w") as f:
            f.write('{\n  "objects": [\n')
            f.write(",\n".join("    " + json.dumps(o) for o in self.objects))
            f.write("\n  ]\n}\n")


def ref(oid):
    return {"object": oid}


def comp(oid, type_name):
    return {"component": [oid, type_name]}


def rect(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(100, 100), stretch=None):
    """A RectTransform anchored at one point, or stretched between anchors (stretch=(min, max))."""
    if stretch:
        lo, hi = stretch
        return {"type": "RectTransform", "anchorMin": list(lo), "anchorMax": list(hi),
                "pivot": list(pivot or (0.5, 0.5)), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(color, catches=True, **extra):
    c = {"type": "Image", "color": list(color), "catchesTouches": catches}
    c.update(extra)
    return c


def text(value, size=28, align="MiddleCenter", color=(1, 1, 1, 1)):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": list(color),
            "catchesTouches": False}


# The two wallets, each with its own name, icon and colour wherever it shows: the coins the menu
# shows top right (TotalCurrency) and the garage's coins (CoinManager).
COINS = dict(name="Coins", icon="IconCoin", color=(1, 0.84, 0.3, 1))
GARAGE_COINS = dict(name="Garage coins", icon="IconGarageCoin", color=(0.72, 0.86, 1, 1))


def wallet_icon(o, parent, wallet, pos, size, name, anchor=(0.5, 0.5)):
    """A wallet's icon in its own colour, for every amount of that wallet on screen."""
    return o.add(name, parent, components=[rect(anchor=anchor, pos=pos, size=(size, size)),
                                           image(wallet["color"], catches=False, sprite={"asset": "texture/" + wallet["icon"]})])


def developer_tools(o, parent, anchor, pos, color, backing=None):
    """The screenshot keys (G, H) and the frame-rate overlay, which shows in builds of up to eight
    scenes or with --show-fps; `backing` puts a plate under its text."""
    o.add("DeveloperKeys", parent, components=[{"type": "takeScreenShot"}])
    size = (220, 88)
    parts = [rect(anchor=anchor, pos=pos, size=size), {"type": "FPSCounter"}]
    if backing:
        parts.insert(1, image(backing, catches=False))
    overlay = o.add("FPSCounter", parent, components=parts)
    o.add("FPSText", overlay, components=[rect(pos=(0, 0), size=(size[0] - 12, size[1] - 8)),
                                           text("", 16, "MiddleLeft", color)])
    return overlay


def calls(target, component, method, arg=None):
    entry = {"target": target, "component": component, "method": method}
    if arg is not None:
        entry["arg"] = arg
    return [entry]


def ad_overlay(o, parent, banner=True):
    """Adverts over everything on a canvas of its own: the banner at the top (left out where the
    screen keeps no room for it) and the full-screen house advert with its countdown and its
    close or skip button."""
    full = rect(stretch=((0, 0), (1, 1)), size=(0, 0))

    def label(at, value, anchor, pos, size, font, name, color=(1, 1, 1, 1)):
        return o.add(name, parent=at, components=[rect(anchor=anchor, pos=pos, size=size),
                                                  text(value, font, "MiddleCenter", color)])

    ads = o.add("AdsOverlay", parent=parent, components=[{"type": "Canvas", "referenceResolution": [1280, 720],
                                                          "matchWidthOrHeight": 0.5, "sortOrder": 100}, full])
    overlay = {"type": "AdOverlay"}
    if banner:
        strip = o.add("Banner", parent=ads, active=False, components=[
            rect(anchor=(0.5, 1), pos=(0, 0), size=(320, 50)), image((0.98, 0.95, 0.85, 1))])
        strip_text = label(strip, "", (0.5, 0.5), (0, 0), (310, 46), 14, "BannerText", (0.15, 0.15, 0.2, 1))
        overlay.update({"banner": ref(strip), "bannerText": comp(strip_text, "Text")})
    cover = o.add("Cover", parent=ads, active=False, components=[dict(full), image((0.04, 0.05, 0.09, 0.97))])
    cover_title = label(cover, "", (0.5, 1), (0, -80), (900, 70), 44, "CoverTitle", (1, 0.84, 0.3, 1))
    # Across the screen less a margin, at a size that holds the longest house advert on a phone.
    cover_text = o.add("CoverText", parent=cover, components=[
        rect(stretch=((0, 0.5), (1, 0.5)), pos=(0, 30), size=(-40, 120)), text("", 30)])
    countdown = label(cover, "", (0.5, 0.5), (0, -90), (600, 60), 30, "Countdown", (0.8, 0.85, 1, 1))
    close = o.add("AdClose", parent=cover, active=False, components=[
        rect(anchor=(1, 1), pos=(-30, -30), size=(260, 86)), image((0.3, 0.33, 0.38, 0.9)),
        {"type": "Button", "onClick": calls(ads, "AdOverlay", "Close")}])
    close_caption = label(close, "Close", (0.5, 0.5), (0, 0), (260, 86), 26, "AdCloseCaption")
    overlay.update({"cover": ref(cover), "coverTitle": comp(cover_title, "Text"), "coverText": comp(cover_text, "Text"),
                    "countdown": comp(countdown, "Text"), "closeButton": ref(close),
                    "closeCaption": comp(close_caption, "Text")})
    o.component(ads, overlay)
    return ads


# Hazards and moving scenery: one call places one whole piece, at a point along the track.
# `ground` is the track's height there.

def _box(size, color, **extra):
    c = {"type": "MeshRenderer", "primitive": "Box", "size": list(size), "color": list(color)}
    c.update(extra)
    return c


def swinging_barrier(o, x, ground=0.0, name="SwingingBarrier", height=3.6, length=3.2, first=3.0, period=6.0,
                     speed=70.0, catch_up=1.5):
    """A gantry over the track with an arm hanging from it that swings to either side of hanging,
    up to about 165 degrees, and turns round every `period` seconds (the first time after `first`);
    it sweeps down through the track in under two seconds of each swing. The arm is a kinematic
    obstacle: touching it throws the rider off."""
    top = ground + height
    for side, z in (("Near", -3.3), ("Far", 3.3)):
        o.add("%s_Post%s" % (name, side), position=(x, ground + (height + 1) / 2, z),
              components=[_box((0.3, height + 1, 0.3), (0.3, 0.3, 0.33, 1))])
    # The beam sits well above the pivot, so the arm swinging through level stays in sight under it.
    o.add(name + "_Beam", position=(x, top + 0.9, 0), components=[_box((0.4, 0.4, 7), (0.3, 0.3, 0.33, 1))])
    o.add(name + "_Hanger", position=(x, top + 0.45, 0), components=[_box((0.15, 0.9, 0.15), (0.3, 0.3, 0.33, 1))])
    pivot = o.add(name, tag="Obstacle", position=(x, top, 0), components=[
        {"type": "RigidBody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "center": [0, -length / 2, 0], "size": [0.35, length, 1.2]},
        {"type": "pingPongRotate", "InvokeTime": [first, period], "rotateSpeed": speed, "catchUpSpeed": catch_up}])
    o.add(name + "_Arm", parent=pivot, position=(0, -length / 2, 0), components=[_box((0.3, length, 1.0), (0.9, 0.15, 0.1, 1))])
    o.add(name + "_Weight", parent=pivot, position=(0, -length + 0.3, 0), components=[_box((0.6, 0.6, 1.2), (0.95, 0.95, 0.95, 1))])
    return pivot


def thrown_ball(o, x, ground=0.0, name="ThrownBall", lead=8.0, radius=0.45, mass=400.0, z=2.5):
    """A ball at the far edge of the track and a trigger `lead` metres before it: a rider entering the
    trigger has the ball thrown across the track, towards the camera. Slow riders meet it."""
    ball = o.add(name, tag="Obstacle", position=(x, ground + radius + 0.05, z), components=[
        {"type": "RigidBody", "mass": mass, "angularDrag": 0.5},
        {"type": "SphereCollider", "radius": radius},
        {"type": "MeshRenderer", "primitive": "Sphere", "size": [2 * radius] * 3, "color": [0.95, 0.45, 0.1, 1]}])
    o.add(name + "_Trigger", position=(x - lead, ground + 2.5, 0), components=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1, 5, 6]},
        {"type": "Thrower", "BallRigidBody": {"component": [ball, "RigidBody"]}}])
    return ball


def held_ball(o, position, name="HeldBall", force=90000):
    """A developer aid: a ball held in place until T throws it backwards; it goes 5 s later."""
    holder = o.add(name, position=position, euler=(0, -90, 0))
    ball = o.add(name + "_Ball", parent=holder, components=[
        {"type": "RigidBody", "mass": 50},
        {"type": "SphereCollider", "radius": 0.4},
        {"type": "MeshRenderer", "primitive": "Sphere", "size": [0.8, 0.8, 0.8], "color": [0.3, 0.3, 0.35, 1]}])
    o.component(holder, {"type": "ThrowBall", "Ball": {"component": [ball, "RigidBody"]}, "Force": force})
    return holder


def spinning(o, name, position, size, color, speed=(0, 90, 0), space="Self", primitive="Box"):
    """Scenery that turns steadily: a radar, a fan, a wind turbine's rotor."""
    return o.add(name, position=position, components=[
        {"type": "MeshRenderer", "primitive": primitive, "size": list(size), "color": list(color)},
        {"type": "ObjectRotate", "speedVector": list(speed), "space": space}])


def drifting(o, name, position, size, color, move=(1, 0, 0), turn=(0, 0, 0), primitive="Capsule", euler=None):
    """Scenery that drifts and turns at a steady rate: a blimp, a cloud."""
    return o.add(name, position=position, euler=euler, components=[
        {"type": "MeshRenderer", "primitive": primitive, "size": list(size), "color": list(color)},
        {"type": "AutoMoveAndRotate", "moveUnitsPerSecond": {"value": list(move), "space": "World"},
         "rotateDegreesPerSecond": {"value": list(turn), "space": "Self"}}])


def bobbing(o, name, position, size, color, rise=0.6, rate=1.2, sway=4.0, primitive="Sphere"):
    """Scenery that bobs up and down and sways on sine waves: a tethered balloon."""
    return o.add(name, position=position, components=[
        {"type": "MeshRenderer", "primitive": primitive, "size": list(size), "color": list(color)},
        {"type": "TrignometricMovement", "CheckForSin_Y_Move": True, "MovementDistance": [0, rise, 0],
         "MovementFrequency": [0, rate, 0], "CheckForSin_Z_Rotate": True, "RoationAngle": [0, 0, sway],
         "RotationFrequency": [0, 0, rate * 0.7]}])


def floating(o, name, position, size, color, rate=0.4, primitive="Sphere"):
    """Scenery that floats on smooth noise: a drifting buoy or balloon."""
    return o.add(name, position=position, components=[
        {"type": "MeshRenderer", "primitive": primitive, "size": list(size), "color": list(color)},
        {"type": "smoothRandomNoise", "PerlinMultipler": rate}])


def pulsing(o, name, position, size, color, amount=0.15, rate=4.0, primitive="Sphere", shader="Unlit"):
    """A light that pulses in size."""
    return o.add(name, position=position, components=[
        {"type": "MeshRenderer", "primitive": primitive, "size": list(size), "color": list(color), "shader": shader},
        {"type": "TrignometricScale", "Speed": [amount, amount, amount], "Frequency": [rate, rate, rate]}])


def leaning(o, name, position, size, color):
    """A flag or windsock that leans with the player's horizontal input."""
    return o.add(name, position=position, components=[
        {"type": "MeshRenderer", "primitive": "Box", "size": list(size), "color": list(color)},
        {"type": "lerping"}])


def turning_sky(o, speed=2.0):
    """The world's sky turns slowly."""
    return o.add("SkyTurn", components=[{"type": "SkyRotate", "Speed": speed}])


def random_textures(o, object_names, textures, property_name="_MainTex"):
    """Each named object gets one of `textures` (never the last) each time it becomes active."""
    for n in object_names:
        oid = o.find(n)
        o.component(oid, {"type": "SetRandomTextureToMaterial", "Tex": [{"asset": "texture/" + t} for t in textures],
                          "render": {"component": [oid, "MeshRenderer"]}, "TextureName": property_name})


def camera_extras(o, camera_name="Main Camera"):
    """The wide culling view on the main camera and the developer's restart key."""
    o.component(o.find(camera_name), {"type": "cullFixer"})
    o.add("RestartKey", components=[{"type": "RestartLevel"}])


class Template(Objects):
    """One template file, content/templates/NAME.json: everything added without a parent hangs
    under the root, so positions given at the root's origin keep their meaning."""

    def __init__(self, name, **root):
        super().__init__()
        self.name = name
        self.root = self.add(name, **root)

    def write(self):
        for entry in self.objects[1:]:
            entry.setdefault("parent", self.root)
        super().write(content_dir.path("templates/%s.json" % self.name))


def surface(texture, tiling=0, color=(1, 1, 1, 1)):
    """The texture fields of a MeshRenderer: a built-in surface tinted by `color`, laid over the
    world every `tiling` metres (0: by the mesh's own coordinates, one copy a face)."""
    fields = {"color": list(color), "texture": {"asset": "texture/" + texture}}
    if tiling:
        fields["tiling"] = tiling
    return fields
