"""What the machines and the worker look like: visual parts only, built from the renderer's meshes.

The Gameplay generator keeps the machines' colliders, rigid bodies and working objects (the drill,
the cutter, the beds, the excavator's joints, the hook) and hangs these parts around them; nothing
here collides. Wheels, sprockets and drums are separate objects so that the driving controller can
turn them (its wheel visuals), and the lists of their paths come back with the parts.
Local axes: Z forward, Y up, X right; metres.
"""
import math

from scenegen import DARK, GLASS, STEEL, mesh, obj, part

TYRE = [0.12, 0.12, 0.13]
TRACK = [0.16, 0.16, 0.17]
METAL = [0.3, 0.31, 0.33]
RIM = [0.78, 0.78, 0.74]
CAB_GLASS = [GLASS[0], GLASS[1], GLASS[2], 0.55]
SEAT = [0.15, 0.15, 0.16]
LAMP = [1.0, 0.93, 0.65]
BEACON = [1.0, 0.55, 0.08]
HAZARD = [0.1, 0.1, 0.1]


def spokes(diameter, width, count, color=METAL):
    """Bars across a wheel's face, so that its turning shows."""
    return [part("Spoke %d" % i, "Box", color, (0, 0, 0), (width + 0.06, diameter * 0.55, diameter * 0.09),
                 rot=(180.0 * i / count, 0, 0)) for i in range(count)]


def wheel(name, pos, diameter, width, rim=RIM):
    """A tyre about the X axis with a rim, a hub and spokes."""
    return obj(name, pos=pos, comps=[mesh("Cylinder", TYRE, (diameter, width / 2, diameter), rotation=(0, 0, 90))],
               children=[part("Rim", "Cylinder", rim, (0, 0, 0), (diameter * 0.62, width / 2 + 0.015, diameter * 0.62),
                              rot=(0, 0, 90)),
                         part("Hub", "Cylinder", METAL, (0, 0, 0), (diameter * 0.22, width / 2 + 0.05, diameter * 0.22),
                              rot=(0, 0, 90))] + spokes(diameter * 0.62, width, 3))


def four_wheels(x, z, diameter=1.0, width=0.35):
    """Wheels at (+-x, z) and (+-x, -z), the front two first (they steer), and their paths."""
    names = ["Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"]
    spots = [(-x, z), (x, z), (-x, -z), (x, -z)]
    wheels = [wheel(n, (wx, diameter / 2, wz), diameter, width) for n, (wx, wz) in zip(names, spots)]
    return wheels, ["./" + n for n in names]


def pairs(prefix, x, y, zs, size, color=DARK):
    """The same part on both sides (at -x and x), at each of `zs`: stakes, ribs."""
    out = []
    for i, z in enumerate(zs):
        out += [part("%s L%d" % (prefix, i), "Box", color, (-x, y, z), size),
                part("%s R%d" % (prefix, i), "Box", color, (x, y, z), size)]
    return out


def track(name, x, length, height=0.8, width=0.6):
    """A crawler track along Z: belt runs over a rear sprocket and a front idler (both turn), road
    wheels under the frame, shoes on the top run. Returns the object and the paths of its turning parts."""
    r = height / 2
    run = length - height
    kids = [
        part("Belt Top", "Box", TRACK, (0, height - 0.07, 0), (width, 0.14, run)),
        part("Belt Bottom", "Box", TRACK, (0, 0.07, 0), (width, 0.14, run)),
        part("Frame", "Box", METAL, (0, r, 0), (width * 0.55, height * 0.5, run)),
    ]
    for i in range(int(run / 0.45)):
        kids.append(part("Shoe %d" % i, "Box", TRACK, (0, height + 0.02, -run / 2 + 0.22 + 0.45 * i),
                         (width + 0.04, 0.06, 0.16), shadows=False))
    turning = []
    for end, z in (("Sprocket", -run / 2), ("Idler", run / 2)):
        kids.append(obj(end, pos=(0, r, z), comps=[mesh("Cylinder", TRACK, (height, width / 2, height),
                                                        rotation=(0, 0, 90))],
                        children=[part("Hub", "Cylinder", METAL, (0, 0, 0), (height * 0.55, width / 2 + 0.03,
                                                                              height * 0.55), rot=(0, 0, 90))] +
                        spokes(height * 0.5, width, 2, STEEL)))
        turning.append("%s/%s" % (name, end))
    wheels = max(2, int(run / 0.8))
    for i in range(wheels):
        z = -run / 2 + run * (i + 1) / (wheels + 1)
        kids.append(obj("Road Wheel %d" % i, pos=(0, 0.24, z),
                        comps=[mesh("Cylinder", METAL, (0.36, width / 2 + 0.04, 0.36), rotation=(0, 0, 90))],
                        children=spokes(0.3, width + 0.02, 1, STEEL)))
        turning.append("%s/Road Wheel %d" % (name, i))
    return obj(name, pos=(x, 0, 0), children=kids), turning


