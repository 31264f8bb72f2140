"""Furniture blocks and room lights. Each function furnishes one room and files the markers that
belong to a piece of furniture (hiding places, drawers) beside it."""

from house_plan import mat

WOOD = mat("dark_wood")
PAINTED = mat("painted_wood_peeling")
FABRIC = mat("fabric_worn")
LINEN = mat("linen_stained")
METAL = mat("metal_rusty")
PORCELAIN = mat("porcelain_yellowed")
BRICK = mat("brick_weathered")
SOOT = mat("soot")

# Warm, dim bulbs; the basement's are weaker and yellower.
BULB = (1.0, 0.64, 0.36, 1.0)
BULB_BASEMENT = (0.95, 0.72, 0.42, 1.0)


class Furnisher:
    def __init__(self, level):
        self.level = level

    def group(self, room):
        storey = {0.0: "ground", 3.0: "upstairs", -3.0: "basement", 6.0: "attic"}.get(self.level.rooms[room].floor_y, "outside")
        if room == "basement_stairs":
            storey = "basement"
        return ("house", storey, room)

    def put(self, room, name, x0, x1, z0, z1, height, material, y0=None):
        """A block standing on the room's floor (or at y0)."""
        floor = self.level.rooms[room].floor_y if y0 is None else y0
        self.level.block(self.group(room), name, x0, x1, floor, floor + height, z0, z1, material)
        return floor + height

    def bed(self, room, name, x0, x1, z0, z1, mattress_top, head_side):
        """Legs, a mattress slab and a headboard on the west or east end, with space under it."""
        floor = self.level.rooms[room].floor_y
        leg = 0.08
        hb = 0.08
        mx0, mx1 = (x0 + hb, x1) if head_side == "west" else (x0, x1 - hb)
        g = self.group(room)
        under = mattress_top - 0.3
        for i, (lx, lz) in enumerate(((mx0, z0), (mx1 - leg, z0), (mx0, z1 - leg), (mx1 - leg, z1 - leg))):
            self.level.block(g, f"{name}_leg_{i + 1}", lx, lx + leg, floor, floor + under, lz, lz + leg, WOOD)
        self.level.block(g, f"{name}_mattress", mx0, mx1, floor + under, floor + mattress_top, z0, z1, LINEN)
        hx0, hx1 = (x0, x0 + hb) if head_side == "west" else (x1 - hb, x1)
        self.level.block(g, f"{name}_headboard", hx0, hx1, floor, floor + mattress_top + 0.5, z0, z1, WOOD)
        return ((mx0 + mx1) / 2, floor, (z0 + z1) / 2)

    def chair(self, room, name, x, z):
        self.put(room, name, x - 0.22, x + 0.22, z - 0.22, z + 0.22, 0.9, WOOD)

    def light(self, room, intensity=0.7, light_range=None, color=BULB, at=None, name="ceiling_light"):
        """A point light hanging 0.3 m under the ceiling, by default over the room's middle."""
        r = self.level.rooms[room]
        cx, cz = r.interior.centre if at is None else at
        reach = light_range or max(4.0, min(9.0, 0.75 * (r.interior.width ** 2 + r.interior.depth ** 2) ** 0.5))
        self.level.light(self.group(room), name, room, (cx, r.ceiling_y - 0.3, cz), color, intensity, round(reach, 1))


def furnish(level):
    f = Furnisher(level)
    _upstairs(f)
    _ground(f)
    _basement(f)
    _attic(f)


