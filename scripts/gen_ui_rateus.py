#!/usr/bin/env python3
"""Writes the rate-us prompt (assets/ui/RateUs.json): the interaction manager with the rate-us popup under it,
whose canvas starts hidden, and the popup's look (assets/resources/RateUsPopupSchema.json).

The popup finds its controls by object name when the document loads, so these names are part of the file
format: "RateUs Later Button", "RateUs No Button", "RateUs Yes Button", and "Star1" to "Star5", siblings
under "Stars" in star order, each a star image that is also its button.

The canvas draws over the menu screens and the HUD, below the splash, and its backdrop takes the taps it
covers, so nothing behind the question reacts while it is asked.

Run `python3 scripts/gen_ui_rateus.py` from the repository root after editing it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import (ref_in, write_asset, BODY, BUTTON, GOLD, HEADLINE, OUTLINE, PRIMARY, SECONDARY, SMALL,  # noqa: E402
                    backdrop, button, canvas, image, label, panel, rect)


ROOT = "InteractionManager"
POPUP = "RateUsPopup"
SCHEMA = "resources/RateUsPopupSchema.json"
# Over the screens (10) and the HUD's top bar (20), under the splash (1000).
SORTING_ORDER = 50
STAR_COUNT = 5
STAR_SIZE = 150
STAR_PITCH = 160
PANEL_SIZE = (920, 1000)
STAR_ON = "Star"
STAR_OFF = "StarOutline"


def stars():
    """Five star buttons in a row, dark until one is tapped."""
    first = -STAR_PITCH * (STAR_COUNT - 1) / 2
    row = [rect("Star%d" % (i + 1), (0.5, 0.5), (0.5, 0.5), (first + STAR_PITCH * i, 0), (STAR_SIZE, STAR_SIZE),
                components=[image(STAR_OFF, GOLD, preserveAspect=True), {"type": "Button"}])
           for i in range(STAR_COUNT)]
    return rect("Stars", (0.5, 1), (0.5, 1), (0, -420), (STAR_PITCH * STAR_COUNT, STAR_SIZE), children=row)


def question():
    title = rect("Title", (0.5, 1), (0.5, 1), (0, -150), (820, 150),
                 children=[label("Label", "ENJOYING RELAY KICK?", HEADLINE * 0.8, rich=False)])
    hint = rect("Hint", (0.5, 1), (0.5, 1), (0, -270), (820, 100),
                children=[label("Label", "Tap the stars to rate us", BODY, color=OUTLINE, rich=False)])
    yes = button("RateUs Yes Button", "RATE", anchor=(0.5, 0), pos=(0, 330), color=PRIMARY, interactable=False)
    later = button("RateUs Later Button", "LATER", anchor=(0.5, 0), pos=(-215, 130), size=(400, 140),
                   color=SECONDARY, text_size=BUTTON * 0.8)
    never = button("RateUs No Button", "NO, THANKS", anchor=(0.5, 0), pos=(215, 130), size=(400, 140),
                   color=SECONDARY, text_size=SMALL)
    return panel("Panel", size=PANEL_SIZE, children=[title, hint, stars(), yes, later, never])


def rate_us():
    popup_canvas = canvas("RateUsCanvas", SORTING_ORDER, [backdrop(), question()], active=False)
    popup = {"name": POPUP, "components": [{"type": "RateUsPopUp", "Schemas": [SCHEMA], "SelectedSchema": SCHEMA,
                                            "StarsOnByDefault": False}],
             "children": [popup_canvas]}
    manager = {"name": ROOT, "components": [{"type": "InteractionManager",
                                             "RateUsPopup": ref_in(ROOT, POPUP, component="RateUsPopUp"),
                                             "SelectedSchema": SCHEMA}],
               "children": [popup]}
    return {"format": 1, "objects": [manager]}


def schema():
    return {"format": 1, "type": "RateUsPopupSchema", "PanelBg": "Panel", "TitleBg": "", "StarOn": STAR_ON,
            "StarOff": STAR_OFF, "YesButtonBg": "Button", "TitleTextColor": [1, 1, 1, 1],
            "YesButtonTextColor": [1, 1, 1, 1]}


def main():
    write_asset("ui/RateUs.json", rate_us())
    write_asset(SCHEMA, schema())


if __name__ == "__main__":
    main()