def tracks(length, gap, height=0.8, width=0.6):
    left, lt = track("Track L", -gap / 2, length, height, width)
    right, rt = track("Track R", gap / 2, length, height, width)
    return [left, right], ["./" + p for p in lt + rt]


def cab(pos, color, size=(1.4, 1.5, 1.5), beacon=True):
    """A cab with a roof on posts, glass all round, a seat and a wheel inside, and a work light."""
    w, h, d = size
    sill = h * 0.32
    kids = [
        part("Lower", "Box", color, (0, -h / 2 + sill / 2, 0), (w, sill, d)),
        part("Roof", "Box", color, (0, h / 2 - 0.05, 0), (w + 0.1, 0.1, d + 0.1)),
        part("Seat", "Box", SEAT, (0, -h / 2 + sill + 0.2, -d * 0.15), (w * 0.45, 0.4, 0.45)),
        part("Seat Back", "Box", SEAT, (0, -h / 2 + sill + 0.45, -d * 0.15 - 0.22), (w * 0.45, 0.6, 0.1)),
        part("Steering", "Torus", DARK, (0, -h / 2 + sill + 0.35, d * 0.22), (0.36, 0.3, 0.36), rot=(60, 0, 0)),
    ]
    for sx in (-1, 1):
        for sz in (-1, 1):
            kids.append(part("Post %d%d" % ((sx + 1) // 2, (sz + 1) // 2), "Box", color,
                             (sx * (w / 2 - 0.04), sill / 2, sz * (d / 2 - 0.04)), (0.08, h - sill, 0.08)))
    gh = h - sill - 0.12
    gy = -h / 2 + sill + gh / 2 + 0.02
    kids += [
        part("Glass Front", "Box", CAB_GLASS, (0, gy, d / 2 - 0.03), (w - 0.14, gh, 0.03)),
        part("Glass Back", "Box", CAB_GLASS, (0, gy, -d / 2 + 0.03), (w - 0.14, gh, 0.03)),
        part("Glass L", "Box", CAB_GLASS, (-w / 2 + 0.03, gy, 0), (0.03, gh, d - 0.14)),
        part("Glass R", "Box", CAB_GLASS, (w / 2 - 0.03, gy, 0), (0.03, gh, d - 0.14)),
        part("Work Light", "Box", LAMP, (0, h / 2 - 0.16, d / 2 + 0.03), (0.3, 0.1, 0.04), shadows=False),
    ]
    if beacon:
        kids.append(part("Beacon", "Cylinder", BEACON, (w / 2 - 0.2, h / 2 + 0.1, -d / 2 + 0.2), (0.16, 0.08, 0.16)))
    return obj("Cab", pos=pos, children=kids)


def stripes(name, pos, width, height, count=5):
    """Black-and-yellow hazard stripes on a rear face."""
    kids = [part("Stripe %d" % i, "Box", HAZARD, (-width / 2 + width * (i + 0.5) / count, 0, 0),
                 (width / count * 0.45, height, 0.02), rot=(0, 0, 30), shadows=False) for i in range(count)]
    return obj(name, pos=pos, children=kids)


def exhaust(pos, height=0.7):
    return obj("Exhaust", pos=pos, children=[
        part("Pipe", "Cylinder", DARK, (0, 0, 0), (0.14, height / 2, 0.14)),
        part("Cap", "Cylinder", METAL, (0, height / 2 + 0.02, 0), (0.2, 0.03, 0.2)),
    ])


def ram(name, start, end, thickness=0.16, color=STEEL):
    """A hydraulic cylinder from `start` to `end` (in the parent's axes): a barrel and a rod."""
    dx, dy, dz = (end[i] - start[i] for i in range(3))
    length = math.sqrt(dx * dx + dy * dy + dz * dz)
    mid = tuple((start[i] + end[i]) / 2 for i in range(3))
    # A cylinder stands along Y: tip it forward by the pitch, then turn it by the yaw.
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(math.hypot(dx, dz), dy))
    return obj(name, pos=mid, rot=(pitch, yaw, 0), children=[
        part("Barrel", "Cylinder", DARK, (0, -length * 0.2, 0), (thickness, length * 0.3, thickness)),
        part("Rod", "Cylinder", color, (0, length * 0.22, 0), (thickness * 0.55, length * 0.28, thickness * 0.55)),
    ])


