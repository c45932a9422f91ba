"""The plate and path boards that plate_boards.py writes (see there)."""
from plate_boards import bridge, tile


def plate(animator, backable=False, onAndOff=False):
    return {"components": [{"type": "cubeNoCenterButtonTop", "animatorAfterClick": animator, "backable": backable,
                            "onAndOff": onAndOff}]}


def path_cube(checker):
    return {"components": [{"type": "CubeCodes", "cubeChecker": checker}]}


def marker(name, position, controller, enabled=True, active=True, scale=0.2, material="PlatePressedMark"):
    """A small glowing cube above the board that an animator moves."""
    return {"name": name, "active": active, "position": position,
            "children": [{"name": "Body", "scale": [scale, scale, scale], "components": [
                {"type": "MeshRenderer", "mesh": "Box", "material": material},
                {"type": "Animator", "controller": controller, "enabled": enabled}]}]}


BOARDS = {}

# One press of the plate takes the east bridge away and lays the west one: the diamond behind the east bridge
# has to be taken first.
BOARDS["lvl9"] = {
    "tile": "Tiles/Violet", "sky": "#120b1f", "fov": 36,
    "rows": ["0.9f .    .    .   .",
             "0.9  .    .    .   .",
             ".    .    .    .   .",
             "0.6  0.6  0.3q .   .",
             ".    .    0.3  .   0.6",
             ".    .    0.3  .   .",
             ".    .    0    .   ."],
    "cells": {"2,3": {"components": [{"type": "ButtonLvl9", "bridge1": "Bridge1", "bridge2": "Bridge2",
                                      "cube": "Lock"}]}},
    "objects": [
        {"name": "Bridge1", "children": [tile("Tiles/Bridge", 3, 4, 0.3)]},
        {"name": "Bridge2", "active": False, "children": [tile("Tiles/Bridge", 0, 2, 0.6)]},
        {"name": "Lock", "active": False, "position": [2, 0.62, 3], "scale": [0.2, 0.2, 0.2],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "PlatePressedMark"}]},
    ],
    "extra_tiles": [(3, 4, 0.3), (0, 2, 0.6)],
    "start": (2, 6), "finish": (0, 0), "diamonds": [(4, 4), (1, 3), (0, 1)],
    "moves": "LF LF LB LB RF RF LF RF RF LF LF LF",
}

# A bridge held up by the plate: it stays while the cube stands on the plate or on one of its pads, and
# sinks half a second after the cube has left them all.
_pads = {"backable": True}
BOARDS["lvl10"] = {
    "tile": "Tiles/Ice", "sky": "#08131f", "fov": 36,
    "rows": ["0.3f 0.3  .    .    .",
             ".    0.3  .    .    .",
             ".    .    .    .    .",
             ".    0.3p 0.3  0.3  .",
             ".    .    .    .    .",
             ".    .    .    .    .",
             ".    .    0    0p   0"],
    "cells": {"3,6": plate("Bridge1", backable=True), "1,3": plate("Bridge2", backable=True)},
    "objects": [
        bridge("Bridge1", "BridgeRise", [(3, 5, 0), (3, 4, 0)], prefab="Tiles/Plate",
               tile_extra={"components": [{"type": "cubeNoCenterButtonTop", "animatorAfterClick": "Bridge1",
                                           "backable": True}]}),
        bridge("Bridge2", "BridgeRise", [(1, 2, 0.3)], prefab="Tiles/Plate",
               tile_extra={"components": [{"type": "cubeNoCenterButtonTop", "animatorAfterClick": "Bridge2",
                                           "backable": True}]}),
    ],
    "extra_tiles": [(3, 5, 0), (3, 4, 0), (1, 2, 0.3)],
    "start": (4, 6), "finish": (0, 0), "diamonds": [(2, 6), (3, 3), (1, 1)],
    "moves": "RF RF LB LF LF LF RF RF LF LF LF RF",
}

