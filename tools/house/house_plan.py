"""The house: storeys, rooms, walls with their door and window openings, floor slabs, ceilings and
the two staircases.

Plan (x east, z north; the house spans x -8..8, z -6..6; the main door faces south):

  upstairs  (floor y 3)   bedroom | kids' room on the west, the hallway in the middle (the stair
                          opening along its west side, the attic hatch in its ceiling), bathroom |
                          study on the east.
  ground    (floor y 0)   living room (fireplace) | cat's room on the west; front hall (main door)
                          and the stair hall in the middle; dining room, the basement stairwell,
                          the back hall, pantry and kitchen on the east.
  basement  (floor y -3)  under the east two thirds: exit room, Dornak's cell and the stairwell on
                          the south, the corridor across, storage and electricity rooms on the north.
  attic     (floor y 6)   over the hallway, with a back room behind a passage.
"""

from geometry import Rect, subtract_all
from level import Door, Opening

FOOTPRINT = Rect(-8.0, 8.0, -6.0, 6.0)
BASEMENT_FOOTPRINT = Rect(-4.0, 8.0, -6.0, 6.0)

STOREY = 3.0          # floor to floor, metres
SLAB = 0.2            # floor slab thickness
CEILING_PANEL = 0.02  # finish under each slab
EXTERIOR = 0.3        # outer wall thickness (inside the footprint)
INTERIOR = 0.15       # inner wall thickness (centred on its line)

BASEMENT_Y, GROUND_Y, UPSTAIRS_Y, ROOF_Y = -3.0, 0.0, 3.0, 6.0
ATTIC_WALL = 0.2
ATTIC_TOP = ROOF_Y + 2.6

# Openings. The navigation bake (agent radius 0.4, 0.1 m cells) needs more than 1.0 m of width to
# keep a doorway open. The character mover lifts its capsule by the step offset before it moves
# on, so the player's capsule (1.8 m, radius 0.35, skin 0.08, step 0.3) needs 2.26 m of height and
# 0.86 m of width.
DOOR_W, DOOR_H = 1.2, 2.4
MAIN_DOOR_W, MAIN_DOOR_H = 1.4, 2.5
WINDOW_SILL, WINDOW_TOP = 0.9, 2.1

# Upstairs staircase: a ramp in the stair hall rising southwards to the hallway.
UP_RAMP_X = (-3.3, -2.1)
UP_RAMP_FOOT_Z, UP_RAMP_TOP_Z = 4.6, -1.2
# The hallway floor is open over the ramp until the player's mover fits under the stair hall's
# ceiling going down: lifted by its step offset it needs 2.26 m (see DOOR_H) over the ramp a
# capsule radius back from the ceiling's edge.
UP_HOLE = Rect(-3.425, -2.075, UP_RAMP_TOP_Z, 4.1)
# Basement stairwell: top landing on the north, ramp A down to a half landing on the south,
# ramp B back north to the basement floor.
WELL_HOLE = Rect(4.575, 7.7, -5.7, -1.375)
WELL_RAMP_A_X = (6.2, 7.675)
WELL_RAMP_B_X = (4.6, 6.05)
WELL_LANDING_Z = -4.375
ATTIC_HATCH = Rect(-1.5, -0.5, -4.5, -3.5)

