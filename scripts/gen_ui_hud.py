#!/usr/bin/env python3
"""Writes the heads-up display document (assets/ui/HUD.json) and the flying coin's prefab
(assets/prefabs/CoinUI.json).

The HUD is three canvases under the "HUD" object that carries the HUDManager: the full-screen "Input"
surface and, above it, the first-play hint, both below the menu screens, so their buttons win every tap and
their panels lie over the hint; and the top bar on a canvas above them, so the counter and the coins flying
into it stay in sight over a result screen. Nothing on the hint's or the top bar's canvas takes taps. The
top bar stays inside the top 250 units, clear of a notch, and fits a 1080-unit-wide canvas at level 444
with 1290000 coins. The hint's words sit in the band 680..780 units from the bottom that every screen
leaves free: above the welcome screen's start button (up to 662 while it pulses), below the settings panel
and the revive ring; its finger swings below the start button, over the kicker.

Run `python3 scripts/gen_ui_hud.py` from the repository root after editing it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import ref_in, write_asset, GOLD, OUTLINE, SECONDARY, WHITE, canvas, image, rect, slider, stretch, text  # noqa: E402


HUD = "HUD"
DISPLAY = "HUD Display"
TOP_BAR = DISPLAY + "/Top Bar"
HINT_CANVAS = "HUD Hint"
HINT = HINT_CANVAS + "/Hint"
# Below the menu screens for the touch surface and the hint, above them for the top bar.
INPUT_ORDER = -10
HINT_ORDER = 0
DISPLAY_ORDER = 20
# Distance from the top edge kept free for a notch or status bar.
NOTCH = 56
ROW_HEIGHT = 96
PILL = [0.05, 0.1, 0.3, 0.55]
BAR_BACK = [0.05, 0.1, 0.3, 0.55]
BAR_FILL = [1.0, 0.78, 0.16, 1.0]
BADGE_DONE = SECONDARY
BADGE_NEXT = [0.55, 0.6, 0.75, 1.0]
TRANSPARENT = [1.0, 1.0, 1.0, 0.0]
BAR_SIZE = (520, 40)
COIN_PILL_WIDTH = 344
BADGE = 80
# The hint's words come to rest 164 units from the hint's left edge: centred in its 1080-unit row.
HINT_REST_X = 164
HINT_TEXT_SIZE = (752, 100)
# Bottom of the hint's words, and of the finger, from the canvas' bottom edge.
HINT_TEXT_BOTTOM = 680
FINGER_BOTTOM = 250
FINGER = 150
FINGER_SWING = 210
# The coin icon pops from this scale back to its own on every credit.
POP_SCALE = 1.3
OUT_BACK = 26


def quiet(component):
    """The same graphic without hit testing: the display never takes a tap."""
    component["raycastTarget"] = False
    return component


def scaler(pop_from=1.0, duration=0.18):
    """A scale animation the coin counter restarts to pop its icon (and may use on its number)."""
    return {"type": "Scaler", "Duration": duration, "Ease": OUT_BACK, "SetInitialScaleStart": True,
            "InitialScale": [pop_from, pop_from, 1.0], "FinalScale": [1.0, 1.0, 1.0]}


def input_canvas():
    surface = stretch("Input", components=[image("", TRANSPARENT), {"type": "ExtendedButton"}])
    return canvas("HUD Input", INPUT_ORDER, [surface])


def coin_counter():
    """The balance at the top right: a coin and, just right of it, the number in a rounded pill."""
    coin = rect("Coin", (0, 0.5), (0, 0.5), (52, 0), (78, 78),
                components=[quiet(image("Coin", WHITE, preserveAspect=True)), scaler(POP_SCALE)])
    # From just right of the coin to the pill's rounded end; the number grows rightwards.
    left, right = 104, 22
    amount = rect("Amount", (0, 0), (1, 1), ((left - right) / 2, 0), (-(left + right), 0),
                  components=[quiet(text("0", 50, WHITE, alignment="MiddleLeft")), scaler()])
    return rect("Top Coins", (1, 1), (1, 1), (-24, -NOTCH), (COIN_PILL_WIDTH, ROW_HEIGHT), pivot=(1, 1),
                components=[quiet(image("", PILL, cornerRadius=ROW_HEIGHT / 2)), {"type": "CoinUpdater"}],
                children=[coin, amount])


def level_label():
    return rect("Level ID", (0.5, 1), (0.5, 1), (0, -NOTCH), (320, ROW_HEIGHT), pivot=(0.5, 1),
                components=[quiet(text("Level 1", 64, WHITE))])


def level_badge(name, x, color, offset):
    """A round badge at one end of the bar with the level number it stands for."""
    number = stretch("Number", components=[quiet(text("1", 36, WHITE)),
                                           {"type": "LevelNumberText", "m_Offset": offset}])
    return rect(name, (0.5, 0.5), (0.5, 0.5), (x, 0), (BADGE, BADGE),
                components=[quiet(image("Circle", color))], children=[number])


def progress_bar():
    """The level's progress under the level label, with this level's and the next one's numbers."""
    bar = slider("Progress", HUD + "/" + TOP_BAR + "/Progress", anchor=(0.5, 1), pos=(0, -(NOTCH + ROW_HEIGHT + 54)),
                 size=BAR_SIZE, back=BAR_BACK, fill=BAR_FILL)
    quiet(bar["components"][1])
    half = BAR_SIZE[0] / 2 + BADGE / 2 - 6
    bar["children"].append(level_badge("Start Level", -half, BADGE_DONE, 0))
    bar["children"].append(level_badge("End Level", half, BADGE_NEXT, 1))
    return bar


