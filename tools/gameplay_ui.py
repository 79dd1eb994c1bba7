"""The interface of the Gameplay scene: driving panel, tool buttons and panels, joysticks, the task
text, the pause, complete, fail and card screens. Laid out for 1280x720 and scaled by the canvas."""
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


def button(name, text, anchor, pos, size, method, color=BUTTON, text_color=TEXT_DARK, active=True, font=24,
           target=HANDLER):
    return obj(name, layer="UI", active=active, comps=[
        rect(anchor, pos, size),
        comp("Image", color=color, cornerRadius=16),
        comp("Button", onClick=[event(target, method), event("/Canvas", "Play", component="AudioSource")]),
    ], children=[label("Label", text, font, text_color)])


def hold_button(name, text, anchor, pos, size, which):
    return obj(name, layer="UI", comps=[
        rect(anchor, pos, size),
        comp("Image", color=BUTTON_DARK, cornerRadius=20),
        comp("HoldButton", drivingButton=which),
    ], children=[label("Label", text, 30)])


def joystick(name, anchor, pos, extra=None, active=True, stick="Left"):
    """A ring with a thumb; the VirtualJoystick sits on the 'Stick' child, the controller components
    that read it on the panel object (they find the stick through their JoyStick field)."""
    return obj(name, layer="UI", active=active, comps=[rect(anchor, pos, (240, 240))] + (extra or []), children=[
        obj("Stick", layer="UI", comps=[
            stretch(),
            comp("VirtualJoystick", handle="./Thumb", gamepadStick=stick, color=[1, 1, 1, 0.28]),
        ], children=[
            obj("Thumb", layer="UI", comps=[rect((0.5, 0.5), (0, 0), (96, 96), (0.5, 0.5)),
                                             comp("Image", color=[1, 1, 1, 0.8], cornerRadius=48, raycastTarget=False)]),
        ]),
    ])


def screen(name, title, buttons, extra=None):
    kids = [
        obj("Dim", layer="UI", comps=[stretch(), comp("Image", color=[0, 0, 0, 0.55])]),
        obj("Box", layer="UI", comps=[rect((0.5, 0.5), (0, 0), (560, 380), (0.5, 0.5)),
                                      comp("Image", color=[0.1, 0.11, 0.13, 0.92], cornerRadius=24)],
            children=[label("Title", title, 44, r=rect((0.5, 1), (0, -40), (520, 80), (0.5, 1)))] + (extra or []) + buttons),
    ]
    return obj(name, layer="UI", comps=[stretch()], children=kids)


def screen_button(name, text, x, method, color=BUTTON):
    text_color = TEXT_DARK if color == BUTTON else TEXT_LIGHT
    return button(name, text, (0.5, 0), (x, 40), (150, 84), method, color=color, text_color=text_color, font=26)