GROUND_ROOMS = {
    "living_room": Rect(-8.0, -3.5, -6.0, 2.0),
    "cat_room": Rect(-8.0, -3.5, 2.0, 6.0),
    "front_hall": Rect(-3.5, 1.5, -6.0, -1.5),
    "stair_hall": Rect(-3.5, 1.5, -1.5, 6.0),
    "dining_room": Rect(1.5, 4.5, -6.0, 0.0),
    "basement_stairs": Rect(4.5, 8.0, -6.0, 0.0),
    "back_hall": Rect(1.5, 4.0, 0.0, 3.5),
    "pantry": Rect(1.5, 4.0, 3.5, 6.0),
    "kitchen": Rect(4.0, 8.0, 0.0, 6.0),
}
UPSTAIRS_ROOMS = {
    "bedroom": Rect(-8.0, -3.5, -6.0, 1.0),
    "kids_room": Rect(-8.0, -3.5, 1.0, 6.0),
    "hallway": Rect(-3.5, 0.5, -6.0, 6.0),
    "bathroom": Rect(0.5, 8.0, -6.0, -1.0),
    "study": Rect(0.5, 8.0, -1.0, 6.0),
}
BASEMENT_ROOMS = {
    "exit_room": Rect(-4.0, 1.0, -6.0, 0.0),
    "dornak_cell": Rect(1.0, 4.5, -6.0, 0.0),
    "basement_stairs": Rect(4.5, 8.0, -6.0, 0.0),
    "basement_corridor": Rect(-4.0, 8.0, 0.0, 2.5),
    "storage_room": Rect(-4.0, 0.5, 2.5, 6.0),
    "electricity_room": Rect(0.5, 8.0, 2.5, 6.0),
}
ATTIC_ROOMS = {
    "attic": Rect(-3.5, 0.5, -6.0, 6.0),
    "attic_back": Rect(0.5, 4.5, -2.0, 2.0),
}

FLOOR_MATERIAL = {
    "living_room": "wood_floor", "cat_room": "wood_floor_worn", "front_hall": "tiles_hall",
    "stair_hall": "wood_floor", "dining_room": "wood_floor", "basement_stairs": "concrete_basement",
    "back_hall": "wood_floor_worn", "pantry": "tiles_kitchen", "kitchen": "tiles_kitchen",
    "bedroom": "wood_floor", "kids_room": "wood_floor_worn", "hallway": "wood_floor",
    "bathroom": "tiles_bathroom", "study": "wood_floor",
    "exit_room": "concrete_basement", "dornak_cell": "concrete_basement",
    "basement_corridor": "concrete_basement", "storage_room": "concrete_basement",
    "electricity_room": "concrete_basement",
}


def mat(name):
    return f"materials/{name}.json"


def door(name, rooms, at, width=DOOR_W, height=DOOR_H):
    return Opening(at, width, 0.0, height, door=Door(name, rooms, width, height))


def window(at, width=1.2, sill=WINDOW_SILL, top=WINDOW_TOP):
    return Opening(at, width, sill, top, glazed=True)


def build_rooms(level):
    top = STOREY - SLAB - CEILING_PANEL
    for name, rect in GROUND_ROOMS.items():
        if name != "basement_stairs":
            level.room(name, rect, GROUND_Y, GROUND_Y + top)
    # The stairwell is one room through both storeys.
    level.room("basement_stairs", GROUND_ROOMS["basement_stairs"], BASEMENT_Y, GROUND_Y + top)
    for name, rect in UPSTAIRS_ROOMS.items():
        level.room(name, rect, UPSTAIRS_Y, UPSTAIRS_Y + top)
    for name, rect in BASEMENT_ROOMS.items():
        if name != "basement_stairs":
            level.room(name, rect, BASEMENT_Y, BASEMENT_Y + top)
    for name, rect in ATTIC_ROOMS.items():
        level.room(name, rect, ROOF_Y, ATTIC_TOP)


def build_walls(level):
    _ground_walls(level)
    _upstairs_walls(level)
    _basement_walls(level)
    _attic_walls(level)