# ---- the machines --------------------------------------------------------------------------------

def drill_vehicle(yellow):
    """A tracked rock drill: a deck, an engine house, the cab, and a boom that carries the drill."""
    kids, turning = tracks(4.6, 2.2)
    kids += [
        part("Deck", "Box", yellow, (0, 1.0, -0.2), (2.3, 0.45, 3.8)),
        part("Engine House", "Box", yellow, (0.35, 1.6, -1.35), (1.5, 0.8, 1.5)),
        part("Grille", "Box", DARK, (0.35, 1.6, -2.11), (1.2, 0.55, 0.04)),
        stripes("Rear Stripes", (0, 1.0, -2.12), 2.2, 0.3),
        cab((-0.55, 1.95, -0.2), yellow, (1.1, 1.4, 1.3)),
        exhaust((0.8, 2.3, -1.6)),
        part("Boom", "Box", yellow, (0, 1.25, 1.55), (0.7, 0.5, 1.6)),
        part("Boom Plate", "Box", DARK, (0, 1.25, 2.35), (1.2, 0.9, 0.12)),
        ram("Boom Ram L", (-0.5, 1.0, 0.9), (-0.5, 1.2, 2.25)),
        ram("Boom Ram R", (0.5, 1.0, 0.9), (0.5, 1.2, 2.25)),
    ]
    return kids, turning


def drill_head():
    """The drill's drum with rings of picks and a point; it spins about its own Z axis."""
    kids = [
        part("Drum", "Cylinder", STEEL, (0, 0, 0.15), (0.9, 0.55, 0.9), rot=(90, 0, 0)),
        part("Collar", "Cylinder", DARK, (0, 0, -0.45), (0.7, 0.1, 0.7), rot=(90, 0, 0)),
        part("Point", "Cone", STEEL, (0, 0, 0.95), (0.55, 0.5, 0.55), rot=(90, 0, 0)),
    ]
    for ring, z in enumerate((-0.2, 0.15, 0.5)):
        for k in range(6):
            a = 360.0 * k / 6 + ring * 30.0
            r = math.radians(a)
            kids.append(part("Pick %d.%d" % (ring, k), "Cone", DARK, (0.5 * math.cos(r), 0.5 * math.sin(r), z),
                             (0.14, 0.26, 0.14), rot=(0, 0, a - 90)))
    return kids


