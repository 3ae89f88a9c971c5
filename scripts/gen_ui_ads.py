#!/usr/bin/env python3
"""Writes the advertising canvases (assets/ui/Ads.json, assets/ui/AdsDebug.json) and the promoted applications
(assets/ads/*.json).

The canvas "AdsCanvas" holds, from back to front: the background behind the bottom banner, the cross-promotion
window, the countdown shown before an interstitial and the dummy advert screens; the canvas "AdsDebugCanvas"
the hidden advert test panel. Objects are found by name when the document loads, so these names are part of
the file format:
"Root" and "Count" in the countdown; "Panel", "TestSuiteTrigger", "ToggleForceDummyAds" and the test
buttons named after their operations ("TestShowBanner", ...) in the test panel.

The cross-promotion window rests above the banner's band and below "Tap To Start" (which ends 465 units
from the bottom), and slides in from the left edge: its panel's right edge is its position, so the
negated position is fully off screen.

Run `python3 scripts/gen_ui_ads.py` from the repository root after editing it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ui_kit import (ref_in, write_asset, BODY, BUTTON, DANGER, DIM, HEADLINE, OUTLINE, PANEL, PRIMARY,  # noqa: E402
                    SECONDARY, SMALL, SUCCESS, TITLE, WHITE, backdrop, button, canvas, icon_button, image, panel,
                    rect, stretch, text)


ADS = "AdsCanvas"
# Above the screens (10), the HUD (20) and the rate-us popup (50); below the developer aids and the splash.
SORTING_ORDER = 800
# The test panel is itself a developer aid: above the others (900) when opened, below the splash (1000).
DEBUG = "AdsDebugCanvas"
DEBUG_SORTING_ORDER = 950
# The banner's background: a calm band the network's banner sits on.
BANNER_BG = [0.09, 0.11, 0.24, 0.94]
CARD = [0.09, 0.11, 0.24, 0.9]
HIDDEN = [1.0, 1.0, 1.0, 0.0]
# Room left of the panel, and right of it for half the close button, which sits on its corner.
EDGE = 40
PROMO_SIZE = (960, 250)
PROMO_BOTTOM = 200
VIDEO_SIZE = (384, 216)
PROMOTED = [
    ("ads/StackTower.json", "com.quorvel.stacktower", "1544100001"),
    ("ads/PaintRush.json", "com.quorvel.paintrush", "1544100002"),
]
CAPTIONS = ["Try our new game!", "Stack higher than ever!", "Play it free!"]
CLIP = "video/CrossPromo.mp4"
# The test buttons, named after their operations, with short labels that fit them.
TEST_BUTTONS = [("TestShowBanner", "Show Banner"), ("TestHideBanner", "Hide Banner"),
                ("TestFailBanner", "Fail Banner"), ("TestDestroyBanner", "Destroy Banner"),
                ("TestLoadInterstitial", "Load Inter."), ("TestShowInterstitial", "Show Inter."),
                ("TestFailInterstitial", "Fail Inter."), ("TestShowRewardVideo", "Show Video"),
                ("TestFailShowRewardVideo", "Fail Video"), ("ShowMediationDebugPanel", "Debugger")]
TEST_BUTTON_SIZE = (400, 130)
TEST_GAP = 20


def ref(*parts, component=None):
    return ref_in(ADS, *parts, component=component)


def debug_ref(*parts, component=None):
    return ref_in(DEBUG, *parts, component=component)


def quiet(component):
    component["raycastTarget"] = False
    return component


def banner_background():
    # Stretched along the bottom edge; the panel sets its height when a banner shows.
    band = rect("AdsBannerBg", (0, 0), (1, 0), (0, 0), (0, 0), pivot=(0.5, 0),
                components=[quiet(image("", BANNER_BG)), {"type": "AdsBannerBgPanel"}])
    helper = {"name": "BannerHelpManager", "components": [{"type": "BannerHelpManager"}]}
    return [band, helper]


def cross_promotion():
    path = ("CrossPromoVid", "Panel")
    video = rect("Video", (0, 0.5), (0, 0.5), (17, 0), VIDEO_SIZE, pivot=(0, 0.5),
                 components=[image("", WHITE), {"type": "Button"},
                             {"type": "VideoPlayer", "playOnAwake": False, "isLooping": True}])
    caption = rect("Promotext", (0, 1), (1, 1), (VIDEO_SIZE[0] + 34, -20), (-(VIDEO_SIZE[0] + 34) - 110, 100),
                   pivot=(0, 1), components=[quiet(text(CAPTIONS[0], SMALL, alignment="MiddleLeft"))])
    play = button("PlayButton", "PLAY", anchor=(1, 0), pos=(-30, 20), size=(300, 120), color=SUCCESS, pivot=(1, 0),
                  text_size=BODY)
    close = icon_button("CloseButton", "Close", anchor=(1, 1), pos=(0, 0), size=120, backing_color=DANGER)
    card = rect("Panel", (0, 0), (0, 0), (EDGE + PROMO_SIZE[0], PROMO_BOTTOM), PROMO_SIZE, pivot=(1, 0),
                components=[image("Panel", CARD)], children=[video, caption, play, close])
    window = stretch("CrossPromoVid", children=[card])
    window["components"].append({
        "type": "CrossPromoVid", "m_PlayBtn": ref(*path, "PlayButton", component="Button"),
        "m_CloseBtn": ref(*path, "CloseButton", component="Button"),
        "m_Parent": ref(*path, component="RectTransform"),
        "m_Promotext": ref(*path, "Promotext", component="Text"),
        "m_VideoPlayer": ref(*path, "Video", component="VideoPlayer"),
        "m_PromoTexts": CAPTIONS, "m_AdConfigs": [asset for asset, _, _ in PROMOTED],
        "ShowGameOverCountdown": 3, "ShowGameWonCountdown": 3, "ShowOnFirstLaunch": False})
    return window


def interstitial_preview():
    count = rect("Count", (0.5, 0.5), (0.5, 0.5), (0, 0), (360, 360),
                 components=[quiet(image("Circle", PRIMARY))],
                 children=[stretch("Digits", components=[quiet(text("3", TITLE * 2))])])
    caption = rect("Caption", (0.5, 0.5), (0.5, 0.5), (0, 300), (900, 140),
                   components=[quiet(text("Advert in", HEADLINE))])
    root = stretch("Root", active=False, children=[backdrop(), caption, count])
    holder = stretch("AdsInterstitialPreview", children=[root])
    # The number is the text on "Count"'s child: the component is given it directly.
    holder["components"].append({"type": "AdsInterstitialPreview", "IsEnabled": True, "StepCount": 3,
                                 "DelayPerStep": 0.5, "Root": ref("AdsInterstitialPreview", "Root"),
                                 "CountText": ref("AdsInterstitialPreview", "Root", "Count", "Digits",
                                                  component="Text")})
    return holder


def dummy_screen(name, title, buttons):
    card = panel("Card", size=(900, 700), color=PANEL, children=[
        rect("Title", (0.5, 1), (0.5, 1), (0, -60), (800, 140), pivot=(0.5, 1),
             components=[quiet(text(title, HEADLINE, WHITE))]),
        rect("Note", (0.5, 0.5), (0.5, 0.5), (0, 60), (800, 120),
             components=[quiet(text("A stand-in: no network is asked.", SMALL, OUTLINE, outline=None))]),
    ] + buttons)
    return stretch(name, active=False, children=[backdrop(color=[0.05, 0.06, 0.14, 0.96]), card])


def dummy_ads():
    interstitial = dummy_screen("InterstitialScreen", "Interstitial", [
        button("Close Interstitial", "CLOSE", anchor=(0.5, 0), pos=(0, 70), size=(500, 160), pivot=(0.5, 0))])
    reward = dummy_screen("RewardVideoScreen", "Rewarded Video", [
        button("Close Reward Video", "REWARD", anchor=(0.5, 0), pos=(-200, 70), size=(360, 160), color=SUCCESS,
               pivot=(0.5, 0)),
        button("Fail Reward Video", "FAIL", anchor=(0.5, 0), pos=(200, 70), size=(360, 160), color=DANGER,
               pivot=(0.5, 0))])
    holder = stretch("AdsScreensDummy", children=[interstitial, reward])
    holder["components"].append({
        "type": "AdsScreensDummy", "InterstitialScreen": ref("AdsScreensDummy", "InterstitialScreen"),
        "RewardVideoScreen": ref("AdsScreensDummy", "RewardVideoScreen"),
        "InterstitialScreenCloseButton": ref("AdsScreensDummy", "InterstitialScreen", "Card", "Close Interstitial",
                                             component="Button"),
        "RewardVideoScreenCloseButton": ref("AdsScreensDummy", "RewardVideoScreen", "Card", "Close Reward Video",
                                            component="Button"),
        "RewardVideoScreenFailButton": ref("AdsScreensDummy", "RewardVideoScreen", "Card", "Fail Reward Video",
                                           component="Button"),
        "m_IsAdsScreensDummyEnabledEditor": False})
    return holder


def plain_button(name, value, pos, size, color):
    """A button whose label is a plain Text (the test panel writes into one)."""
    node = button(name, None, anchor=(0.5, 1), pos=pos, size=size, color=color, pivot=(0.5, 1))
    node["children"] = [stretch("Label", components=[quiet(text(value, SMALL))], inset=12)]
    return node


def debug_buttons():
    rows = (len(TEST_BUTTONS) + 1) // 2
    step = TEST_BUTTON_SIZE[1] + TEST_GAP
    top = -200
    tests = [plain_button(name, caption, ((i % 2 - 0.5) * (TEST_BUTTON_SIZE[0] + TEST_GAP), top - step * (i // 2)),
                          TEST_BUTTON_SIZE, SECONDARY)
             for i, (name, caption) in enumerate(TEST_BUTTONS)]
    toggle = plain_button("ToggleForceDummyAds", "Dummy ads: {0}", (0, top - step * rows),
                          (2 * TEST_BUTTON_SIZE[0] + TEST_GAP, TEST_BUTTON_SIZE[1]), PRIMARY)
    close = icon_button("Close", "Close", anchor=(1, 1), pos=(-20, -20), size=120, pivot=(1, 1),
                        backing_color=DANGER)
    heading = rect("Heading", (0.5, 1), (0.5, 1), (0, -50), (700, 120), pivot=(0.5, 1),
                   components=[quiet(text("Ads test suite", BUTTON, WHITE))])
    height = 200 + step * (rows + 1) + 60
    card = panel("Card", size=(900, height), color=CARD, children=[heading, close] + tests + [toggle])
    shield = backdrop()
    holder = stretch("AdsDebugButtons", children=[
        # A tap target nobody sees, in the top-left corner under the settings button's row.
        rect("TestSuiteTrigger", (0, 1), (0, 1), (0, 0), (120, 120), pivot=(0, 1),
             components=[image("", HIDDEN), {"type": "Button"}]),
        stretch("Panel", active=False, children=[shield, card])])
    holder["components"].append({
        "type": "AdsDebugButtons", "ClickCounterDefault": 6, "AllowedLastClickDeltaTime": 2.0,
        "ForceDummyAds": debug_ref("AdsDebugButtons", "Panel", "Card", "ToggleForceDummyAds", "Label",
                                   component="Text")})
    return holder


def ads_canvas():
    return {"format": 1, "objects": [
        canvas(ADS, SORTING_ORDER, banner_background() + [cross_promotion(), interstitial_preview(), dummy_ads()])]}


def ads_debug_canvas():
    return {"format": 1, "objects": [canvas(DEBUG, DEBUG_SORTING_ORDER, [debug_buttons()])]}


def promoted_application(android_id, ios_id):
    return {"format": 1, "type": "AdConfiguration", "IOS": True, "IOSAppID": ios_id, "Android": True,
            "AndroidAppID": android_id, "VideoClip": CLIP}


def main():
    for asset, android_id, ios_id in PROMOTED:
        write_asset(asset, promoted_application(android_id, ios_id))
    write_asset("ui/Ads.json", ads_canvas())
    write_asset("ui/AdsDebug.json", ads_debug_canvas())


if __name__ == "__main__":
    main()
