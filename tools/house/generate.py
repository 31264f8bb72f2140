#!/usr/bin/env python3
"""Builds the greybox of the game scene's level and writes it as a template file:

    assets/scenes/house/house_geometry.json   the house, the yard, the garage, the shed, the road,
                                              lights and the named markers
    assets/materials/<name>.json              the materials those use

    python3 tools/house/generate.py           write the files
    python3 tools/house/generate.py --check   exit 1 when a written file differs from what the
                                              generator makes (or is missing)
    python3 tools/house/generate.py --no-colliders
                                              leave the BoxCollider components out

The output depends on nothing but this folder: the same sources always write the same bytes.
"""

import argparse
import os
import sys

# A generator run leaves nothing behind in the source tree.
sys.dont_write_bytecode = True

import checks  # noqa: E402
import furnishing  # noqa: E402
import house_plan  # noqa: E402
import markers  # noqa: E402
import outside  # noqa: E402
import scene_json  # noqa: E402
from level import Level  # noqa: E402
from materials import MATERIALS, material_name  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
GEOMETRY_FILE = "scenes/house/house_geometry.json"


def build_level():
    level = Level()
    house_plan.build_rooms(level)
    outside.build_areas(level)
    house_plan.build_walls(level)
    outside.build_walls(level)
    level.build_walls()
    level.fit_interiors()
    house_plan.build_floors(level)
    house_plan.build_stairs(level)
    outside.build_ground(level)
    furnishing.furnish(level)
    outside.build_props(level)
    markers.place_markers(level)
    markers.place_door_spots(level)
    markers.place_volumes(level)
    return level


def problems_of(level):
    tilings = [
        ("ground floor", house_plan.FOOTPRINT, house_plan.GROUND_ROOMS),
        ("upstairs", house_plan.FOOTPRINT, house_plan.UPSTAIRS_ROOMS),
        ("basement", house_plan.BASEMENT_FOOTPRINT, house_plan.BASEMENT_ROOMS),
    ]
    standing = ["player_start"] + [f"velka_route/p{i}" for i in range(len(markers.VELKA_ROUTE))]
    return checks.run_all(level, tilings, standing, MATERIALS)


def outputs(level, colliders):
    """Asset path -> file text."""
    files = {GEOMETRY_FILE: scene_json.dumps(scene_json.to_entries(scene_json.build_tree(level, colliders)))}
    for path in sorted(level.materials):
        files[path] = scene_json.dumps(scene_json.material_file(MATERIALS[material_name(path)]))
    return files


def main(argv=None):
    parser = argparse.ArgumentParser(description="Writes the greybox level of the game scene.")
    parser.add_argument("--check", action="store_true", help="compare the written files instead of writing them")
    parser.add_argument("--no-colliders", action="store_true", help="leave out the BoxCollider components")
    args = parser.parse_args(argv)

    level = build_level()
    problems = problems_of(level)
    if problems:
        for p in problems:
            print(f"house: {p}", file=sys.stderr)
        print(f"house: {len(problems)} problem(s); nothing written", file=sys.stderr)
        return 2

    files = outputs(level, colliders=not args.no_colliders)
    if args.check:
        stale = []
        for path, text in files.items():
            full = os.path.join(ASSETS, path)
            try:
                with open(full, encoding="utf-8", newline="") as f:
                    if f.read() == text:
                        continue
            except FileNotFoundError:
                pass
            stale.append(path)
        if stale:
            for path in stale:
                print(f"house: assets/{path} is not what tools/house/generate.py writes", file=sys.stderr)
            print("house: run python3 tools/house/generate.py and commit the result", file=sys.stderr)
            return 1
        print(f"house: {len(files)} generated files are up to date")
        return 0

    for path, text in files.items():
        full = os.path.join(ASSETS, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    solids = len(level.solids)
    print(f"house: wrote {len(files)} files ({solids} boxes, {len(level.lights)} lights, "
          f"{len(level.markers)} markers, {len(level.doors)} doors)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
