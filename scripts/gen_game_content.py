#!/usr/bin/env python3
"""Writes the game scene, the teammate and enemy prefabs and the level templates.

The documents are long but regular (five skins per character, a dozen levels), so they are generated:
edit the tables here and run `python3 scripts/gen_game_content.py` from the repository root. Given a
folder (`python3 scripts/gen_game_content.py OUT`), it writes there instead; a test compares that with the
committed files.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
# Where the documents go: the assets folder, unless a folder is given on the command line.
OUTPUT = ASSETS

# Layers: catch zones are what the ball's prediction ray sees; walls block walks and chases.
LAYER_ZONE, LAYER_PLAYER, LAYER_BALL, LAYER_ENEMY, LAYER_FLOOR, LAYER_WALL = 8, 9, 10, 11, 12, 13
SKINS = ["AmongUs", "ThinStickman", "StrongStickman", "FatStickman", "BigHeadStickman"]
TEAM = [0.22, 0.55, 1.0]
ENEMY = [1.0, 0.28, 0.22]
PASTELS = [[1.0, 0.72, 0.6], [0.55, 0.9, 0.82], [0.8, 0.7, 1.0], [1.0, 0.92, 0.55], [0.6, 0.82, 1.0],
           [1.0, 0.66, 0.8], [0.7, 0.95, 0.6], [1.0, 0.8, 0.5]]
# Distances: a pass leaves at 60/mass along the ground; with this mass it comes back to its starting
# height about 55 units away, and a carrier nearer than 50 to his receiver hands the receiver on.
BALL_MASS = 1.414
PASS_LENGTH = 55.0
STREET_WIDTH = 12.0
STREET_COLOUR = [0.44, 0.47, 0.58]
# The plinth a teammate throws from; wide enough that he stays on it while he runs for a catch.
PLINTH_FROM_LEVEL = 4
PLINTH_HEIGHT = 1.2
PLINTH_WIDTH = 7.0
PLINTH_LENGTH = 22.0
PLINTH_AHEAD = 4.0
PLINTH_COLOUR = [0.66, 0.62, 0.86]
# Where the plinth's guard waits: beside the catch, this far back along the pass and to the side.
GUARD_BACK = 8.0
GUARD_SIDE = 4.5
BUILDING_COUNT = 64
FLOOR_PIECE_COUNT = 16
FINISH_DISTANCE = 30.0
# The finish row from left to right: the rare high multipliers sit at its edges.
COMBOS = [5, 3, 2, 4, 6]
# Rings are narrower than their swing, so only a well-timed throw hits the one aimed at; neighbours
# stay apart even when they swing towards each other.
RING_SPACING = 4.0
RING_SIZE = 1.4
# A ring's opening counts a little above and below the ring itself: a throw's height is hard to judge.
RING_TRIGGER_HEIGHT = 2.6
# Labels small enough that neighbours' stay apart when the row is far away.
RING_LABEL_SIZE = 36
FIRST_PASS_LENGTH = 62.0
TARGET_HEIGHT = 3.2
END_FLOOR_SCALE = [STREET_WIDTH + 10, 1, FINISH_DISTANCE + 24]
END_FLOOR_AHEAD = FINISH_DISTANCE / 2 + 6
END_FLOOR_DROP = 0.03


def hex_color(text):
    text = text.lstrip("#")
    return [int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]


def rounded(values):
    return [round(v, 4) for v in values]


def skin_model(skin_name, tint, owner_path):
    """A skin model as the character builder makes it, with its animator and clip-event receiver."""
    with open(os.path.join(ASSETS, "anim", "skins", skin_name + ".json")) as f:
        skin = json.load(f)
    nodes = {}
    order = []
    for bone in skin["bones"]:
        node = {"name": bone["name"], "transform": {"position": bone["position"]}, "children": []}
        nodes[bone["name"]] = node
        order.append((bone, node))
    roots = []
    for bone, node in order:
        parent = nodes.get(bone.get("parent", ""))
        (parent["children"] if parent else roots).append(node)
    for index, visual in enumerate(skin["visuals"]):
        color = hex_color(visual["color"]) if isinstance(visual["color"], str) else visual["color"][:3]
        if visual.get("tinted"):
            color = [c * t for c, t in zip(color, tint)]
        shape = {"name": visual["bone"] + "Shape" + str(index),
                 "transform": {"position": visual.get("position", [0, 0, 0]), "scale": visual["size"]},
                 "components": [{"type": "MeshRenderer", "mesh": visual["mesh"],
                                 "material": {"color": rounded(color)}}]}
        nodes[visual["bone"]]["children"].append(shape)
    components = [{"type": "Animator", "controller": skin["controller"]}]
    if owner_path:
        components.append({"type": "AnimationTrigger", "m_Player": owner_path})
    scale = skin.get("scale", 1.0)
    model = {"name": skin_name, "transform": {"position": [0, -1, 0], "scale": [scale] * 3},
             "components": components, "children": roots}
    return model, bone_path(skin, "HandR")


def bone_path(skin, name):
    parents = {b["name"]: b.get("parent", "") for b in skin["bones"]}
    path = [name]
    while parents.get(path[0]):
        path.insert(0, parents[path[0]])
    return "/".join(path)


def particle(name, position, settings, play_on_awake=False):
    return {"name": name, "transform": {"position": position},
            "components": [{"type": "ParticleSystem", "playOnAwake": play_on_awake, "settings": settings}]}


def zone_ring():
    return {"duration": 1.0, "looping": True, "rate": 14, "lifetime": [0.8, 1.0], "speed": [0.0, 0.2],
            "size": [0.35, 0.5], "startColor": [1.0, 0.95, 0.35, 0.9], "startColorB": [1.0, 1.0, 1.0, 0.9],
            "coneAngle": 90, "radius": 0.9, "sizeOverLife": [{"t": 0, "value": 0.4}, {"t": 1, "value": 1.0}],
            "colorOverLife": [{"t": 0, "value": [1, 1, 1, 1]}, {"t": 1, "value": [1, 1, 1, 0]}],
            "maxParticles": 40, "worldSpace": True, "seed": 3}


def teammate_prefab():
    root = "Teammate"
    skins, characters = [], []
    for skin in SKINS:
        model, hand = skin_model(skin, TEAM, "@" + root + ":PlayerController")
        skins.append(model)
        characters.append({"CharacterHand": "@%s/Skins/%s/%s" % (root, skin, hand),
                           "CharacterAnimator": "@%s/Skins/%s:Animator" % (root, skin)})
    controller = {
        "type": "PlayerController", "CharacterList": characters,
        "m_Collider": "@%s:BoxCollider" % root, "m_Line": "@%s/AimLine:LineRenderer" % root,
        "m_Zone": "@%s/Zone:ParticleSystem" % root, "m_RigidBody": "@%s:Rigidbody" % root,
        "m_BallTrigger": "@%s/CatchZone:BoxCollider" % root, "m_BallPosition": "@%s/KickSpot" % root,
        "Mask": 1 << LAYER_WALL,
        "m_BallPositions": ["@%s/UpperMark" % root, "@%s/LowerMark" % root]}
    return {"format": 1, "objects": [{
        "name": root, "tag": "Player", "layer": LAYER_PLAYER,
        "components": [
            {"type": "Rigidbody", "mass": 60, "useGravity": False, "isKinematic": True},
            {"type": "BoxCollider", "center": [0, 0.1, 0], "size": [0.8, 1.6, 0.8]},
            controller],
        "children": [
            {"name": "Skins", "children": skins},
            {"name": "CatchZone", "tag": "BallTrigger", "layer": LAYER_ZONE,
             "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.9, 0],
                             "size": [4.2, 5.0, 3.0]},
                            {"type": "BallTrigger", "ParentPlayer": "@%s:PlayerController" % root}]},
            {"name": "KickSpot", "transform": {"position": [0, -0.68, 0.75]}},
            {"name": "UpperMark", "transform": {"position": [0, 1.2, 0]}},
            {"name": "LowerMark", "transform": {"position": [0, 0.1, 0]}},
            # Hidden until a catch clip shows it. Squashed onto the floor: the controller's points sit
            # between 0.3 and 0.5 below the body's centre, a tenth of that above the ground here.
            {"name": "AimLine", "active": True,
             "transform": {"position": [0, -0.9, 0], "scale": [1, 0.1, 1]},
             "components": [{"type": "LineRenderer", "enabled": False,
                             "positions": [[0, -0.5, 0], [0, -0.5, 0]],
                             "startWidth": 0.9, "endWidth": 0.05, "startColor": [1, 0.95, 0.35, 0.95],
                             "endColor": [1, 1, 1, 0.15], "useWorldSpace": False}]},
            particle("Zone", [0, -0.95, 0], zone_ring())]}]}


def enemy_prefab():
    root = "Enemy"
    models = []
    for skin in SKINS:
        model, _ = skin_model(skin, ENEMY, None)
        model["transform"]["position"] = [0, 0, 0]
        # Nothing reads an enemy's bones: those nobody can see keep their clip's time but leave them alone.
        model["components"][0]["cullingMode"] = "CullUpdateTransforms"
        models.append(model)
    # The selector hands the controller the animator of the skin it shows; this one until then.
    default_skin = SKINS[2]
    return {"format": 1, "objects": [{
        "name": root, "layer": LAYER_ENEMY,
        "components": [
            {"type": "Rigidbody", "mass": 60, "useGravity": False, "isKinematic": True},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.0, 0], "size": [1.0, 2.0, 1.0]},
            {"type": "EnemyTypeSelector", "Enemies": ["@%s/%s" % (root, skin) for skin in SKINS]},
            {"type": "EnemyController", "m_Rigidbody": "@%s:Rigidbody" % root,
             "m_Animator": "@%s/%s:Animator" % (root, default_skin), "m_Collider": "@%s:BoxCollider" % root,
             "Mask": 1 << LAYER_WALL}],
        "children": models}]}


def box(name, position, scale, color, layer=None, collider=True, extra=None, rotation=None):
    entry = {"name": name, "transform": {"position": rounded(position), "scale": rounded(scale)},
             "components": [{"type": "MeshRenderer", "mesh": "Box", "material": {"color": rounded(color)}}]}
    if rotation:
        entry["transform"]["rotation"] = rotation
    if layer is not None:
        entry["layer"] = layer
    if collider:
        entry["components"].append({"type": "BoxCollider"})
    if extra:
        entry["components"] += extra
    return entry


# ---------------------------------------------------------------------------------------------------
# Levels


class LevelPlan:
    def __init__(self, number, teammates, enemies_per_segment, tile_segments, side_cubes, sway):
        self.number = number
        self.teammates = teammates
        self.enemies = enemies_per_segment
        self.tile_segments = tile_segments
        self.side_cubes = side_cubes
        self.sway = sway


def plans():
    table = [
        # teammates, enemies per segment, segments with falling tiles, side cubes, lateral sway
        (2, 0, 0, False, 0.0), (2, 0, 0, True, 3.0), (3, 1, 0, True, 2.0), (3, 2, 0, True, 4.0),
        (4, 1, 1, True, 3.0), (4, 2, 1, True, 5.0), (4, 2, 2, True, 4.0), (5, 2, 2, True, 5.0),
        (5, 3, 2, True, 6.0), (5, 3, 3, True, 6.0), (6, 3, 3, True, 6.0), (6, 4, 4, True, 7.0)]
    return [LevelPlan(i + 1, *row) for i, row in enumerate(table)]


def player_positions(plan):
    positions = [(0.0, 0.0)]
    for i in range(plan.teammates):
        # Alternating sideways steps make the later levels ask for real aiming.
        side = plan.sway * (1 if i % 2 == 0 else -1) * (0.6 + 0.4 * ((i * 7 + plan.number) % 3) / 2)
        length = FIRST_PASS_LENGTH if i == 0 else PASS_LENGTH + ((i * 5 + plan.number * 3) % 5) - 2.0
        last = positions[-1]
        dx = side - last[0]
        dz = math.sqrt(max(length * length - dx * dx, 2500.0))
        positions.append((side, last[1] + dz))
    return positions


def level_document(plan):
    name = "Level%02d" % plan.number
    at = "@" + name
    positions = player_positions(plan)
    children, players, floor_poses, buildings, floor_managers = [], [], [], [], []

    for i, (x, z) in enumerate(positions[1:]):
        child = "Teammate%d" % i
        heading = math.degrees(math.atan2(positions[i][0] - x, positions[i][1] - z))
        # From a middle level on one teammate throws from a plinth: his pass arrives high, and his
        # receiver jumps for it.
        raised = plan.number >= PLINTH_FROM_LEVEL and i == 1 + plan.number % 2 and i < plan.teammates - 1
        y = 1 + (PLINTH_HEIGHT if raised else 0)
        children.append({"prefab": "prefabs/Teammate.json", "name": child,
                         "transform": {"position": rounded([x, y, z]), "rotation": [0, round(heading, 2), 0]}})
        if raised:
            # He runs to meet the ball, so the plinth reaches back along the pass that comes to him.
            (px, pz), back = positions[i], PLINTH_LENGTH / 2 - PLINTH_AHEAD
            length = math.hypot(x - px, z - pz)
            cx, cz = x + (px - x) / length * back, z + (pz - z) / length * back
            children.append(box("Plinth%d" % i, [cx, PLINTH_HEIGHT / 2, cz], [PLINTH_WIDTH, PLINTH_HEIGHT, PLINTH_LENGTH],
                                PLINTH_COLOUR, LAYER_WALL, collider=False, rotation=[0, round(heading, 2), 0]))
        players.append("%s/%s:PlayerController" % (at, child))

    poses, tiles = [], []
    for s in range(len(positions) - 1):
        (x0, z0), (x1, z1) = positions[s], positions[s + 1]
        if 1 <= s <= plan.tile_segments:
            # Solid pads around both players, a field of falling tiles between them.
            poses.append(slab(positions[s], positions[s + 1], -6.0, 14.0))
            poses.append(slab(positions[s], positions[s + 1], -14.0, 6.0, from_end=True))
            tiles += tile_field(name, s, positions[s], positions[s + 1], 14.0)
        else:
            poses.append(slab(positions[s], positions[s + 1], -6.0, 6.0, whole=True))
    end_z = positions[-1][1]
    for k, (center, yaw, length) in enumerate(poses[:FLOOR_PIECE_COUNT]):
        pose = "FloorPose%d" % k
        children.append({"name": pose, "transform": {"position": rounded([center[0], -0.5, center[1]]),
                                                     "rotation": [0, round(yaw, 2), 0],
                                                     "scale": rounded([STREET_WIDTH, 1, length])}})
        floor_poses.append("%s/%s" % (at, pose))
    if tiles:
        children.append({"name": "Tiles", "children": tiles})

    # Enemies stand on the segments from the third level on, off the pass line and away from the players.
    for s in range(1, len(positions) - 1):
        if plan.enemies == 0:
            break
        (x0, z0), (x1, z1) = positions[s], positions[s + 1]
        spots = []
        for e in range(plan.enemies):
            t = 0.3 + 0.4 * (e + 0.5) / plan.enemies
            side = (2.2 + (e % 2) * 1.3) * (1 if (e + s) % 2 else -1)
            ex, ez = x0 + (x1 - x0) * t + side, z0 + (z1 - z0) * t
            spot = "Spot%d" % e
            spots.append({"name": spot, "transform": {"position": rounded([ex, 0, ez]),
                                                      "rotation": [0, 180, 0]}})
        if plan.number >= PLINTH_FROM_LEVEL and s == 2 + plan.number % 2 and s < plan.teammates:
            # A guard beside the plinth's catch runs at the carrier up there and jumps, out of reach of
            # his ball unless the carrier dawdles.
            (bx, bz) = positions[s - 1]
            back = math.hypot(x0 - bx, z0 - bz)
            ux, uz = (bx - x0) / back, (bz - z0) / back
            gx, gz = x0 + ux * GUARD_BACK + uz * GUARD_SIDE, z0 + uz * GUARD_BACK - ux * GUARD_SIDE
            spots.append({"name": "Spot%d" % len(spots), "transform": {"position": rounded([gx, 0, gz]),
                                                                        "rotation": [0, 180, 0]}})
        seg = "EnemySegment%d" % s
        children.append({"name": seg, "components": [
            {"type": "FloorManager", "EnemyPositions": ["%s/%s/%s" % (at, seg, sp["name"]) for sp in spots]}],
            "children": spots})
        floor_managers.append("%s/%s:FloorManager" % (at, seg))

    # Buildings line both sides of the street, a little staggered.
    z, count = -20.0, 0
    while count < BUILDING_COUNT and z < end_z + FINISH_DISTANCE + 40:
        for side in (-1, 1):
            pose = "BuildingPose%d" % count
            jitter = ((count * 37 + plan.number * 11) % 7) - 3
            x = street_x(positions, z) + side * (STREET_WIDTH / 2 + 7.5 + abs(jitter) * 0.4)
            children.append({"name": pose, "transform": {"position": rounded([x, -0.5, z + jitter])}})
            buildings.append("%s/%s" % (at, pose))
            count += 1
        z += 12.5

    if plan.side_cubes:
        cubes = []
        for k in range(int((end_z + 20) / 9)):
            side = -1 if k % 2 else 1
            cz = 6 + k * 9
            cx = street_x(positions, cz) + side * (STREET_WIDTH / 2 + 1.6)
            cubes.append(box("SideCube%d" % k, [cx, 0.6, cz], [1.4, 1.4, 1.4],
                             PASTELS[(k + plan.number) % len(PASTELS)], LAYER_WALL, collider=False,
                             extra=[{"type": "SideCubes"}]))
        children.append({"name": "SideCubes", "children": cubes})

    children += finish_row(name, end_z, positions[-1][0])
    # The finish platform overlaps the last street piece; a hair lower, the two never fight over depth.
    children.append({"name": "EndFloorPose", "transform": {
        "position": rounded([positions[-1][0], -0.5 - END_FLOOR_DROP, end_z + END_FLOOR_AHEAD]),
        "scale": END_FLOOR_SCALE}})

    return {"format": 1, "objects": [{
        "name": name,
        "components": [{"type": "Level", "Players": players, "BuildingPositions": buildings,
                        "FloorTransforms": floor_poses, "FloorManagers": floor_managers,
                        "EndFloor": at + "/EndFloorPose"}],
        "children": children}]}


def street_x(positions, z):
    """The street's centre line at depth z."""
    if z <= positions[0][1]:
        return positions[0][0]
    for (x0, z0), (x1, z1) in zip(positions, positions[1:]):
        if z <= z1:
            return x0 + (x1 - x0) * (z - z0) / (z1 - z0)
    return positions[-1][0]


