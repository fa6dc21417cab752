"""Small helpers for writing scene and template files: objects with ids, UI rectangles, widgets."""
import json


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

    def component(self, oid, component):
        self.objects[oid - 1]["components"].append(component)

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


def calls(target, component, method, arg=None):
    entry = {"target": target, "component": component, "method": method}
    if arg is not None:
        entry["arg"] = arg
    return [entry]
