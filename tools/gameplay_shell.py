"""The shell's part of the Gameplay scene: the back key's exit dialog, the level label, rotating
hints on the pause screen, keyboard and gamepad focus for the screens, and the first-visit
tutorial of level 0. Added to the scene gen_gameplay.py builds, by object name."""
from gameplay_ui import PANEL, TEXT_LIGHT, label, rect, stretch
from scenegen import comp, event, obj

MUTED = [0.72, 0.74, 0.78, 1]
HINT_BOX = [0.08, 0.09, 0.11, 0.88]
ACCENT = [0.98, 0.76, 0.16, 0.95]

PAUSE_HINTS = [
    "Tip: the task text at the top tells what the site needs next.",
    "Tip: press CAM and drag to look around the machine.",
    "Tip: the tool button switches a machine to its tool; DRIVE takes you back.",
    "Tip: the excavator's right stick moves its arm and bucket.",
    "Tip: keep the worker well away from the rocks before setting off the mines.",
    "Tip: the road roller has to pass over every rough patch.",
]

# The screens that take the keys' focus; the driving panel keeps the arrows to itself.
FOCUS_ROOTS = ["/Canvas/Pause Screen", "/Canvas/Complete Screen", "/Canvas/Fail Screen",
               "/Canvas/Random Card Screen", "/Canvas/Dialogs"]

T = "/Level 0/Tutorial Visit/Tutorial"


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
    raise KeyError(name)


def hint(name, caption, with_button=False):
    """A tutorial hint under the task text; only its button takes the pointer, so the controls
    beneath stay free."""
    kids = [label("Text", caption, 24, TEXT_LIGHT, r=rect((0, 0.5), (24, 0), (560 if with_button else 700, 70),
                                                          (0, 0.5)), bold=False, align="MiddleLeft")]
    if with_button:
        kids.append(obj("Got It", layer="UI", comps=[
            rect((1, 0.5), (-14, 0), (130, 56), (1, 0.5)),
            comp("Image", color=ACCENT, cornerRadius=14),
            comp("Button", onClick=[event(T, "TutorialHelpDidCompleted", 0)]),
            comp("ButtonClickSound"),
        ], children=[label("Label", "GOT IT", 22, [0.1, 0.1, 0.1, 1])]))
    panel = obj(name, layer="UI", comps=[rect((0.5, 1), (0, -130), (740, 86), (0.5, 1)),
                                         comp("Image", color=HINT_BOX, cornerRadius=18, raycastTarget=False)],
                children=kids)
    return panel


def tutorial():
    """Level 0's tutorial, shown on the first visit of the level only: what the driving panel does,
    one step at a time. Each step ends when the player uses the control it names."""
    steps = [
        hint("Step 0", "Welcome to the site! This drill vehicle crushes stones.", with_button=True),
        hint("Step 1", "Hold GO to drive forward (or W, or the right trigger)."),
        hint("Step 2", "Steer with < and > (or A and D, or the left stick)."),
        hint("Step 3", "STOP brakes; REV backs up."),
        hint("Step 4", "Near the stones, press DRILL to switch to the tool."),
    ]
    ui = obj("Tutorial UI", layer="UI", comps=[comp("RectTransform"),
                                               comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5,
                                                    sortingOrder=5)],
             children=steps)
    delays = [1.0, 0.5, 0.5, 0.5, 0.5]
    manager = obj("Tutorial", active=False, children=[ui], comps=[
        comp("TutorialManager", TutorialUIParent="./Tutorial UI",
             Tutorial=[{"HelpGO": "./Tutorial UI/Step %d" % i, "Delay": d} for i, d in enumerate(delays)]),
        comp("TutorialCompleteTests", Manager="."),
    ])
    # The visit switch wakes the tutorial on the first visit only; later visits leave it asleep.
    return obj("Tutorial Visit", comps=[comp("FirstTimeSceneLoad", OnLoad="./Tutorial")], children=[manager])


def wire_tutorial(canvas):
    """The driving panel's buttons and the drill button report the tutorial's steps."""
    by_name = {o["name"]: o for o in find(canvas["children"], "Driving Panel")["children"]}
    reports = {"Throttle": "DriveCarPressed", "Left": "RacePressed", "Right": "RacePressed", "Brake": "BrakePressed"}
    for button, method in reports.items():
        for c in by_name[button]["components"]:
            if c["type"] == "HoldButton":
                c.setdefault("onDown", []).append(event(T, method))
    drill = find(find(canvas["children"], "Tool Buttons")["children"], "Drill Button")
    for c in drill["components"]:
        if c["type"] == "Button":
            c["onClick"].append(event(T, "ControlCarPressed"))


def add(objects):
    canvas = find(objects, "Canvas")
    kids = canvas["children"]
    # The level being played, next to the pause button.
    level = label("Text", "Level 0", 26, TEXT_LIGHT, r=stretch())
    level["components"].append(comp("RefreshLevelNoOnStart"))
    kids.insert(1, obj("Level Label", layer="UI", comps=[rect((0, 1), (120, -24), (148, 84)),
                                                         comp("Image", color=PANEL, cornerRadius=16)],
                       children=[level]))
    # A rotating hint on the pause screen; the screen holds the game slowed down, so it keeps real time.
    box = find(find(kids, "Pause Screen")["children"], "Box")
    box["children"].append(label("Hint", "", 21, MUTED, r=rect((0.5, 0.5), (0, 10), (500, 90), (0.5, 0.5)), bold=False))
    box["children"][-1]["components"] += [
        comp("CanvasGroup"), comp("ZEV_UIFade", FadeSpeed=2, unscaledTime=True),
        comp("RandomHelp", texts=PAUSE_HINTS, DelayPerText=5, unscaledTime=True)]
    # The back key's exit dialog opens over everything.
    kids.append(obj("Dialogs", layer="UI", comps=[stretch(), comp("GamePlaySceneBackHandler",
                                                                  ExitDialogue={"prefab": "ExitLevelDialogue"})]))
    wire_tutorial(canvas)
    find(objects, "Level 0")["children"].append(tutorial())
    events = find(objects, "EventSystem")
    events["components"].append(comp("FocusNavigation", roots=FOCUS_ROOTS))
