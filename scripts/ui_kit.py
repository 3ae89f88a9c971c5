"""Builders for UI objects in scene files, shared by every UI content generator so the game looks one.

Units are canvas units at the 1080x1920 reference. Anchors and pivots are (x, y) fractions of the
parent's rectangle from its bottom-left corner. Every builder returns plain dicts ready for json.dump.

    from ui_kit import *
    canvas("HUD", 10, [
        rect("Coins", (1, 1), (1, 1), (-40, -40), (300, 120), pivot=(1, 1),
             components=[image("Panel", DIM)],
             children=[stretch("Label", components=[text("0", BODY)])]),
        button("Tap To Start", "TAP TO START", anchor=(0.5, 0), pos=(0, 420)),
    ])
"""

import json
import os

# Palette (RGBA, 0..1).
WHITE = [1.0, 1.0, 1.0, 1.0]
OUTLINE = [0.09, 0.11, 0.24, 1.0]
PANEL = [0.97, 0.96, 0.93, 1.0]
PRIMARY = [1.0, 0.72, 0.16, 1.0]
SECONDARY = [0.2, 0.55, 1.0, 1.0]
DANGER = [1.0, 0.3, 0.42, 1.0]
SUCCESS = [0.3, 0.82, 0.36, 1.0]
DIM = [0.0, 0.0, 0.0, 0.55]
GOLD = [1.0, 0.8, 0.2, 1.0]

# Text sizes.
TITLE = 120
HEADLINE = 96
BUTTON = 72
BODY = 56
SMALL = 44

# Smallest side of anything the finger taps.
MIN_TAP = 120
# Default size of a call-to-action button.
BUTTON_SIZE = (640, 180)
# Outline width that goes with each text size: about a twelfth of the size, at least 3.
OUTLINE_RATIO = 1.0 / 12.0


def _pair(value):
    return [float(value[0]), float(value[1])]


def rect(name, anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5), components=(), children=(), active=True):
    """An object with a RectTransform first, then `components`, with `children` under it."""
    transform = {"type": "RectTransform", "anchorMin": _pair(anchor_min), "anchorMax": _pair(anchor_max),
                 "pivot": _pair(pivot), "anchoredPosition": _pair(pos), "sizeDelta": _pair(size)}
    node = {"name": name, "components": [transform] + list(components)}
    if not active:
        node["active"] = False
    if children:
        node["children"] = list(children)
    return node


def stretch(name, components=(), children=(), inset=0, active=True):
    """An object filling its parent, `inset` canvas units in from every edge."""
    return rect(name, (0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset), components=components,
                children=children, active=active)


def image(sprite, color=WHITE, **fields):
    """An Image component; `sprite` "" draws a plain rectangle (round it with corner_radius=...).

    A radial fill is image("Ring", GOLD, type="Filled", fillAmount=0.5): the file calls that field
    "imageType", since "type" names the component."""
    component = {"type": "Image", "sprite": sprite, "color": list(color)}
    if "corner_radius" in fields:
        fields["cornerRadius"] = fields.pop("corner_radius")
    if "type" in fields:
        fields["imageType"] = fields.pop("type")
    component.update(fields)
    return component


def text(value, size, color=WHITE, alignment="MiddleCenter", outline=OUTLINE, rich=False, outline_width=None):
    """A Text (or RichText) component: bold white with a dark outline unless told otherwise."""
    width = outline_width if outline_width is not None else (max(3.0, round(size * OUTLINE_RATIO)) if outline else 0)
    component = {"type": "RichText" if rich else "Text", "text": value, "fontSize": size,
                 "color": list(color), "alignment": alignment}
    if outline and width > 0:
        component["outlineColor"] = list(outline)
        component["outlineWidth"] = width
    return component


def label(name, value, size, color=WHITE, alignment="MiddleCenter", rich=True, inset=0):
    """A child that fills its parent and shows text."""
    return stretch(name, components=[text(value, size, color, alignment, rich=rich)], inset=inset)


