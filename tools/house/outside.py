"""Outside the house: the ground, the fence round the plot, the garage with the car placeholder, the
shed, the road out with its bend, a few trees, the stone ledge, the porch and garage lamps and the
moon.

The plot spans x -30..30, z -30..30. The front yard lies south of the main door; the field of the
doll game runs from there east to the garage, whose big door opens south onto the road; the road
bends east at z -25 and ends at the finish by the east fence. The shed stands in the west yard.
"""

from geometry import Rect, subtract_all
from house_plan import FOOTPRINT, SLAB, door, mat, window

PLOT = Rect(-30.0, 30.0, -30.0, 30.0)
FENCE = 0.3
FENCE_H = 2.2
GARAGE = Rect(12.0, 20.0, -2.0, 6.0)
GARAGE_WALL, GARAGE_H = 0.25, 3.0
SHED = Rect(-20.0, -15.0, 2.0, 7.0)
SHED_WALL, SHED_H = 0.2, 2.4
ROAD = [Rect(14.0, 18.0, -22.0, -2.0), Rect(14.0, 20.0, -28.0, -22.0), Rect(20.0, 30.0, -28.0, -24.0)]
PATH = [Rect(-1.8, -0.2, -14.0, -6.0), Rect(-0.2, 14.0, -8.8, -7.2)]
OUTDOOR_TOP = 8.0

MOON = (0.52, 0.6, 0.82, 1.0)
LAMP = (1.0, 0.6, 0.32, 1.0)


def build_areas(level):
    inner = PLOT.inset(FENCE, FENCE, FENCE, FENCE)
    level.room("yard", inner, 0.0, OUTDOOR_TOP, outdoor=True)
    level.room("front_yard", Rect(-12.0, 10.0, -16.0, -6.0), 0.0, OUTDOOR_TOP, outdoor=True)
    level.room("field", Rect(-2.0, 18.0, -18.0, -3.0), 0.0, OUTDOOR_TOP, outdoor=True)
    level.room("road", ROAD[0], 0.0, OUTDOOR_TOP, outdoor=True)
    level.room("road_bend", ROAD[1], 0.0, OUTDOOR_TOP, outdoor=True)
    level.room("road_finish", Rect(20.0, inner.x1, -28.0, -24.0), 0.0, OUTDOOR_TOP, outdoor=True)
    level.room("garage", GARAGE, 0.0, GARAGE_H)
    level.room("shed", SHED, 0.0, SHED_H)


def build_walls(level):
    g = ("outside", "garage", "walls")
    w, h = GARAGE_WALL, GARAGE_WALL / 2
    brick = mat("brick_weathered")
    level.wall(g, "garage_south", "x", GARAGE.z0 + h, GARAGE.x0, GARAGE.x1, 0.0, GARAGE_H, w, brick, [
        door("garage_main", ("garage", "road"), 16.0, 3.2, 2.6)])
    level.wall(g, "garage_north", "x", GARAGE.z1 - h, GARAGE.x0, GARAGE.x1, 0.0, GARAGE_H, w, brick)
    level.wall(g, "garage_west", "z", GARAGE.x0 + h, GARAGE.z0, GARAGE.z1, 0.0, GARAGE_H, w, brick, [
        door("garage_side", ("yard", "garage"), 3.5)])
    level.wall(g, "garage_east", "z", GARAGE.x1 - h, GARAGE.z0, GARAGE.z1, 0.0, GARAGE_H, w, brick, [window(2.0, 1.0, 1.2)])

    s = ("outside", "shed", "walls")
    w, h = SHED_WALL, SHED_WALL / 2
    planks = mat("wood_planks")
    level.wall(s, "shed_south", "x", SHED.z0 + h, SHED.x0, SHED.x1, 0.0, SHED_H, w, planks)
    level.wall(s, "shed_north", "x", SHED.z1 - h, SHED.x0, SHED.x1, 0.0, SHED_H, w, planks)
    level.wall(s, "shed_west", "z", SHED.x0 + h, SHED.z0, SHED.z1, 0.0, SHED_H, w, planks)
    level.wall(s, "shed_east", "z", SHED.x1 - h, SHED.z0, SHED.z1, 0.0, SHED_H, w, planks, [
        door("shed", ("yard", "shed"), 4.5, 1.2, 2.3)])

    f = ("outside", "fence")
    fence = mat("wood_fence_rotten")
    level.wall(f, "fence_south", "x", PLOT.z0 + FENCE / 2, PLOT.x0, PLOT.x1, 0.0, FENCE_H, FENCE, fence)
    level.wall(f, "fence_north", "x", PLOT.z1 - FENCE / 2, PLOT.x0, PLOT.x1, 0.0, FENCE_H, FENCE, fence)
    level.wall(f, "fence_west", "z", PLOT.x0 + FENCE / 2, PLOT.z0, PLOT.z1, 0.0, FENCE_H, FENCE, fence)
    level.wall(f, "fence_east", "z", PLOT.x1 - FENCE / 2, PLOT.z0, PLOT.z1, 0.0, FENCE_H, FENCE, fence)


