#!/usr/bin/env python3
"""Writes the menu screens document (assets/ui/Screens.json): one canvas "Screens" carrying the screen
registry, with the welcome, settings, level-completed, level-failed and revive screens under it.

The screens find their controls by object name when the document loads, so the names of the controls are
part of the file format: "Tap To Start", "SettingsButton", "VibrationButton", "CloseButton", "Coin Group",
"Claim RV Button", "No Thanks Button", "Tap To Restart", "RV Circle", "Revive Button", and in each switch
"Title", "offPosition" and "onPosition".

The canvas sits between the HUD's touch surface and first-play hint (below) and its top bar (above), and
everything stays clear of the top 270 units, where that bar lives, and of the band 680..780 units from the
bottom where the hint's words may show through a screen's backdrop. Layouts are built for a 1920-unit-high canvas, which
every window shape gets at least (the canvas expands in the longer direction), so nothing overlaps at
540x960, 1080x1920 or 1280x720.

Run `python3 scripts/gen_ui_screens.py` from the repository root after editing it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import (ref_in, write_asset, BODY, BUTTON, DANGER, DIM, GOLD, HEADLINE, OUTLINE, PANEL, PRIMARY, SECONDARY,  # noqa: E402
                    SMALL, SUCCESS, TITLE, WHITE, backdrop, button, canvas, icon, icon_button, image, label,
                    panel, rect, stretch, text)


SCREENS = "Screens"
# Above the HUD's touch surface (-10), below its top bar (20).
SORTING_ORDER = 10
# The HUD's top bar ends this far below the top edge.
HUD_CLEARANCE = 270
# Centre of a 1920-unit-high canvas: screens are laid out from it.
MIDDLE = 960
# The band, in units from the bottom edge, the HUD's hint words may occupy under a screen.
HINT_BAND = (680, 780)
CORNER_BUTTON = 140
# Faint backings: a player (and the bot, which only taps what it can see) sees these are tappable.
GHOST = [1.0, 1.0, 1.0, 0.14]
ROW = [0.09, 0.11, 0.24, 0.07]
RAYS = [1.0, 0.92, 0.55, 0.35]
KNOB_OFF = [0.72, 0.74, 0.8, 1.0]
TRACK = [0.16, 0.2, 0.38, 1.0]
LIGHT_TEXT = [1.0, 1.0, 1.0, 0.92]
# A video button waiting for its video: darker and duller, under its still-white label.
VIDEO_WAITING = [0.62, 0.5, 0.62, 1.0]
LOGO = 320
TITLE_HEIGHT = 170
SWITCH_SIZE = (240, 120)
KNOB = 104
KNOB_TRAVEL = 60
# Tween eases and loop types as the scene files number them.
IN_OUT_SINE = 3
LOOP_RESTART = 0
LOOP_YOYO = 1


def ref(*parts, component=None):
    """A reference to an object of this document (or to one of its components)."""
    return ref_in(SCREENS, *parts, component=component)


def screen(name, children, active=False, hide_on_reset=True):
    return stretch(name, components=[{"type": name, "HideOnReset": hide_on_reset}], children=children,
                   active=active)


def quiet(component):
    """The same graphic without hit testing."""
    component["raycastTarget"] = False
    return component


def pulse(scale=1.08, duration=0.6):
    """A gentle endless breathing of the object's scale."""
    return {"type": "Scaler", "PlayOnEnable": True, "Duration": duration, "Ease": IN_OUT_SINE,
            "LoopCount": -1, "LoopType": LOOP_YOYO, "FinalScale": [scale, scale, 1.0]}


def spin(seconds=9.0):
    """An endless slow turn about the screen's normal."""
    return {"type": "Rotator", "PlayOnEnable": True, "Duration": seconds, "LoopCount": -1,
            "LoopType": LOOP_RESTART, "FinalLocalRotation": [0.0, 0.0, -360.0]}


