"""Sanity checks of a built level. Each returns a list of problems (empty when sound); generation
stops on any of them."""

from geometry import OrientedBox, add, penetration, scale, yaw_forward
from materials import material_name

OVERLAP_LIMIT = 0.01     # metres two solids may share (rounding, touching faces)
MAX_RAMP_SLOPE = 30.0    # degrees
ON_FLOOR_TOLERANCE = 0.03
STANDING_HEADROOM = 1.9  # metres clear above route points and the player start
STANDING_RADIUS = 0.3


def check_tiling(name, footprint, rects):
    problems = []
    items = list(rects.items())
    total = sum(r.area for _, r in items)
    if abs(total - footprint.area) > 1e-6:
        problems.append(f"{name}: the rooms cover {total:.2f} m2 of a {footprint.area:.2f} m2 footprint")
    for i, (a, ra) in enumerate(items):
        if not (footprint.x0 <= ra.x0 and ra.x1 <= footprint.x1 and footprint.z0 <= ra.z0 and ra.z1 <= footprint.z1):
            problems.append(f"{name}: room {a} sticks out of the footprint")
        for b, rb in items[i + 1:]:
            if ra.overlaps(rb):
                problems.append(f"{name}: rooms {a} and {b} overlap")
    return problems


def check_overlaps(level):
    """No two solids share more than OVERLAP_LIMIT, except pairs meant to (a ramp sunk into a slab)."""
    problems = []
    items = sorted(((s.box.aabb(), s) for s in level.solids), key=lambda t: t[0][0][0])
    for i, ((amin, amax), a) in enumerate(items):
        for (bmin, bmax), b in items[i + 1:]:
            if bmin[0] >= amax[0] - OVERLAP_LIMIT:
                break
            if any(bmin[k] >= amax[k] - OVERLAP_LIMIT or amin[k] >= bmax[k] - OVERLAP_LIMIT for k in (1, 2)):
                continue
            if a.may_overlap(b):
                continue
            depth = penetration(a.box, b.box)
            if depth > OVERLAP_LIMIT:
                problems.append(f"solids {a.path} and {b.path} overlap by {depth:.3f} m")
    return problems


def holder(level, name, p):
    """Whether the room or outdoor area `name` holds p; an outdoor area only where no indoor room does."""
    room = level.rooms[name]
    if not room.contains(p):
        return False
    if room.outdoor:
        return not any(r.contains(p, tol=0.0) for r in level.indoor_rooms())
    return True


def rooms_holding(level, p):
    return [r.name for r in level.indoor_rooms() if r.contains(p, tol=0.0)]


def check_doors(level):
    """Every opening leads from its first room into its second, and nothing solid stands in it."""
    problems = []
    for d in level.doors:
        a, b = (level.rooms.get(n) for n in d.rooms)
        if a is None or b is None:
            problems.append(f"door {d.name}: names an unknown room in {d.rooms}")
            continue
        if a.outdoor and b.outdoor:
            problems.append(f"door {d.name}: joins two outdoor areas")
        forward = yaw_forward(d.yaw)
        reach = d.thickness / 2 + 0.35
        base = add(d.position, (0.0, 1.0, 0.0))
        for name, sign in ((d.rooms[0], -1.0), (d.rooms[1], 1.0)):
            p = add(base, scale(forward, sign * reach))
            if not holder(level, name, p):
                inside = rooms_holding(level, p) or ["nothing"]
                problems.append(f"door {d.name}: the {'far' if sign > 0 else 'near'} side {tuple(round(c, 2) for c in p)}"
                                f" should be in {name} but is in {', '.join(inside)}")
        along = (d.width - 0.04, d.height - 0.04, d.thickness + 1.0)
        size = along if d.axis == "x" else (along[2], along[1], along[0])
        passage = OrientedBox(add(d.position, (0.0, d.height / 2, 0.0)), size)
        for s in level.solids:
            if penetration(passage, s.box) > 0.005:
                problems.append(f"door {d.name}: {s.path} stands in the opening or right in front of it")
    return problems


