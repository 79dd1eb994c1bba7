#!/usr/bin/env python3
"""Writes the shell's scenes and dialogs: the splash (the first scene of a run), the loading scene,
the main menu, level selection, the store and the product screen, and the quit and exit dialogs.

    python3 tools/gen_shell.py            # writes into assets/
    python3 tools/gen_shell.py --out DIR  # writes DIR/scenes/*.json and DIR/prefabs/*.json

The scenes share tools/shell_ui.py, which keeps them in the Gameplay interface's look; they place
the prefabs of player progress (tools/gen_progress_prefabs.py): the wallet bar, the daily-reward
dialog, the rate-us scheduler and the product cell.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scenegen import comp, event, obj, write  # noqa: E402
from shell_ui import (LOCKED, MUTED, PANEL, TEXT_DARK, TEXT_LIGHT, THEMES, backdrop,  # noqa: E402
                      box, button, canvas, click_sound, dialog, dim, event_system, label, music, rect, stretch, text,
                      themes)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
ACCENT = THEMES[0][1]

# What each level asks of the player, for its card in level selection.
LEVEL_TASKS = ["Crush and blast the rocks", "Clear and level the ground", "Lay the gravel bed",
               "Bring the tracks in", "Set the side rails", "Lay the rail patches"]

LOADING_TIPS = [
    "Tip: switch a machine to its tool with the tool button, and back with DRIVE.",
    "Tip: press CAM and drag to look around the site.",
    "Tip: the task text at the top says what the site needs next.",
    "Tip: stand well back before you set off the explosives.",
    "Tip: a gamepad drives too; the triggers are throttle and brake.",
]


def anchored(anchor_min, anchor_max, pivot, pos, size):
    return comp("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def wallet(pos=None):
    """The coin and diamond balances (top right unless moved)."""
    w = {"prefab": "WalletBar", "name": "Wallet"}
    if pos:
        w["overrides"] = [{"type": "RectTransform", "anchoredPosition": list(pos)}]
    return w


def header(title, back_calls, right=None):
    """The top bar of a menu screen: a back button, the title, and buttons on the right."""
    return obj("Header", layer="UI", comps=[anchored((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 96)),
                                            comp("Image", color=PANEL)], children=[
        button("Back", "< BACK", (0, 0.5), (24, 0), (160, 64), back_calls, primary=False, font=24),
        text("Title", title, (0.5, 0.5), (0, 0), (520, 70), font=40, bold=True),
    ] + (right or []))


# ---- splash --------------------------------------------------------------------------------


def splash():
    title = text("Title", "RAILSITE", (0.5, 0.5), (0, 60), (900, 140), font=120, color=ACCENT, bold=True,
                 comps=[comp("UI_SlideIn", slideType="FromTop", smooth=0.18)])
    ui = [
        obj("Background", layer="UI", comps=[stretch(), comp("Image", color=[0.07, 0.08, 0.1, 1])]),
        title,
        box("Rule", (0.5, 0.5), (0, -22), (220, 8), color=ACCENT, radius=4, pivot=(0.5, 0.5)),
        text("Subtitle", "RAILWAY CONSTRUCTION SITE", (0.5, 0.5), (0, -62), (700, 40), font=26, color=MUTED),
        text("Publisher", "Railsite Games", (0.5, 0), (0, 36), (400, 30), font=18, color=MUTED),
        loading_dots((0.5, 0), (0, 100)),
    ]
    return {"scene": "Splash", "objects": [
        obj("Splash", comps=[comp("TULKStartLoading", SceneToLoad="MainMenu", AnimationTime=1.0)]),
        # The first scene's services: the ad facade (its state lives for the run) and the rate-us
        # scheduler, which keeps its object across scene loads.
        # -- ads: the facade shows its icon ads from the IconAd prefab --
        obj("AdInitializer", comps=[comp("AdInitializer", IconAdGO={"prefab": "IconAd"})]),
        {"prefab": "RatingSystem"},
        canvas(ui),
        event_system(),
    ]}


def loading_dots(anchor, pos):
    """Three dots pulsing one after the other."""
    dots = []
    for i in range(3):
        dot = box("Dot %d" % i, (0.5, 0.5), (-36 + 36 * i, 0), (20, 20), color=ACCENT, radius=10, pivot=(0.5, 0.5),
                  comps=[comp("CanvasGroup", alpha=1.0 - 0.33 * i), comp("FadeInOut", TimeScale=1.6)])
        dots.append(dot)
    return obj("Dots", layer="UI", tag="AnimatedIcon", comps=[rect(anchor, pos, (120, 30), (0.5, 0.5))], children=dots)


# ---- loading -------------------------------------------------------------------------------


def loading():
    L = "/Canvas/Loading Screen"
    bar = obj("Bar", layer="UI", comps=[rect((0.5, 0.5), (0, -70), (640, 18), (0.5, 0.5)),
                                        comp("Image", color=[1, 1, 1, 0.12], cornerRadius=9)], children=[
        obj("Fill", layer="UI", comps=[stretch(), comp("Image", color=ACCENT, cornerRadius=9, imageType="Filled",
                                                       fillAmount=0)]),
    ])
    screen = obj("Loading Screen", layer="UI", active=False, comps=[
        stretch(), comp("CanvasGroup", alpha=0, blocksRaycasts=False), comp("ZEV_UIFade", FadeSpeed=3)], children=[
        obj("Background", layer="UI", comps=[stretch(), comp("Image", color=[0.07, 0.08, 0.1, 1])]),
        text("Title", "RAILSITE", (0.5, 0.5), (0, 110), (700, 110), font=84, color=ACCENT, bold=True),
        text("Loading", "LOADING", (0.5, 0.5), (-320, -34), (300, 44), font=28, bold=True, align="MiddleLeft",
             pivot=(0, 0.5)),
        # The mask under the label grows with the load, as the bar does.
        box("Underline", (0.5, 0.5), (-320, -58), (150, 4), color=ACCENT, radius=2, pivot=(0, 0.5)),
        bar,
        text("Percentage", "0", (0.5, 0.5), (292, -34), (90, 44), font=28, bold=True, align="MiddleRight",
             pivot=(1, 0.5)),
        text("Percent Sign", "%", (0.5, 0.5), (294, -34), (40, 44), font=28, bold=True, align="MiddleLeft",
             pivot=(0, 0.5)),
        obj("Animation", layer="UI", comps=[rect((0.5, 0.5), (0, -130), (200, 40), (0.5, 0.5)),
                                            comp("LoadingAnimationSelector", LoadedAnimationIndex=0)],
            children=[loading_dots((0.5, 0.5), (0, 0))]),
        text("Tip", "", (0.5, 0), (0, 70), (1000, 40), font=22, color=MUTED,
             comps=[comp("CanvasGroup"), comp("ZEV_UIFade", FadeSpeed=3),
                    comp("RandomHelp", texts=LOADING_TIPS, DelayPerText=4)]),
    ])
    black = obj("Black", layer="UI", comps=[stretch(), comp("Image", color=[0, 0, 0, 1], raycastTarget=False),
                                            comp("CanvasGroup", alpha=1, blocksRaycasts=False),
                                            comp("ZEV_UIFade", FadeSpeed=2.5)])
    loader = obj("Loader", comps=[
        comp("ASyncSceneLoader", BlackGui="/Canvas/Black", LoadingScreen=L, LoadingScaleImage=L + "/Bar/Fill",
             LoadingTextMaskImage=L + "/Underline", LoadingPercentage=L + "/Percentage"),
        comp("LoadCustomSceneOnStart", Loader="."),
    ])
    return {"scene": "TULKInGameLoading", "objects": [loader, canvas([screen, black])]}


# ---- main menu ------------------------------------------------------------------------------


def slider(name, y, owner):
    """A volume slider from -80 dB (silent) to 0 dB; its change stores and applies the level."""
    return obj(name, layer="UI", comps=[
        rect((0, 1), (250, y), (300, 34), (0, 0.5)),
        comp("Image", color=[1, 1, 1, 0.14], cornerRadius=17),
        comp("Slider", minValue=-80, maxValue=0, value=0, fillRect="./Fill Area/Fill", handleRect="./Handle Area/Handle",
             onValueChanged=[event(".", "SetValue", component=owner)]),
        comp(owner, Slide="."),
        click_sound(),
    ], children=[
        obj("Fill Area", layer="UI", comps=[stretch()], children=[
            obj("Fill", layer="UI", comps=[stretch(), comp("Image", color=[1, 1, 1, 1], cornerRadius=17,
                                                           raycastTarget=False), comp("UI_ColorApply", Type="Main")])]),
        obj("Handle Area", layer="UI", comps=[stretch()], children=[
            obj("Handle", layer="UI", comps=[rect((0.5, 0.5), (0, 0), (40, 40), (0.5, 0.5)),
                                             comp("Image", color=[0.97, 0.97, 0.95, 1], cornerRadius=20,
                                                  raycastTarget=False)])]),
    ])


def row_label(name, caption, y):
    return text(name, caption, (0, 1), (40, y), (200, 40), font=24, bold=True, align="MiddleLeft")


def quality_dropdown(y):
    return obj("Quality", layer="UI", comps=[
        rect((0, 1), (250, y), (300, 54), (0, 0.5)),
        comp("Image", color=[1, 1, 1, 1], cornerRadius=14),
        comp("Dropdown", captionText="./Caption", itemColor=[0.16, 0.18, 0.22, 0.98], itemTextColor=TEXT_LIGHT,
             onValueChanged=[event(".", "SetValue", component="QualitySettingsDropDown")]),
        comp("UI_ColorApply", Type="Secondary"),
        comp("QualitySettingsDropDown"),
        click_sound(),
    ], children=[label("Caption", "", 24, TEXT_LIGHT, r=rect((0, 0.5), (20, 0), (220, 40), (0, 0.5)), bold=False,
                       align="MiddleLeft"),
                 label("Arrow", "\u25be", 26, TEXT_LIGHT, r=rect((1, 0.5), (-16, 0), (30, 40), (1, 0.5)))])


def theme_swatches(y):
    """One toggle per theme in the theme's accent colour; the one on carries a check mark."""
    swatches = []
    for i, (name, main, *_rest) in enumerate(THEMES):
        swatches.append(obj(name, layer="UI", comps=[
            rect((0, 0.5), (250 + 78 * i, 0), (60, 60), (0, 0.5)),
            comp("Image", color=main, cornerRadius=14),
            comp("Toggle", isOn=i == 0, graphic="./Check", group="../",
                 onValueChanged=[event("/Themes", "SwatchChanged")]),
            click_sound(),
        ], children=[label("Check", "\u2713", 34, TEXT_DARK)]))
    caption = text("Label", "THEME", (0, 0.5), (40, 0), (200, 40), font=24, bold=True, align="MiddleLeft")
    return obj("Theme Row", layer="UI", comps=[rect((0, 1), (0, y), (640, 70), (0, 0.5)), comp("ToggleGroup")],
               children=[caption] + swatches)