def build_ground(level):
    g = ("outside", "terrain")
    level.slab(g, "road", ROAD, 0.0, SLAB, mat("asphalt_cracked"))
    level.slab(g, "path", subtract_all(PATH, ROAD), 0.0, SLAB, mat("gravel_muddy"))
    level.slab(("outside", "garage"), "garage_floor", [GARAGE], 0.0, SLAB, mat("concrete_oily"))
    level.slab(("outside", "shed"), "shed_floor", [SHED], 0.0, SLAB, mat("wood_planks"))
    taken = [FOOTPRINT, GARAGE, SHED] + ROAD + PATH
    level.slab(g, "grass", subtract_all([PLOT], taken), 0.0, SLAB, mat("grass_dead"))
    level.slab(("outside", "garage"), "garage_roof", [GARAGE], GARAGE_H + SLAB, SLAB, mat("roofing_tar"))
    level.slab(("outside", "shed"), "shed_roof", [SHED], SHED_H + 0.15, 0.15, mat("roofing_tar"))


def build_props(level):
    wood, metal = mat("dark_wood"), mat("metal_rusty")
    c = ("outside", "garage")
    # The car stands nose to the garage door; the game swaps this block for the drivable car.
    level.block(c, "car_placeholder_body", 15.1, 16.9, 0.0, 1.05, 0.3, 4.7, mat("car_paint_faded"))
    level.block(c, "car_placeholder_cabin", 15.15, 16.85, 1.05, 1.5, 1.3, 3.6, mat("car_paint_faded"))
    level.block(c, "workbench", 12.5, 14.5, 0.0, 0.9, 5.0, 5.7, wood)
    level.block(c, "tool_shelf", 19.3, 19.7, 0.0, 2.0, 1.0, 4.0, metal)
    level.light(c, "garage_light", "garage", (16.0, 2.6, 2.0), (0.9, 0.75, 0.5, 1.0), 0.4, 7.0)

    s = ("outside", "shed")
    level.block(s, "fuel_barrel", -19.6, -19.0, 0.0, 0.9, 6.0, 6.6, metal)
    level.block(s, "shed_shelf", -19.75, -19.35, 0.0, 1.8, 2.4, 4.0, wood)
    level.light(s, "shed_light", "shed", (-17.5, 2.0, 4.5), LAMP, 0.25, 4.0)

    y = ("outside", "yard")
    # A low stone ledge against the shed's west wall, reached from the shed roof.
    level.block(y, "stone_ledge", -21.5, -20.0, 0.0, 1.2, 3.0, 6.0, mat("stone_mossy"))
    bark, crown = mat("bark_dead"), mat("foliage_dark")
    for i, (x, z) in enumerate(((-14.0, -14.0), (-22.0, 12.0), (8.0, 18.0), (22.0, 14.0), (-6.0, 22.0),
                                (24.0, -10.0), (-25.0, -20.0), (5.0, -22.0))):
        level.block(y, f"tree_{i + 1}_trunk", x - 0.2, x + 0.2, 0.0, 3.2, z - 0.2, z + 0.2, bark)
        level.block(y, f"tree_{i + 1}_crown", x - 1.3, x + 1.3, 3.2, 5.4, z - 1.3, z + 1.3, crown)

    level.light(y, "porch_lamp", "front_yard", (-1.0, 2.6, -6.5), LAMP, 0.45, 5.0)
    level.light(("outside",), "moon", "yard", (-20.0, 7.5, -20.0), MOON, 0.15, 100.0, light_type=1, rotation=(38.0, -35.0, 0.0))