def title(name, value, size=TITLE, color=WHITE, pos=(0, 0), width=1000, height=170, children=()):
    return rect(name, (0.5, 0.5), (0.5, 0.5), pos, (width, height),
                children=[stretch("Label", components=[quiet(text(value, size, color, rich=True))])] + list(children))


def text_button(name, value, pos, anchor=(0.5, 0.5)):
    """A borderless text button, for the quiet way out ("No Thanks")."""
    return rect(name, anchor, anchor, pos, (520, 130),
                components=[image("", GHOST, cornerRadius=65), {"type": "Button"}],
                children=[stretch("Label", components=[quiet(text(value, BODY, LIGHT_TEXT, rich=True))])])


def video_badge(anchor, pos):
    """A small round badge with a play triangle: this button plays a video."""
    mark = rect("Play", (0.5, 0.5), (0.5, 0.5), (4, 0), (44, 44),
                components=[quiet(image("Play", WHITE, preserveAspect=True))])
    return rect("Video", anchor, anchor, pos, (84, 84), components=[quiet(image("Circle", SECONDARY))],
                children=[mark])


def video_button(name, path, value, size, pos, sprite, color, badge, label_inset=(0, 0)):
    """`badge` is the (anchor, position) of the video badge; `label_inset` shifts the label off it."""
    # While no video is loaded the body and the badge darken; the label stays white, so it still reads.
    body = rect("Label", (0, 0), (1, 1), label_inset, (-abs(label_inset[0]) * 2, 0),
                components=[quiet(text(value, BUTTON, WHITE, rich=True))])
    extended = {"type": "ExtendedButton",
                "colors": {"disabledColor": VIDEO_WAITING},
                "m_OriginalImage": ref(*path, component="Image"),
                "m_Images": [ref(*path, "Video", component="Image")],
                "m_ImagesOriginalColors": [SECONDARY]}
    return rect(name, (0.5, 0.5), (0.5, 0.5), pos, size, components=[image(sprite, color), extended],
                children=[video_badge(*badge), body])


def welcome():
    top = -(HUD_CLEARANCE + 20 + CORNER_BUTTON / 2)
    vibration_icon = rect("Icon", (0.5, 0.5), (0.5, 0.5), (0, 0), (88, 88),
                          components=[{"type": "ImageToggle", "m_State": True,
                                       "OnImage": ref("Screen_Welcome", "VibrationButton", "Icon", "On",
                                                      component="Image"),
                                       "OffImage": ref("Screen_Welcome", "VibrationButton", "Icon", "Off",
                                                       component="Image")}],
                          children=[stretch("On", components=[quiet(image("VibrationOn", WHITE,
                                                                          preserveAspect=True))]),
                                    stretch("Off", active=False,
                                            components=[quiet(image("VibrationOff", WHITE,
                                                                    preserveAspect=True))])])
    vibration = rect("VibrationButton", (1, 1), (1, 1), (-110, top), (CORNER_BUTTON, CORNER_BUTTON),
                     components=[image("Circle", SECONDARY), {"type": "Button"}], children=[vibration_icon])
    settings = icon_button("SettingsButton", "Settings", anchor=(0, 1), pos=(110, top), size=CORNER_BUTTON)
    tap = button("Tap To Start", "TAP TO START", anchor=(0.5, 0), pos=(0, 560), size=(700, 190))
    tap["components"].append(pulse())
    # The title block stands on the hint's band, so the settings panel above it never hides its words.
    title_bottom = HINT_BAND[1] + 10
    return screen("Screen_Welcome", [
        icon("Logo", "Logo", LOGO, anchor=(0.5, 0), pos=(0, title_bottom + TITLE_HEIGHT - 15), pivot=(0.5, 0)),
        rect("Title", (0.5, 0), (0.5, 0), (0, title_bottom), (1000, TITLE_HEIGHT), pivot=(0.5, 0),
             children=[stretch("Label", components=[quiet(text("RELAY KICK", TITLE, WHITE, rich=True))])]),
        tap,
        settings,
        vibration,
    ], active=True, hide_on_reset=False)


