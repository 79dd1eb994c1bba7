"""Pieces of the shell's scenes (splash, loading, menus, store): the interface widgets in the
Gameplay interface's look, the colour themes, and the small 3D work site the menus show behind
their panels. Laid out for 1280x720 and scaled by the canvas."""
from gameplay_ui import BUTTON, BUTTON_DARK, PANEL, TEXT_DARK, TEXT_LIGHT, label, rect, stretch
from scenegen import DARK, DIRT, GLASS, GRAVEL, ORANGE, ROCK, STEEL, WOOD, YELLOW, comp, event, mesh, obj, part

BOX = [0.1, 0.11, 0.13, 0.94]
DIM = [0, 0, 0, 0.6]
MUTED = [0.72, 0.74, 0.78, 1]
COIN = [1.0, 0.8, 0.2, 1]
DIAMOND = [0.45, 0.85, 1.0, 1]
LOCKED = [0.05, 0.06, 0.08, 0.78]

# The colour themes the player can choose: accent (primary buttons), secondary (dark buttons), and
# the text on each. The first is the Gameplay interface's own look.
THEMES = [
    ("Site Yellow", BUTTON, BUTTON_DARK, TEXT_DARK, TEXT_LIGHT),
    ("Signal Orange", [0.96, 0.5, 0.16, 0.95], [0.22, 0.2, 0.2, 0.92], TEXT_DARK, TEXT_LIGHT),
    ("Rail Blue", [0.32, 0.62, 0.96, 0.95], [0.16, 0.2, 0.28, 0.92], [0.04, 0.07, 0.12, 1], TEXT_LIGHT),
    ("Track Green", [0.4, 0.8, 0.42, 0.95], [0.17, 0.23, 0.19, 0.92], [0.05, 0.1, 0.06, 1], TEXT_LIGHT),
]


def click_sound():
    return comp("ButtonClickSound", Clip="click.wav", Mixer="Effects")


def box(name, anchor, pos, size, color=BOX, radius=24, children=None, comps=None, active=None, pivot=None):
    return obj(name, layer="UI", active=active, comps=[rect(anchor, pos, size, pivot),
                                                       comp("Image", color=color, cornerRadius=radius)] + (comps or []),
               children=children)


def text(name, value, anchor, pos, size, font=24, color=TEXT_LIGHT, bold=False, align="MiddleCenter", comps=None,
         pivot=None):
    t = label(name, value, font, color, r=rect(anchor, pos, size, pivot), bold=bold, align=align)
    t["components"] += comps or []
    return t


def button(name, caption, anchor, pos, size, calls, primary=True, font=26, active=None, pivot=None, extra=None):
    """A themed push button: primary buttons take the theme's accent, the others its secondary
    colour; the caption takes the matching text colour. Every button clicks."""
    kind = "Main" if primary else "Secondary"
    caption_label = label("Label", caption, font, TEXT_DARK if primary else TEXT_LIGHT)
    caption_label["components"].append(comp("UI_ColorApply", Type=kind))
    return obj(name, layer="UI", active=active, comps=[
        rect(anchor, pos, size, pivot),
        comp("Image", color=[1, 1, 1, 1], cornerRadius=min(18, size[1] / 2)),
        comp("Button", onClick=calls),
        comp("UI_ColorApply", Type=kind),
        click_sound(),
    ] + (extra or []), children=[caption_label])


def canvas(children):
    return obj("Canvas", layer="UI", comps=[comp("RectTransform"),
                                            comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5)],
               children=children)


def event_system(first=None):
    nav = comp("FocusNavigation")
    if first:
        nav["firstSelected"] = first
    return obj("EventSystem", comps=[comp("EventSystem"), nav])


def dim(name="Dim"):
    """A screen-wide shade that also keeps the pointer off what lies behind a dialog."""
    return obj(name, layer="UI", comps=[stretch(), comp("Image", color=DIM)])