def _upstairs(f):
    lv = f.level
    # Bedroom: the player wakes in the bed on the west wall.
    f.bed("bedroom", "bed", -7.68, -5.55, -1.2, 0.4, 0.65, "west")
    lv.marker("hide_under_bed", "bedroom", (-6.6, 3.0, -0.4), 90.0)
    f.put("bedroom", "nightstand", -7.65, -7.2, 0.5, 0.9, 0.55, WOOD)
    lv.marker("drawer_spots/bedroom_nightstand", "bedroom", (-7.2, 3.4, 0.7), 90.0)
    f.put("bedroom", "dresser", -4.1, -3.6, -0.9, 0.3, 0.9, PAINTED)
    lv.marker("drawer_spots/bedroom_dresser", "bedroom", (-4.1, 3.7, -0.3), 270.0)
    inside = lv.cabinet(f.group("bedroom"), "wardrobe", -5.4, -4.2, -5.68, -5.08, 3.0, 2.1, "north", WOOD)
    lv.marker("hide_wardrobe_bedroom", "bedroom", inside, 0.0)
    f.chair("bedroom", "chair", -6.0, -4.6)
    f.light("bedroom", 0.55)

    # Kids' room: small bed, wardrobe, toy shelf with the music box, a desk.
    f.bed("kids_room", "kids_bed", -7.68, -5.9, 1.12, 2.02, 0.55, "west")
    inside = lv.cabinet(f.group("kids_room"), "kids_wardrobe", -4.175, -3.6, 1.3, 2.3, 3.0, 1.8, "west", PAINTED)
    lv.marker("hide_kids_wardrobe", "kids_room", inside, 270.0)
    f.put("kids_room", "toy_shelf", -5.3, -4.3, 5.3, 5.68, 1.2, PAINTED)
    f.put("kids_room", "kids_desk", -7.68, -7.2, 4.2, 5.2, 0.7, PAINTED)
    lv.marker("drawer_spots/kids_desk", "kids_room", (-7.2, 3.6, 4.7), 90.0)
    f.light("kids_room", 0.5)

    # Hallway: a console by the study door.
    f.put("hallway", "console", 0.0, 0.4, -0.5, 0.7, 0.8, WOOD)
    f.light("hallway", 0.45, at=(-0.6, -3.0))
    f.light("hallway", 0.45, at=(-0.6, 3.5), name="ceiling_light_north")

    # Bathroom: tub, toilet, sink cabinet under a mirror cabinet.
    f.put("bathroom", "bathtub", 5.5, 7.65, -1.9, -1.1, 0.6, PORCELAIN)
    f.put("bathroom", "toilet", 1.0, 1.5, -5.45, -4.95, 0.45, PORCELAIN)
    f.put("bathroom", "toilet_tank", 1.0, 1.5, -5.68, -5.45, 0.95, PORCELAIN)
    f.put("bathroom", "sink_cabinet", 2.4, 3.2, -5.68, -5.23, 0.85, PAINTED)
    f.put("bathroom", "mirror_cabinet", 2.45, 3.15, -5.68, -5.5, 0.7, PAINTED, y0=4.1)
    lv.marker("bathroom_cabinet_spot", "bathroom", (2.8, 4.45, -5.5), 0.0)
    f.light("bathroom", 0.5)

    # Study: desk, bookcases along the south wall, an armchair; the safe stands in the north-east corner.
    f.put("study", "desk", 4.0, 5.6, 0.6, 1.4, 0.78, WOOD)
    f.chair("study", "desk_chair", 4.8, 1.75)
    f.put("study", "bookcase_1", 1.0, 3.0, -0.9, -0.5, 2.2, WOOD)
    f.put("study", "bookcase_2", 3.2, 5.2, -0.9, -0.5, 2.2, WOOD)
    f.put("study", "armchair", 1.2, 2.0, 4.6, 5.5, 0.9, FABRIC)
    f.light("study", 0.5)


def _ground(f):
    lv = f.level
    # Living room: fireplace on the west wall, sofa facing it.
    g = f.group("living_room")
    lv.block(g, "fireplace_jamb_s", -7.7, -7.1, 0.0, 1.2, -2.8, -2.4, BRICK)
    lv.block(g, "fireplace_jamb_n", -7.7, -7.1, 0.0, 1.2, -1.2, -0.8, BRICK)
    lv.block(g, "fireplace_back", -7.7, -7.55, 0.0, 1.2, -2.4, -1.2, SOOT)
    lv.block(g, "fireplace_breast", -7.7, -7.1, 1.2, lv.rooms["living_room"].ceiling_y, -2.8, -0.8, BRICK)
    lv.block(g, "fireplace_firebox_floor", -7.55, -7.1, 0.0, 0.08, -2.4, -1.2, SOOT)
    lv.block(g, "fireplace_hearth", -7.1, -6.6, 0.0, 0.08, -2.8, -0.8, BRICK)
    f.put("living_room", "sofa_seat", -5.6, -4.9, -3.0, -0.6, 0.45, FABRIC)
    f.put("living_room", "sofa_back", -4.9, -4.7, -3.0, -0.6, 0.9, FABRIC)
    f.put("living_room", "coffee_table", -6.4, -5.8, -2.4, -1.2, 0.45, WOOD)
    f.put("living_room", "armchair", -7.6, -6.8, 0.4, 1.2, 0.9, FABRIC)
    f.put("living_room", "bookshelf", -5.2, -3.7, -5.68, -5.3, 2.0, WOOD)
    f.light("living_room", 0.5)
    lv.light(g, "fireplace_glow", "living_room", (-6.9, 0.6, -1.8), (1.0, 0.45, 0.18, 1.0), 0.6, 4.0)

    # Cat's room: basket, scratching tower, a shelf.
    f.put("cat_room", "cat_basket", -4.4, -3.7, 5.0, 5.6, 0.25, FABRIC)
    f.put("cat_room", "cat_tower", -7.6, -7.0, 2.2, 2.8, 1.6, FABRIC)
    f.put("cat_room", "shelf", -4.0, -3.6, 2.6, 4.0, 1.8, WOOD)
    f.light("cat_room", 0.35)

    # Front hall.
    f.put("front_hall", "coat_rack", -3.4, -3.0, -5.6, -5.2, 1.8, WOOD)
    f.put("front_hall", "shoe_bench", 0.3, 1.4, -5.68, -5.3, 0.45, WOOD)
    f.put("front_hall", "hall_console", -3.42, -3.0, -2.7, -1.8, 0.8, WOOD)
    f.light("front_hall", 0.55)

    # Stair hall.
    f.put("stair_hall", "hall_cabinet", 0.9, 1.4, 3.6, 5.0, 0.9, PAINTED)
    f.light("stair_hall", 0.45, at=(-0.2, 2.0))

    # Dining room.
    f.put("dining_room", "dining_table", 2.6, 3.9, -4.2, -1.8, 0.76, WOOD)
    for i, (x, z) in enumerate(((4.15, -3.4), (4.15, -2.6), (2.3, -2.6), (3.25, -4.6))):
        f.chair("dining_room", f"dining_chair_{i + 1}", x, z)
    f.put("dining_room", "sideboard", 3.95, 4.4, -5.4, -4.2, 0.9, WOOD)
    f.light("dining_room", 0.5)

    # Back hall stays empty: four doors open into it.
    f.light("back_hall", 0.35)

    # Pantry: shelves on three walls.
    f.put("pantry", "shelf_west", 1.6, 2.0, 3.9, 5.68, 1.1, WOOD)
    f.put("pantry", "shelf_north", 2.0, 3.5, 5.3, 5.68, 1.1, WOOD)
    f.put("pantry", "shelf_east", 3.5, 3.9, 3.9, 5.68, 1.1, WOOD)
    f.light("pantry", 0.3)

    # Kitchen: counters along the east and north walls, a tall cupboard to hide in, fridge, table.
    f.put("kitchen", "counter_east", 7.1, 7.68, 1.0, 5.68, 0.9, PAINTED)
    f.put("kitchen", "counter_north", 5.0, 7.1, 5.1, 5.68, 0.9, PAINTED)
    inside = lv.cabinet(f.group("kitchen"), "kitchen_cupboard", 4.1, 5.0, 5.05, 5.68, 0.0, 2.1, "south", PAINTED)
    lv.marker("hide_kitchen_cupboard", "kitchen", inside, 180.0)
    f.put("kitchen", "fridge", 4.1, 4.8, 3.6, 4.3, 1.9, mat("enamel_chipped"))
    f.put("kitchen", "kitchen_table", 5.2, 6.4, 2.2, 3.2, 0.76, WOOD)
    f.chair("kitchen", "kitchen_chair_1", 5.8, 1.8)
    f.chair("kitchen", "kitchen_chair_2", 5.8, 3.6)
    f.light("kitchen", 0.6)

    # Basement stairwell: a bare bulb over the top landing and one at the bottom.
    f.light("basement_stairs", 0.35, color=BULB_BASEMENT, at=(6.4, -0.7))


