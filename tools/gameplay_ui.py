"""The interface of the Gameplay scene: driving panel, tool buttons and panels, joysticks, the task
text, the objective line and target arrow, the pause, complete, fail and card screens. Laid out for
1280x720 and scaled by the canvas. Every control names the action of assets/input/bindings.json that
presses it (a ControlBinding with a small key or pad hint)."""
from scenegen import comp, event, obj

HANDLER = "/GamePlaySceneHandler"
PANEL = [0.08, 0.09, 0.11, 0.72]
BUTTON = [0.98, 0.76, 0.16, 0.95]
BUTTON_DARK = [0.2, 0.22, 0.26, 0.9]
TEXT_DARK = [0.1, 0.1, 0.1, 1]
TEXT_LIGHT = [0.97, 0.97, 0.95, 1]


def rect(anchor, pos, size, pivot=None):
    """anchor: (x, y) in 0..1 for both anchors; pos: offset in reference pixels."""
    c = comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), anchoredPosition=list(pos),
             sizeDelta=list(size))
    c["pivot"] = list(pivot if pivot else anchor)
    return c


def stretch():
    return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, 0], sizeDelta=[0, 0])


def label(name, text, size=26, color=TEXT_LIGHT, r=None, bold=True, align="MiddleCenter"):
    return obj(name, layer="UI", comps=[r or stretch(),
                                        comp("Text", text=text, fontSize=size, color=color, bold=bold,
                                             alignment=align, raycastTarget=False)])


HINT = [0.05, 0.06, 0.08, 0.8]


def hint(place="corner"):
    """The key or pad hint badge of a control: inside its top-right corner, or under it."""
    if place == "below":
        r = rect((0.5, 0), (0, -6), (64, 30), (0.5, 1))
    else:
        r = rect((1, 1), (-6, -6), (64, 30), (1, 1))
    return obj("Hint", layer="UI", comps=[r, comp("Image", color=HINT, cornerRadius=9, raycastTarget=False)],
               children=[label("Label", "", 18, TEXT_LIGHT)])


def binding(action=None, stick=None):
    fields = dict(hint="./Hint", hintText="./Hint/Label")
    if action:
        fields["action"] = action
    if stick:
        fields["stick"] = stick
    return comp("ControlBinding", **fields)


def bound(control, action, hint_place="corner"):
    """Binds a control (an object made by any generator) to `action` of the input bindings, with
    its hint; returns it."""
    control["components"].append(binding(action))
    control.setdefault("children", []).append(hint(hint_place))
    return control


def button(name, text, anchor, pos, size, method, color=BUTTON, text_color=TEXT_DARK, active=True, font=24,
           target=HANDLER, action=None, hint_place="corner", sound=None):
    comps = [rect(anchor, pos, size), comp("Image", color=color, cornerRadius=16)]
    clicks = [event(target, method), event("/Canvas", "Play", component="AudioSource")]
    if sound:
        # A sound of its own (a pick-up, a drop) plays on the button's object.
        comps.append(comp("AudioSource", clip=sound, outputGroup="Effects"))
        clicks.append(event(".", "Play", component="AudioSource"))
    comps.append(comp("Button", onClick=clicks))
    made = obj(name, layer="UI", active=active, comps=comps, children=[label("Label", text, font, text_color)])
    return bound(made, action, hint_place) if action else made


def hold_button(name, text, anchor, pos, size, which, action):
    return obj(name, layer="UI", comps=[
        rect(anchor, pos, size),
        comp("Image", color=BUTTON_DARK, cornerRadius=20),
        comp("HoldButton", drivingButton=which),
        binding(action),
    ], children=[label("Label", text, 30), hint()])