def switch(title_text, row_y):
    """One settings row: its title on the left, a pill track with a sliding knob on the right.

    The whole row is the switch's button, so a tap anywhere on it flips the switch. The row is called
    "<title> Toggle": the sound manager's "Music" source already uses the bare name."""
    name = title_text + " Toggle"
    knob_on = stretch("On", components=[quiet(image("Knob", SUCCESS))])
    knob_off = stretch("Off", active=False, components=[quiet(image("Knob", KNOB_OFF))])
    path = ("Screen_Settings", "Panel", name, "Track", "Knob")
    knob = rect("Knob", (0.5, 0.5), (0.5, 0.5), (KNOB_TRAVEL, 0), (KNOB, KNOB),
                components=[{"type": "ImageToggle", "m_State": True,
                             "OnImage": ref(*path, "On", component="Image"),
                             "OffImage": ref(*path, "Off", component="Image")}],
                children=[knob_on, knob_off])
    track = rect("Track", (1, 0.5), (1, 0.5), (-SWITCH_SIZE[0] / 2 - 10, 0), SWITCH_SIZE,
                 components=[quiet(image("Track", TRACK))],
                 children=[rect("offPosition", (0.5, 0.5), (0.5, 0.5), (-KNOB_TRAVEL, 0), (10, 10)),
                           rect("onPosition", (0.5, 0.5), (0.5, 0.5), (KNOB_TRAVEL, 0), (10, 10)),
                           knob])
    caption = rect("Title", (0, 0), (1, 1), (20, 0), (-40, 0),
                   components=[quiet(text(title_text, BUTTON, OUTLINE, alignment="MiddleLeft", outline=None,
                                            rich=True))])
    return rect(name, (0.5, 0.5), (0.5, 0.5), (0, row_y), (ROW_WIDTH, ROW_HEIGHT),
                components=[image("", ROW, cornerRadius=40), {"type": "Button"}, {"type": "ToggleButton"}],
                children=[caption, track])


SETTINGS_PAD = 35
HEADING_HEIGHT = 120
ROW_HEIGHT = 140
ROW_GAP = 25
# Narrow enough that its close button stays left of the welcome screen's vibration button.
SETTINGS_WIDTH = 740
ROW_WIDTH = 660
SETTINGS_ROWS = ("Music", "SFX", "Vibration")


def settings():
    """A panel just big enough for its heading and rows, hung below the HUD's top bar and ending above the
    welcome screen's title block."""
    rows = len(SETTINGS_ROWS)
    height = 2 * SETTINGS_PAD + HEADING_HEIGHT + 20 + rows * ROW_HEIGHT + (rows - 1) * ROW_GAP
    top = 1920 - HUD_CLEARANCE
    assert top - height > HINT_BAND[1] + 10 + TITLE_HEIGHT, "the settings panel reaches the welcome title"
    heading_y = height / 2 - SETTINGS_PAD - HEADING_HEIGHT / 2
    # Smaller than a headline, so its words keep clear of the close button in the corner.
    heading = title("Heading", "SETTINGS", 80, SECONDARY, pos=(0, heading_y), width=600,
                    height=HEADING_HEIGHT)
    close = icon_button("CloseButton", "Close", anchor=(1, 1), pos=(-20, -20), size=130, pivot=(1, 1),
                        backing_color=DANGER)
    first_row_y = heading_y - HEADING_HEIGHT / 2 - 20 - ROW_HEIGHT / 2
    switches = [switch(name, first_row_y - i * (ROW_HEIGHT + ROW_GAP)) for i, name in enumerate(SETTINGS_ROWS)]
    board = panel("Panel", pos=(0, top - height / 2 - MIDDLE), size=(SETTINGS_WIDTH, height),
                  children=[heading] + switches + [close])
    return screen("Screen_Settings", [backdrop(), board])


def stars():
    return [rect("Star%d" % i, (0.5, 0.5), (0.5, 0.5), (x, y), (size, size),
                 components=[quiet(image("Star", GOLD, preserveAspect=True))])
            for i, (x, y, size) in enumerate([(-170, 110, 120), (0, 150, 150), (170, 110, 120)])]


