#!/usr/bin/env python3
"""Writes the prefabs of player progress into assets/prefabs/: the daily-reward dialog and its day
cell, the store's product cell, the rate-us dialog and its scheduler, the gift-card screen and the
wallet bar. They share the Gameplay interface's look (tools/gameplay_ui.py): dark rounded panels,
yellow buttons, light text, laid out for 1280x720.

    python3 tools/gen_progress_prefabs.py            # writes into assets/prefabs
    python3 tools/gen_progress_prefabs.py --out DIR  # writes DIR/prefabs/*.json
"""
import argparse
import os

import gameplay_ui
from gameplay_ui import BUTTON, BUTTON_DARK, TEXT_DARK, TEXT_LIGHT, label, rect, stretch
from scenegen import comp, event, obj, write

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))

BOX = [0.1, 0.11, 0.13, 0.96]
CELL = [0.17, 0.18, 0.22, 1]
WELL = [0.06, 0.07, 0.08, 0.85]
DIM = [0, 0, 0, 0.6]
GOLD = [0.98, 0.76, 0.16, 1]
CYAN = [0.35, 0.82, 0.98, 0.95]
GREEN = [0.35, 0.75, 0.4, 0.95]
MUTED = [0.72, 0.74, 0.78, 1]


def image(name, sprite, anchor, pos, size, pivot=None, active=None):
    return obj(name, layer="UI", active=active, comps=[
        rect(anchor, pos, size, pivot), comp("Image", sprite=sprite, raycastTarget=False)])


def button(name, text, anchor, pos, size, calls, color=BUTTON, text_color=TEXT_DARK, font=26, pivot=None,
           children=None):
    return obj(name, layer="UI", comps=[
        rect(anchor, pos, size, pivot),
        comp("Image", color=color, cornerRadius=18),
        comp("Button", onClick=calls),
    ], children=([label("Label", text, font, text_color)] if text else []) + (children or []))


def clicks(root, target, method, arg=None):
    """A button's calls: the action on `target`, then the dialog's click sound."""
    return [event(target, method, arg), event(root, "Play", component="AudioSource")]


def dialog_root(name, sorting, comps, children):
    """A dialog made at run time on top of any scene: a canvas of its own with a click sound."""
    return obj(name, layer="UI", comps=[
        comp("RectTransform"),
        comp("Canvas", referenceResolution=[1280, 720], matchWidthOrHeight=0.5, sortingOrder=sorting),
        comp("AudioSource", clip="click.wav", outputGroup="Effects"),
    ] + comps, children=children)


def box(size, children):
    return obj("Box", layer="UI", comps=[rect((0.5, 0.5), (0, 0), size, (0.5, 0.5)),
                                         comp("Image", color=BOX, cornerRadius=24)], children=children)


def title(text, y=-28, size=44):
    return label("Title", text, size, r=rect((0.5, 1), (0, y), (900, 64), (0.5, 1)))


def dim():
    # Catches the pointer, so nothing behind the dialog can be pressed.
    return obj("Dim", layer="UI", comps=[stretch(), comp("Image", color=DIM)])


# ---- daily rewards ---------------------------------------------------------------------------

CELL_SIZE = (150, 200)
REWARD_DAYS = [
    dict(Reward="Coins", CoinsToGive=500, Icon="ui/coin"),
    dict(Reward="Product", ProductIdToGive=0, Icon="ui/fuel"),
    dict(Reward="Coins", CoinsToGive=1000, Icon="ui/coin"),
    dict(Reward="Diamonds", DiamondsToGive=3, Icon="ui/diamond"),
    dict(Reward="Product", ProductIdToGive=1, Icon="ui/dynamite"),
    dict(Reward="Coins", CoinsToGive=2500, Icon="ui/coin"),
    dict(Reward="Diamonds", DiamondsToGive=10, Icon="ui/diamond"),
]


