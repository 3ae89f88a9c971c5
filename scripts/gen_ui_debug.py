#!/usr/bin/env python3
"""Writes the developer aids' templates: the game-loop panel and the frame-rate counter, which the debug
configuration creates in development builds.

Run `python3 scripts/gen_ui_debug.py` from the repository root after editing it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import (write_asset, DANGER, DIM, SECONDARY, SMALL, SUCCESS, WHITE, button, canvas, icon_button, rect,  # noqa: E402
                    stretch, text)


# Above every screen and the HUD, below the splash.
SORTING_ORDER = 900
GAME_LOOP_TYPES = ["Complete", "FailedWithRevive", "Failed", "PrevLevel", "NextLevel", "ResetLevel", "ResetGame"]
LOOP_BUTTON_SIZE = (440, 120)
LOOP_BUTTON_GAP = 14
ROUND_BUTTON = 140
EDGE = 40
GAP = 20
ROW_RIGHT = EDGE + 2 * (ROUND_BUTTON + GAP)


def extended(node):
    """The same button with the SDK's ExtendedButton in place of the toolkit's Button."""
    for component in node["components"]:
        if component["type"] == "Button":
            component["type"] = "ExtendedButton"
    return node


def game_loop_button(index, type_name):
    step = LOOP_BUTTON_SIZE[1] + LOOP_BUTTON_GAP
    node = extended(button(type_name, type_name, anchor=(0.5, 1), pos=(0, -step * index), size=LOOP_BUTTON_SIZE,
                           color=SECONDARY, text_size=SMALL, pivot=(0.5, 1)))
    node["components"].append({"type": "GameLoopDebugButton", "m_Type": index})
    return node


def game_loop_panel():
    root = "GameLoopButtons"
    step = LOOP_BUTTON_SIZE[1] + LOOP_BUTTON_GAP
    column = (LOOP_BUTTON_SIZE[0], step * len(GAME_LOOP_TYPES) - LOOP_BUTTON_GAP)
    # The open row stands left of the switch and the hide button, centred on the screen's height.
    buttons = rect("Buttons", (1, 0.5), (1, 0.5), (-ROW_RIGHT, 0), column, pivot=(1, 0.5), active=False,
                   children=[game_loop_button(i, name) for i, name in enumerate(GAME_LOOP_TYPES)])
    switch = button("SwitchButtonsState", "DEV", anchor=(1, 0.5), pos=(-EDGE, 60), size=(ROUND_BUTTON, ROUND_BUTTON),
                    color=SUCCESS, sprite="Circle", text_size=SMALL, pivot=(1, 0.5))
    hide = icon_button("HideButton", "Close", anchor=(1, 0.5), pos=(-EDGE - ROUND_BUTTON - GAP, 60),
                       size=ROUND_BUTTON, pivot=(1, 0.5), backing_color=DANGER)
    panel = canvas(root, SORTING_ORDER, [switch, hide, buttons])
    panel["components"].append({"type": "GameLoopDebugButtonManager",
                                "SwitchButtonsState": "@%s/SwitchButtonsState:Button" % root,
                                "HideButton": "@%s/HideButton:Button" % root,
                                "SwitchButtonsStateText": "@%s/SwitchButtonsState/Label:RichText" % root,
                                "ButtonsParent": "@%s/Buttons" % root})
    return {"format": 1, "objects": [panel]}


def fps_counter():
    root = "FPSCounter"
    label = stretch("FPS", components=[dict(text("", SMALL, alignment="UpperLeft"), raycastTarget=False),
                                       {"type": "Fps", "textColor": WHITE, "style": "@%s/FPS:Text" % root}])
    toggle = button("FPSToggle", "FPS", anchor=(0, 0.5), pos=(40, 0), size=(ROUND_BUTTON, ROUND_BUTTON),
                    color=DIM, sprite="Circle", text_size=SMALL, pivot=(0, 0.5))
    counter = canvas(root, SORTING_ORDER, [label, toggle])
    counter["components"].append({"type": "FPSManager", "ToggleButton": "@%s/FPSToggle:Button" % root,
                                  "FPSObject": "@%s/FPS" % root})
    return {"format": 1, "objects": [counter]}




def main():
    write_asset("prefabs/debug/GameLoopButtons.json", game_loop_panel())
    write_asset("prefabs/debug/FPSCounter.json", fps_counter())


if __name__ == "__main__":
    main()
