#!/usr/bin/env python3
"""Writes assets/scenes/Gameplay.json and its prefabs: the railway work site with its six
machines, the worker, the six level sceneries, the main camera and the interface.

Run from the repository root: python3 tools/gen_gameplay.py
The scene is data; this script only keeps its many objects consistent (names, paths, counts).
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scenegen import *  # noqa: E402,F401,F403
import gameplay_models as models  # noqa: E402
import gameplay_ui  # noqa: E402
import gameplay_shell  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets")

# Where things stand (metres). The excavator works at the centre of the site; the other machines
# start at their own work areas.
EXCAVATOR_AT = (0, 0, 0)
DUMPER_AT = (8, 0, 3)
DRILL_AT = (-40, 0, -12)
BLADE_AT = (40, 0, -12)
ROLLER_AT = (28, 0, -14)
TRUCK_AT = (-16, 0, -2)

MACHINES = "/Machines"


def rigidbody(mass, kinematic=False):
    c = comp("Rigidbody", mass=mass, drag=0.05, angularDrag=0.5)
    if kinematic:
        c["isKinematic"] = True
    return c


def vehicle(model, force, speed, steer, wheels=None, visuals=None):
    c = comp("VehicleController", model=model, engineForce=force, maxSpeed=speed, maxSteerAngle=steer)
    if wheels:
        c["wheelPositions"] = [list(w) for w in wheels]
    if visuals:
        c["wheelVisuals"] = visuals
    return c


def corners(x, z_front, z_back):
    """Suspension points of a tracked machine: where the driving controller puts them by itself
    (under its colliders' corners, front ones first), written out so that turning visuals can be
    given without moving them."""
    y = 0.449999988
    return [(-x, y, z_front), (x, y, z_front), (-x, y, z_back), (x, y, z_back)]


def engine_sound(clip="engine_idle.wav"):
    return obj("Engine Sound", comps=[comp("AudioSource", clip=clip, loop=True, volume=0.5, outputGroup="Effects"),
                                      comp("EngineHum")])


def drill_vehicle():
    looks, turning = models.drill_vehicle(YELLOW)
    return obj("RockBreaker", pos=DRILL_AT, tag="PlayerCar", layer="Vehicle", comps=[
        rigidbody(6000),
        box_collider((2.6, 1.4, 4.6), (0, 1.0, 0)),
        vehicle("Tracks", 60000, 4.0, 45, wheels=corners(1.03999937, 3.56499934, -1.2650001), visuals=turning),
        comp("DragMouseConfig", Distance=9),
    ], children=looks + [
        obj("drill", pos=(0, 1.2, 3.4), comps=[
            comp("CapsuleCollider", radius=0.5, height=2.4, direction=2),
            comp("DrillCrush"),
        ], children=[
            obj("Drill Bit", comps=[comp("RotateDrill", speed=540)], children=models.drill_head()),
        ]),
        obj("Driller", pos=(0, 1.2, 2.8), comps=[comp("AudioSource", clip="drill.wav", loop=True, outputGroup="Effects")]),
        engine_sound(),
    ])


def blade_machine():
    looks, turning = models.blade_machine(YELLOW)
    return obj("Blading", pos=BLADE_AT, tag="PlayerCar", layer="Vehicle", comps=[
        rigidbody(7000),
        box_collider((2.8, 1.4, 4.2), (0, 1.0, 0)),
        vehicle("Tracks", 70000, 4.0, 45, wheels=corners(1.1200012, 1.47000027, -1.47000027), visuals=turning),
        comp("DragMouseConfig", Distance=9),
    ], children=looks + [
        obj("Cutter", pos=(0, 0.9, 3.4), comps=[
            box_collider((3.4, 1.8, 1.8), trigger=True),
            comp("BladeCutter", SmallrocksParent={"prefab": "SmallRocks"}),
        ], children=[
            obj("Blade Sound", comps=[comp("AudioSource", clip="blade.wav", loop=True, outputGroup="Effects"),
                                      comp("EngineHum", tool="Blade")]),
            # The drum spins about its own up axis, which lies across the machine.
            obj("Cutter Drum", pos=(0, -0.45, -0.35), rot=(0, 0, 90), comps=[comp("RotateBlader", speed=9)],
                children=models.cutter_drum()),
        ]),
        engine_sound(),
    ])


def road_roller():
    looks, turning = models.road_roller(YELLOW)
    return obj("RoadRoller", pos=ROLLER_AT, tag="RoadRoller", layer="Vehicle", comps=[
        rigidbody(5000),
        box_collider((2.2, 1.4, 4.6), (0, 1.0, 0)),
        vehicle("Tracks", 50000, 4.0, 40, wheels=corners(0.880000293, 1.60999978, -1.60999978), visuals=turning),
        comp("DragMouseConfig", Distance=9),
    ], children=looks + [engine_sound()])


def rail_truck():
    rails = [obj("Truck Rail %d" % i, pos=(-0.9 + 0.36 * i, 0.32, 0.8), tag="Rail", active=False,
                 comps=[box_collider((0.22, 0.22, 4.6), trigger=True), mesh("Box", STEEL, (0.2, 0.18, 4.6))])
             for i in range(6)]
    looks, turning = models.rail_truck(RED)
    return obj("Truck", pos=TRUCK_AT, tag="Truck", layer="Vehicle", active=False, comps=[
        rigidbody(5000),
        box_collider((2.4, 1.0, 7.0), (0, 1.0, 0)),
        vehicle("Wheels", 24000, 6.0, 32,
                wheels=[(-1.05, 0.5, 2.4), (1.05, 0.5, 2.4), (-1.05, 0.5, -2.4), (1.05, 0.5, -2.4)], visuals=turning),
        comp("DragMouseConfig", Distance=11),
    ], children=looks + [
        obj("Bed", pos=(0, 1.3, -3.3), children=models.truck_bed(RUST) + rails),
        obj("Bed Raised", pos=(0, 1.3, -3.3), rot=(-50, 0, 0)),
        obj("Bed Lowered", pos=(0, 1.3, -3.3)),
        engine_sound("engine_drive.wav"),
    ])


PILES = 6


def dumper():
    piles = [obj("Pile %d" % i, pos=(-0.5 + (i % 2) * 1.0, 0.55, 0.6 + (i // 2) * 1.0), active=(i == PILES - 1),
                 comps=[mesh("Sphere", GRAVEL, (1.0, 0.55, 1.0))]) for i in range(PILES)]
    looks, turning = models.dumper(ORANGE)
    return obj("Dumper", pos=DUMPER_AT, tag="Dumper", layer="Vehicle", comps=[
        rigidbody(4000),
        box_collider((2.2, 1.0, 5.0), (0, 0.95, 0)),
        vehicle("Wheels", 20000, 6.0, 32,
                wheels=[(-1.0, 0.5, 1.7), (1.0, 0.5, 1.7), (-1.0, 0.5, -1.7), (1.0, 0.5, -1.7)], visuals=turning),
        comp("DragMouseConfig", Distance=9),
    ], children=looks + [
        obj("DumperBack", pos=(0, 1.35, -2.3), tag="DumperBack", comps=[box_collider((2.3, 1.0, 3.3), (0, 0.5, 1.65))],
            children=models.dumper_body(ORANGE) + piles),
        obj("Bed Tipped", pos=(0, 1.35, -2.3), rot=(-40, 0, 0)),
        obj("Bed Lowered", pos=(0, 1.35, -2.3)),
        engine_sound("engine_drive.wav"),
    ])


# The excavator's joints: the boom pivots on the turret, the arm on the boom's tip, the hand on the
# arm's tip. Angles are local X in degrees: growing lowers the part.
BOOM_LENGTH = 5.0
ARM_LENGTH = 3.6


def excavator():
    bucket = obj("Bucket", comps=[
        box_collider((1.4, 1.3, 1.4), (0, -0.4, 0.3), trigger=True),
        comp("CollectRail", gravelFillObj="./Gravel Load", particleForGravel="./Gravel Fall",
             gravelStones=["%s/Dumper/DumperBack/Pile %d" % (MACHINES, i) for i in range(PILES)]),
    ], children=models.bucket_parts() + [
        obj("Gravel Load", pos=(0, -0.05, 0.3), active=False, comps=[mesh("Sphere", GRAVEL, (1.1, 0.55, 1.0))]),
        obj("Gravel Fall", pos=(0, -0.6, 0.4), active=False,
            comps=[comp("ParticleEffect", preset="Gravel", rate=40, color=GRAVEL + [1], size=0.25, radius=0.5,
                        speed=0.5, lifetime=1.2, gravity=9.8),
                   comp("AudioSource", clip="gravel.wav", playOnAwake=True, outputGroup="Effects")]),
    ])
    hook = obj("Hook", pos=(0, -1.3, 0), tag="Hook", active=False, comps=[
        comp("SphereCollider", radius=0.7, isTrigger=True),
        comp("CollectRail", tracks=["/Level 4/Laid Rail %d" % i for i in range(6)],
             patches=["/Level 5/Laid Patch %d" % i for i in range(6)]),
        comp("AudioSource", clip="pickup.wav", outputGroup="Effects"),
        comp("CarrySounds", source="."),
    ] + models.hook_meshes())
    hand = obj("Hand Joint", pos=(0, 0, ARM_LENGTH), children=[
        part("Cable", "Cylinder", DARK, (0, -0.6, 0), (0.06, 0.6, 0.06)),
        bucket, hook,
    ])
    arm = obj("Arm", pos=(0, 0, BOOM_LENGTH), rot=(60, 0, 0), children=models.arm(YELLOW, ARM_LENGTH) + [hand])
    boom = obj("FullArm", pos=(0, 1.0, 0.6), rot=(330, 0, 0), children=models.boom(YELLOW, BOOM_LENGTH) + [arm])
    turret = obj("ExcBase", pos=(0, 1.2, 0), children=models.excavator_house(YELLOW) + [boom])
    undercarriage, turning = models.excavator_base(YELLOW)
    return obj("Excavator", pos=EXCAVATOR_AT, tag="PlayerCar", layer="Vehicle", comps=[
        rigidbody(9000),
        box_collider((2.8, 1.2, 4.2), (0, 0.7, 0)),
        vehicle("Tracks", 80000, 3.0, 40, wheels=corners(1.12, 1.46999991, -1.46999991), visuals=turning),
        comp("DragMouseConfig", Distance=13),
    ], children=undercarriage + [
        turret,
        obj("MainCamPos", pos=(0, 7, -11)),
        engine_sound(),
    ])


def worker():
    return obj("Worker", pos=(-30, 0.35, -2), tag="Character", layer="Character", active=False, comps=[
        comp("Rigidbody", mass=80, freezeRotation=True),
        comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.55, 0]),
        comp("WorkerMovement", joystick="/Canvas/Character Joystick/Stick", walkSpeed=3.5),
        comp("RayCharacter", PickButton="/Canvas/Pick Button", DropButton="/Canvas/Drop Button", Hand="./Hand"),
    ], children=models.worker_parts(ORANGE, YELLOW, [0.85, 0.68, 0.55]) + [
        obj("Hand", pos=(0, 1.9, -0.1)),
    ])


def medium_rock(name, pos, scale=1.0):
    s = scale
    return obj(name, pos=pos, tag="MediumRock", layer="Rock", comps=[
        comp("Rigidbody", mass=800, isKinematic=True),
        box_collider((1.8 * s, 1.5 * s, 1.8 * s), (0, 0.75 * s, 0), trigger=True),
        # Not the shaker's 0.3: every Shake() while a tool works captures the pose the last jitter
        # left, so the rock wanders. At 0.3 it strays about a metre in the first second and leaves
        # the tool's trigger, which starts the work over; at 0.04 it strays some 0.4 m in the
        # blade's four seconds and stays inside.
        comp("ObjectShake", life=3, shake_intensity=0.04),
    ], children=[
        obj("Stone", children=[
            part("Lump A", "Sphere", ROCK, (0, 0.7 * s, 0), (1.8 * s, 1.4 * s, 1.6 * s)),
            part("Lump B", "Sphere", [0.45, 0.43, 0.42], (0.4 * s, 0.5 * s, 0.3 * s), (1.1 * s, 0.9 * s, 1.0 * s)),
        ]),
        obj("Dust", pos=(0, 0.8, 0), active=False,
            comps=[comp("ParticleEffect", preset="Dust", rate=25, color=[0.75, 0.7, 0.6, 0.8], size=0.7, radius=0.8,
                        speed=0.8, lifetime=1.4)]),
        obj("Chips", pos=(0, 1.0, 0), active=False,
            comps=[comp("ParticleEffect", preset="Sparks", rate=30, color=[1.0, 0.85, 0.5, 1], size=0.12, radius=0.6,
                        speed=2.5, lifetime=0.5, gravity=6),
                   comp("AudioSource", clip="rock_break.wav", playOnAwake=True, outputGroup="Effects")]),
    ])


def trigger_zone(name, pos, size, comps, color=None, tag=None, active=None, children=None):
    c = [box_collider(size, (0, size[1] / 2, 0), trigger=True)] + comps
    kids = list(children or [])
    if color:
        kids.insert(0, part("Marking", "Box", color, (0, 0.02, 0), (size[0], 0.04, size[2]), shadows=False))
    return obj(name, pos=pos, tag=tag, layer="Trigger", active=active, comps=c, children=kids)


def loose_rail(name, pos, yaw=90):
    return obj(name, pos=pos, rot=(0, yaw, 0), tag="Rail", comps=[
        box_collider((0.4, 0.5, 3.0), (0, 0.2, 0), trigger=True),
        mesh("Box", STEEL, (0.22, 0.2, 3.0), offset=(0, 0.1, 0)),
    ])


def behind_arc(i, count=6, radius=7.2, spread=80.0):
    """Loose material lies on an arc behind the excavator, within the arm's reach and far enough
    apart that the hook touches one piece at a time."""
    a = math.radians(-spread / 2 + spread * i / (count - 1))
    return (radius * math.sin(a), -radius * math.cos(a)), math.degrees(a)


CLANK = comp("AudioSource", clip="rail_clank.wav", playOnAwake=True, outputGroup="Effects")


def across_arc(i):
    """Loose rails lie across the arm's reach, not along it: a rail hangs from the hook as it was
    lying, and one lying along the arm would swing its end through the cab."""
    return behind_arc(i)[1] + 90


def laid_track(name, pos, yaw=90, active=False):
    return obj(name, pos=pos, rot=(0, yaw, 0), active=active, comps=[CLANK], children=[
        part("Rail", "Box", STEEL, (0, 0.12, 0), (0.2, 0.18, 3.0)),
        part("Sleeper A", "Box", WOOD, (0.4, 0.03, -1.0), (1.2, 0.1, 0.25)),
        part("Sleeper B", "Box", WOOD, (0.4, 0.03, 0.0), (1.2, 0.1, 0.25)),
        part("Sleeper C", "Box", WOOD, (0.4, 0.03, 1.0), (1.2, 0.1, 0.25)),
    ])


def level0():
    rocks = [medium_rock("Medium Rock %d" % i, (DRILL_AT[0], 0, DRILL_AT[2] + 11 + 7 * i)) for i in range(4)]
    bombs = [obj("Bomb %d" % i, pos=(-33 + 3 * i, 0, 2), tag="Bomb", comps=[box_collider((0.6, 0.6, 0.6), (0, 0.3, 0))],
                 children=[
                     part("Marker", "Cylinder", RED, (0, 0.65, 0), (0.7, 0.02, 0.7), shadows=False),
                     part("Case", "Box", RED, (0, 0.3, 0), (0.5, 0.6, 0.5)),
                     part("Fuse", "Cylinder", DARK, (0, 0.7, 0), (0.06, 0.15, 0.06)),
                 ]) for i in range(3)]
    big_rocks = [obj("Big Rock %d" % i, pos=(-36 + 6 * i, 0, 16 + (1 if i == 1 else 0) * 2), tag="BigRock",
                     comps=[box_collider((3.2, 3.0, 3.2), (0, 1.5, 0))], children=[
                         obj("Placement", pos=(0, 0.4, -1.9)),
                     ]) for i in range(3)]
    # The rock's look lives on a sibling so the rock itself keeps exactly one child.
    big_rock_looks = [obj("Big Rock Look %d" % i, pos=big_rocks[i]["position"], children=[
        part("Boulder", "Sphere", ROCK, (0, 1.4, 0), (3.4, 3.0, 3.2)),
        part("Boulder Top", "Sphere", [0.46, 0.44, 0.43], (0.5, 2.4, 0.3), (2.0, 1.6, 1.8)),
    ]) for i in range(3)]
    explosions = [obj("Explosion %d" % i, pos=(big_rocks[i]["position"][0], 1.5, big_rocks[i]["position"][2]),
                      active=False,
                      comps=[comp("ParticleEffect", preset="Explosion", burst=80, rate=30, duration=1.5,
                                  color=[1.0, 0.55, 0.15, 1], size=1.2, radius=1.2, speed=6, lifetime=1.6),
                             comp("AudioSource", clip="explosion.wav", playOnAwake=True, outputGroup="Effects")])
                  for i in range(3)]
    return obj("Level 0", active=False, children=rocks + [
        obj("Bombs", active=False, children=bombs),
        obj("Big Rocks", children=big_rocks + big_rock_looks),
        trigger_zone("Safe Zone", (-30, 0, -10), (7, 3, 6), [comp("CharacterCheck")], color=[0.2, 0.8, 0.3, 0.45],
                     active=False),
        obj("MainCamFollow", pos=(-30, 10, -16), rot=(25, 0, 0)),
        obj("Explosive Site", pos=(-30, 9, -8), rot=(22, 0, 0)),
        obj("Explosions", children=explosions),
    ])


def level1():
    rocks = [medium_rock("Medium Rock %d" % i, (BLADE_AT[0], 0, BLADE_AT[2] + 11 + 8 * i)) for i in range(3)]
    return obj("Level 1", active=False, children=rocks)


def level2():
    spots = []
    for i in range(6):
        z = 12 + 5 * i
        spots.append(trigger_zone("Ground Spot %d" % i, (DUMPER_AT[0], 0, z), (3.6, 1.5, 3.0), [
            comp("GroundActivator", trackIndex=i, dumperBackRotation="%s/Dumper/Bed Tipped" % MACHINES,
                 dumperBackLowerRotation="%s/Dumper/Bed Lowered" % MACHINES,
                 dumperGravelPatches=["%s/Dumper/DumperBack/Pile %d" % (MACHINES, k) for k in range(PILES)],
                 particleForGravel="./Gravel Drop",
                 LeveledGroundPatches=["/Level 2/Levelled %d" % k for k in range(6)]),
            mesh("Box", GRAVEL, (3.4, 0.12, 2.8), offset=(0, 0.06, 0)),
        ], children=[
            obj("Gravel Drop", pos=(0, 1.6, -2.5), active=False,
                comps=[comp("ParticleEffect", preset="Gravel", rate=50, color=GRAVEL + [1], size=0.25, radius=0.9,
                            speed=0.3, lifetime=1.0, gravity=9.8)]),
        ]))
    levelled = [part("Levelled %d" % i, "Box", [0.42, 0.4, 0.38], (DUMPER_AT[0], 0.07, 12 + 5 * i), (3.4, 0.1, 2.8),
                     active=False) for i in range(6)]
    # The enabled switch of a spot's own mesh shows the spread gravel: start hidden.
    for s in spots:
        s["components"][2]["enabled"] = False
    heap = trigger_zone("Gravel Heap", (-6, 0, 6), (3.5, 1.4, 3.5), [], tag="GravelStones", children=[
        part("Mound", "Sphere", GRAVEL, (0, 0.2, 0), (4.2, 2.2, 4.0)),
        part("Mound Top", "Sphere", [0.58, 0.56, 0.52], (0.3, 0.9, -0.2), (2.4, 1.4, 2.2)),
    ])
    return obj("Level 2", active=False, children=spots + levelled + [
        heap,
        trigger_zone("Dumper Finish", (DUMPER_AT[0], 0, 12 + 5 * 6 + 2), (4.5, 2.5, 3.0), [comp("CheckLevelCompletion")],
                     color=[0.2, 0.6, 1.0, 0.4]),
        trigger_zone("Roller Finish", (ROLLER_AT[0], 0, ROLLER_AT[2] + 46), (4.5, 2.5, 3.0), [comp("CheckLevelCompletion")],
                     color=[0.2, 0.6, 1.0, 0.4]),
    ])


def level3():
    loose = [loose_rail("Loose Rail %d" % i, (behind_arc(i)[0][0], 0, behind_arc(i)[0][1]), yaw=across_arc(i))
             for i in range(6)]
    laid = [laid_track("Placed Track %d" % i, (-2.5 + 1.0 * i, 0, 0), yaw=0) for i in range(6)]
    area = trigger_zone("Move Area", (0, 0, 7.0), (7.0, 3.0, 3.0), [comp("RailPlace", railTracks=["./Placed Track %d" % i for i in range(6)])],
                        color=[1.0, 0.8, 0.2, 0.35], active=False, children=laid)
    throw = trigger_zone("Throw Area", (TRUCK_AT[0], 0, TRUCK_AT[2] - 11), (4.0, 0.9, 4.0), [comp("RailCheck")],
                         color=[1.0, 0.5, 0.2, 0.45], active=False)
    return obj("Level 3", active=False, children=loose + [area, throw, obj("RailParent2")])


def spots_for_hook(kind):
    """Six spots in a row in front of the excavator (rails or patches) with their laid pieces."""
    out, pieces = [], []
    for i in range(6):
        x = -4.0 + 1.6 * i
        piece_name = "%s %d" % ("Laid Rail" if kind == "rail" else "Laid Patch", i)
        if kind == "rail":
            pieces.append(laid_track(piece_name, (x, 0, 7.0), yaw=0))
        else:
            pieces.append(obj(piece_name, pos=(x, 0, 7.0), active=False, comps=[CLANK], children=[
                part("Patch", "Box", STEEL, (0, 0.1, 0), (1.6, 0.12, 1.6)),
                part("Bolt", "Cylinder", DARK, (0, 0.2, 0), (0.2, 0.05, 0.2)),
            ]))
        fields = dict(trackIndex=i)
        if kind == "rail":
            fields["railTrack"] = "../%s" % piece_name
        else:
            fields["railPatch"] = "../%s" % piece_name
            fields["woodPatch"] = "./Wood"
        children = []
        if kind == "patch":
            children.append(part("Wood", "Box", WOOD, (0, 0.03, 0), (1.9, 0.06, 1.9), active=False))
        out.append(trigger_zone("%s Spot %d" % ("Rail" if kind == "rail" else "Patch", i), (x, 0, 7.0), (1.4, 2.0, 2.2),
                                [comp("GroundActivator", **fields)], color=[1.0, 0.85, 0.3, 0.35], children=children))
    return out, pieces


def level4():
    spots, pieces = spots_for_hook("rail")
    loose = [loose_rail("Loose Rail %d" % i, (behind_arc(i)[0][0], 0, behind_arc(i)[0][1]), yaw=across_arc(i))
             for i in range(6)]
    finish = trigger_zone("Hook Finish", (7.5, 0, 0), (2.5, 3.0, 2.5), [comp("CheckLevelCompletion")],
                          color=[0.2, 0.6, 1.0, 0.4])
    return obj("Level 4", active=False, children=spots + pieces + loose + [finish])


def level5():
    spots, pieces = spots_for_hook("patch")
    patches = [obj("Rail Patch %d" % i, pos=(behind_arc(i)[0][0], 0.2, behind_arc(i)[0][1]), rot=(0, behind_arc(i)[1], 0),
                   tag="RailPatch", comps=[
        comp("Rigidbody", mass=60),
        box_collider((0.9, 0.3, 0.9)),
        mesh("Box", STEEL, (0.9, 0.2, 0.9)),
    ]) for i in range(6)]
    finish = trigger_zone("Hook Finish", (-7.5, 0, 0), (2.5, 3.0, 2.5), [comp("CheckLevelCompletion")],
                          color=[0.2, 0.6, 1.0, 0.4])
    return obj("Level 5", active=False, children=spots + pieces + patches + [finish])


def rough_area():
    markers = [obj("Marker %d" % i, pos=(ROLLER_AT[0], 0, ROLLER_AT[2] + 12 + 6 * i), layer="Marker", comps=[
        box_collider((3.0, 1.2, 2.4), (0, 0.6, 0), trigger=True),
        comp("RemovePatch"),
    ], children=[
        part("Bump A", "Sphere", [0.47, 0.38, 0.28], (-0.6, 0.1, 0), (1.4, 0.5, 1.2)),
        part("Bump B", "Sphere", [0.44, 0.36, 0.26], (0.7, 0.1, 0.3), (1.2, 0.45, 1.0)),
        part("Flag", "Cone", ORANGE, (1.4, 0.35, -1.0), (0.3, 0.7, 0.3)),
    ]) for i in range(5)]
    return obj("Rough Area", active=False, children=markers)


def scenery():
    """The site around the work: ground, the railway line, fences, cabins, cones."""
    items = [obj("Ground", tag="Terrain", layer="Terrain", comps=[
        comp("GroundCollider", size=[600, 1, 600]),
        mesh("Plane", [0.52, 0.47, 0.36], (60, 1, 60), shadows=False),
    ])]
    # The main line runs east-west north of the site.
    line = [part("Main Rail N", "Box", STEEL, (0, 0.15, 54.7), (200, 0.18, 0.15)),
            part("Main Rail S", "Box", STEEL, (0, 0.15, 53.3), (200, 0.18, 0.15)),
            part("Ballast", "Box", [0.5, 0.49, 0.47], (0, 0.03, 54), (200, 0.08, 3.2), shadows=False)]
    for i in range(60):
        line.append(part("Sleeper %d" % i, "Box", WOOD, (-98 + i * 3.3, 0.08, 54), (0.3, 0.1, 2.6)))
    items.append(obj("Main Line", children=line))
    cabins = [part("Site Office", "Box", [0.85, 0.85, 0.8], (-60, 1.3, -30), (7, 2.6, 3)),
              part("Office Roof", "Box", [0.3, 0.4, 0.55], (-60, 2.7, -30), (7.3, 0.2, 3.3)),
              part("Container A", "Box", [0.2, 0.45, 0.6], (60, 1.3, -32), (6, 2.6, 2.4)),
              part("Container B", "Box", [0.7, 0.3, 0.2], (60, 1.3, -28.5), (6, 2.6, 2.4)),
              part("Fuel Tank", "Cylinder", [0.85, 0.85, 0.2], (-52, 1.1, -34), (2.0, 1.1, 2.0), rot=(0, 0, 90))]
    items.append(obj("Cabins", children=cabins))
    cones = [part("Cone %d" % i, "Cone", ORANGE, (-20 + 8 * i, 0.4, -24), (0.45, 0.8, 0.45)) for i in range(6)]
    items.append(obj("Cones", children=cones))
    trees = []
    for i in range(18):
        a = i / 18 * 2 * math.pi
        x, z = 95 * math.cos(a), 85 * math.sin(a)
        trees.append(obj("Tree %d" % i, pos=(x, 0, z), children=[
            part("Trunk", "Cylinder", WOOD, (0, 1.0, 0), (0.5, 1.0, 0.5)),
            part("Crown", "Cone", [0.22, 0.45, 0.25], (0, 4.0, 0), (3.5, 5.0, 3.5)),
        ]))
    items.append(obj("Trees", children=trees))
    return items


def camera():
    return obj("Main Camera", pos=(0, 8, -14), rot=(20, 0, 0), tag="MainCamera", comps=[
        comp("Camera", fieldOfView=55, farClipPlane=600),
        comp("FollowCamera", distance=12, height=6.5, lookHeight=1.0),
        # The machines' origins sit a little into the ground, so the terrain cast never sees it, and
        # if it did it would pull the camera into the machine. A lowest pitch of 5 degrees keeps
        # the camera over the ground at every machine's orbit distance (9 to 13 m).
        comp("DragMouseOrbit", distance=10, yMinLimit=5, Layermask=["Terrain"], enabled=False),
        comp("SmoothFollow", target="/Level 0/Worker", distance=7, height=4, enabled=False),
        comp("CameraShake", enabled=False),
    ])


def controller():
    M = MACHINES
    C = "/Canvas"
    f = dict(
        PauseScreen=C + "/Pause Screen", GCScreen=C + "/Complete Screen", GFScreen=C + "/Fail Screen",
        RandomCardScreen=C + "/Random Card Screen", GiveCardOnLevelComplete=True,
        Vehicles=[M + "/RockBreaker", M + "/Excavator", M + "/RoadRoller", M + "/Truck", M + "/Blading", M + "/Dumper"],
        Levels=["/Level %d" % i for i in range(6)],
        RailwayTracks=[M + "/Truck/Bed/Truck Rail %d" % i for i in range(6)],
        ExplosionParticles=["/Level 0/Explosions/Explosion %d" % i for i in range(3)],
        CrusherObj=M + "/RockBreaker/drill",
        ExcavatorHand=M + "/Excavator/ExcBase/FullArm/Arm/Hand Joint/Bucket",
        ExcavatorHook=M + "/Excavator/ExcBase/FullArm/Arm/Hand Joint/Hook",
        CrusherButton=C + "/Tool Buttons/Drill Button",
        BladerButton=C + "/Tool Buttons/Blade Button",
        TruckLiftButton=C + "/Tool Buttons/Bed Button",
        VehicleControlButton=C + "/Tool Buttons/Drive Button",
        TruckLifterControl=C + "/Bed Controls",
        ExcavatorControl1=C + "/Excavator Controls 1",
        ExcavatorControl2=C + "/Excavator Controls 2",
        ExcavatorControlHook=C + "/Excavator Hook Controls",
        ExcavatorControlButton=C + "/Tool Buttons/Arm Button",
        VehicleControlsObj=C + "/Driving Panel",
        CrushControl=C + "/Drill Controls",
        BladeerControl=C + "/Blade Controls",
        MainCamera="/Main Camera",
        LevelInfoText=C + "/Task Panel/Task Text",
        LevelInfoTextObj=C + "/Task Panel",
        AreaRailsOne="/Level 3/Throw Area",
        AreaRailTwo="/Level 3/Move Area",
        CharacterJoyStick=C + "/Character Joystick",
        Character="/Level 0/Worker",
        ExplosionCollider="/Level 0/Safe Zone",
        ExplodeButton=C + "/Detonate Button",
        ExplosiveSite="/Level 0/Explosive Site",
        RoughAreaObj="/Rough Area",
        BigRocksParent="/Level 0/Big Rocks",
        BombParent="/Level 0/Bombs",
        deactivateExacavatorControls=[C + "/Excavator Controls 1", C + "/Excavator Controls 2",
                                      C + "/Excavator Hook Controls", C + "/Tool Buttons/Arm Button",
                                      C + "/Tool Buttons/Drive Button"],
        task1ActivateForlevel2=[C + "/Driving Panel", M + "/Dumper"],
    )
    return obj("GamePlaySceneHandler", comps=[comp("GameplayScreensHandler", **f)])


# ---- the player's guides: the target marker, the work camera, the fail probes, unused props ----

SCREENS = ["/Canvas/Pause Screen", "/Canvas/Complete Screen", "/Canvas/Fail Screen", "/Canvas/Random Card Screen"]
MARKER_COLOR = [1.0, 0.62, 0.1]


def task_guide():
    """The target marker: a ring around the target and an arrow over it, plus the edge badge."""
    finishes = [None, None, "/Level 2/Dumper Finish", None, "/Level 4/Hook Finish", "/Level 5/Hook Finish"]
    guide = comp("TargetMarker", marker="./Marker", ring="./Marker/Ring", pointer="./Marker/Pointer",
                 edgeArrow="/Canvas/Target Arrow", edgeGlyph="/Canvas/Target Arrow/Glyph",
                 gravelHeap="/Level 2/Gravel Heap", dumperBed="%s/Dumper/DumperBack" % MACHINES,
                 finishes=[f for f in finishes])
    return obj("Task Guide", comps=[guide], children=[
        obj("Marker", active=False, children=[
            obj("Ring", comps=[mesh("Torus", MARKER_COLOR, shadows=False)]),
            obj("Pointer", children=[
                part("Tip", "Cone", MARKER_COLOR, (0, 0, 0), (0.7, 1.0, 0.7), rot=(180, 0, 0), shadows=False),
                part("Tail", "Cylinder", MARKER_COLOR, (0, 0.75, 0), (0.3, 0.35, 0.3), shadows=False),
            ]),
        ]),
    ])


def work_camera():
    C = "/Canvas"
    exc = MACHINES + "/Excavator/ExcBase/FullArm/Arm/Hand Joint"
    return comp("WorkCamera", toolPanels=[C + "/Drill Controls", C + "/Blade Controls", C + "/Bed Controls",
                                          C + "/Excavator Controls 1"],
                tools=[MACHINES + "/RockBreaker/drill", MACHINES + "/Blading/Cutter", MACHINES + "/Truck/Bed",
                       exc + "/Bucket", exc + "/Hook"],
                marker="/Task Guide")


def fail_probe():
    """Tipping over or leaving the work site fails the level, through the controller's forwarder."""
    return comp("FailProbe", onFail=[event("/GamePlaySceneHandler", "LevelDidFailedNonStatic")],
                reasonText="/Canvas/Fail Screen/Box/Reason", siteMin=[-85, -75], siteMax=[85, 75],
                quietWhile=SCREENS)


# Machines each level does without (by index: 0 drill, 1 excavator, 2 roller, 3 truck, 4 blade, 5 dumper).
UNUSED_MACHINES = {0: [1, 2, 4, 5], 1: [0, 1, 5], 2: [0, 4], 3: [0, 2, 4, 5], 4: [0, 2, 4, 5], 5: [0, 2, 4, 5]}
MACHINE_NAMES = ["RockBreaker", "Excavator", "RoadRoller", "Truck", "Blading", "Dumper"]


def with_guides(objects, levels):
    for i, level in enumerate(levels):
        level.setdefault("components", []).append(
            comp("LevelProps", unused=["%s/%s" % (MACHINES, MACHINE_NAMES[k]) for k in UNUSED_MACHINES[i]]))
    for o in objects:
        if o["name"] == "Machines":
            for m in o["children"]:
                m["components"].append(fail_probe())
        if o["name"] == "Main Camera":
            # After the follow camera, so the work view is placed last in tool modes.
            o["components"].insert(2, work_camera())
    worker_obj = [c for c in levels[0]["children"] if c["name"] == "Worker"][0]
    worker_obj["components"].append(fail_probe())
    return objects + [task_guide()]


def level0_with_worker(l0):
    # The worker belongs to the explosives level: hidden with its scenery everywhere else.
    l0["children"].append(worker())
    return l0


def build():
    levels = [level0_with_worker(level0()), level1(), level2(), level3(), level4(), level5()]
    objects = scenery() + [
        obj("Sun", rot=(50, -35, 0), comps=[comp("Light", intensity=1.05, shadowStrength=0.75)]),
        obj("Sky", comps=[comp("Sky")]),
        camera(),
        obj("Machines", children=[drill_vehicle(), excavator(), road_roller(), rail_truck(), blade_machine(), dumper()]),
        rough_area(),
    ] + levels + [controller()] + gameplay_ui.build()
    # -- the shell's additions: exit dialog, level label, hints, focus, tutorial (tools/gameplay_shell.py) --
    gameplay_shell.add(objects)
    return {"scene": "Gameplay", "objects": with_guides(objects, levels)}


def small_rocks_prefab():
    pieces = []
    for i in range(7):
        a = i / 7 * 2 * math.pi
        pieces.append(part("Piece %d" % i, "Sphere", ROCK, (0.9 * math.cos(a), 0.2, 0.9 * math.sin(a)),
                           (0.55, 0.4, 0.5)))
    return obj("SmallRocks", children=pieces + [
        obj("Dust", pos=(0, 0.6, 0), comps=[comp("ParticleEffect", preset="Dust", burst=30, duration=0.8, rate=20,
                                                 color=[0.7, 0.65, 0.55, 0.8], size=0.8, radius=1.0, speed=1.2,
                                                 lifetime=1.6)])])


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the Gameplay scene and its prefabs.")
    parser.add_argument("--out", default=ROOT,
                        help="the assets folder to write into (default: the repository's assets)")
    out = parser.parse_args(argv).out
    files = [(os.path.join("scenes", "Gameplay.json"), build()),
             (os.path.join("prefabs", "SmallRocks.json"), small_rocks_prefab())]
    for name, data in files:
        os.makedirs(os.path.dirname(os.path.join(out, name)), exist_ok=True)
        write(os.path.join(out, name), data)
    print("wrote " + " and ".join(os.path.normpath(os.path.join(out, name)) for name, _ in files))


if __name__ == "__main__":
    main(sys.argv[1:])