def blade_machine(yellow):
    """A crawler dozer: hood in front, cab behind it, push arms and a curved blade with its edge."""
    kids, turning = tracks(4.2, 2.4)
    kids += [
        part("Hull", "Box", yellow, (0, 1.05, -0.3), (2.0, 0.55, 3.4)),
        part("Hood", "Box", yellow, (0, 1.6, 0.55), (1.5, 0.7, 1.6)),
        part("Hood Grille", "Box", DARK, (0, 1.6, 1.36), (1.2, 0.5, 0.04)),
        cab((0, 2.05, -0.85), yellow, (1.5, 1.5, 1.4)),
        exhaust((0.45, 2.2, 0.9)),
        part("Ripper", "Box", DARK, (0, 0.75, -2.25), (0.25, 0.9, 0.3), rot=(20, 0, 0)),
        stripes("Rear Stripes", (0, 1.05, -2.01), 2.0, 0.3),
        part("Push Arm L", "Box", yellow, (-1.4, 0.75, 1.45), (0.2, 0.3, 2.0)),
        part("Push Arm R", "Box", yellow, (1.4, 0.75, 1.45), (0.2, 0.3, 2.0)),
        ram("Lift Ram L", (-0.85, 1.5, 1.0), (-0.85, 1.05, 2.35)),
        ram("Lift Ram R", (0.85, 1.5, 1.0), (0.85, 1.05, 2.35)),
        # The moldboard curves forward at the top; a steel edge cuts at the bottom.
        part("Blade Low", "Box", yellow, (0, 0.45, 2.55), (3.4, 0.6, 0.16), rot=(-8, 0, 0)),
        part("Blade Mid", "Box", yellow, (0, 1.0, 2.52), (3.4, 0.55, 0.16), rot=(8, 0, 0)),
        part("Blade Top", "Box", yellow, (0, 1.42, 2.62), (3.4, 0.35, 0.16), rot=(30, 0, 0)),
        part("Cutting Edge", "Box", STEEL, (0, 0.12, 2.62), (3.4, 0.12, 0.12)),
        part("End Bit L", "Wedge", DARK, (-1.75, 0.8, 2.5), (0.1, 1.4, 0.45), rot=(0, 180, 0)),
        part("End Bit R", "Wedge", DARK, (1.75, 0.8, 2.5), (0.1, 1.4, 0.45), rot=(0, 180, 0)),
    ]
    return kids, turning


def cutter_drum():
    """The blade's rotating cutter: a drum across the machine with teeth, spinning about its own Y,
    which the parent turns to lie along X."""
    kids = [part("Drum", "Cylinder", DARK, (0, 0, 0), (0.6, 1.45, 0.6)),
            part("Hub L", "Cylinder", STEEL, (0, -1.45, 0), (0.75, 0.05, 0.75)),
            part("Hub R", "Cylinder", STEEL, (0, 1.45, 0), (0.75, 0.05, 0.75))]
    for row in range(7):
        y = -1.2 + 0.4 * row
        for k in range(4):
            a = 90.0 * k + 45.0 * (row % 2)
            r = math.radians(a)
            kids.append(part("Tooth %d.%d" % (row, k), "Cone", STEEL, (0.32 * math.cos(r), y, 0.32 * math.sin(r)),
                             (0.12, 0.22, 0.12), rot=(90, a - 90, 0)))
    return kids


def road_roller(yellow):
    """A single-drum roller: the drum in a yoke at the front, an articulated rear frame on tyres."""
    drum = obj("Drum", pos=(0, 0.8, 1.6), comps=[mesh("Cylinder", STEEL, (1.6, 1.0, 1.6), rotation=(0, 0, 90))],
               children=[part("End L", "Cylinder", DARK, (-1.02, 0, 0), (1.2, 0.03, 1.2), rot=(0, 0, 90)),
                         part("End R", "Cylinder", DARK, (1.02, 0, 0), (1.2, 0.03, 1.2), rot=(0, 0, 90))] +
               spokes(1.1, 2.05, 3, DARK))
    kids = [
        drum,
        part("Yoke Top", "Box", yellow, (0, 1.72, 1.6), (2.4, 0.22, 0.7)),
        part("Yoke L", "Box", yellow, (-1.15, 1.2, 1.6), (0.12, 1.1, 0.9)),
        part("Yoke R", "Box", yellow, (1.15, 1.2, 1.6), (0.12, 1.1, 0.9)),
        part("Scraper", "Box", DARK, (0, 0.45, 2.42), (2.0, 0.08, 0.2), rot=(40, 0, 0)),
        part("Hitch", "Cylinder", DARK, (0, 1.1, 0.7), (0.5, 0.35, 0.5)),
        part("Rear Frame", "Box", yellow, (0, 1.15, -1.15), (1.9, 0.75, 2.4)),
        part("Engine Cover", "Box", yellow, (0, 1.7, -1.75), (1.7, 0.5, 1.3)),
        part("Grille", "Box", DARK, (0, 1.35, -2.36), (1.3, 0.45, 0.04)),
        stripes("Rear Stripes", (0, 0.95, -2.37), 1.9, 0.25),
        cab((0, 2.3, -0.6), yellow, (1.4, 1.45, 1.3)),
        exhaust((0.6, 2.2, -2.0)),
    ]
    rear = [wheel("Rear Wheel L", (-1.0, 0.6, -1.4), 1.2, 0.45), wheel("Rear Wheel R", (1.0, 0.6, -1.4), 1.2, 0.45)]
    return kids + rear, ["./Drum", "./Rear Wheel L", "./Rear Wheel R"]