def settings_panel():
    S = "/Canvas/Settings/Box"
    content = [
        text("Title", "SETTINGS", (0.5, 1), (0, -30), (500, 60), font=40, bold=True),
        row_label("Music Label", "MUSIC", -110), slider("Music", -130, "BackgroundMusicVolume"),
        row_label("Effects Label", "EFFECTS", -180), slider("Effects", -200, "EffectsVolume"),
        row_label("Quality Label", "GRAPHICS", -250), quality_dropdown(-270),
        theme_swatches(-350),
        button("Reset", "RESET", (0.5, 0), (-110, 36), (190, 70), [
            event(S + "/Music", "ResetToDefault"), event(S + "/Effects", "ResetToDefault"),
            event(S + "/Quality", "ResetToDefault")], primary=False, pivot=(0.5, 0)),
        button("Done", "DONE", (0.5, 0), (110, 36), (190, 70), [event("/Canvas/Settings", "SetActive", False)],
               pivot=(0.5, 0)),
    ]
    panel = box("Box", (0.5, 0.5), (0, 0), (680, 520), pivot=(0.5, 0.5), children=content,
                comps=[comp("UI_SlideIn", slideType="FromTop")])
    return obj("Settings", layer="UI", comps=[stretch()], children=[dim(), panel])


def settings_closer():
    """The settings start with the scene, so the stored volumes and quality apply at once, then
    hide before the first frame is drawn."""
    return [obj("Hide Settings", comps=[comp("EnableAfterDelay", Objects=["/Settings Hidden"], Delay=0)]),
            obj("Settings Hidden", active=False, comps=[comp("DisableOnEnable", ToDisable=["/Canvas/Settings"])])]