def _basement(f):
    lv = f.level
    b = f.group("basement_stairs")
    lv.light(b, "bottom_light", "basement_stairs", (5.3, -0.6, -0.7), BULB_BASEMENT, 0.3, 4.0)

    inside = lv.cabinet(f.group("exit_room"), "hiding_cabinet", -3.6, -2.6, -5.65, -5.05, -3.0, 2.0, "north", WOOD)
    lv.marker("dornak/hiding_cabinet_spot", "exit_room", inside, 0.0)
    f.put("exit_room", "crate", 0.2, 0.9, -1.2, -0.5, 0.6, WOOD)
    f.light("exit_room", 0.3, color=BULB_BASEMENT)

    f.put("dornak_cell", "cot", 1.2, 3.2, -5.6, -4.8, 0.45, METAL)
    f.put("dornak_cell", "bucket", 3.9, 4.3, -5.5, -5.1, 0.4, METAL)
    f.light("dornak_cell", 0.25, color=BULB_BASEMENT)

    f.light("basement_corridor", 0.3, color=BULB_BASEMENT, at=(0.0, 1.25))
    f.light("basement_corridor", 0.3, color=BULB_BASEMENT, at=(5.5, 1.25), name="ceiling_light_east")

    f.put("storage_room", "shelf_west", -3.65, -3.25, 3.2, 5.65, 1.8, WOOD)
    f.put("storage_room", "shelf_north", -2.5, 0.4, 5.25, 5.65, 1.8, WOOD)
    f.put("storage_room", "crates", -0.5, 0.35, 2.8, 3.6, 0.8, WOOD)
    f.light("storage_room", 0.3, color=BULB_BASEMENT)

    f.put("electricity_room", "switchboard", 3.0, 4.6, 5.45, 5.68, 1.2, METAL, y0=-2.0)
    f.put("electricity_room", "workbench_west", 1.0, 2.6, 5.1, 5.68, 0.9, WOOD)
    f.put("electricity_room", "workbench_east", 5.0, 6.6, 5.1, 5.68, 0.9, WOOD)
    f.light("electricity_room", 0.35, color=BULB_BASEMENT)


def _attic(f):
    f.put("attic", "junk_boxes", -3.2, -2.4, 4.5, 5.6, 0.8, mat("cardboard_damp"))
    f.put("attic", "old_trunk", -3.2, -2.4, -5.6, -4.9, 0.6, WOOD)
    f.put("attic_back", "crate", 3.5, 4.2, -1.0, -0.3, 0.6, WOOD)
    f.light("attic", 0.25, at=(-1.5, 0.0))
    f.light("attic_back", 0.2)
