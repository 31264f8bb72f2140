"""The level's materials: muted, dirty colours, no emission. Each is written to
assets/materials/<name>.json as {"color": [r, g, b, a], "emission": [0, 0, 0]}."""

MATERIALS = {
    # Walls and ceilings.
    "brick_weathered": (0.34, 0.21, 0.17, 1.0),
    "plaster_stained": (0.52, 0.49, 0.42, 1.0),
    "plaster_ceiling": (0.47, 0.45, 0.40, 1.0),
    "wallpaper_faded": (0.40, 0.37, 0.28, 1.0),
    "wallpaper_rose": (0.42, 0.30, 0.29, 1.0),
    "concrete_damp": (0.29, 0.30, 0.28, 1.0),
    "concrete_basement": (0.37, 0.36, 0.34, 1.0),
    # Floors and stairs.
    "wood_floor": (0.30, 0.21, 0.14, 1.0),
    "wood_floor_worn": (0.36, 0.28, 0.20, 1.0),
    "wood_stairs": (0.27, 0.19, 0.13, 1.0),
    "wood_planks": (0.35, 0.29, 0.21, 1.0),
    "tiles_hall": (0.33, 0.30, 0.27, 1.0),
    "tiles_kitchen": (0.43, 0.40, 0.34, 1.0),
    "tiles_bathroom": (0.47, 0.51, 0.49, 1.0),
    # Furniture and fittings.
    "dark_wood": (0.19, 0.13, 0.09, 1.0),
    "painted_wood_peeling": (0.44, 0.43, 0.37, 1.0),
    "fabric_worn": (0.29, 0.16, 0.14, 1.0),
    "linen_stained": (0.53, 0.49, 0.41, 1.0),
    "porcelain_yellowed": (0.70, 0.68, 0.60, 1.0),
    "enamel_chipped": (0.62, 0.61, 0.55, 1.0),
    "metal_rusty": (0.35, 0.25, 0.18, 1.0),
    "soot": (0.07, 0.06, 0.06, 1.0),
    "cardboard_damp": (0.38, 0.31, 0.22, 1.0),
    "glass_grimy": (0.45, 0.52, 0.55, 0.35),
    # Outside.
    "roofing_tar": (0.13, 0.13, 0.14, 1.0),
    "grass_dead": (0.17, 0.21, 0.12, 1.0),
    "gravel_muddy": (0.31, 0.29, 0.25, 1.0),
    "asphalt_cracked": (0.14, 0.14, 0.15, 1.0),
    "concrete_oily": (0.30, 0.29, 0.27, 1.0),
    "wood_fence_rotten": (0.24, 0.20, 0.15, 1.0),
    "stone_mossy": (0.33, 0.34, 0.29, 1.0),
    "bark_dead": (0.18, 0.14, 0.11, 1.0),
    "foliage_dark": (0.09, 0.13, 0.08, 1.0),
    "car_paint_faded": (0.27, 0.10, 0.09, 1.0),
}


def material_name(path):
    """"materials/wood_floor.json" -> "wood_floor"."""
    assert path.startswith("materials/") and path.endswith(".json"), path
    return path[len("materials/"):-len(".json")]