# The latch plate lays its bridge for good; the toggle plate lays the last bridge and takes it away again
# when it is pressed a second time.
BOARDS["lvl11"] = {
    "tile": "Tiles/Lime", "sky": "#0b1a0d", "fov": 36,
    "rows": ["0.6f 0.6  .    .    .",
             ".    .    .    .    .",
             ".    0.6p 0.3  0.3  .",
             ".    .    .    .    .",
             ".    0.3  0p   0    0"],
    "cells": {"2,4": plate("BridgeA"), "1,2": plate("BridgeB", onAndOff=True)},
    "objects": [bridge("BridgeA", "BridgeRise", [(3, 3, 0.3)]), bridge("BridgeB", "BridgeRise", [(1, 1, 0.6)])],
    "extra_tiles": [(3, 3, 0.3), (1, 1, 0.6)],
    "start": (4, 4), "finish": (0, 0), "diamonds": [(1, 4), (3, 2), (1, 1)],
    "moves": "RF RF RF LB LB LF LF RF RF LF LF RF",
}

# Three green path cubes raise the stair to the finish; the red cube beside them lowers it again.
BOARDS["lvl17"] = {
    "tile": "Tiles/Rose", "sky": "#1a0b14", "fov": 36,
    "rows": ["0.6f .    .    .    .",
             ".    .    .    .    .",
             "0    0    0g   0r   .",
             ".    0g   0    0g   .",
             ".    .    0    0    0"],
    "cells": {"2,2": path_cube("PathChecker"), "3,2": path_cube("PathChecker"),
              "1,3": path_cube("PathChecker"), "3,3": path_cube("PathChecker")},
    "objects": [
        {"name": "PathChecker", "components": [{"type": "WayCubeChecker_lvl17", "animator": "Stair",
                                                "riseAnimator": "Riser/Body", "numToActive": 3,
                                                "grayMat": "PathGray"}]},
        {"name": "Stair", "components": [{"type": "Animator", "controller": "PathRise"}],
         "children": [{"name": "Tiles", "active": False, "children": [tile("Tiles/Bridge", 0, 1, 0.3)]}]},
        marker("Riser", [0, 1.1, 1], "RiserPulse", enabled=False),
    ],
    "extra_tiles": [(0, 1, 0.3)],
    "start": (4, 4), "finish": (0, 0), "diamonds": [(2, 4), (0, 2), (1, 3)],
    "moves": "RF RF LF LB RF RF LF LB RF RF LF LF",
}

# Tiles that show only once touched (a faint spark marks each), and a path of two green cubes that opens the
# way to the finish; the red cube resets the count but the way stays open.
BOARDS["lvl19"] = {
    "tile": "Tiles/Ice", "sky": "#070d1c", "fov": 36,
    "rows": ["0.6f .    .    .    .",
             ".    .    .    .    .",
             "0    0h   0h   0g   .",
             ".    .    0r   0h   .",
             ".    0g   0    0    0"],
    "cells": {"3,2": path_cube("PathChecker"), "1,4": path_cube("PathChecker"), "2,3": path_cube("PathChecker")},
    "objects": [
        {"name": "PathChecker", "components": [{"type": "WayCubeChecker_lvl19", "animator": "Way",
                                                "numToActive": 2, "grayMat": "PathGray"}]},
        bridge("Way", "WayOpen", [(0, 1, 0.3)], animator_enabled=False),
    ],
    "extra_tiles": [(0, 1, 0.3)],
    "start": (4, 4), "finish": (0, 0), "diamonds": [(2, 4), (1, 2), (0, 2)],
    "moves": "RF RF RF LB LB LF LF RF RF RF LF LF",
}