def icon(name, sprite, size, anchor=(0.5, 0.5), pos=(0, 0), color=WHITE, pivot=(0.5, 0.5), **fields):
    """A sprite of `size` (one number for a square) that keeps its aspect."""
    size = (size, size) if isinstance(size, (int, float)) else size
    return rect(name, anchor, anchor, pos, size, pivot=pivot,
                components=[image(sprite, color, preserveAspect=True, raycastTarget=False, **fields)])


def button(name, label_text, anchor=(0.5, 0.5), pos=(0, 0), size=BUTTON_SIZE, color=PRIMARY, sprite="Button",
           text_size=BUTTON, text_color=WHITE, pivot=(0.5, 0.5), children=(), interactable=True, active=True):
    """A sprite button with a centred label child called "Label" (no label when `label_text` is None)."""
    size = (max(size[0], MIN_TAP), max(size[1], MIN_TAP))
    button_component = {"type": "Button"}
    if not interactable:
        button_component["interactable"] = False
    kids = []
    if label_text is not None:
        kids.append(label("Label", label_text, text_size, text_color, inset=12))
    kids.extend(children)
    return rect(name, anchor, anchor, pos, size, pivot=pivot,
                components=[image(sprite, color), button_component], children=kids, active=active)


def icon_button(name, sprite, anchor=(0.5, 0.5), pos=(0, 0), size=MIN_TAP, color=WHITE, pivot=(0.5, 0.5),
                backing="Circle", backing_color=SECONDARY, active=True):
    """A round tap target with an icon child called "Icon"."""
    size = max(size, MIN_TAP)
    return rect(name, anchor, anchor, pos, (size, size), pivot=pivot,
                components=[image(backing, backing_color), {"type": "Button"}],
                children=[icon("Icon", sprite, size * 0.62, color=color)], active=active)


def panel(name, anchor=(0.5, 0.5), pos=(0, 0), size=(900, 1100), color=PANEL, children=(), active=True):
    """A rounded panel."""
    return rect(name, anchor, anchor, pos, size, components=[image("Panel", color)], children=children,
                active=active)


def backdrop(name="Backdrop", color=DIM, active=True):
    """A full-screen dimming layer that also catches taps so nothing behind reacts."""
    return stretch(name, components=[image("", color)], active=active)


def slider(name, path, anchor=(0.5, 0.5), pos=(0, 0), size=(700, 48), value=0.0, back=DIM, fill=SUCCESS,
           interactable=False, whole_numbers=False, max_value=1.0, active=True):
    """A horizontal bar: a rounded back with a "Fill Area"/"Fill" child the slider stretches.

    `path` is the slider object's path from the file's root ("HUD/Top/Progress"), which the fill
    reference is written against."""
    radius = size[1] / 2
    fill_node = rect("Fill", (0, 0), (value / max_value if max_value else 0, 1), (0, 0), (0, 0),
                     components=[image("", fill, cornerRadius=radius, raycastTarget=False)])
    area = stretch("Fill Area", children=[fill_node])
    fill_ref = "@" + path + "/Fill Area/Fill:RectTransform"
    slider_component = {"type": "Slider", "minValue": 0.0, "maxValue": float(max_value), "value": float(value),
                        "wholeNumbers": whole_numbers, "interactable": interactable, "fillRect": fill_ref}
    return rect(name, anchor, anchor, pos, size,
                components=[image("", back, cornerRadius=radius), slider_component], children=[area],
                active=active)


def canvas(name, sorting_order, children, active=True):
    """A root canvas at the 1080x1920 reference."""
    node = {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
        {"type": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": sorting_order}],
        "children": list(children)}
    if not active:
        node["active"] = False
    return node


ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")


def write_asset(path, document):
    """Writes `document` as the JSON file `path` under assets/, the way every generator lays its files out."""
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def ref_in(root, *parts, component=None):
    """A reference, from the document root `root`, to an object under it (or to one of its components)."""
    target = "@" + "/".join((root,) + parts)
    return target + ":" + component if component else target
