"""The boards that mixed_boards.py writes (see there)."""
from plate_board_defs import path_cube, plate
from plate_boards import bridge, read_rows, scene as plate_scene


def scenery(b, theme, colour, strips, chase, orbs):
    """Theme colour, glow strips along the front edges, the light chase by the finish, orbs, a drifter."""
    objects = [
        {"name": "Theme", "components": [{"type": "LightOfEachLvl", "mainMat": theme, "mainSpriteMat": theme + "Sprite",
                                          "isSpecificColor": True, "specificColor": colour}, {"type": "TargetFrame"}]},
        {"name": "GlowStrips", "components": [{"type": "groundShineChange", "yellow": True}]},
    ]
    for x, y, z, turn in strips:
        objects.append({"prefab": "Scenery/GlowStrip", "position": [x, y, z], "rotation": [0, turn, 0]})
    fx, fy, fz = chase
    objects.append({"name": "FinishChase", "position": [fx, fy + 0.5, fz],
                    "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.4, 1.2]},
                                   {"type": "ShinePow", "grounds": [f"FinishChase/G{i}" for i in range(4)]}],
                    "children": [{"prefab": "Scenery/ChaseGround", "name": f"G{i}",
                                  "position": [dx, -0.8, dz]}
                                 for i, (dx, dz) in enumerate(((-1, -1), (-1, 0), (-1, 1), (0, -1)))]})
    for p in orbs:
        objects.append({"prefab": "Scenery/Orb", "position": list(p)})
    objects.append({"prefab": "Scenery/Spinner", "position": [orbs[0][0] + 0.5, orbs[0][1] + 0.5, orbs[0][2] - 2]})
    objects.append({"name": "Drifter", "position": [-5, 4.5, -7], "scale": [2.5, 0.08, 0.6],
                    "components": [{"type": "MeshRenderer", "mesh": "Box", "material": theme},
                                   {"type": "moveAdam", "moveSpeed": -0.15}]})
    return objects


def heights(b):
    h = {k: v[0] for k, v in read_rows(b["rows"]).items()}
    for g in b.get("groups", {}).values():
        for c, r, top in g.get("tiles", []):
            h[(c, r)] = top
    return h


def block(name, cell, top, frost=False):
    o = {"prefab": "Block", "name": name, "position": [cell[0], round(top + 0.5, 3), cell[1]]}
    if frost:
        # Hidden until the path freezes the block: a belt round its middle and a cross on its top, so a
        # frozen block differs in shape and not only in colour.
        o["children"] = [
            {"name": "Belt", "scale": [0.88, 0.14, 0.88],
             "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BlockFrostHidden"}]},
            {"name": "FrostA", "position": [0, 0.53, 0], "rotation": [0, 45, 0], "scale": [1.0, 0.05, 0.12],
             "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BlockFrostHidden"}]},
            {"name": "FrostB", "position": [0, 0.53, 0], "rotation": [0, -45, 0], "scale": [1.0, 0.05, 0.12],
             "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BlockFrostHidden"}]}]
    return o


def with_scene(b, extra):
    def build(bb):
        bb = dict(bb, heights=heights(bb))
        s = plate_scene(bb)
        h = bb["heights"]
        blocks = [block(n, c, h[c], frost=bb.get("frost", False))
                  for n, c in zip(bb.get("block_names", ["Block"]), bb.get("blocks", []))]
        # Blocks before the cube, scenery last.
        at = next(i for i, o in enumerate(s["objects"]) if o.get("prefab") == "Player")
        s["objects"][at:at] = blocks
        s["objects"].extend(extra(bb))
        return s
    b["scene"] = build
    return b


BOARDS = {}