def daily_reward_cell():
    return obj("DailyRewardCell", layer="UI", comps=[
        rect((0, 0.5), (0, 0), CELL_SIZE, (0.5, 0.5)),
        comp("Image", color=CELL, cornerRadius=18),
        comp("DailyRewardUI", Heading="./Heading", Name="./Name", Ammount="./Ammount", Icon="./Icon",
             Claimed="./Claimed"),
    ], children=[
        label("Heading", "Day 1", 24, r=rect((0.5, 1), (0, -10), (140, 34), (0.5, 1))),
        image("Icon", "ui/coin", (0.5, 0.5), (0, 14), (76, 76), (0.5, 0.5)),
        label("Ammount", "0", 30, r=rect((0.5, 0), (0, 40), (140, 36), (0.5, 0))),
        label("Name", "Coins", 18, MUTED, r=rect((0.5, 0), (0, 12), (140, 28), (0.5, 0)), bold=False),
        obj("Claimed", layer="UI", active=False, comps=[stretch(), comp("Image", color=[0.05, 0.06, 0.07, 0.72],
                                                                          cornerRadius=18, raycastTarget=False)],
            children=[image("Check", "ui/check", (0.5, 0.5), (0, 0), (72, 72), (0.5, 0.5))]),
    ])


def daily_reward_dialogue():
    R = "/DailyRewardDialogue"
    handler = comp("DailyRewardDialogueHandler", Rewards=REWARD_DAYS, TimeDisplay="./Box/No Claim/Time",
                   Claim="./Box/Claim", NoClaim="./Box/No Claim", ClaimObjectGlow="./Box/Glow",
                   RewardCellTemplate={"prefab": "DailyRewardCell"}, RewardCellsParent="./Box/Viewport/Row")
    viewport = obj("Viewport", layer="UI", comps=[
        # Pivot on the left edge: the row's local x counts from there when it scrolls.
        rect((0.5, 0.5), (-480, 14), (960, 250), (0, 0.5)),
        comp("Image", color=WELL, cornerRadius=18),
        comp("RectMask2D"),
    ], children=[obj("Row", layer="UI", comps=[
        rect((0, 0.5), (0, 0), (1200, 230), (0, 0.5)),
        comp("HorizontalLayoutGroup", spacing=16, childAlignment="MiddleLeft"),
    ])])
    # Drawn over the due cell (it becomes the cell's child): a frame, clear in the middle.
    glow = image("Glow", "ui/glow", (0.5, 0.5), (0, 0), (CELL_SIZE[0] + 32, CELL_SIZE[1] + 32), (0.5, 0.5),
                 active=False)
    claim = obj("Claim", layer="UI", active=False, comps=[rect((0.5, 0), (0, 36), (300, 88), (0.5, 0))], children=[
        button("Claim Button", "CLAIM", (0.5, 0.5), (0, 0), (300, 88), clicks(R, R, "ClaimDailyReward"),
               font=34, pivot=(0.5, 0.5))])
    no_claim = obj("No Claim", layer="UI", comps=[rect((0.5, 0), (0, 36), (500, 96), (0.5, 0))], children=[
        label("Caption", "NEXT REWARD IN", 20, MUTED, r=rect((0.5, 1), (0, 0), (500, 30), (0.5, 1))),
        label("Time", "--:--:--", 44, GOLD, r=rect((0.5, 0), (0, 0), (500, 60), (0.5, 0))),
    ])
    close = button("Close", "X", (1, 1), (-16, -16), (64, 64), clicks(R, R, "CloseButtonPressed"), BUTTON_DARK,
                   TEXT_LIGHT, 30, pivot=(1, 1))
    return dialog_root("DailyRewardDialogue", 50, [handler], [dim(), box((1040, 540), [
        title("DAILY REWARDS"),
        label("Subtitle", "Come back every day: one reward per day, day after day.", 22, MUTED,
              r=rect((0.5, 1), (0, -90), (900, 32), (0.5, 1)), bold=False),
        viewport, glow, claim, no_claim, close])])


# ---- store -----------------------------------------------------------------------------------

def price_button(name, icon, anchor, pos, pivot, color):
    return button(name, None, anchor, pos, (110, 56), [], color, pivot=pivot, children=[
        image("Icon", icon, (0, 0.5), (6, 0), (32, 32), (0, 0.5)),
        obj("Price", layer="UI", comps=[rect((1, 0.5), (-8, 0), (66, 40), (1, 0.5)),
                                        comp("Text", text="0", fontSize=22, color=TEXT_DARK, bold=True, bestFit=True,
                                             minFontSize=14, alignment="MiddleRight", raycastTarget=False)]),
    ])