def _ground_walls(level):
    g = ("house", "ground", "walls")
    y0, y1 = GROUND_Y, GROUND_Y + STOREY - SLAB
    outer, plaster, paper = mat("brick_weathered"), mat("plaster_stained"), mat("wallpaper_faded")
    h = EXTERIOR / 2
    level.wall(g, "ground_south", "x", -6.0 + h, -8.0, 8.0, y0, y1, EXTERIOR, outer, [
        window(-6.5, 1.4), door("main_door", ("front_hall", "front_yard"), -1.0, MAIN_DOOR_W, MAIN_DOOR_H),
        window(3.25, 1.4)])
    level.wall(g, "ground_north", "x", 6.0 - h, -8.0, 8.0, y0, y1, EXTERIOR, outer, [
        window(-5.75, 1.0), window(-0.5, 1.0), window(6.0, 1.4)])
    level.wall(g, "ground_west", "z", -8.0 + h, -6.0, 6.0, y0, y1, EXTERIOR, outer, [
        window(-4.5), window(0.8), window(4.0)])
    level.wall(g, "ground_east", "z", 8.0 - h, -6.0, 6.0, y0, y1, EXTERIOR, outer, [window(3.0, 1.4)])
    level.wall(g, "living_west_of_halls", "z", -3.5, -6.0, 6.0, y0, y1, INTERIOR, paper, [
        door("living_room", ("front_hall", "living_room"), -3.75)])
    level.wall(g, "living_cat", "x", 2.0, -8.0, -3.5, y0, y1, INTERIOR, paper, [
        door("cat_room", ("living_room", "cat_room"), -5.75)])
    level.wall(g, "front_hall_stair_hall", "x", -1.5, -3.5, 1.5, y0, y1, INTERIOR, plaster, [
        door("stair_hall", ("front_hall", "stair_hall"), -0.25)])
    level.wall(g, "halls_east", "z", 1.5, -6.0, 6.0, y0, y1, INTERIOR, plaster, [
        door("dining_room", ("front_hall", "dining_room"), -3.75),
        door("back_hall", ("stair_hall", "back_hall"), 1.75)])
    level.wall(g, "dining_kitchen", "x", 0.0, 1.5, 8.0, y0, y1, INTERIOR, plaster, [
        door("dining_room_back", ("back_hall", "dining_room"), 2.75),
        door("basement", ("kitchen", "basement_stairs"), 6.95)])
    level.wall(g, "dining_stairwell", "z", 4.5, -6.0, 0.0, y0, y1, INTERIOR, plaster)
    level.wall(g, "back_hall_kitchen", "z", 4.0, 0.0, 6.0, y0, y1, INTERIOR, plaster, [
        door("kitchen", ("back_hall", "kitchen"), 1.75)])
    level.wall(g, "back_hall_pantry", "x", 3.5, 1.5, 4.0, y0, y1, INTERIOR, plaster, [
        door("pantry", ("back_hall", "pantry"), 2.75)])
    # Closes the space under the high end of the upstairs ramp.
    level.wall(g, "under_stairs", "z", -2.0, -1.5, 3.0, y0, y1 - CEILING_PANEL, INTERIOR, paper)


def _upstairs_walls(level):
    g = ("house", "upstairs", "walls")
    y0, y1 = UPSTAIRS_Y, UPSTAIRS_Y + STOREY - SLAB
    outer, plaster, paper = mat("brick_weathered"), mat("plaster_stained"), mat("wallpaper_rose")
    h = EXTERIOR / 2
    level.wall(g, "upstairs_south", "x", -6.0 + h, -8.0, 8.0, y0, y1, EXTERIOR, outer, [
        window(-6.6, 1.2), window(-1.5, 1.0), window(4.0, 1.4)])
    level.wall(g, "upstairs_north", "x", 6.0 - h, -8.0, 8.0, y0, y1, EXTERIOR, outer, [
        window(-5.75, 1.0), window(-1.5, 1.0), window(4.5, 1.4)])
    level.wall(g, "upstairs_west", "z", -8.0 + h, -6.0, 6.0, y0, y1, EXTERIOR, outer, [
        window(-3.0), window(3.5)])
    level.wall(g, "upstairs_east", "z", 8.0 - h, -6.0, 6.0, y0, y1, EXTERIOR, outer, [
        window(-3.5), window(2.5)])
    level.wall(g, "hallway_west", "z", -3.5, -6.0, 6.0, y0, y1, INTERIOR, paper, [
        door("bedroom", ("hallway", "bedroom"), -2.8), door("kids_room", ("hallway", "kids_room"), 4.9)])
    level.wall(g, "bedroom_kids", "x", 1.0, -8.0, -3.5, y0, y1, INTERIOR, paper)
    level.wall(g, "hallway_east", "z", 0.5, -6.0, 6.0, y0, y1, INTERIOR, plaster, [
        door("bathroom", ("hallway", "bathroom"), -3.5), door("study", ("hallway", "study"), 2.0)])
    level.wall(g, "bathroom_study", "x", -1.0, 0.5, 8.0, y0, y1, INTERIOR, plaster)


