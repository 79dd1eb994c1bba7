"""Small builders for scene files: objects, components and the usual shapes.

A scene file is plain JSON (see docs/architecture.md); these helpers keep the generators of the
game's scenes short and readable.
"""
import json

YELLOW = [0.96, 0.72, 0.12]
DARK = [0.18, 0.18, 0.2]
STEEL = [0.55, 0.57, 0.6]
GLASS = [0.32, 0.46, 0.56, 0.85]
RUST = [0.55, 0.3, 0.18]
DIRT = [0.55, 0.45, 0.32]
GRAVEL = [0.62, 0.6, 0.56]
ROCK = [0.5, 0.48, 0.46]
WOOD = [0.5, 0.34, 0.2]
WHITE = [0.95, 0.95, 0.95]
ORANGE = [0.95, 0.45, 0.1]
RED = [0.8, 0.2, 0.15]
GREEN = [0.25, 0.6, 0.3]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None, active=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(float(v), 4) for v in pos]
    if rot is not None:
        o["rotation"] = [round(float(v), 4) for v in rot]
    if scale is not None:
        o["scale"] = [round(float(v), 4) for v in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def mesh(primitive, color, size=(1, 1, 1), offset=(0, 0, 0), rotation=(0, 0, 0), shadows=True):
    c = comp("MeshRenderer", primitive=primitive, color=list(color), size=list(size))
    if any(offset):
        c["offset"] = list(offset)
    if any(rotation):
        c["rotation"] = list(rotation)
    if not shadows:
        c["castShadows"] = False
    return c


def part(name, primitive, color, pos, size, rot=None, shadows=True, **kw):
    """A visual piece: an object with one mesh scaled to `size` (metres)."""
    return obj(name, pos=pos, rot=rot, comps=[mesh(primitive, color, size, shadows=shadows)], **kw)


def box_collider(size, center=(0, 0, 0), trigger=False, enabled=True):
    c = comp("BoxCollider", size=list(size))
    if any(center):
        c["center"] = list(center)
    if trigger:
        c["isTrigger"] = True
    if not enabled:
        c["enabled"] = False
    return c


def event(target, method, arg=None, component=None):
    e = {"target": target, "method": method}
    if component:
        e["component"] = component
    if arg is not None:
        e["arg"] = arg
    return e


# Longest value the writer keeps on one line, indentation not counted.
LINE_WIDTH = 100


def dumps(value, indent=0):
    """JSON text of `value` for a file that people read in diffs: a list of numbers (a vector) is
    always one line, and so is any list or object that fits in LINE_WIDTH (a component with a few
    fields, a small object); a longer one goes one member per line, each written the same way. A
    change to a field then touches one short line. `indent` is the line's indentation."""
    flat = json.dumps(value, separators=(", ", ": "))
    if not isinstance(value, (list, dict)) or len(flat) <= LINE_WIDTH:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        members = [pad + json.dumps(k) + ": " + dumps(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(members) + "\n" + " " * indent + "}"
    if all(isinstance(v, (int, float)) for v in value):
        return flat
    members = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(members) + "\n" + " " * indent + "]"


def write(path, data):
    with open(path, "w") as f:
        f.write(dumps(data))
        f.write("\n")