def coin_group():
    """The level's pay: a coin and the amount, each with the pop the coin group plays."""
    coin = rect("Coin", (0.5, 0.5), (0.5, 0.5), (-110, 0), (130, 130),
                components=[quiet(image("Coin", WHITE, preserveAspect=True)), scaler()])
    amount = rect("Amount", (0.5, 0.5), (0.5, 0.5), (90, 0), (260, 140),
                  components=[quiet(text("0", HEADLINE, GOLD, alignment="MiddleLeft")), scaler()])
    return rect("Coin Group", (0.5, 0.5), (0.5, 0.5), (0, 150), (560, 170),
                components=[{"type": "CoinGroup"}], children=[coin, amount])


def scaler():
    return {"type": "Scaler", "Duration": 0.18, "SetInitialScaleStart": True, "InitialScale": [1.3, 1.3, 1.0],
            "FinalScale": [1.0, 1.0, 1.0]}


def level_completed():
    name = "Screen_LevelCompleted"
    heading = title("Title", "LEVEL COMPLETE!", 104, GOLD, pos=(0, 420), height=160, children=stars())
    claim = video_button("Claim RV Button", (name, "Claim RV Button"), "CLAIM", (640, 190), (0, -150),
                         "Button", SUCCESS, ((0, 0.5), (70, 0)), label_inset=(40, 0))
    component = {"type": name, "HideOnReset": True,
                 "m_ScreenImage": ref(name, "Backdrop", component="Image"),
                 "m_Title": ref(name, "Title"),
                 "m_ClaimRVText": ref(name, "Claim RV Button", "Label", component="RichText")}
    return stretch(name, components=[component], active=False, children=[
        backdrop(active=False),
        rect("Rays", (0.5, 0.5), (0.5, 0.5), (0, 420), (900, 900),
             components=[quiet(image("Rays", RAYS, preserveAspect=True)), spin()]),
        heading,
        coin_group(),
        claim,
        text_button("No Thanks Button", "No Thanks", (0, -390)),
    ])


def level_failed():
    return screen("Screen_LevelFailed", [
        backdrop(),
        title("Title", "LEVEL FAILED", TITLE, DANGER, pos=(0, 300), height=180),
        button("Tap To Restart", "TAP TO RESTART", pos=(0, -150), size=(700, 190)),
    ])


def revive():
    name = "Screen_LevelFailedwithRevive"
    # The ring ends above the hint's band, the decline below it.
    ring = rect("RV Circle", (0.5, 0.5), (0.5, 0.5), (0, 90), (500, 500),
                components=[quiet(image("Ring", PRIMARY, imageType="Filled", fillAmount=1.0, fillOrigin=90.0,
                                        fillClockwise=True))])
    revive_button = video_button("Revive Button", (name, "Revive Button"), "REVIVE", (380, 380), (0, 90),
                                 "Circle", SUCCESS, ((0.5, 0), (0, 80)))
    return screen(name, [
        backdrop(),
        title("Title", "SECOND CHANCE?", HEADLINE, WHITE, pos=(0, 540), height=150),
        rect("Hint", (0.5, 0.5), (0.5, 0.5), (0, 415), (900, 90),
             children=[label("Label", "Watch a video to keep playing", SMALL, LIGHT_TEXT)]),
        ring,
        revive_button,
        # Held to the bottom like the hint's band, so a taller screen never moves it up into the band.
        text_button("No Thanks Button", "No Thanks", (0, MIDDLE - 420), anchor=(0.5, 0)),
    ])


def screens_document():
    root = canvas(SCREENS, SORTING_ORDER, [welcome(), settings(), level_completed(), level_failed(), revive()])
    root["components"].append({"type": "MenuScreensRefs"})
    return {"format": 1, "objects": [root]}


def main():
    write_asset("ui/Screens.json", screens_document())


if __name__ == "__main__":
    main()