def main_menu():
    M = "/Menu"
    top = (0.5, 1)
    menu_buttons = [
        button("Play", "PLAY", top, (0, -225), (340, 88), [event(M, "StartButtonPressed")], font=38, pivot=top),
        button("Store", "STORE", top, (0, -333), (340, 66), [event(M, "StoreButtonPressed")], primary=False, pivot=top),
        button("Products", "PRODUCTS", top, (0, -411), (340, 66), [event(M, "ProductsPurchaseButtonPressed")],
               primary=False, pivot=top),
        button("Settings", "SETTINGS", top, (0, -489), (340, 66), [event("/Canvas/Settings", "SetActive", True)],
               primary=False, pivot=top),
        button("More Games", "MORE GAMES", top, (0, -567), (340, 66), [event(M, "MoreAppsButtonClick")],
               primary=False, pivot=top),
    ]
    panel = obj("Menu Panel", layer="UI", comps=[anchored((0, 0), (0, 1), (0, 0.5), (0, 0), (440, 0)),
                                                  comp("Image", color=[0.06, 0.07, 0.09, 0.84])], children=[
        text("Title", "RAILSITE", (0.5, 1), (0, -40), (420, 100), font=78, color=ACCENT, bold=True),
        box("Rule", (0.5, 1), (0, -150), (140, 6), color=ACCENT, radius=3, pivot=(0.5, 0.5)),
        text("Subtitle", "RAILWAY CONSTRUCTION", (0.5, 1), (0, -165), (420, 30), font=20, color=MUTED),
    ] + menu_buttons + [
        text("Footer", "Esc: quit", (0.5, 0), (0, 24), (400, 26), font=16, color=MUTED),
    ])
    rate = box("RateUsDialogue", (1, 0), (-30, 30), (420, 180), pivot=(1, 0), children=[
        text("Title", "Enjoying Railsite?", (0.5, 1), (0, -34), (380, 44), font=28, bold=True),
        text("Message", "A rating helps other builders find the site.", (0.5, 1), (0, -78), (380, 34), font=19,
             color=MUTED),
        button("Later", "LATER", (0.5, 0), (-95, 24), (170, 58), [event(M, "CloseRateUs")], primary=False, font=22,
               pivot=(0.5, 0)),
        button("Rate", "RATE US", (0.5, 0), (95, 24), (170, 58), [event(M, "RateUsButtonClick"), event(M, "CloseRateUs")],
               font=22, pivot=(0.5, 0)),
    ])
    ui = [panel, wallet(), rate, settings_panel(),
          obj("Dialogs", layer="UI", comps=[stretch(), comp("MainMenuBackHandler", ExitDialogue={"prefab": "QuitDialogue"})])]
    return {"scene": "MainMenu", "objects": backdrop(turn_speed=2.5, start_yaw=-30) + [
        obj("Menu", comps=[comp("MainMenuButtons", RateusDialogue="/Canvas/RateUsDialogue"), comp("MainMenuHandler")]),
        # -- ads: the remote dialogs the settings document asks for show over the main menu --
        obj("Remote Dialogs", comps=[
            comp("UpdateDialogueShowTest", UpdateDialogue={"prefab": "UpdateDialogue"}),
            comp("InformationDialogueCheck", InformationDialogue={"prefab": "InformationDialogue"}),
            comp("PrivacyPolicyCheck", PrivacyDialogue={"prefab": "PrivacyDialogue"})]),
        obj("Daily Rewards", comps=[comp("DailyRewardsHandler",
                                         DailyRewardDialogueTemplate={"prefab": "DailyRewardDialogue"})]),
        music(),
        themes(),
        canvas(ui),
    ] + settings_closer() + [
        event_system("/Canvas/Menu Panel/Play"),
    ]}