def build():
    C = "/Canvas"
    ui = []
    # Top bar.
    ui.append(button("Pause Button", "II", (0, 1), (24, -24), (84, 84), "PauseButtonPressed", color=BUTTON_DARK,
                     text_color=TEXT_LIGHT, font=32))
    ui.append(button("Camera Button", "CAM", (1, 1), (-24, -24), (84, 84), "CameraChange", color=BUTTON_DARK,
                     text_color=TEXT_LIGHT, font=22))
    ui.append(button("Info Button", "i", (1, 1), (-120, -24), (84, 84), "ShowInfo", color=BUTTON_DARK,
                     text_color=TEXT_LIGHT, font=34))
    ui.append(obj("Task Panel", layer="UI", active=False, comps=[rect((0.5, 1), (0, -24), (720, 88), (0.5, 1)),
                                                                 comp("Image", color=PANEL, cornerRadius=18)],
                  children=[label("Task Text", "", 30)]))
    # Driving: steering bottom-left, pedals bottom-right.
    ui.append(obj("Driving Panel", layer="UI", comps=[stretch()], children=[
        hold_button("Left", "<", (0, 0), (40, 40), (140, 140), "Left"),
        hold_button("Right", ">", (0, 0), (200, 40), (140, 140), "Right"),
        hold_button("Throttle", "GO", (1, 0), (-40, 40), (150, 190), "Throttle"),
        hold_button("Reverse", "REV", (1, 0), (-210, 40), (130, 120), "Reverse"),
        hold_button("Brake", "STOP", (1, 0), (-360, 40), (130, 120), "Brake"),
    ]))
    # Tool buttons: bottom centre-right, above the pedals.
    ui.append(obj("Tool Buttons", layer="UI", comps=[stretch()], children=[
        button("Drill Button", "DRILL", (1, 0), (-40, 250), (150, 96), "CrushOn", active=False),
        button("Blade Button", "BLADE", (1, 0), (-40, 250), (150, 96), "BladerControlling", active=False),
        button("Bed Button", "BED", (1, 0), (-40, 250), (150, 96), "TruckBackControl", active=False),
        button("Arm Button", "ARM", (1, 0), (-40, 250), (150, 96), "ExcavatorControlling", active=False),
        button("Drive Button", "DRIVE", (1, 0), (-40, 360), (150, 96), "VehicleControlling", active=False,
               color=[0.35, 0.75, 0.4, 0.95]),
    ]))
    # Tool panels.
    ui.append(obj("Drill Controls", layer="UI", active=False, comps=[rect((0.5, 0), (0, 40), (420, 120), (0.5, 0))],
                  children=[button("Drill On", "DRILL ON", (0, 0.5), (0, 0), (200, 110), "CrusherControlOn"),
                            button("Drill Off", "OFF", (1, 0.5), (0, 0), (200, 110), "CrusherControlOff",
                                   color=BUTTON_DARK, text_color=TEXT_LIGHT)]))
    ui.append(obj("Blade Controls", layer="UI", active=False, comps=[rect((0.5, 0), (0, 40), (420, 120), (0.5, 0))],
                  children=[button("Blade On", "BLADE ON", (0, 0.5), (0, 0), (200, 110), "BladerOn"),
                            button("Blade Off", "OFF", (1, 0.5), (0, 0), (200, 110), "BladerOff",
                                   color=BUTTON_DARK, text_color=TEXT_LIGHT)]))
    ui.append(joystick("Bed Controls", (0, 0), (40, 40), active=False, extra=[
        comp("TruckBackHandler", TruckBBackObj="/Machines/Truck/Bed", JoyStick="./Stick",
             BackUpperLimit="/Machines/Truck/Bed Raised", BackLowerLimit="/Machines/Truck/Bed Lowered")]))
    exc = "/Machines/Excavator/ExcBase"
    ui.append(joystick("Excavator Controls 1", (0, 0), (40, 40), active=False, extra=[
        comp("ExcavatorControlls", JoyStick="./Stick", Excavator="/Machines/Excavator", FullArm=exc + "/FullArm",
             ExcBase=exc, UpperLimitFullArmAngle=300, LowerLimitFullArmAngle=25, speed=0.8)]))
    digging = dict(JoyStick="./Stick", ExcavatorHand=exc + "/FullArm/Arm/Hand Joint", ExcavatorArm=exc + "/FullArm/Arm",
                   ExcavatorHandAngleLimitLower=80, ExcavatorHandAngleLimitUpper=320,
                   ExcavatorArmAngleLimitLower=85, ExcavatorArmAngleLimitUpper=350, speed=0.8)
    ui.append(joystick("Excavator Controls 2", (1, 0), (-40, 40), active=False, stick="Right",
                       extra=[comp("ExcavatorControllsDigging", **digging)]))
    ui.append(joystick("Excavator Hook Controls", (1, 0), (-40, 40), active=False, stick="Right",
                       extra=[comp("ExcavatorControllsDigging", **digging)]))
    # The worker on foot.
    ui.append(joystick("Character Joystick", (0, 0), (40, 40), active=False))
    ui.append(button("Pick Button", "PICK", (1, 0), (-40, 40), (170, 130), "PickBomb", active=False))
    ui.append(button("Drop Button", "DROP", (1, 0), (-40, 190), (170, 130), "DropBomb", active=False))
    ui.append(button("Detonate Button", "BOOM!", (1, 0.5), (-40, 0), (190, 150), "ExplosionButton", active=False,
                     color=[0.9, 0.25, 0.18, 0.95], text_color=TEXT_LIGHT, font=32))
    # Screens.
    ui.append(screen("Pause Screen", "Paused", [
        screen_button("Resume", "RESUME", -180, "ResumeButtonPressed"),
        screen_button("Restart", "RESTART", 0, "RestartButtonPressed", BUTTON_DARK),
        screen_button("Home", "HOME", 180, "HomeButtonPressed", BUTTON_DARK)]))
    ui.append(screen("Complete Screen", "Level Complete!", [
        screen_button("Next", "NEXT", -180, "NextLevelButtonPressed"),
        screen_button("Restart", "RESTART", 0, "RestartButtonPressed", BUTTON_DARK),
        screen_button("Home", "HOME", 180, "HomeButtonPressed", BUTTON_DARK)]))
    ui.append(screen("Fail Screen", "Level Failed", [
        screen_button("Restart", "RESTART", -90, "RestartButtonPressed"),
        screen_button("Home", "HOME", 90, "HomeButtonPressed", BUTTON_DARK)]))
    # The gift cards after a completed level (assets/prefabs/RandomCardScreen.json): their done
    # button sends GiftDidGivenNonStatic to the controller, which then opens the complete screen.
    # The controller hides the three result screens at start; the card screen waits for a gift.
    ui.append({"prefab": "RandomCardScreen", "name": "Random Card Screen", "active": False, "overrides": [
        {"type": "RandomCardGiftGenerator", "ObjectToRecieveMessageAfterGiftRecieve": HANDLER}]})
    canvas = obj("Canvas", layer="UI", comps=[comp("RectTransform"),
                                              comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5),
                                              comp("AudioSource", clip="click.wav", outputGroup="Effects")],
                 children=ui)
    return [canvas, obj("EventSystem", comps=[comp("EventSystem")])]