def _basement_walls(level):
    g = ("house", "basement", "walls")
    y0, y1 = BASEMENT_Y, BASEMENT_Y + STOREY - SLAB
    outer, inner = mat("concrete_damp"), mat("concrete_basement")
    h = EXTERIOR / 2
    level.wall(g, "basement_south", "x", -6.0 + h, -4.0, 8.0, y0, y1, EXTERIOR, outer)
    level.wall(g, "basement_north", "x", 6.0 - h, -4.0, 8.0, y0, y1, EXTERIOR, outer)
    level.wall(g, "basement_west", "z", -4.0 + h, -6.0, 6.0, y0, y1, EXTERIOR, outer)
    level.wall(g, "basement_east", "z", 8.0 - h, -6.0, 6.0, y0, y1, EXTERIOR, outer)
    level.wall(g, "corridor_south", "x", 0.0, -4.0, 8.0, y0, y1, INTERIOR, inner, [
        door("exit_room", ("basement_corridor", "exit_room"), -1.5),
        door("dornak_cell", ("basement_corridor", "dornak_cell"), 3.0),
        door("basement_corridor", ("basement_stairs", "basement_corridor"), 5.3)])
    level.wall(g, "corridor_north", "x", 2.5, -4.0, 8.0, y0, y1, INTERIOR, inner, [
        door("storage_room", ("basement_corridor", "storage_room"), -1.75),
        door("electricity_room", ("basement_corridor", "electricity_room"), 4.0)])
    level.wall(g, "storage_electricity", "z", 0.5, 2.5, 6.0, y0, y1, INTERIOR, inner)
    level.wall(g, "exit_cell", "z", 1.0, -6.0, 0.0, y0, y1, INTERIOR, inner)
    level.wall(g, "cell_stairwell", "z", 4.5, -6.0, 0.0, y0, y1, INTERIOR, inner)


def _attic_walls(level):
    g = ("house", "attic", "walls")
    y0, y1 = ROOF_Y, ATTIC_TOP
    planks = mat("wood_planks")
    h = ATTIC_WALL / 2
    level.wall(g, "attic_east", "z", 0.5, -6.0, 6.0, y0, y1, ATTIC_WALL, planks, [
        door("attic_passage", ("attic", "attic_back"), 0.0, DOOR_W, 2.3)])
    level.wall(g, "attic_south", "x", -6.0 + h, -3.5, 0.5, y0, y1, ATTIC_WALL, planks)
    level.wall(g, "attic_north", "x", 6.0 - h, -3.5, 0.5, y0, y1, ATTIC_WALL, planks)
    level.wall(g, "attic_west", "z", -3.5 + h, -6.0, 6.0, y0, y1, ATTIC_WALL, planks)
    level.wall(g, "attic_back_south", "x", -2.0 + h, 0.5, 4.5, y0, y1, ATTIC_WALL, planks)
    level.wall(g, "attic_back_north", "x", 2.0 - h, 0.5, 4.5, y0, y1, ATTIC_WALL, planks)
    level.wall(g, "attic_back_east", "z", 4.5 - h, -2.0, 2.0, y0, y1, ATTIC_WALL, planks)