def rail_truck(red):
    """A road-rail truck: a cab with windows and lights, a chassis with rail guide wheels, a flat
    bed with stakes (the bed itself, with its rails, is the generator's)."""
    kids = [
        part("Chassis", "Box", DARK, (0, 0.95, 0), (1.6, 0.35, 7.0)),
        part("Bumper", "Box", METAL, (0, 0.8, 3.55), (2.4, 0.3, 0.15)),
        part("Headlight L", "Box", LAMP, (-0.85, 1.45, 3.5), (0.3, 0.16, 0.05), shadows=False),
        part("Headlight R", "Box", LAMP, (0.85, 1.45, 3.5), (0.3, 0.16, 0.05), shadows=False),
        part("Nose", "Box", red, (0, 1.4, 3.2), (2.3, 0.8, 0.7)),
        part("Grille", "Box", DARK, (0, 1.35, 3.56), (1.2, 0.45, 0.03)),
        cab((0, 2.25, 2.3), red, (2.3, 1.5, 1.5)),
        part("Tank", "Cylinder", STEEL, (-1.0, 1.0, 0.8), (0.45, 0.5, 0.45), rot=(90, 0, 0)),
        part("Rail Wheel Frame F", "Box", METAL, (0, 0.75, 3.0), (1.9, 0.2, 0.25)),
        part("Rail Wheel Frame B", "Box", METAL, (0, 0.75, -3.0), (1.9, 0.2, 0.25)),
    ]
    for z, tag in ((3.0, "F"), (-3.0, "B")):
        for x, side in ((-0.72, "L"), (0.72, "R")):
            kids.append(part("Rail Wheel %s%s" % (tag, side), "Cylinder", STEEL, (x, 0.45, z), (0.4, 0.06, 0.4),
                             rot=(0, 0, 90)))
    wheels, turning = four_wheels(1.15, 2.4)
    return kids + wheels, turning


def truck_bed(rust):
    """The truck's flat bed: floor, low sides, stake posts, a headboard."""
    return [
        part("Floor", "Box", rust, (0, 0.1, 2.2), (2.4, 0.2, 4.6)),
        part("Side L", "Box", rust, (-1.15, 0.35, 2.2), (0.1, 0.35, 4.6)),
        part("Side R", "Box", rust, (1.15, 0.35, 2.2), (0.1, 0.35, 4.6)),
        part("Headboard", "Box", DARK, (0, 0.65, 4.45), (2.4, 1.0, 0.1)),
    ] + pairs("Stake", 1.18, 0.55, [0.4 + 1.2 * i for i in range(4)], (0.08, 0.75, 0.08))