def floor_under(level, p):
    """The walkable solid whose top face is at p (within tolerance), or None."""
    for s in level.solids:
        if not s.walkable:
            continue
        y = s.box.top_height(p[0], p[2])
        if y is not None and abs(y - p[1]) <= ON_FLOOR_TOLERANCE:
            return s
    return None


def inside_solid(level, p, allowed=()):
    return [s for s in level.solids if s.name not in allowed and s.box.contains(p, shrink=0.01)]


def check_markers(level):
    problems = []
    seen = set()
    for m in level.markers:
        if m.path in seen:
            problems.append(f"marker {m.path}: placed twice")
        seen.add(m.path)
        if m.area not in level.rooms:
            problems.append(f"marker {m.path}: unknown room or area {m.area}")
            continue
        room = level.rooms[m.area]
        if m.path.startswith("door_spots/"):
            continue  # a door stands in its wall; check_doors covers its rooms
        if m.size is not None:
            # A volume: its middle may be anywhere in an outdoor area, even over a building.
            if not room.outdoor and not room.contains(m.position):
                problems.append(f"marker {m.path}: {m.position} is not inside {m.area}")
            continue
        if not holder(level, m.area, m.position):
            problems.append(f"marker {m.path}: {m.position} is not inside {m.area}")
        blocked = inside_solid(level, m.position, m.solid_ok)
        if blocked:
            problems.append(f"marker {m.path}: {m.position} is inside {blocked[0].path}")
        if abs(m.position[1] - room.floor_y) < 1e-6 and not floor_under(level, m.position):
            problems.append(f"marker {m.path}: stands at floor height but no floor is under {m.position}")
    for light in level.lights:
        if not holder(level, light.area, light.position):
            problems.append(f"light {'/'.join(light.group + (light.name,))}: {light.position} is not inside {light.area}")
        if inside_solid(level, light.position):
            problems.append(f"light {light.name}: {light.position} is inside a solid")
    return problems


def check_standing_spots(level, paths):
    """Route points and the player start: on a floor or ramp, with room to stand."""
    problems = []
    by_path = {m.path: m for m in level.markers}
    for path in paths:
        m = by_path.get(path)
        if m is None:
            problems.append(f"marker {path}: missing")
            continue
        if not floor_under(level, m.position):
            problems.append(f"marker {path}: not on a floor or ramp at {m.position}")
        x, y, z = m.position
        for dx, dz in ((0, 0), (STANDING_RADIUS, 0), (-STANDING_RADIUS, 0), (0, STANDING_RADIUS), (0, -STANDING_RADIUS)):
            for h in (0.1, 0.9, STANDING_HEADROOM):
                hit = inside_solid(level, (x + dx, y + h, z + dz))
                if hit:
                    problems.append(f"marker {path}: no room to stand, {hit[0].path} is in the way")
                    break
            else:
                continue
            break
    return problems


def check_ramps(level):
    problems = []
    for s in level.solids:
        if s.kind == "ramp":
            slope = s.box.slope_degrees()
            if slope > MAX_RAMP_SLOPE + 1e-6:
                problems.append(f"ramp {s.path}: {slope:.1f} degrees is steeper than {MAX_RAMP_SLOPE}")
    return problems


def check_materials(level, known):
    return [f"material {m}: not in the material table" for m in sorted(level.materials) if material_name(m) not in known]


def run_all(level, tilings, standing, known_materials):
    problems = []
    for name, footprint, rects in tilings:
        problems += check_tiling(name, footprint, rects)
    problems += check_overlaps(level)
    problems += check_doors(level)
    problems += check_markers(level)
    problems += check_standing_spots(level, standing)
    problems += check_ramps(level)
    problems += check_materials(level, known_materials)
    return problems

