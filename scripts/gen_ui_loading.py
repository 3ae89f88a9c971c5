#!/usr/bin/env python3
"""Writes the start-up screens: the loading scene (a full-screen sky gradient, the logo, the game's name, a
rounded progress bar and a "LOADING..." label over the Loader that switches to the game scene) and the splash
that the game scene's managers holder carries (the same sky and logo, fading out over the starting game).

Run `python3 scripts/gen_ui_loading.py` from the repository root after editing it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import write_asset, BODY, PRIMARY, TITLE, WHITE, canvas, icon, image, label, rect, slider, stretch  # noqa: E402


GAME_SCENE = "scenes/Game.json"
CANVAS = "LoadingCanvas"
SKY_TOP = [0.16, 0.45, 0.95, 1.0]
# The glow over the sky's lower part: its colour (the sky's own blue) and its alpha at heights up the screen,
# shading evenly between them and gone above the last. Fitted, within 3 colour levels, to the look of the
# 32 faint stacked bands that drew it before, as an 8-bit framebuffer blended them.
SKY_GLOW = [146 / 255, 234 / 255, SKY_TOP[2]]
GLOW_STOPS = [(0.0, 0.4191), (0.3875, 0.2816), (0.50625, 0.2224), (0.80625, 0.0)]
RAYS = [1.0, 1.0, 1.0, 0.18]
BAR_BACK = [0.05, 0.12, 0.35, 0.6]
BAR_SIZE = (760, 64)
LOGO_SIZE = 560
# The splash covers everything, the developer aids included.
SPLASH_SORTING_ORDER = 1000


def background():
    """A deep sky colour lightening smoothly towards the bottom: the glow colour over it in one fading quad
    between each two of its stops."""
    segments = [rect("Glow%d" % i, (0, low), (1, high), (0, 0), (0, 0),
                     components=[image("", SKY_GLOW + [foot], topAlpha=round(head / foot, 5), raycastTarget=False)])
                for i, ((low, foot), (high, head)) in enumerate(zip(GLOW_STOPS, GLOW_STOPS[1:]))]
    return stretch("Background", components=[image("", SKY_TOP)], children=segments)


def loading_scene():
    bar_path = CANVAS + "/ProgressBar"
    ui = canvas(CANVAS, 0, [
        background(),
        icon("Rays", "Rays", 1300, anchor=(0.5, 0.62), color=RAYS),
        icon("Logo", "Logo", LOGO_SIZE, anchor=(0.5, 0.62)),
        rect("Title", (0.5, 0.42), (0.5, 0.42), (0, 0), (1000, 180),
             children=[label("Label", "RELAY KICK", TITLE, rich=False)]),
        slider("ProgressBar", bar_path, anchor=(0.5, 0.22), size=BAR_SIZE, back=BAR_BACK, fill=PRIMARY),
        rect("LoadingLabel", (0.5, 0.22), (0.5, 0.22), (0, -110), (760, 90),
             children=[label("Label", "LOADING...", BODY, color=WHITE, rich=False)]),
    ])
    loader = {"name": "Loader", "components": [{"type": "Loader", "SceneName": GAME_SCENE,
                                                "Slider": "@" + bar_path + ":Slider",
                                                "DelayToSwitchScene": 2.0}]}
    return {"format": 1, "objects": [ui, loader]}


def splash_screen():
    """The splash manager over its canvas; the background starts hidden and the logo sits inside it, so
    a splash that is switched off shows nothing."""
    logo = icon("SplashLogo", "Logo", LOGO_SIZE, anchor=(0.5, 0.58))
    # The splash takes the taps it covers: nobody should start a level they cannot see yet.
    background = stretch("SplashBackground", components=[image("", SKY_TOP)], children=[logo], active=False)
    splash = {"name": "SplashScreen", "components": [{"type": "SplashScreenManager", "ShowSplash": True}],
              "children": [canvas("SplashCanvas", SPLASH_SORTING_ORDER, [background])]}
    return {"format": 1, "objects": [splash]}




def main():
    write_asset("scenes/Loading.json", loading_scene())
    write_asset("ui/Splash.json", splash_screen())


if __name__ == "__main__":
    main()