def dumper(orange):
    """A site dump truck: cab in front, chassis and tyres; its tipping body is the generator's."""
    kids = [
        part("Chassis", "Box", DARK, (0, 0.9, 0), (1.5, 0.35, 5.0)),
        part("Nose", "Box", orange, (0, 1.35, 2.3), (2.1, 0.7, 0.6)),
        part("Grille", "Box", DARK, (0, 1.3, 2.61), (1.2, 0.45, 0.03)),
        part("Headlight L", "Box", LAMP, (-0.8, 1.45, 2.61), (0.26, 0.14, 0.04), shadows=False),
        part("Headlight R", "Box", LAMP, (0.8, 1.45, 2.61), (0.26, 0.14, 0.04), shadows=False),
        part("Bumper", "Box", METAL, (0, 0.75, 2.62), (2.2, 0.25, 0.12)),
        cab((0, 2.05, 1.55), orange, (2.0, 1.45, 1.1)),
        ram("Tip Ram", (0, 1.0, 0.4), (0, 1.45, -0.6), 0.2),
        exhaust((-0.85, 2.5, 0.9), 0.9),
    ]
    wheels, turning = four_wheels(1.05, 1.7)
    return kids + wheels, turning


def dumper_body(orange):
    """The tipping body: a floor, sides that slope up towards the front, a headboard with a canopy
    over the cab, ribs on the sides."""
    return [
        part("Floor", "Box", orange, (0, 0.1, 1.65), (2.3, 0.2, 3.3)),
        part("Side L", "Box", orange, (-1.1, 0.5, 1.65), (0.1, 0.8, 3.3)),
        part("Side R", "Box", orange, (1.1, 0.5, 1.65), (0.1, 0.8, 3.3)),
        part("Front", "Box", orange, (0, 0.7, 3.3), (2.3, 1.2, 0.1)),
        part("Canopy", "Box", orange, (0, 1.3, 3.75), (2.3, 0.1, 0.9)),
        part("Tail Lip", "Wedge", DARK, (0, 0.1, -0.1), (2.3, 0.2, 0.3), rot=(0, 180, 0)),
    ] + pairs("Rib", 1.17, 0.5, [0.6 + 1.1 * i for i in range(3)], (0.06, 0.8, 0.12))


def excavator_base(yellow):
    """The undercarriage: tracks, a car body and the slewing ring."""
    kids, turning = tracks(4.2, 2.4, height=0.9)
    kids += [
        part("Car Body", "Box", DARK, (0, 0.75, 0), (1.8, 0.45, 2.6)),
        part("Slew Ring", "Cylinder", METAL, (0, 1.05, 0), (1.9, 0.1, 1.9)),
    ]
    return kids, turning


def excavator_house(yellow):
    """The turret: house, engine cover, rounded counterweight, cab on the left, the boom's foot."""
    return [
        part("Deck", "Box", yellow, (0, 0.2, -0.6), (2.6, 0.35, 3.1)),
        part("Engine Cover", "Box", yellow, (0.45, 0.75, -1.2), (1.6, 0.75, 1.6)),
        part("Vent", "Box", DARK, (0.45, 1.13, -1.2), (1.0, 0.02, 0.9)),
        part("Counterweight", "Box", DARK, (0, 0.55, -2.05), (2.6, 0.75, 0.5)),
        part("Counterweight Back", "Cylinder", DARK, (0, 0.55, -2.3), (0.75, 1.3, 0.5), rot=(0, 0, 90)),
        part("Boom Foot", "Box", yellow, (0.1, 0.6, 0.45), (0.7, 0.7, 0.8)),
        cab((-0.75, 1.15, 0.35), yellow, (1.0, 1.5, 1.5)),
        exhaust((0.9, 1.4, -1.5), 0.6),
    ]


def boom(yellow, length):
    """A bent boom: it rises from its pivot and bends down to the arm's pivot at its tip."""
    bend = length * 0.45
    return [
        part("Boom Root", "Box", yellow, (0, 0.35, bend / 2), (0.5, 0.6, bend + 0.3), rot=(-16, 0, 0)),
        part("Boom Tip", "Box", yellow, (0, 0.35, bend + (length - bend) / 2), (0.5, 0.55, length - bend + 0.2),
             rot=(10, 0, 0)),
        ram("Boom Ram", (0, -0.5, 0.4), (0, -0.1, bend), 0.2),
        ram("Arm Ram", (0, 0.75, bend - 0.3), (0, 0.55, length - 0.1), 0.16),
    ]