def dialog(name, title, message, buttons, size=(620, 340), comps=None, on_top=False):
    """A modal dialog in the Gameplay screens' look: dimmed screen, rounded box, title, message.
    `on_top` draws it over every other canvas, the progress dialogs included."""
    layer = [comp("Canvas", overrideSorting=True, sortingOrder=100)] if on_top else []
    return obj(name, layer="UI", comps=[stretch()] + layer + (comps or []), children=[
        dim(),
        box("Box", (0.5, 0.5), (0, 0), size, pivot=(0.5, 0.5), children=[
            text("Title", title, (0.5, 1), (0, -34), (size[0] - 40, 60), font=38, bold=True),
            text("Message", message, (0.5, 0.5), (0, 22), (size[0] - 80, 120), font=24, color=MUTED),
        ] + buttons),
    ])


def themes():
    """Every theme's store (UI_ColorSelector); ThemeChoice keeps the chosen one active, so every
    themed control of the scene follows it."""
    kids = []
    for i, (name, main, secondary, txt, secondary_txt) in enumerate(THEMES):
        kids.append(obj(name, active=i == 0, comps=[comp("UI_ColorSelector", SelectedColorBlock={
            "MainColor": main, "SecondaryColor": secondary, "TextColor": txt, "SecondaryTextColor": secondary_txt})]))
    return obj("Themes", comps=[comp("ThemeChoice", Themes=["./" + k["name"] for k in kids])], children=kids)


def music():
    """Background music through the mixer's music group, which the music slider turns."""
    return obj("Music", comps=[comp("AudioSource", clip="music_loop.wav", loop=True, playOnAwake=True,
                                    outputGroup="Music", volume=0.6)])


# ---- the work site behind the menus ----------------------------------------------------------


def excavator(pos, yaw):
    return obj("Excavator", pos=pos, rot=(0, yaw, 0), children=[
        part("Track L", "Box", DARK, (-1.15, 0.45, 0), (0.7, 0.9, 4.2)),
        part("Track R", "Box", DARK, (1.15, 0.45, 0), (0.7, 0.9, 4.2)),
        part("Turret", "Box", YELLOW, (0, 1.35, -0.3), (2.7, 0.9, 3.0)),
        part("Cab", "Box", YELLOW, (-0.7, 2.35, 0.4), (1.1, 1.3, 1.3)),
        part("Glass", "Box", GLASS, (-0.7, 2.45, 1.06), (0.9, 0.7, 0.05)),
        part("Counterweight", "Box", DARK, (0, 1.5, -1.9), (2.6, 0.8, 0.6)),
        part("Boom", "Box", YELLOW, (0.5, 2.9, 2.1), (0.45, 0.45, 3.6), rot=(-32, 0, 0)),
        part("Stick", "Box", YELLOW, (0.5, 2.5, 4.3), (0.35, 0.35, 2.4), rot=(48, 0, 0)),
        part("Bucket", "Box", STEEL, (0.5, 1.3, 4.9), (1.1, 0.7, 0.8), rot=(20, 0, 0)),
    ])


def dumper(pos, yaw):
    wheels = [part("Wheel %d" % i, "Cylinder", DARK, (x, 0.55, z), (1.1, 0.25, 1.1), rot=(0, 0, 90))
              for i, (x, z) in enumerate([(-1.1, 1.4), (1.1, 1.4), (-1.1, -1.4), (1.1, -1.4)])]
    return obj("Dumper", pos=pos, rot=(0, yaw, 0), children=wheels + [
        part("Chassis", "Box", DARK, (0, 0.9, 0), (1.9, 0.4, 4.2)),
        part("Cab", "Box", ORANGE, (0, 1.75, 1.45), (1.8, 1.3, 1.1)),
        part("Glass", "Box", GLASS, (0, 1.95, 2.01), (1.5, 0.6, 0.05)),
        part("Bed", "Box", ORANGE, (0, 1.6, -0.6), (2.1, 1.0, 2.6), rot=(-8, 0, 0)),
        part("Load", "Sphere", GRAVEL, (0, 2.05, -0.6), (1.8, 0.7, 2.2)),
    ])