def build_floors(level):
    """Slabs per storey, tiled by the rooms above them, and a ceiling finish in every room."""
    for storey, rooms, y, holes in (
            ("basement", BASEMENT_ROOMS, BASEMENT_Y, ()),
            ("ground", GROUND_ROOMS, GROUND_Y, (WELL_HOLE,)),
            ("upstairs", UPSTAIRS_ROOMS, UPSTAIRS_Y, (UP_HOLE,))):
        for name, rect in rooms.items():
            if storey == "basement" and name == "basement_stairs":
                label = "basement_stairs_bottom"
            elif storey == "ground" and name == "basement_stairs":
                label = "basement_stairs_landing"
            else:
                label = f"{name}_floor"
            level.slab(("house", storey, "floor"), label, [rect], y, SLAB, mat(FLOOR_MATERIAL[name]), holes=holes)
    # The roof over the upstairs: attic floorboards where the attic is, roofing elsewhere.
    attic = list(ATTIC_ROOMS.values())
    level.slab(("house", "attic", "floor"), "attic_floor", attic, ROOF_Y, SLAB, mat("wood_planks"), holes=(ATTIC_HATCH,))
    level.slab(("house", "roof"), "roof", subtract_all([FOOTPRINT], attic), ROOF_Y, SLAB, mat("roofing_tar"))
    level.slab(("house", "roof"), "attic_roof", attic, ATTIC_TOP + SLAB, SLAB, mat("roofing_tar"))

    holes_by_storey = {"ground": (UP_HOLE,), "upstairs": (ATTIC_HATCH,), "basement": (WELL_HOLE,)}
    for storey, rooms in (("ground", GROUND_ROOMS), ("upstairs", UPSTAIRS_ROOMS), ("basement", BASEMENT_ROOMS)):
        for name in rooms:
            if storey == "basement" and name == "basement_stairs":
                continue
            room = level.rooms[name]
            ceiling = mat("plaster_ceiling") if storey != "basement" else mat("concrete_damp")
            level.slab(("house", storey, "ceiling"), f"{name}_ceiling", [room.interior],
                       room.ceiling_y + CEILING_PANEL, CEILING_PANEL, ceiling, kind="ceiling",
                       holes=holes_by_storey[storey])


def build_stairs(level):
    wood = mat("wood_stairs")
    concrete = mat("concrete_basement")
    g = ("house", "ground", "stair_hall")
    level.ramp(g, "stairs_up", UP_RAMP_X[0], UP_RAMP_X[1], UP_RAMP_FOOT_Z, GROUND_Y, UP_RAMP_TOP_Z, UPSTAIRS_Y,
               SLAB, wood, joins=("floor", "ceiling"))
    # Shuts the low end of the space under the ramp.
    level.block(g, "under_stairs_panel", UP_HOLE.x0, UP_HOLE.x1, GROUND_Y, GROUND_Y + 0.55, 2.925, 3.0, mat("wallpaper_faded"), "wall")
    u = ("house", "upstairs", "hallway")
    level.block(u, "stair_railing_side", -2.075, -1.925, UPSTAIRS_Y, UPSTAIRS_Y + 1.0, UP_HOLE.z0, UP_HOLE.z1 + 0.075, wood, "wall")
    level.block(u, "stair_railing_end", UP_HOLE.x0, UP_HOLE.x1, UPSTAIRS_Y, UPSTAIRS_Y + 1.0, UP_HOLE.z1, UP_HOLE.z1 + 0.075, wood, "wall")

    b = ("house", "basement", "basement_stairs")
    half = (GROUND_Y + BASEMENT_Y) / 2
    level.ramp(b, "stairs_down_upper", WELL_RAMP_A_X[0], WELL_RAMP_A_X[1], WELL_HOLE.z1, GROUND_Y, WELL_LANDING_Z, half,
               SLAB, concrete)
    level.block(b, "stairs_half_landing", WELL_HOLE.x0, WELL_HOLE.x1, BASEMENT_Y, half, WELL_HOLE.z0, WELL_LANDING_Z,
                concrete, "floor")
    level.ramp(b, "stairs_down_lower", WELL_RAMP_B_X[0], WELL_RAMP_B_X[1], WELL_LANDING_Z, half, WELL_HOLE.z1, BASEMENT_Y,
               SLAB, concrete)
    level.block(b, "stairs_divider", WELL_RAMP_B_X[1], WELL_RAMP_A_X[0], BASEMENT_Y, GROUND_Y + 0.9, WELL_LANDING_Z,
                WELL_HOLE.z1, concrete, "wall")
    level.block(b, "landing_railing", WELL_HOLE.x0, WELL_RAMP_B_X[1], GROUND_Y, GROUND_Y + 1.0, WELL_HOLE.z1,
                WELL_HOLE.z1 + 0.075, mat("metal_rusty"), "wall")