def quit_dialogue():
    return dialog("QuitDialogue", "QUIT RAILSITE?", "The site will be waiting for you.", [
        button("No", "NO", (0.5, 0), (-110, 40), (190, 72), [event("/QuitDialogue", "ExitGameplayNoPressed")],
               primary=False, pivot=(0.5, 0)),
        button("Yes", "QUIT", (0.5, 0), (110, 40), (190, 72), [event("/QuitDialogue", "ExitGameplayYesPressed")],
               pivot=(0.5, 0)),
    ], comps=[comp("ExitButtonMainMenuHandler")], on_top=True)


def exit_level_dialogue():
    return dialog("ExitLevelDialogue", "LEAVE THE LEVEL?", "This level's progress is lost; unlocked levels stay open.", [
        button("No", "STAY", (0.5, 0), (-110, 40), (190, 72), [event("/ExitLevelDialogue", "ExitGameplayNoPressed")],
               primary=False, pivot=(0.5, 0)),
        button("Yes", "MAIN MENU", (0.5, 0), (110, 40), (190, 72), [event("/ExitLevelDialogue", "ExitGameplayYesPressed")],
               pivot=(0.5, 0)),
    ], comps=[comp("ExitButtonGameplayHandler")], on_top=True)


# ---- level selection ------------------------------------------------------------------------