def slab(a, b, before, after, from_end=False, whole=False):
    """A floor piece along the segment a-b: centre, yaw and length."""
    (x0, z0), (x1, z1) = a, b
    length = math.hypot(x1 - x0, z1 - z0)
    ux, uz = (x1 - x0) / length, (z1 - z0) / length
    if whole:
        s0, s1 = before, length + after
    elif from_end:
        s0, s1 = length + before, length + after
    else:
        s0, s1 = before, after
    mid = (s0 + s1) / 2
    return (x0 + ux * mid, z0 + uz * mid), math.degrees(math.atan2(ux, uz)), s1 - s0


def tile_field(level, segment, a, b, pad):
    """Falling tiles covering the segment a-b between its two pads, three abreast."""
    (x0, z0), (x1, z1) = a, b
    length = math.hypot(x1 - x0, z1 - z0)
    ux, uz = (x1 - x0) / length, (z1 - z0) / length
    yaw = round(math.degrees(math.atan2(ux, uz)), 2)
    tiles, row, s = [], 0, pad
    while s + 4 <= length - pad + 0.01:
        for col in range(3):
            side = (col - 1) * 4.0
            cx, cz = x0 + ux * (s + 2) + uz * side, z0 + uz * (s + 2) - ux * side
            name = "Tile%d_%d_%d" % (segment, row, col)
            # The shaking, falling part carries no solid shape: a shaken solid would fling the ball
            # into the air. The ball rests on a still slab that drops away with the tile's fall.
            tile = box("Visual", [0, 0, 0], [3.9, 1, 3.9],
                       [1.0, 0.62, 0.3] if (row + col) % 2 else [1.0, 0.78, 0.45], LAYER_FLOOR, collider=False)
            tile["transform"].pop("position")
            tile["children"] = [{"name": "Trigger", "transform": {"position": [0, 1.0, 0]},
                                 "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 1.2, 1]},
                                                {"type": "DestructableFloor"}]}]
            slab_ = {"name": "Support", "layer": LAYER_FLOOR, "transform": {"scale": [3.9, 1, 3.9]},
                     "components": [{"type": "BoxCollider"}, {"type": "TileSupport",
                                                              "m_Tile": "@%s/Tiles/%s/Visual" % (level, name)}]}
            tiles.append({"name": name, "transform": {"position": rounded([cx, -0.5, cz]), "rotation": [0, yaw, 0]},
                          "children": [tile, slab_]})
        row += 1
        s += 4.0
    return tiles