def product_cell():
    return obj("ProductCell", layer="UI", comps=[
        rect((0.5, 0.5), (0, 0), (250, 330), (0.5, 0.5)),
        comp("Image", color=CELL, cornerRadius=20),
        comp("ProductUI", PriceInCoins="./Coin Button/Price", PriceInDiamonds="./Diamond Button/Price",
             Name="./Name", ConsumablePurchasedCount="./Owned Count", Ammount="./Icon/Ammount",
             DebugStat="./Debug Stat", NonConsumableLockedImage="./Icon/Locked", Icon="./Icon",
             NonConsumablePurchasedImage="./Purchased", CoinPurchaseButton="./Coin Button",
             DiamondPurchaseButton="./Diamond Button"),
    ], children=[
        label("Name", "Product", 24, r=rect((0.5, 1), (0, -14), (230, 36), (0.5, 1))),
        obj("Icon", layer="UI", comps=[rect((0.5, 0.5), (0, 42), (112, 112), (0.5, 0.5)),
                                       comp("Image", sprite="ui/gift", raycastTarget=False)], children=[
            obj("Ammount", layer="UI", comps=[rect((1, 0), (14, -6), (58, 34), (1, 0)),
                                              comp("Image", color=GOLD, cornerRadius=17, raycastTarget=False),
                                              comp("Text", text="1", fontSize=22, color=TEXT_DARK, bold=True,
                                                   raycastTarget=False)]),
            image("Locked", "ui/lock", (0, 0), (-14, -6), (40, 40), (0, 0))]),
        obj("Owned Count", layer="UI", comps=[rect((0.5, 0.5), (60, -52), (80, 32), (0.5, 0.5)),
                                              comp("Text", text="0", fontSize=24, color=TEXT_LIGHT, bold=True,
                                                   alignment="MiddleLeft", raycastTarget=False)], children=[
            label("Caption", "OWNED", 20, MUTED, r=rect((0, 0.5), (-10, 0), (120, 32), (1, 0.5)), bold=False,
                  align="MiddleRight")]),
        obj("Purchased", layer="UI", active=False, comps=[rect((0.5, 0.5), (0, -52), (200, 40), (0.5, 0.5)),
                                                          comp("Image", color=GREEN, cornerRadius=20,
                                                               raycastTarget=False)],
            children=[label("Label", "OWNED", 22)]),
        price_button("Coin Button", "ui/coin", (0, 0), (12, 14), (0, 0), GOLD),
        price_button("Diamond Button", "ui/diamond", (1, 0), (-12, 14), (1, 0), CYAN),
        obj("Debug Stat", layer="UI", active=False, comps=[rect((0.5, 0), (0, 0), (250, 14), (0.5, 0)),
                                                           comp("Text", text="", fontSize=12, color=MUTED,
                                                                raycastTarget=False)]),
    ])


# ---- rate-us ---------------------------------------------------------------------------------

def rating_dialogue():
    R = "/RatingDialogue"
    return dialog_root("RatingDialogue", 60, [comp("RatingDialogueHandler")], [dim(), box((700, 430), [
        title("ENJOYING RAILSITE?", -30, 40),
        label("Stars", "\u2605\u2605\u2605\u2605\u2605", 60, GOLD, r=rect((0.5, 1), (0, -96), (600, 76), (0.5, 1))),
        label("Text", "If building the railway is fun, rate us in the store. It only takes a moment!", 24, MUTED,
              r=rect((0.5, 0.5), (0, -6), (600, 70), (0.5, 0.5)), bold=False),
        button("Later", "LATER", (0.5, 0), (-220, 36), (190, 80), clicks(R, R, "RemindMeLatterButtonPressed"),
               BUTTON_DARK, TEXT_LIGHT, pivot=(0.5, 0)),
        button("Rate", "RATE NOW", (0.5, 0), (0, 36), (210, 80), clicks(R, R, "RateButtonPressed"), pivot=(0.5, 0)),
        button("Not Now", "NOT NOW", (0.5, 0), (220, 36), (190, 80), clicks(R, R, "NotNowButtonPressed"),
               BUTTON_DARK, TEXT_LIGHT, pivot=(0.5, 0)),
    ])])


def rating_system():
    return obj("RatingSystem", comps=[comp(
        "RatingSystem", RatingDialogueTemplate={"prefab": "RatingDialogue"},
        RatingEvents=[dict(RateEventName="GameComplete", RateEventLimit=3),
                      dict(RateEventName="AnyCoinPurchase", RateEventLimit=2)])])


# ---- gift cards ------------------------------------------------------------------------------