# The block has to be pushed onto the plate that holds the bridge up; stepping off the red path cube greys
# the path and freezes the block where it stands, and the only way to the finish crosses it: push first.
BOARDS["lvl20"] = with_scene({
    "tile": "Tiles/Violet", "sky": "#120b1f", "fov": 38,
    "rows": ["0.9f .    .    .    .    .",
             ".    .    .    .    .    .",
             "0.6g 0.6  0.6g .    .    .",
             ".    .    0.3r .    .    .",
             ".    0p   0    0    0    .",
             ".    .    0g   0    0g   .",
             ".    .    .    .    0    0"],
    "cells": {"1,4": plate("Bridge1", backable=True), "0,2": path_cube("PathChecker"),
              "2,2": path_cube("PathChecker"), "2,3": path_cube("PathChecker"),
              "2,5": path_cube("PathChecker"), "4,5": path_cube("PathChecker")},
    "groups": {"Bridge1": {"tiles": [(0, 1, 0.6)]}},
    "plates": {"1,4": {"group": "Bridge1"}},
    "blocks": [(3, 4)], "frost": True,
    "objects": [
        bridge("Bridge1", "BridgeRise", [(0, 1, 0.6)]),
        {"name": "PathChecker", "components": [
            {"type": "WayCubeCheker1_lvl20", "movableCube": "Block", "materialD": "BlockFrozen", "grayMat": "PathGray",
             "rendererMC": ["Block/Body", "Block/RimX", "Block/RimZ", "Block/Belt", "Block/FrostA", "Block/FrostB"]}]},
    ],
    "start": (5, 6), "finish": (0, 0), "diamonds": [(2, 5), (4, 6), (1, 2)],
}, lambda b: scenery(b, "Lvl20Theme", [176, 120, 255, 255],
                     [(4, 0, 6.52, 0), (5, 0, 6.52, 0), (5.52, 0, 6, 90), (2, 0, 5.52, 0), (3, 0, 5.52, 0)],
                     (0, 0.9, 0), [(-1.5, 1.8, 3), (4.5, 1.5, 2), (2, 2.6, -1.5)]))