def joystick(name, anchor, pos, extra=None, active=True, stick="Left", caption=None, captions=None):
    """A ring with a thumb; the VirtualJoystick sits on the 'Stick' child, the controller components
    that read it on the panel object (they find the stick through their JoyStick field). The caption
    over the ring says what the stick moves; the hint shows its keys."""
    kids = [
        obj("Stick", layer="UI", comps=[
            stretch(),
            comp("VirtualJoystick", handle="./Thumb", gamepadStick=stick, color=[1, 1, 1, 0.28]),
        ], children=[
            obj("Thumb", layer="UI", comps=[rect((0.5, 0.5), (0, 0), (96, 96), (0.5, 0.5)),
                                             comp("Image", color=[1, 1, 1, 0.8], cornerRadius=48, raycastTarget=False)]),
        ]),
    ]
    if caption:
        box = [rect((0.5, 1), (0, 8), (300, 36), (0.5, 0)), comp("Image", color=PANEL, cornerRadius=12, raycastTarget=False)]
        if captions:
            # One panel, several tools: the caption follows the tool that is out.
            box.append(comp("ToolCaption", text="./Label", tools=list(captions.keys()), captions=list(captions.values())))
        kids.append(obj("Caption", layer="UI", comps=box, children=[label("Label", caption, 21, TEXT_LIGHT)]))
    kids.append(hint())
    return obj(name, layer="UI", active=active,
               comps=[rect(anchor, pos, (240, 240))] + (extra or []) + [binding(stick=stick)], children=kids)


def screen(name, title, buttons, extra=None, size=(560, 380), comps=None):
    kids = [
        obj("Dim", layer="UI", comps=[stretch(), comp("Image", color=[0, 0, 0, 0.55])]),
        obj("Box", layer="UI", comps=[rect((0.5, 0.5), (0, 0), size, (0.5, 0.5)),
                                      comp("Image", color=[0.1, 0.11, 0.13, 0.92], cornerRadius=24)],
            children=[label("Title", title, 44, r=rect((0.5, 1), (0, -40), (size[0] - 40, 80), (0.5, 1)))] +
            (extra or []) + buttons),
    ]
    return obj(name, layer="UI", comps=[stretch()] + (comps or []), children=kids)


def screen_button(name, text, x, method, color=BUTTON, action=None):
    text_color = TEXT_DARK if color == BUTTON else TEXT_LIGHT
    return button(name, text, (0.5, 0), (x, 40), (150, 84), method, color=color, text_color=text_color, font=26,
                  action=action, hint_place="below")


def line(name, text, y, size=28, color=TEXT_LIGHT, bold=True, width=560):
    """A centred line of a screen's box, `y` reference pixels below the box's top."""
    return label(name, text, size, color, bold=bold, r=rect((0.5, 1), (0, -y), (width, 40), (0.5, 1)))


DIM_TEXT = [0.72, 0.74, 0.78, 1]
ACCENT = [0.98, 0.8, 0.25, 1]