# Tiers from the first levels to the last: richer gifts further into the game. Product ids are
# catalogue indices of assets/resources/GameplaySettings.json.
GIFT_TIERS = [
    dict(TierId=0, Coins=[250, 500, 750], Diamonds=[1, 2], ProductIds=[0, 3]),
    dict(TierId=1, Coins=[1000, 1500, 2000], Diamonds=[2, 3, 5], ProductIds=[1, 2, 6]),
    dict(TierId=2, Coins=[2500, 4000, 5000], Diamonds=[5, 8, 10], ProductIds=[1, 4, 5]),
]


def random_card_screen():
    R = "/Random Card Screen"
    cards = [button("Card %d" % (i + 1), None, (0.5, 0.5), (195 * (i - 1), 0), (150, 210),
                    clicks(R, R, "GiveRandomGiftWithSelectedLevel"), [1, 1, 1, 1], pivot=(0.5, 0.5))
             for i in range(3)]
    for i, card in enumerate(cards):
        card["components"][1] = comp("Image", sprite="ui/card", cornerRadius=14)
        # Keys and pad buttons pick a card too, as they press every control of the Gameplay scene.
        gameplay_ui.bound(card, "Card%d" % (i + 1))
    return obj("Random Card Screen", layer="UI", comps=[
        stretch(),
        comp("AudioSource", clip="click.wav", outputGroup="Effects"),
        comp("RandomCardGiftGenerator", Buttons=["./Box/Cards/" + c["name"] for c in cards], Tiers=GIFT_TIERS,
             Message="GiftDidGivenNonStatic", DoneButton="./Box/Done"),
    ], children=[dim(), box((760, 480), [
        title("A GIFT FOR YOU!"),
        label("Subtitle", "Level complete! Pick a card.", 24, MUTED, r=rect((0.5, 1), (0, -90), (700, 32), (0.5, 1)),
              bold=False),
        obj("Cards", layer="UI", comps=[rect((0.5, 0.5), (0, -14), (540, 220), (0.5, 0.5))], children=cards),
        label("RandomCardResult", "", 30, GOLD, r=rect((0.5, 0.5), (0, -6), (700, 90), (0.5, 0.5))),
        gameplay_ui.bound(button("Done", "CONTINUE", (0.5, 0), (0, 36), (240, 80), clicks(R, R, "GiftMessage"),
                                 pivot=(0.5, 0)), "Continue", "below"),
    ])])


# ---- wallet ----------------------------------------------------------------------------------

def wallet_bar():
    def balance(name, icon, x):
        return obj(name, layer="UI", comps=[rect((0, 0.5), (x, 0), (170, 56), (0, 0.5))], children=[
            image("Icon", icon, (0, 0.5), (0, 0), (44, 44), (0, 0.5)),
            label("Count", "0", 26, TEXT_LIGHT, r=rect((0, 0.5), (52, 0), (118, 40), (0, 0.5)), align="MiddleLeft"),
        ])
    return obj("WalletBar", layer="UI", comps=[
        rect((1, 1), (-24, -24), (380, 64), (1, 1)),
        comp("Image", color=[0.08, 0.09, 0.11, 0.8], cornerRadius=32, raycastTarget=False),
        comp("CoinsDiamondsDisplayCount", CoinsCountDisplay="./Coins/Count", DiamondsCountDisplay="./Diamonds/Count"),
    ], children=[balance("Coins", "ui/coin", 16), balance("Diamonds", "ui/diamond", 200)])


PREFABS = {
    "DailyRewardDialogue": daily_reward_dialogue,
    "DailyRewardCell": daily_reward_cell,
    "ProductCell": product_cell,
    "RatingDialogue": rating_dialogue,
    "RatingSystem": rating_system,
    "RandomCardScreen": random_card_screen,
    "WalletBar": wallet_bar,
}

def main():
    parser = argparse.ArgumentParser(description="Writes the prefabs of player progress.")
    parser.add_argument("--out", default=ROOT, help="the assets folder to write into (default: the repository's)")
    out = os.path.join(parser.parse_args().out, "prefabs")
    os.makedirs(out, exist_ok=True)
    for name, build in PREFABS.items():
        write(os.path.join(out, name + ".json"), build())
    print("wrote %d prefabs to %s" % (len(PREFABS), out))


if __name__ == "__main__":
    main()