# The lift is its own button: each landing on it moves it 0.3 up (and down again once it has reached the
# top), so the cube climbs by stepping off and back on.
BOARDS["lvl22"] = {
    "tile": "Tiles/Amber", "sky": "#1a1108", "fov": 36,
    "rows": [".    .    .    .    .",
             "1.4f 1.4  .    .    .",
             ".    1.1  .    .    .",
             ".    1.1  .    0.3  .",
             ".    .    0.8  0    0"],
    "objects": [
        {"name": "Lift", "children": [tile("Tiles/Bridge", 2, 3, 0, components=[
            {"type": "buttonlvl22", "platform": "Lift/Tile (2,3)", "up": False, "yUp": -0.15, "yDown": -0.95}])]},
    ],
    "extra_tiles": [(2, 3, 0.9)],
    "start": (4, 4), "finish": (0, 1), "diamonds": [(3, 4), (2, 4), (1, 2)],
    "moves": "RF LF RF LB RF RB LF RF LF LF RF",
}

# Three green cubes in a row wake the green cubes and lay the bridge; the only way to them crosses a red
# cube, so it has to be crossed before the row is walked.
BOARDS["lvl29"] = {
    "tile": "Tiles/Violet", "sky": "#120b1f", "fov": 36,
    "rows": ["0.9f 0.9  .    .    .",
             ".    .    .    .    .",
             ".    0.6g 0.6g 0.3g .",
             ".    .    .    0.3  .",
             ".    0.3  0    0r   0",
             ".    .    0    0    0"],
    "cells": {"1,2": path_cube("PathChecker"), "2,2": path_cube("PathChecker"), "3,2": path_cube("PathChecker"),
              "3,4": path_cube("PathChecker")},
    "objects": [
        {"name": "PathChecker", "components": [{"type": "CubeCheckerlvl29", "grennCubesAnime": "GreenCubes",
                                                "numToActive": 3, "grayMat": "PathGray"}]},
        {"name": "GreenCubes", "components": [{"type": "Animator", "controller": "GreenCubesDance", "enabled": False}],
         "children": [
             {"name": "Tiles", "active": False, "children": [tile("Tiles/Bridge", 1, 1, 0.6)]},
             {"name": "Beacons", "active": False, "children": [
                 {"name": f"Beacon {c}", "position": [c, h + 0.55, 2], "scale": [0.16, 0.16, 0.16],
                  "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "PathGreen"}]}
                 for c, h in ((1, 0.6), (2, 0.6), (3, 0.3))]}]},
    ],
    "extra_tiles": [(1, 1, 0.6)],
    "start": (4, 5), "finish": (0, 0), "diamonds": [(1, 4), (3, 3), (1, 0)],
    "moves": "RF RF LF RF LB LB LF LF RF RF LF LF RF",
}

# Three green path cubes open the portal, which carries the cube onto the finish island; the red cube in the
# middle of the path resets the count (the portal stays open once opened).
BOARDS["lvl16"] = {
    "tile": "Tiles/Rose", "sky": "#1a0b14", "fov": 38,
    "rows": ["0.6f .    .    .    .",
             ".    .    .    .    .",
             ".    0    0g   0    0g",
             ".    .    0    0r   0",
             ".    .    0g   0    0"],
    "cells": {"2,2": path_cube("PathChecker"), "4,2": path_cube("PathChecker"), "2,4": path_cube("PathChecker"),
              "3,3": path_cube("PathChecker")},
    "objects": [
        {"name": "PathChecker", "components": [{"type": "CubeCheckerlvl16", "flare": "PortalFlare/Flare",
                                                "portalFlare": "PortalFlare", "portal": "Portal",
                                                "numToActive": 3, "grayMat": "PathGray"}]},
        {"name": "Portal", "position": [1, 0.25, 2], "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [0.6, 0.5, 0.6]},
            {"type": "Animator", "controller": "PortalLook"},
            {"type": "portal", "otherPortal": "PortalExit", "thisAnimator": "Portal"}],
         "children": [{"name": "Ring", "position": [0, -0.22, 0], "scale": [0.7, 0.04, 0.7],
                       "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "PathMark"}]}]},
        {"name": "PortalFlare", "active": False, "position": [1, 0.3, 2], "children": [
            {"name": "Flare", "scale": [0.25, 0.25, 0.25], "components": [
                {"type": "MeshRenderer", "mesh": "Box", "material": "PlateCap"},
                {"type": "Animator", "controller": "RiserPulse", "enabled": False}]},
            {"name": "Light", "components": [{"type": "Light", "color": [1, 0.8, 0.5, 1], "intensity": 1.2, "range": 2}]}]},
        {"name": "PortalExit", "position": [0, 0.7, 0]},
    ],
    "start": (4, 4), "finish": (0, 0), "diamonds": [(3, 4), (2, 3), (3, 2)],
    "moves": "RF RF LF LF LB LB RF RF RF",
    "teleport_end": True,
}


def side_trigger(dx, dz, top, block_top, x_side):
    """A side trigger of the sliding block, in the block's scaled space (the block is 2 high)."""
    return {"name": f"Side ({dx},{dz})", "position": [dx, round((top + 0.25 - (block_top - 1)) / 2, 4), dz],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.6, 0.25, 0.6]},
                           {"type": "Laghzesh", "xSideEnter": x_side}]}