# The block must be pushed up and then along onto the plate whose group holds the portal; the latch switch
# lays the step that leads to the portal. The portal carries the cube onto the finish island.
BOARDS["lvl27"] = with_scene({
    "tile": "Tiles/Amber", "sky": "#1a1108", "fov": 40,
    "rows": ["1.2f .    .    .    .    .",
             ".    .    .    .    .    .",
             "0.6  0.6  0.6  .    .    .",
             ".    .    .    .    0q   .",
             ".    0p   0    0    0    0",
             ".    .    0    0    0    .",
             ".    .    .    0    0    0"],
    "cells": {"1,4": plate("PortalGate", backable=True), "4,3": plate("Step", backable=False)},
    "groups": {"Step": {"tiles": [(2, 3, 0.3)]}, "PortalGate": {"tiles": []}},
    "plates": {"1,4": {"group": "PortalGate"}, "4,3": {"group": "Step", "latch": True}},
    "portal": {"cell": (0, 2), "exit": (0, 0), "group": "PortalGate"},
    "blocks": [(3, 5)],
    "objects": [
        bridge("Step", "BridgeRise", [(2, 3, 0.3)]),
        {"name": "PortalGate", "components": [{"type": "Animator", "controller": "BridgeRise"}], "children": [
            {"name": "Tiles", "active": False, "children": [
                {"prefab": "Mechanics/Portal", "name": "Portal", "position": [0, 0.7, 2],
                 "components": [{"type": "portal", "otherPortal": "FinishExit"}]}]},
            {"name": "Glow", "position": [0, 1.35, 2], "children": [
                {"name": "Beacon", "rotation": [45, 0, 45], "scale": [0.16, 0.16, 0.16],
                 "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "PipeSpark"}, {"type": "Rotate"}]}]}]},
        # Where the portal opens: a dark ring on its tile while the gate is shut.
        {"name": "PortalBase", "position": [0, 0.61, 2], "rotation": [90, 0, 0], "scale": [0.8, 0.8, 0.8],
         "components": [{"type": "SpriteRenderer", "sprite": "Ring", "material": "ExitMark"}]},
        {"prefab": "Mechanics/LinkExit", "name": "FinishExit", "position": [0, 1.3, 0]},
    ],
    "start": (5, 6), "finish": (0, 0), "diamonds": [(4, 6), (4, 3), (1, 2)],
}, lambda b: scenery(b, "Lvl27Theme", [255, 154, 60, 255],
                     [(3, 0, 6.52, 0), (4, 0, 6.52, 0), (5, 0, 6.52, 0), (5.52, 0, 6, 90), (5.52, 0, 4, 90),
                      (2, 0, 5.52, 0)],
                     (0, 1.2, 0), [(-1.5, 2.2, 2), (5, 1.6, 2), (1.5, 3.0, -1.5)]))


def hiding_trap(c, r, top):
    return {"prefab": "Traps/HidingTrap", "name": f"HidingTrap ({c},{r})", "position": [c, top, r]}


def pipe(prefab, c, r, bed_top, **extra):
    o = {"prefab": prefab, "position": [c, round(bed_top + 4, 3), r]}
    o.update(extra)
    return o


# The finale: meteors home on the cube from the launcher behind the west wall, so the whole way stays in its
# shelter; three pipe pieces pushed into the bench light the chain, whose end lays the bridge east; past it a
# field of hidden traps (their lids marked) guards the finish under its shield.
_traps30 = [(8, 1), (8, 4), (9, 4)]
BOARDS["lvl30"] = with_scene({
    "tile": "Tiles/Ice", "sky": "#16060c", "fov": 44,
    "rows": [".    1.9t 1.9e 1.9e 1.9e 1.9t .    .    .    1.3f",
             "2.8w .    1.9t 1.9t 1.9t .    .    .    .    1",
             "2.8w 1    1    1    1    1    1    .    1    1",
             "2.8w 1.3  1    .    1    .    1    .    1    1",
             "2.8w 1    1    1    1    1    1    .    .    .",
             "2.8w .    .    .    .    1    1    .    .    .",
             "2.8w .    .    .    .    .    .    .    .    ."],
    "traps": _traps30, "trap_top": 1,
    "pieces": [(2, 1), (3, 1), (4, 1)],
    "chain": {"cells": [(2, 0), (3, 0), (4, 0)], "group": "PipeBridge"},
    "groups": {"PipeBridge": {"tiles": [(7, 3, 1)]}},
    "objects": [
        {"generate": "Board", "name": "PipeBridge", "origin": [7, 0, 3], "thickness": 2, "tile": "Tiles/PipeBridge",
         "rows": ["1"]},
        pipe("PipeSource", 1, 0, 1.9),
        pipe("PipeEnd", 5, 0, 1.9, components=[{"type": "EndCubeNoEneji", "EndCubeSensor": "PipeBridge"}]),
        pipe("PipePiece", 2, 1, 1.9), pipe("PipePiece", 3, 1, 1.9), pipe("PipePiece", 4, 1, 1.9),
        {"prefab": "Mechanics/MeteorBlast", "active": False},
        {"prefab": "Mechanics/Meteor", "active": False,
         "components": [{"type": "Shahab", "player": "Player", "expoSample": "MeteorBlast"}]},
        {"prefab": "Mechanics/Launcher", "position": [-5, 1.2, 3], "components": [{"type": "RandomShoot", "expo": "Meteor"}]},
        {"prefab": "Mechanics/Shield", "position": [9, 1.3, 0]},
    ] + [hiding_trap(c, r, 1) for c, r in _traps30],
    "start": (6, 5), "finish": (9, 0), "diamonds": [(1, 3), (3, 4), (9, 3)],
}, lambda b: scenery(b, "Lvl30Theme", [255, 60, 90, 255],
                     [(1, 1, 4.52, 0), (2, 1, 4.52, 0), (3, 1, 4.52, 0), (4, 1, 4.52, 0), (5, 1, 5.52, 0),
                      (6, 1, 5.52, 0)],
                     (9, 1.3, 0), [(-2, 3.5, 6), (11, 2.2, 3), (4, 4, -2)]))


def grinder(c, r, top):
    """A hazard that loses the run while the cube stands in it: a static trigger over the tile, with two
    crossed blades spinning above it for the look."""
    return {"name": f"Grinder ({c},{r})", "position": [c, round(top + 0.3, 3), r],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.6, 0.6, 0.6]}, {"type": "BladeTrap"}],
            "children": [
                {"name": "Hub", "position": [0, -0.22, 0], "scale": [0.26, 0.16, 0.26],
                 "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": "BladePillar"}]},
                {"name": "Spin", "position": [0, -0.12, 0], "components": [{"type": "Rotate"}], "children": [
                    {"name": "ArmA", "rotation": [0, 45, 0], "scale": [0.95, 0.05, 0.1],
                     "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BladeArm"}]},
                    {"name": "ArmB", "rotation": [0, -45, 0], "scale": [0.95, 0.05, 0.1],
                     "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "BladeArm"}]}]}]}


# The chain is whole at the start, and while it carries power its end arms the grinder on the only way
# round the bench: the cube pushes the middle piece out of the chain into the spare bed, crosses while the
# grinder is off, and pushes the piece back from the far side, which lays the bridge to the finish.
BOARDS["lvl25"] = with_scene({
    "tile": "Tiles/Lime", "sky": "#06140f", "fov": 44,
    "rows": [".    .    .    .    .    1.3  .    .",
             "1    1    1.3  1    1    1    1    1",
             "1.9t 1.9t 1.9t 1.9t 1.9t 1.9t 1.9t 1",
             ".    .    .    1.9e .    .    .    1",
             "1    1    1    1    1.3  1    1    1",
             ".    .    1.3  .    .    .    .    .",
             "1.2f .    .    .    .    .    .    ."],
    "pieces": [(1, 2), (2, 2), (3, 2), (4, 2), (5, 2)],
    "chain": {"cells": [(1, 2), (2, 2), (3, 2), (4, 2), (5, 2)], "group": "Powered"},
    "groups": {"Powered": {"tiles": [(0, 5, 1)]}},
    "armed": [{"cells": [(7, 2)], "group": "Powered"}],
    "objects": [
        pipe("PipeSource", 0, 2, 1.9),
        pipe("PipeEnd", 6, 2, 1.9, components=[{"type": "EndCubeNoEneji", "EndCubeSensor": "Powered"}]),
    ] + [pipe("PipePiece", c, 2, 1.9) for c in range(1, 6)] + [
        {"name": "Powered", "children": [
            {"prefab": "Tiles/PipeBridge", "name": "Bridge (0,5)", "position": [0, 0, 5], "scale": [1, 2, 1]},
            grinder(7, 2, 1)]},
    ],
    "start": (0, 1), "finish": (0, 6), "diamonds": [(5, 0), (7, 3), (2, 5)],
    "notes": ["# The push from (3,1) cuts the chain; the grinder stops at most about 1.7 s later, before the cube",
              "# reaches it. The push from (3,4) re-joins it; the bridge is laid before the cube reaches (0,4)."],
}, lambda b: scenery(b, "Lvl25Theme", [0, 255, 155, 255],
                     [(0, 1, 4.52, 0), (1, 1, 4.52, 0), (2, 1, 4.52, 0), (3, 1, 4.52, 0), (5, 1, 4.52, 0),
                      (6, 1, 4.52, 0), (7, 1, 4.52, 0), (7.52, 1, 3, 90)],
                     (0, 1.2, 6), [(-2, 2.6, 2), (4, 3.2, -1.5), (9, 2.8, 4)]))