def top_bar():
    return stretch("Top Bar", children=[level_label(), coin_counter(), progress_bar()])


def combo_label():
    """The multiplier won, under the level label on the left: the result screen's title and stars hold the
    middle, and the welcome screen's corner buttons are never shown with it (the reset hides it)."""
    return rect("Combo", (0, 1), (0, 1), (40, -270), (300, 150), pivot=(0, 1),
                components=[quiet(text("X2", 130, GOLD, outline=OUTLINE, outline_width=10))])


def hint():
    """The first-play hint around the welcome screen's start button: the words in the gap above it, the
    finger swinging below it, over the kicker it stands for."""
    words = stretch("HintText", inset=16, components=[quiet(text("", 44, WHITE))])
    holder = rect("HintTextHolder", (0, 1), (0, 1), (HINT_REST_X, 0), HINT_TEXT_SIZE, pivot=(0, 1),
                  components=[quiet(image("", PILL, cornerRadius=HINT_TEXT_SIZE[1] / 2))], children=[words])
    finger = rect("Finger", (0.5, 0), (0.5, 0), (-FINGER_SWING, FINGER / 2), (FINGER, FINGER),
                  components=[quiet(image("Finger", WHITE, preserveAspect=True))])
    height = HINT_TEXT_BOTTOM + HINT_TEXT_SIZE[1] - FINGER_BOTTOM
    return rect("Hint", (0.5, 0), (0.5, 0), (0, FINGER_BOTTOM), (1080, height), pivot=(0.5, 0),
                children=[holder, finger])


def hint_canvas():
    return canvas(HINT_CANVAS, HINT_ORDER, [hint()])


def display_canvas():
    return canvas(DISPLAY, DISPLAY_ORDER, [top_bar(), combo_label()])


def ref(*parts, component=None):
    """A reference to an object of the HUD document (or to one of its components)."""
    return ref_in(HUD, *parts, component=component)


def hud():
    manager = {"type": "HUDManager",
               "m_ComboText": ref(DISPLAY, "Combo", component="Text"),
               "m_HintHolder": ref(HINT),
               "m_HintFinger": ref(HINT, "Finger", component="Image"),
               "m_HintText": ref(HINT, "HintTextHolder", "HintText", component="Text"),
               "m_HintTextHolder": ref(HINT, "HintTextHolder", component="RectTransform")}
    root = {"name": HUD, "components": [manager], "children": [input_canvas(), hint_canvas(), display_canvas()]}
    return {"format": 1, "objects": [root]}


def coin_prefab():
    """The coin sprite the pool hands out for each flying coin."""
    coin = rect("CoinUI", (0.5, 0.5), (0.5, 0.5), (0, 0), (110, 110),
                components=[quiet(image("Coin", WHITE, preserveAspect=True)),
                            {"type": "CoinLerpAnim", "rectTransform": "@CoinUI:RectTransform"}])
    return {"format": 1, "objects": [coin]}




def main():
    write_asset("ui/HUD.json", hud())
    write_asset("prefabs/CoinUI.json", coin_prefab())


if __name__ == "__main__":
    main()