def objective_panel():
    """The objective line: what to do now and how far along it is, under the pause button."""
    return obj("Objective", layer="UI", comps=[
        rect((0, 1), (24, -150), (560, 66), (0, 1)),
        comp("Image", color=PANEL, cornerRadius=16, raycastTarget=False),
        comp("ObjectiveLine", goalText="./Goal", countText="./Count"),
    ], children=[
        label("Goal", "", 20, TEXT_LIGHT, align="MiddleLeft", r=comp(
            "RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[-72, 0], sizeDelta=[-180, 0])),
        label("Count", "", 26, ACCENT, align="MiddleRight", r=rect((1, 0.5), (-16, 0), (160, 50), (1, 0.5))),
    ])


def target_arrow():
    """The badge at the screen's edge that points at a target out of view (placed by TargetMarker)."""
    return obj("Target Arrow", layer="UI", active=False, comps=[
        rect((0, 0), (0, 0), (76, 76), (0.5, 0.5)),
        comp("Image", color=[0.98, 0.76, 0.16, 0.92], cornerRadius=38, raycastTarget=False),
    ], children=[label("Glyph", "\u2191", 44, TEXT_DARK)])


def complete_screen():
    """Level number, time taken, what this level won and the wallet, then next / restart / home."""
    summary = comp("LevelSummary", levelText="./Box/Level", timeText="./Box/Time", rewardsText="./Box/Rewards",
                   walletText="./Box/Wallet", success="./Box", giftText="./Box/Gift",
                   giftResult="/Canvas/Random Card Screen/Box/RandomCardResult")
    box_sound = comp("AudioSource", clip="success.wav", outputGroup="Effects")
    scr = screen("Complete Screen", "Level Complete!", [
        screen_button("Next", "NEXT", -180, "NextLevelButtonPressed", action="Next"),
        screen_button("Restart", "RESTART", 0, "RestartButtonPressed", BUTTON_DARK, action="Restart"),
        screen_button("Home", "HOME", 180, "HomeButtonPressed", BUTTON_DARK, action="Home")],
        extra=[line("Level", "", 106, 26, DIM_TEXT),
               line("Time", "", 152, 30),
               line("Rewards", "", 196, 30, ACCENT),
               line("Gift", "", 234, 20, width=600),
               line("Wallet", "", 272, 20, DIM_TEXT, bold=False)],
        size=(640, 460), comps=[summary])
    scr["children"][1]["components"].append(box_sound)
    return scr


def music():
    """Background music of the level, under the music volume."""
    return obj("Music", comps=[comp("AudioSource", clip="music_loop.wav", loop=True, playOnAwake=True, volume=0.55,
                                    outputGroup="Music")])


def build():
    C = "/Canvas"
    ui = []
    # Top bar.
    ui.append(button("Pause Button", "II", (0, 1), (24, -24), (84, 84), "PauseButtonPressed", color=BUTTON_DARK,
                     text_color=TEXT_LIGHT, font=32, action="Pause", hint_place="below"))
    ui.append(button("Camera Button", "CAM", (1, 1), (-24, -24), (84, 84), "CameraChange", color=BUTTON_DARK,
                     text_color=TEXT_LIGHT, font=22, action="Camera", hint_place="below"))
    ui.append(button("Info Button", "i", (1, 1), (-120, -24), (84, 84), "ShowInfo", color=BUTTON_DARK,
                     text_color=TEXT_LIGHT, font=34, action="Info", hint_place="below"))
    ui.append(objective_panel())
    ui.append(obj("Task Panel", layer="UI", active=False, comps=[rect((0.5, 1), (0, -24), (720, 88), (0.5, 1)),
                                                                 comp("Image", color=PANEL, cornerRadius=18)],
                  children=[label("Task Text", "", 30)]))
    # Driving: steering bottom-left, pedals bottom-right.
    ui.append(obj("Driving Panel", layer="UI", comps=[stretch()], children=[
        hold_button("Left", "<", (0, 0), (40, 40), (140, 140), "Left", "Left"),
        hold_button("Right", ">", (0, 0), (200, 40), (140, 140), "Right", "Right"),
        hold_button("Throttle", "GO", (1, 0), (-40, 40), (150, 190), "Throttle", "Throttle"),
        hold_button("Reverse", "REV", (1, 0), (-210, 40), (130, 120), "Reverse", "Reverse"),
        hold_button("Brake", "STOP", (1, 0), (-360, 40), (130, 120), "Brake", "Brake"),
    ]))
    # Tool buttons: bottom centre-right, above the pedals.
    ui.append(obj("Tool Buttons", layer="UI", comps=[stretch()], children=[
        button("Drill Button", "DRILL", (1, 0), (-40, 250), (150, 96), "CrushOn", active=False, action="Tool"),
        button("Blade Button", "BLADE", (1, 0), (-40, 250), (150, 96), "BladerControlling", active=False,
               action="Tool"),
        button("Bed Button", "BED", (1, 0), (-40, 250), (150, 96), "TruckBackControl", active=False, action="Tool"),
        button("Arm Button", "ARM", (1, 0), (-40, 250), (150, 96), "ExcavatorControlling", active=False,
               action="Tool"),
        button("Drive Button", "DRIVE", (1, 0), (-40, 360), (150, 96), "VehicleControlling", active=False,
               color=[0.35, 0.75, 0.4, 0.95], action="Drive"),
    ]))
    # Tool panels.
    ui.append(obj("Drill Controls", layer="UI", active=False, comps=[rect((0.5, 0), (0, 40), (420, 120), (0.5, 0))],
                  children=[button("Drill On", "DRILL ON", (0, 0.5), (0, 0), (200, 110), "CrusherControlOn",
                                   action="ToolOn"),
                            button("Drill Off", "OFF", (1, 0.5), (0, 0), (200, 110), "CrusherControlOff",
                                   color=BUTTON_DARK, text_color=TEXT_LIGHT, action="ToolOff")]))
    ui.append(obj("Blade Controls", layer="UI", active=False, comps=[rect((0.5, 0), (0, 40), (420, 120), (0.5, 0))],
                  children=[button("Blade On", "BLADE ON", (0, 0.5), (0, 0), (200, 110), "BladerOn",
                                   action="ToolOn"),
                            button("Blade Off", "OFF", (1, 0.5), (0, 0), (200, 110), "BladerOff",
                                   color=BUTTON_DARK, text_color=TEXT_LIGHT, action="ToolOff")]))
    ui.append(joystick("Bed Controls", (0, 0), (40, 40), active=False, caption="\u2195 Tip / Lower bed", extra=[
        comp("TruckBackHandler", TruckBBackObj="/Machines/Truck/Bed", JoyStick="./Stick",
             BackUpperLimit="/Machines/Truck/Bed Raised", BackLowerLimit="/Machines/Truck/Bed Lowered")]))
    exc = "/Machines/Excavator/ExcBase"
    ui.append(joystick("Excavator Controls 1", (0, 0), (40, 40), active=False, caption="\u2194 Swing  \u2195 Boom",
                       extra=[
        comp("ExcavatorControlls", JoyStick="./Stick", Excavator="/Machines/Excavator", FullArm=exc + "/FullArm",
             ExcBase=exc, UpperLimitFullArmAngle=300, LowerLimitFullArmAngle=25, speed=0.8)]))
    digging = dict(JoyStick="./Stick", ExcavatorHand=exc + "/FullArm/Arm/Hand Joint", ExcavatorArm=exc + "/FullArm/Arm",
                   ExcavatorHandAngleLimitLower=80, ExcavatorHandAngleLimitUpper=320,
                   ExcavatorArmAngleLimitLower=85, ExcavatorArmAngleLimitUpper=350, speed=0.8)
    hand = exc + "/FullArm/Arm/Hand Joint"
    ui.append(joystick("Excavator Controls 2", (1, 0), (-40, 40), active=False, stick="Right",
                       caption="\u2195 Arm  \u2194 Bucket", extra=[comp("ExcavatorControllsDigging", **digging)],
                       captions={hand + "/Bucket": "\u2195 Arm  \u2194 Bucket", hand + "/Hook": "\u2195 Arm  \u2194 Hook"}))
    ui.append(joystick("Excavator Hook Controls", (1, 0), (-40, 40), active=False, stick="Right",
                       caption="\u2195 Arm  \u2194 Hook", extra=[comp("ExcavatorControllsDigging", **digging)]))
    # The worker on foot.
    ui.append(joystick("Character Joystick", (0, 0), (40, 40), active=False, caption="Walk"))
    ui.append(button("Pick Button", "PICK", (1, 0), (-40, 40), (170, 130), "PickBomb", active=False, action="Pick",
                     sound="pickup.wav"))
    ui.append(button("Drop Button", "DROP", (1, 0), (-40, 190), (170, 130), "DropBomb", active=False, action="Drop",
                     sound="drop.wav"))
    ui.append(button("Detonate Button", "BOOM!", (1, 0.5), (-40, 0), (190, 150), "ExplosionButton", active=False,
                     color=[0.9, 0.25, 0.18, 0.95], text_color=TEXT_LIGHT, font=32, action="Detonate"))
    ui.append(target_arrow())
    # Screens.
    ui.append(screen("Pause Screen", "Paused", [
        screen_button("Resume", "RESUME", -180, "ResumeButtonPressed", action="Resume"),
        screen_button("Restart", "RESTART", 0, "RestartButtonPressed", BUTTON_DARK, action="Restart"),
        screen_button("Home", "HOME", 180, "HomeButtonPressed", BUTTON_DARK, action="Home")]))
    ui.append(complete_screen())
    ui.append(screen("Fail Screen", "Level Failed", [
        screen_button("Restart", "RESTART", -90, "RestartButtonPressed", action="Restart"),
        screen_button("Home", "HOME", 90, "HomeButtonPressed", BUTTON_DARK, action="Home")],
        extra=[line("Reason", "", 150, 26, DIM_TEXT, bold=False, width=500)]))
    # The gift cards after a completed level (assets/prefabs/RandomCardScreen.json): their done
    # button sends GiftDidGivenNonStatic to the controller, which then opens the complete screen.
    # The controller hides the three result screens at start; the card screen waits for a gift.
    ui.append({"prefab": "RandomCardScreen", "name": "Random Card Screen", "active": False, "overrides": [
        {"type": "RandomCardGiftGenerator", "ObjectToRecieveMessageAfterGiftRecieve": HANDLER}]})
    canvas = obj("Canvas", layer="UI", comps=[comp("RectTransform"),
                                              comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5),
                                              comp("AudioSource", clip="click.wav", outputGroup="Effects")],
                 children=ui)
    return [canvas, obj("EventSystem", comps=[comp("EventSystem")]), music()]