def drill(pos, yaw):
    return obj("Drill", pos=pos, rot=(0, yaw, 0), children=[
        part("Track L", "Box", DARK, (-1.0, 0.4, 0), (0.6, 0.8, 4.0)),
        part("Track R", "Box", DARK, (1.0, 0.4, 0), (0.6, 0.8, 4.0)),
        part("Body", "Box", YELLOW, (0, 1.3, -0.4), (2.2, 1.0, 3.2)),
        part("Cab", "Box", YELLOW, (0.35, 2.35, -0.7), (1.3, 1.2, 1.4)),
        part("Arm", "Box", STEEL, (0, 1.3, 1.9), (0.5, 0.5, 2.0)),
        part("Bit", "Cone", STEEL, (0, 1.2, 3.4), (0.8, 1.6, 0.8), rot=(90, 0, 0)),
    ])


def track(z, length=90):
    pieces = [part("Rail N", "Box", STEEL, (0, 0.22, z + 0.72), (length, 0.16, 0.14)),
              part("Rail S", "Box", STEEL, (0, 0.22, z - 0.72), (length, 0.16, 0.14)),
              part("Ballast", "Box", [0.5, 0.49, 0.47], (0, 0.05, z), (length, 0.1, 3.4), shadows=False)]
    pieces += [part("Sleeper %d" % i, "Box", WOOD, (-length / 2 + 1 + i * 2.2, 0.12, z), (0.3, 0.1, 2.6))
               for i in range(int(length / 2.2))]
    return obj("Track", children=pieces)


def backdrop(turn_speed=2.5, start_yaw=0.0):
    """Sky, sun and a small railway site; the camera circles it slowly."""
    site = [
        obj("Ground", comps=[mesh("Plane", [0.52, 0.47, 0.36], (30, 1, 30), shadows=False)]),
        track(6),
        excavator((-4, 0, -2), 35),
        dumper((5, 0, -4), -60),
        drill((-12, 0, 6), 100),
        part("Gravel Heap", "Sphere", GRAVEL, (2, 0, 3), (6, 2.6, 5), shadows=False),
        part("Dirt Heap", "Sphere", DIRT, (-9, 0, -8), (7, 3, 6), shadows=False),
    ]
    site += [part("Rock %d" % i, "Sphere", ROCK, p, s) for i, (p, s) in enumerate([
        ((8, 0.5, 4), (1.6, 1.2, 1.4)), ((10, 0.4, 1), (1.1, 0.9, 1.2)), ((-2, 0.6, -9), (1.8, 1.3, 1.5))])]
    site += [part("Cone %d" % i, "Cone", ORANGE, (x, 0.4, -6.5), (0.45, 0.8, 0.45)) for i, x in enumerate([-6, -3, 0, 3])]
    site += [part("Post %d" % i, "Box", [0.9, 0.9, 0.85], (-15 + 3 * i, 0.6, 12), (0.12, 1.2, 0.12)) for i in range(11)]
    site.append(part("Tape", "Box", [0.95, 0.3, 0.15], (0, 1.05, 12), (30, 0.08, 0.04)))
    site.append(part("Cabin", "Box", [0.85, 0.85, 0.8], (13, 1.3, 9), (6, 2.6, 2.8)))
    site.append(part("Cabin Roof", "Box", [0.3, 0.4, 0.55], (13, 2.7, 9), (6.3, 0.2, 3.1)))
    return [
        obj("Sky", comps=[comp("Sky", skyColor=[0.42, 0.62, 0.86], horizonColor=[0.86, 0.82, 0.74],
                               cloudCover=0.35, fogDensity=0.006), comp("SkyboxRotation", RotationSpeed=1.5)]),
        obj("Sun", rot=(42, -35, 0), comps=[comp("Light", intensity=1.05, shadowStrength=0.7)]),
        obj("Site", children=site),
        obj("Camera Rig", rot=(0, start_yaw, 0), comps=[comp("RotateLoop", Speed=turn_speed, RotateY=True)], children=[
            obj("Main Camera", pos=(0, 7.5, -24), rot=(13, 0, 0), tag="MainCamera",
                comps=[comp("Camera", fieldOfView=50, farClipPlane=400)]),
        ]),
    ]