# The pusher blows the wall off the diamond; the plate holds a pad up while something stands on it; the
# sliding block opens the way on in the direction the cube came from: along x to the west diamond, along z
# to the finish.
BOARDS["lvl7"] = {
    "tile": "Tiles/Amber", "sky": "#1a1108", "fov": 38,
    "rows": ["0.6f 0.6  .    .    .",
             ".    .    .    .    .",
             ".    .    .    .    .",
             ".    0.3  0.3q .    .",
             ".    .    0    0q   0"],
    "cells": {"2,3": {"components": [{"type": "buttomLvl7", "animatorAfterClick": "Bridge7"}]},
              "3,4": {"components": [{"type": "Animator", "controller": "PusherPressed", "enabled": False},
                                     {"type": "pusherLvl7", "booom": "Booom", "hideCube": "Wall7",
                                      "showCube": "Shown7"}]}},
    "objects": [
        bridge("Bridge7", "BridgeRise", [(2, 2, 0.3)], prefab="Tiles/Switch",
               tile_extra={"components": [{"type": "buttomLvl7", "animatorAfterClick": "Bridge7"}]}),
        {"name": "Wall7", "children": [tile("Tiles/Wall", 1, 4, 1.3)]},
        {"name": "Shown7", "active": False, "children": [tile("Tiles/Ledge", 1, 4, 0.3)]},
        {"name": "Booom", "active": False, "position": [1, 0.8, 4], "components": [
            {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.6, "rateOverTime": 0,
             "burstCount": 40, "startLifetime": 0.8, "startSpeed": 3.2, "startSize": 0.16,
             "startColor": [1, 0.55, 0.3, 1], "gravityModifier": 0.5, "shape": "Sphere", "shapeRadius": 0.3,
             "simulationSpace": "World", "endSizeFactor": 0.2, "fadeOut": True, "additive": True}]},
        {"name": "Slider", "components": [{"type": "Animator", "controller": "SliderLook"}], "children": [
            {"prefab": "Tiles/Ledge", "name": "Block", "position": [1, -0.7, 2], "scale": [1, 2, 1],
             "components": [{"type": "SliderCube_lvl7"}],
             "children": [side_trigger(1, 0, 0.3, 0.3, True), side_trigger(-1, 0, 0.3, 0.3, True),
                          side_trigger(0, 1, 0.3, 0.3, False), side_trigger(0, -1, 0.6, 0.3, False)]},
            {"name": "BridgeX", "active": False, "children": [tile("Tiles/Bridge", 0, 2, 0.3)]},
            {"name": "BridgeZ", "active": False, "children": [tile("Tiles/Bridge", 1, 1, 0.6)]}]},
    ],
    "extra_tiles": [(2, 2, 0.3), (1, 4, 0.3), (1, 2, 0.3), (0, 2, 0.3), (1, 1, 0.6)],
    "start": (4, 4), "finish": (0, 0), "diamonds": [(0, 2), (1, 4), (1, 0)],
    "moves": "RF RF LF LF RF RF LB RB RB LF LF LF LF RF",
}