def finish_row(level, end_z, x):
    """The finish trigger, the row of targets with their multipliers, and the plain end piece."""
    z = end_z + FINISH_DISTANCE
    items = [{"name": "FinishTrigger", "tag": "Finish",
              "transform": {"position": rounded([x, 3, end_z + 12]), "scale": [40, 12, 1]},
              "components": [{"type": "BoxCollider", "isTrigger": True}]}]
    targets = []
    for i, combo in enumerate(COMBOS):
        name = "Target%d" % i
        tx = x + (i - 2) * RING_SPACING
        shards = []
        for k in range(4):
            angle = k * 90
            shards.append({"name": "Shard%d" % k, "active": False,
                           "transform": {"position": rounded([math.cos(math.radians(angle)) * 1.2,
                                                              math.sin(math.radians(angle)) * 1.2, 0]),
                                         "scale": [0.7, 0.7, 0.35]},
                           "components": [{"type": "MeshRenderer", "mesh": "Box",
                                           "material": {"color": [1, 1, 1]}},
                                          {"type": "Rigidbody", "mass": 1, "isKinematic": True,
                                           "useGravity": False},
                                          {"type": "BoxCollider"}]})
        path = "@%s/FinishRow/Slot%d/%s" % (level, i, name)
        # A target swings by setting its local x, so each one sits at the origin of its own slot.
        targets.append({"name": "Slot%d" % i, "transform": {"position": rounded([tx, 0, z])}, "children": [{
            "name": name, "transform": {"position": [0, TARGET_HEIGHT, 0]},
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [RING_SIZE, RING_TRIGGER_HEIGHT, 1.0]},
                           {"type": "ObstacleMover", "m_Renderer": path + "/Ring:MeshRenderer",
                            "m_DestructableRenderer": [path + "/Shard%d:MeshRenderer" % k for k in range(4)],
                            "m_Destructables": [path + "/Shard%d:Rigidbody" % k for k in range(4)],
                            "m_Index": i, "m_IsLastOne": False, "m_Combo": combo}],
            # The label rides on the ring, so it hides and shows with it.
            "children": [{"name": "Ring", "transform": {"scale": [RING_SIZE, RING_SIZE, RING_SIZE]},
                          "components": [{"type": "MeshRenderer", "mesh": "Ring",
                                          "material": {"color": [1, 1, 1]}}],
                          "children": [{"name": "Label", "components": [{
                              "type": "TextLabel", "text": "x%d" % combo, "fontSize": RING_LABEL_SIZE, "color": [1, 1, 1, 1],
                              "outlineColor": [0.1, 0.12, 0.3, 1], "outlineWidth": 4, "anchor": "World",
                              "worldOffset": [0, 2.4, 0]}]}]}] + shards}]})
    end_piece = {"name": "EndPiece", "transform": {"position": rounded([x, 3, z + 12]), "scale": [40, 14, 1]},
                 "components": [{"type": "BoxCollider", "isTrigger": True},
                                {"type": "ObstacleMover", "m_Index": 0, "m_IsLastOne": True, "m_Combo": 1}]}
    items.append({"name": "FinishRow", "children": targets + [end_piece]})
    cubes, paths = [], []
    for k in range(24):
        side = -1 if k % 2 else 1
        name = "EndCube%d" % k
        cubes.append(box(name, [x + side * (STREET_WIDTH / 2 + 3.5), 0.7, end_z + 4 + (k // 2) * 4.2],
                         [1.6, 1.6, 1.6], PASTELS[k % len(PASTELS)], LAYER_WALL, collider=False))
        paths.append("@%s/EndCubes/%s" % (level, name))
    items.append({"name": "EndCubes", "components": [{"type": "end_cubes", "Cubes": paths}], "children": cubes})
    return items


# ---------------------------------------------------------------------------------------------------
# The scene


def buildings():
    result = []
    for k in range(BUILDING_COUNT):
        height = 8 + (k * 7) % 9
        width = 7 + (k * 3) % 4
        color = PASTELS[k % len(PASTELS)]
        body = box("Body", [0, height / 2, 0], [width, height, 9], color, LAYER_WALL, collider=False)
        roof = box("Roof", [0, height + 0.4, 0], [width + 0.6, 0.8, 9.6],
                   [c * 0.82 for c in color], LAYER_WALL, collider=False)
        windows = []
        for row in range(int(height / 3)):
            windows.append(box("Window%d" % row, [0, 2 + row * 3, 0], [width + 0.1, 1.1, 6.5],
                               [0.93, 0.97, 1.0], LAYER_WALL, collider=False))
        result.append({"name": "Building%d" % k, "active": False, "children": [body, roof] + windows})
    return result


def floor_pieces():
    # One colour for every piece: neighbouring pieces overlap at the players, in one plane.
    return [box("FloorPiece%d" % k, [0, -0.5, 0], [1, 1, 1], STREET_COLOUR, LAYER_FLOOR, extra=None)
            | {"active": False} for k in range(FLOOR_PIECE_COUNT)]


def end_floor():
    """The finish platform; the finish point rides on it, so posing the floor poses the finish."""
    floor = box("EndFloor", [0, -0.5, 0], END_FLOOR_SCALE, [0.98, 0.86, 0.5], LAYER_FLOOR)
    floor["active"] = False
    local = [0, (TARGET_HEIGHT + 0.5) / END_FLOOR_SCALE[1],
             (FINISH_DISTANCE - END_FLOOR_AHEAD) / END_FLOOR_SCALE[2]]
    floor["children"] = [{"name": "FinishPoint", "transform": {"position": rounded(local)}}]
    return floor


def confetti(k):
    return particle("Confetti%d" % k, [0, 0, 0], {
        "duration": 1.5, "looping": False, "bursts": [{"time": 0, "count": 120}], "lifetime": [1.4, 2.2],
        "speed": [6, 11], "size": [0.25, 0.45], "startColor": [1.0, 0.86, 0.12, 1.0],
        "startColorB": [1.0, 0.3, 0.62, 1.0] if k == 0 else [0.3, 0.8, 1.0, 1.0], "gravity": [0, -9, 0],
        "coneAngle": 35, "radius": 0.3, "colorOverLife": [{"t": 0, "value": [1, 1, 1, 1]},
                                                          {"t": 0.75, "value": [1, 1, 1, 1]},
                                                          {"t": 1, "value": [1, 1, 1, 0]}],
        "maxParticles": 150, "worldSpace": True, "seed": 11 + k})


def ball():
    trail = {"duration": 1, "looping": True, "rate": 120, "lifetime": [0.25, 0.35], "speed": [0, 0.2],
             "size": [0.22, 0.32], "startColor": [1, 1, 1, 0.8], "startColorB": [0.8, 0.95, 1, 0.8],
             "coneAngle": 180, "radius": 0.1,
             "sizeOverLife": [{"t": 0, "value": 1}, {"t": 1, "value": 0.2}],
             "colorOverLife": [{"t": 0, "value": [1, 1, 1, 1]}, {"t": 1, "value": [1, 1, 1, 0]}],
             "maxParticles": 60, "worldSpace": True, "seed": 5}
    glow = {"duration": 1, "looping": True, "rate": 8, "lifetime": [0.3, 0.45], "speed": [0.2, 0.4],
            "size": [0.25, 0.35], "startColor": [1, 0.95, 0.5, 0.5], "startColorB": [1, 1, 1, 0.5],
            "coneAngle": 180, "colorOverLife": [{"t": 0, "value": [1, 1, 1, 1]}, {"t": 1, "value": [1, 1, 1, 0]}],
            "maxParticles": 20, "worldSpace": True, "seed": 6}
    burst = {"duration": 0.5, "looping": False, "bursts": [{"time": 0, "count": 24}], "lifetime": [0.3, 0.5],
             "speed": [3, 6], "size": [0.15, 0.3], "startColor": [1, 1, 1, 1], "startColorB": [1, 0.9, 0.4, 1],
             "coneAngle": 180, "colorOverLife": [{"t": 0, "value": [1, 1, 1, 1]}, {"t": 1, "value": [1, 1, 1, 0]}],
             "maxParticles": 30, "worldSpace": True, "seed": 8}
    return {"name": "Ball", "tag": "Ball", "layer": LAYER_BALL,
            "transform": {"position": [0, 0.32, 0.75]},
            "components": [{"type": "SphereCollider", "radius": 0.3},
                           {"type": "Rigidbody", "mass": BALL_MASS, "drag": 0, "useGravity": False,
                            "isKinematic": True},
                           {"type": "BallManager", "RB": "@Ball:Rigidbody", "m_Ball": "@Ball/Model",
                            "Mask": 1 << LAYER_ZONE, "m_CatchParticle": "@Ball/CatchBurst:ParticleSystem",
                            "m_ThrowParticle": "@Ball/Trail:ParticleSystem", "m_Glow": "@Ball/Glow:ParticleSystem"}],
            "children": [{"name": "Model", "transform": {"scale": [0.6, 0.6, 0.6]},
                          "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                                          "material": {"color": [1, 1, 1]}}]},
                         particle("Trail", [0, 0, 0], trail), particle("Glow", [0, 0, 0], glow, True),
                         particle("CatchBurst", [0, 0, 0], burst)]}


def start_player():
    prefab = teammate_prefab()["objects"][0]
    prefab = json.loads(json.dumps(prefab).replace('"@Teammate', '"@StartPlayer'))
    prefab["name"] = "StartPlayer"
    prefab["transform"] = {"position": [0, 1, 0]}
    for component in prefab["components"]:
        if component["type"] == "PlayerController":
            component["m_IsActive"] = True
            component["m_IsFirst"] = True
    return prefab


def sound_manager():
    def source(name, clip=None, loop=False, play=False, volume=1.0):
        fields = {"type": "AudioSource", "loop": loop, "playOnAwake": play, "volume": volume}
        if clip:
            fields["clip"] = clip
        return {"name": name, "components": [fields]}
    return {"name": "SoundManager",
            "components": [{"type": "SoundManager", "MusicSource": "@SoundManager/Music:AudioSource",
                            "SFXGameAudioSource": "@SoundManager/GameEffects:AudioSource",
                            "SFXUIAudioSource": "@SoundManager/InterfaceEffects:AudioSource",
                            "UIClickSFX": "click"}],
            "children": [source("Music", "music", loop=True, play=True, volume=0.5),
                         source("GameEffects"), source("InterfaceEffects")]}


def ads_manager():
    """The ads manager with its network adapter; it waits 4 s for the remote configuration."""
    network = {"name": "MAXMediation", "components": [{"type": "MAXMediation"}],
               "children": [{"name": kind, "components": [{"type": kind}]}
                            for kind in ("MAXBanner", "MAXInterstitial", "MAXRewardVideo")]}
    return {"name": "Ads",
            "components": [{"type": "AdsManager", "RemoteConfigTimeoutSeconds": 4,
                            "AdsInterstitialPreview": "@AdsCanvas/AdsInterstitialPreview:AdsInterstitialPreview"}],
            "children": [network]}


def game_scene(level_count):
    sky = {"top": [0.26, 0.58, 0.98], "horizon": [0.8, 0.92, 1.0], "bottom": [0.62, 0.75, 0.88],
           "fogStart": 90, "fogEnd": 260}
    scene = [
        {"name": "Managers", "components": [{"type": "Managers", "IsHapticEnabled": True,
                                              "SplashScreen": "@Managers/SplashScreen:SplashScreenManager",
                                              "RemoteSettings": "@Managers/RemoteSettings:RemoteSettingsManager",
                                              "Ads": "@Managers/Ads:AdsManager",
                                              "Storage": "@Managers/Storage:StorageManager",
                                              "GameManager": "@Managers/GameManager:GameManager",
                                              "HapticManager": "@Managers/HapticManager:HapticManager",
                                              "Analytics": "@Managers/Analytics:AnalyticsManager",
                                              "InteractionManager":
                                                  "@Managers/InteractionManager:InteractionManager"}],
         "children": [{"prefab": "ui/Splash.json"},
                      {"name": "RemoteSettings", "components": [{"type": "RemoteSettingsManager"}]},
                      {"name": "Storage", "components": [{"type": "StorageManager"}]},
                      # The stored level counts from 1, as the player sees it, so it is reported as stored.
                      {"name": "Analytics", "components": [{"type": "AnalyticsManager",
                                                            "IsCurrentLevelZeroBased": False}]},
                      ads_manager(),
                      {"name": "GameManager", "components": [{"type": "GameManager"}]},
                      {"name": "HapticManager", "components": [{"type": "HapticManager"}]},
                      {"name": "MainThreadDispatcher", "components": [{"type": "MainThreadDispatcher"}]},
                      {"prefab": "ui/RateUs.json"}]},
        {"name": "InputManager", "components": [{"type": "InputManager"}]},
        sound_manager(),
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [0, 7.0, -10.0], "rotation": [18, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 60, "farClipPlane": 400, "sky": sky},
                        {"type": "CameraBrain", "defaultBlend": 0.45}, {"type": "CameraBehaviour"}]},
        {"name": "CameraManager",
         "components": [{"type": "CameraManager", "MainCamera": "@Main Camera:Camera",
                         "m_BallCamera": "@CameraManager/BallCamera:VirtualCamera",
                         "m_PlayerCamera": "@CameraManager/PlayerCamera:VirtualCamera"}],
         "children": [
             {"name": "PlayerCamera", "active": True,
              "components": [{"type": "VirtualCamera", "priority": 10, "followOffset": [0, 7.0, -10.0],
                              "followSpace": "TargetHeading", "positionDamping": 0.15, "rotationDamping": 0.2,
                              "fieldOfView": 60, "framing": {"enabled": True, "screenY": 0.68}}]},
             {"name": "BallCamera", "active": True,
              "components": [{"type": "VirtualCamera", "priority": 10, "follow": "@Ball",
                              "positionDamping": 0.05, "fieldOfView": 60,
                              "framing": {"enabled": True, "screenY": 0.5, "cameraDistance": 10}}]}]},
        {"name": "Sun", "transform": {"rotation": [50, 30, 0]},
         "components": [{"type": "Light", "color": [1.0, 0.97, 0.9], "intensity": 0.65,
                         "ambientColor": [0.52, 0.54, 0.62], "shadows": True, "shadowStrength": 0.7,
                         "shadowDistance": 60}]},
        ball(),
        start_player(),
        {"name": "LevelManager",
         "components": [{"type": "LevelManager", "Confettis": ["@Confetti/Confetti0:ParticleSystem",
                                                                "@Confetti/Confetti1:ParticleSystem"],
                         "FinishPoint": "@EndFloor/FinishPoint",
                         "m_Buidings": ["@Buildings/Building%d" % k for k in range(BUILDING_COUNT)],
                         "m_Floors": ["@Floors/FloorPiece%d" % k for k in range(FLOOR_PIECE_COUNT)],
                         "m_EndFloor": "@EndFloor", "StartPlayer": "@StartPlayer:PlayerController"}]},
        {"name": "Buildings", "children": buildings()},
        {"name": "Floors", "children": floor_pieces()},
        end_floor(),
        {"name": "Ground", "transform": {"position": [0, -8, 180], "scale": [14, 1, 50]},
         "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": {"color": [0.45, 0.82, 0.9]}}]},
        {"name": "Confetti", "children": [confetti(0), confetti(1)]},
        {"prefab": "ui/HUD.json"},
        {"name": "MenuManager", "components": [{"type": "MenuManager"}]},
        {"prefab": "ui/Screens.json"},
        {"prefab": "ui/Ads.json"},
        {"prefab": "ui/AdsDebug.json"},
        {"name": "Progress", "components": [{"type": "ProgressManager",
                                             "m_Slider": "@HUD/HUD Display/Top Bar/Progress:Slider"}]},
        {"name": "PoolManager",
         "components": [{"type": "PoolManager", "PoolItemsDefinition": {
             "keyData": ["CoinUI", "Enemy"],
             "valueData": [{"UseList": False, "Template": "prefabs/CoinUI.json", "InitialQuantity": 15},
                           {"UseList": False, "Template": "prefabs/Enemy.json", "InitialQuantity": 12}]}}]},
    ]
    return {"format": 1, "objects": scene}


def write(path, document):
    full = os.path.join(OUTPUT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def main():
    write("prefabs/Teammate.json", teammate_prefab())
    write("prefabs/Enemy.json", enemy_prefab())
    level_plans = plans()
    for plan in level_plans:
        write("levels/Level%02d.json" % plan.number, level_document(plan))
    write("scenes/Game.json", game_scene(len(level_plans)))


if __name__ == "__main__":
    if len(sys.argv) > 1:
        OUTPUT = sys.argv[1]
    main()