def level_card(i, x, y):
    S = "/Selection"
    return obj("Level %d" % i, layer="UI", comps=[
        rect((0.5, 0.5), (x, y), (300, 190), (0.5, 0.5)),
        comp("Image", color=[0.11, 0.12, 0.15, 0.94], cornerRadius=22),
        comp("Toggle", isOn=i == 0, graphic="./Chosen", group="../",
             onValueChanged=[event(S, "LevelDidSelected", i)]),
        comp("LevelSelectionButton", Lock="./Lock", t="./Number"),
        click_sound(),
    ], children=[
        text("Caption", "LEVEL", (0, 1), (24, -22), (120, 28), font=20, color=MUTED, bold=True, align="MiddleLeft"),
        text("Number", str(i), (0, 1), (22, -46), (120, 76), font=64, color=ACCENT, bold=True, align="MiddleLeft"),
        text("Task", LEVEL_TASKS[i], (0, 0), (24, 24), (266, 36), font=19, align="MiddleLeft"),
        box("Chosen", (0.5, 0), (0, 0), (300, 10), color=ACCENT, radius=5, pivot=(0.5, 0)),
        box("Lock", (0.5, 0.5), (0, 0), (300, 190), color=LOCKED, radius=22, pivot=(0.5, 0.5), children=[
            text("Label", "LOCKED", (1, 1), (-24, -28), (160, 40), font=24, bold=True, color=MUTED,
                 align="MiddleRight")]),
    ])


def level_chip(i, x):
    S = "/Selection"
    return obj("Level %d" % i, layer="UI", comps=[
        rect((0.5, 0.5), (x, 0), (124, 124), (0.5, 0.5)),
        comp("Image", color=[0.11, 0.12, 0.15, 0.94], cornerRadius=62),
        comp("Toggle", isOn=i == 0, graphic="./Chosen", group="../",
             onValueChanged=[event(S, "LevelDidSelected", i)]),
        comp("LevelSelectionButton", Lock="./Lock", t="./Number"),
        click_sound(),
    ], children=[
        box("Chosen", (0.5, 0.5), (0, 0), (140, 140), color=ACCENT, radius=70, pivot=(0.5, 0.5)),
        box("Face", (0.5, 0.5), (0, 0), (124, 124), color=[0.11, 0.12, 0.15, 1], radius=62, pivot=(0.5, 0.5)),
        text("Number", str(i), (0.5, 0.5), (0, 0), (100, 80), font=56, color=ACCENT, bold=True),
        box("Lock", (0.5, 0.5), (0, 0), (124, 124), color=LOCKED, radius=62, pivot=(0.5, 0.5), children=[
            text("Label", "LOCKED", (0.5, 0.5), (0, 0), (110, 40), font=18, bold=True, color=MUTED)]),
    ])