def arm(yellow, length):
    return [
        part("Stick", "Box", yellow, (0, 0, length / 2), (0.38, 0.48, length)),
        ram("Bucket Ram", (0, 0.35, 0.3), (0, 0.3, length - 0.35), 0.14),
        part("Link", "Box", DARK, (0, 0.2, length - 0.15), (0.3, 0.35, 0.25)),
    ]


def bucket_parts():
    """A digging bucket opening forward and down: a curved back, side plates and five teeth."""
    return [
        part("Back Top", "Box", DARK, (0, -0.05, -0.05), (1.2, 0.1, 0.6), rot=(-15, 0, 0)),
        part("Back", "Box", DARK, (0, -0.45, -0.25), (1.2, 0.7, 0.1), rot=(-10, 0, 0)),
        part("Bottom", "Box", DARK, (0, -0.82, 0.2), (1.2, 0.1, 0.8), rot=(15, 0, 0)),
        part("Side L", "Wedge", DARK, (-0.62, -0.45, 0.2), (0.06, 0.8, 0.9)),
        part("Side R", "Wedge", DARK, (0.62, -0.45, 0.2), (0.06, 0.8, 0.9)),
        part("Lip", "Box", STEEL, (0, -0.72, 0.62), (1.24, 0.08, 0.12)),
    ] + [part("Tooth %d" % i, "Cone", STEEL, (-0.5 + 0.25 * i, -0.7, 0.78), (0.14, 0.3, 0.12), rot=(90, 0, 0))
         for i in range(5)]


def hook_meshes():
    """The hook's look, all on the hook object itself (a hook must have no children: whatever hangs
    from it is a child): a pulley block, a shank and the curved hook with its latch."""
    return [
        mesh("Box", [0.95, 0.72, 0.1], (0.55, 0.5, 0.35), offset=(0, 0.55, 0)),
        mesh("Cylinder", DARK, (0.4, 0.2, 0.4), offset=(0, 0.55, 0), rotation=(0, 0, 90)),
        mesh("Cylinder", STEEL, (0.12, 0.11, 0.12), offset=(0, 0.25, 0)),
        mesh("Arc", STEEL, (0.7, 0.9, 0.7), offset=(0, -0.2, 0), rotation=(0, 90, 90)),
        mesh("Box", STEEL, (0.05, 0.22, 0.05), offset=(0.12, -0.02, 0), rotation=(0, 0, -30)),
    ]


def worker_parts(vest, helmet, skin):
    """The worker, as the Showcase's (its origin is 0.35 m above the ground): legs, a rounded vest
    with a reflective band, arms, a head and a hard hat with a brim."""
    return [
        part("Legs", "Box", [0.22, 0.26, 0.4], (0, 0.1, 0), (0.42, 0.9, 0.28)),
        part("Boots", "Box", [0.22, 0.16, 0.1], (0, -0.3, 0.03), (0.46, 0.12, 0.34)),
        part("Vest", "Capsule", vest, (0, 0.85, 0), (0.5, 0.38, 0.34)),
        part("Band", "Cylinder", [0.88, 0.9, 0.86], (0, 0.76, 0), (0.53, 0.035, 0.37), shadows=False),
        part("Arm L", "Capsule", vest, (-0.31, 0.8, 0), (0.14, 0.3, 0.14), rot=(0, 0, 6)),
        part("Arm R", "Capsule", vest, (0.31, 0.8, 0), (0.14, 0.3, 0.14), rot=(0, 0, -6)),
        part("Head", "Sphere", skin, (0, 1.37, 0), (0.3, 0.3, 0.3)),
        part("Hard Hat", "Sphere", helmet, (0, 1.48, 0), (0.36, 0.2, 0.36)),
        part("Brim", "Cylinder", helmet, (0, 1.44, 0.02), (0.42, 0.012, 0.44)),
    ]