def level_selection():
    S = "/Selection"
    cards = [level_card(i, -330 + 330 * (i % 3), 100 - 220 * (i // 3)) for i in range(6)]
    chips = [level_chip(i, -400 + 160 * i) for i in range(6)]
    for chip in chips:  # the chip's face covers its ring except at the edge
        chip["components"][1]["raycastTarget"] = True
    groups = [
        obj("Cards", layer="UI", comps=[rect((0.5, 0.5), (0, -20), (1000, 420), (0.5, 0.5)), comp("ToggleGroup")],
            children=cards),
        obj("Strip", layer="UI", active=False, comps=[rect((0.5, 0.5), (0, 0), (1000, 160), (0.5, 0.5)),
                                                      comp("ToggleGroup")], children=chips),
    ]
    right = [
        button("Store", "STORE", (1, 0.5), (-214, 0), (160, 64), [event(S, "StoreButtonPressed")], primary=False,
               font=24, pivot=(1, 0.5)),
        button("Products", "PRODUCTS", (1, 0.5), (-24, 0), (180, 64), [event(S, "ProductsPurchaseButtonPressed")],
               primary=False, font=24, pivot=(1, 0.5)),
    ]
    ui = [header("SELECT LEVEL", [event(S, "BackButtonPress")], right), wallet((-24, -112))] + groups + [
        text("Hint", "Choose an open level, then PLAY.", (0, 0), (40, 62), (600, 34), font=22, color=MUTED,
             align="MiddleLeft"),
        button("Play", "PLAY  >", (1, 0), (-40, 36), (280, 92), [event(S, "NextButtonPressed")], font=38, pivot=(1, 0)),
    ]
    return {"scene": "LevelSelection", "objects": backdrop(turn_speed=2.0, start_yaw=140) + [
        obj("Selection", comps=[
            comp("SelectionSceneButtons", LevelButtonStyleParents=["/Canvas/Cards", "/Canvas/Strip"]),
            comp("SelectionScreenBackHandler")]),
        music(),
        themes(),
        canvas(ui),
        event_system("/Canvas/Cards/Level 0"),
    ]}


# ---- store and products ---------------------------------------------------------------------


COIN_PACKS = [("20000", "PurchaseCoinsOne"), ("60000", "PurchaseCoinsTwo"), ("100000", "PurchaseCoinsThree"),
              ("150000", "PurchaseCoinsFour"), ("5000000", "PurchaseCoinsFive")]
DIAMOND_PACKS = [("5", "PurchaseDiamondsOne"), ("10", "PurchaseDiamondsTwo"), ("20", "PurchaseDiamondsThree"),
                 ("40", "PurchaseDiamondsFour"), ("100", "PurchaseDiamondsFive")]


def pack_card(index, amount, unit, icon, x, y):
    H = "/Store"
    return box("Pack %d" % index, (0.5, 1), (x, y), (210, 210), color=[0.11, 0.12, 0.15, 0.94], radius=22,
               pivot=(0.5, 1), children=[
                   obj("Icon", layer="UI", comps=[rect((0.5, 1), (0, -16), (64, 64), (0.5, 1)),
                                                  comp("Image", sprite=icon, raycastTarget=False)]),
                   text("Amount", amount, (0.5, 1), (0, -86), (200, 40), font=30, bold=True),
                   text("Unit", unit, (0.5, 1), (0, -122), (200, 26), font=18, color=MUTED),
                   button("Get", "GET", (0.5, 0), (0, 14), (170, 54), [event(H, "Ask", index)], font=24,
                          pivot=(0.5, 0)),
               ])


# -- ads: the store's remove-ads pack (a test purchase like the others) and its rewarded video --
REMOVE_ADS_PACK = ("ad-free play", "DisableAllAds")


def store_ads(first_free_pack):
    """Bottom left: the remove-ads pack; bottom right: a video for coins, shown only when one is ready."""
    H = "/Store"
    return [
        button("Remove Ads", "REMOVE ADS", (0, 0), (24, 8), (220, 52), [event(H, "Ask", first_free_pack)],
               primary=False, font=22, pivot=(0, 0)),
        button("Watch Video", "VIDEO: +1000 COINS", (1, 0), (-24, 8), (300, 52), [event(H, "WatchVideoAndGetCoins")],
               font=22, pivot=(1, 0)),
    ]


def store():
    H = "/Store"
    packs = COIN_PACKS + DIAMOND_PACKS
    cards = [pack_card(i, amount, "COINS", "ui/coin", -460 + 230 * i, -170) for i, (amount, _) in enumerate(COIN_PACKS)]
    cards += [pack_card(5 + i, amount, "DIAMONDS", "ui/diamond", -460 + 230 * i, -440)
              for i, (amount, _) in enumerate(DIAMOND_PACKS)]
    confirm = dialog("Confirm", "TEST PURCHASE", "", [
        button("Cancel", "CANCEL", (0.5, 0), (-120, 36), (210, 72), [event(H, "Cancel")], primary=False,
               pivot=(0.5, 0)),
        button("Confirm", "ADD", (0.5, 0), (120, 36), (210, 72), [event(H, "Confirm")], pivot=(0.5, 0)),
    ])
    ui = [header("STORE", [event(H, "StoreBackPressed")]), wallet()] + [
        text("Coins Title", "COIN PACKS", (0.5, 1), (-460, -124), (400, 36), font=22, bold=True, align="MiddleLeft"),
        text("Diamonds Title", "DIAMOND PACKS", (0.5, 1), (-460, -394), (400, 36), font=22, bold=True,
             align="MiddleLeft"),
    ] + cards + [
        text("Note", "A test store: no payment exists here, every pack is free.", (0.5, 0), (0, 10), (900, 30),
             font=18, color=MUTED),
        confirm,
    ] + store_ads(len(packs))
    for title in ui[2:4]:  # the row titles start at the first card's left edge
        title["components"][0]["pivot"] = [0, 1]
        title["components"][0]["anchoredPosition"][0] = -565
    return {"scene": "Store", "objects": backdrop(turn_speed=2.0, start_yaw=220) + [
        obj("Store", comps=[comp("StoreSceneHandler"), comp("BackHandler", BackSceneName="MainMenu"),
                            comp("StorePackConfirmation", Dialog="/Canvas/Confirm", Message="/Canvas/Confirm/Box/Message",
                                 PackNames=["%s %s" % (a, "coins" if i < 5 else "diamonds")
                                            for i, (a, _) in enumerate(packs)] + [REMOVE_ADS_PACK[0]],
                                 Grants=[g for _, g in packs] + [REMOVE_ADS_PACK[1]]),
                            comp("WatchVideoGetCoins", UI="/Canvas/Watch Video")]),
        music(),
        themes(),
        canvas(ui),
        event_system("/Canvas/Pack 0/Get"),
    ]}


# The catalogue's products (assets/resources/GameplaySettings.json) with their pictures.
PRODUCT_ICONS = ["ui/fuel", "ui/dynamite", "ui/tyres", "ui/helmet", "ui/paint", "ui/engine", "ui/floodlights"]


def product_purchase():
    H = "/Products"
    # Seven cells side by side fit the screen at 0.68 of their size.
    row = obj("Shelf", layer="UI", scale=(0.68, 0.68, 1), comps=[
        rect((0.5, 0.5), (0, -30), (1836, 340), (0.5, 0.5)),
        comp("HorizontalLayoutGroup", spacing=16, childAlignment="MiddleCenter")])
    ui = [header("PRODUCTS", [event(H, "StoreBackPressed")]), wallet(), row,
          text("Note", "Buy with the coins and diamonds you earned on the site.", (0.5, 0), (0, 40), (900, 30),
               font=20, color=MUTED)]
    return {"scene": "ProductPurchase", "objects": backdrop(turn_speed=2.0, start_yaw=300) + [
        obj("Products", comps=[comp("ProductSceneHandler"), comp("BackHandler", BackSceneName="MainMenu"),
                               comp("ProductsPurchaseHandler", ProducUIParent="/Canvas/Shelf",
                                    ProductUICell={"prefab": "ProductCell"},
                                    Products=[{"ProductId": i, "Icon": icon} for i, icon in enumerate(PRODUCT_ICONS)])]),
        music(),
        themes(),
        canvas(ui),
        event_system("/Canvas/Header/Back"),
    ]}


SCENES = {"Splash": splash, "TULKInGameLoading": loading, "MainMenu": main_menu, "LevelSelection": level_selection,
          "Store": store, "ProductPurchase": product_purchase}
PREFABS = {"QuitDialogue": quit_dialogue, "ExitLevelDialogue": exit_level_dialogue}


def main():
    parser = argparse.ArgumentParser(description="Writes the shell's scenes and dialogs.")
    parser.add_argument("--out", default=ROOT, help="the assets folder to write into (default: the repository's)")
    out = parser.parse_args().out
    for folder, builders in (("scenes", SCENES), ("prefabs", PREFABS)):
        os.makedirs(os.path.join(out, folder), exist_ok=True)
        for name, build in builders.items():
            write(os.path.join(out, folder, name + ".json"), build())


if __name__ == "__main__":
    main()
