"""The level being built: solid boxes, walls with openings, slabs, ramps, lights, rooms, doors and
named markers, each filed under a group path that becomes the object tree of the template file."""

import math

from geometry import OrientedBox, Rect, add, axes, scale, subtract_all

# Kinds of solid box. Floors and ramps are walked on; everything else is an obstacle.
WALKABLE_KINDS = {"floor", "ramp"}
GROUND_LAYER = "Ground"
DEFAULT_LAYER = "Default"

# Pieces of wall shorter than this along their run are left out (slivers between an opening and
# a crossing wall).
MIN_PIECE = 0.02


class Solid:
    def __init__(self, group, name, centre, size, material, kind, rotation=(0.0, 0.0, 0.0), joins=()):
        assert all(s > 0 for s in size), f"{name}: a box needs a positive size, got {size}"
        self.group = tuple(group)
        self.name = name
        self.centre = tuple(centre)
        self.size = tuple(size)
        self.rotation = tuple(rotation)
        self.material = material
        self.kind = kind
        # Names or kinds of other solids this one is meant to overlap (a ramp end sunk into a slab).
        self.joins = frozenset(joins)
        self.box = OrientedBox(self.centre, self.size, self.rotation)

    @property
    def walkable(self):
        return self.kind in WALKABLE_KINDS

    @property
    def layer(self):
        return GROUND_LAYER if self.walkable else DEFAULT_LAYER

    @property
    def path(self):
        return "/".join(self.group + (self.name,))

    def may_overlap(self, other):
        return (other.name in self.joins or other.kind in self.joins or
                self.name in other.joins or self.kind in other.joins)


class Light:
    def __init__(self, group, name, area, position, light_type, color, intensity, light_range, rotation=(0.0, 0.0, 0.0)):
        self.group = tuple(group)
        self.name = name
        self.area = area
        self.position = tuple(position)
        self.type = light_type
        self.color = tuple(color)
        self.intensity = intensity
        self.range = light_range
        self.rotation = tuple(rotation)


class Marker:
    """An empty object the game places things at. A volume marker carries its box as its scale."""

    def __init__(self, path, area, position, yaw=0.0, size=None, solid_ok=()):
        self.path = path
        self.area = area
        self.position = tuple(position)
        self.yaw = yaw % 360.0
        self.size = tuple(size) if size else None
        # Solids the marker may sit inside (a hiding place within a placeholder block).
        self.solid_ok = frozenset(solid_ok)


class Room:
    """A named space. `rect` runs to the centre lines of its walls; `interior` (set once the walls
    exist) to their faces. Outdoor areas have no walls of their own and may overlap each other."""

    def __init__(self, name, rect, floor_y, ceiling_y, outdoor=False):
        self.name = name
        self.rect = rect
        self.floor_y = floor_y
        self.ceiling_y = ceiling_y
        self.outdoor = outdoor
        self.interior = rect

    def contains(self, p, tol=0.02):
        return (self.interior.contains(p[0], p[2], tol) and self.floor_y - tol <= p[1] <= self.ceiling_y + tol)


class Opening:
    """A door or window hole in a wall. `at` is the centre along the wall's run; `bottom` and `top`
    are heights above the wall's foot."""

    def __init__(self, at, width, bottom, top, door=None, glazed=False):
        self.at = at
        self.width = width
        self.bottom = bottom
        self.top = top
        self.door = door
        self.glazed = glazed

    @property
    def start(self):
        return self.at - self.width / 2

    @property
    def end(self):
        return self.at + self.width / 2


class Door:
    """A door opening between two rooms, or a room and an outdoor area, with the pose a door hung in
    it takes: bottom centre of the opening, facing from `rooms[0]` into `rooms[1]`. The pose and
    the wall's thickness and axis are set when the wall is cut."""

    def __init__(self, name, rooms, width, height):
        self.name = name
        self.rooms = tuple(rooms)
        self.width = width
        self.height = height
        self.position = None
        self.yaw = None
        self.thickness = None
        self.axis = None


class WallLine:
    """A straight wall: along X at z = `line` (axis "x") or along Z at x = `line` (axis "z"), from
    `start` to `end` along its run, between heights y0 and y1."""

    def __init__(self, group, name, axis, line, start, end, y0, y1, thickness, material, openings):
        assert axis in ("x", "z")
        self.group = tuple(group)
        self.name = name
        self.axis = axis
        self.line = line
        self.start = start
        self.end = end
        self.y0 = y0
        self.y1 = y1
        self.thickness = thickness
        self.material = material
        self.openings = sorted(openings, key=lambda o: o.at)

    def strip(self, start=None, end=None):
        s = self.start if start is None else start
        e = self.end if end is None else end
        h = self.thickness / 2
        if self.axis == "x":
            return Rect(s, e, self.line - h, self.line + h)
        return Rect(self.line - h, self.line + h, s, e)

    def run_of(self, rect):
        return (rect.x0, rect.x1) if self.axis == "x" else (rect.z0, rect.z1)

    def box(self, start, end, y0, y1, thickness=None):
        t = self.thickness if thickness is None else thickness
        mid = (start + end) / 2
        if self.axis == "x":
            return (mid, (y0 + y1) / 2, self.line), (end - start, y1 - y0, t)
        return (self.line, (y0 + y1) / 2, mid), (t, y1 - y0, end - start)


class Level:
    def __init__(self):
        self.solids = []
        self.lights = []
        self.markers = []
        self.rooms = {}
        self.doors = []
        self.walls = []
        self.materials = set()

    # ----- rooms -----
    def room(self, name, rect, floor_y, ceiling_y, outdoor=False):
        assert name not in self.rooms, f"room {name} declared twice"
        self.rooms[name] = Room(name, rect, floor_y, ceiling_y, outdoor)
        return self.rooms[name]

    def indoor_rooms(self):
        return [r for r in self.rooms.values() if not r.outdoor]

    def fit_interiors(self):
        """Shrinks every indoor room to the faces of the walls along its edges."""
        for r in self.indoor_rooms():
            x0, x1, z0, z1 = r.rect.x0, r.rect.x1, r.rect.z0, r.rect.z1
            for w in self.walls:
                if w.y1 <= r.floor_y + 0.01 or w.y0 >= r.ceiling_y - 0.01:
                    continue
                s = w.strip()
                if w.axis == "x" and min(s.x1, r.rect.x1) - max(s.x0, r.rect.x0) > 0.05:
                    if s.z0 - 1e-6 <= z0 <= s.z1 + 1e-6:
                        z0 = max(z0, s.z1)
                    if s.z0 - 1e-6 <= z1 <= s.z1 + 1e-6:
                        z1 = min(z1, s.z0)
                if w.axis == "z" and min(s.z1, r.rect.z1) - max(s.z0, r.rect.z0) > 0.05:
                    if s.x0 - 1e-6 <= x0 <= s.x1 + 1e-6:
                        x0 = max(x0, s.x1)
                    if s.x0 - 1e-6 <= x1 <= s.x1 + 1e-6:
                        x1 = min(x1, s.x0)
            r.interior = Rect(x0, x1, z0, z1)

    # ----- solids -----
    def box(self, group, name, centre, size, material, kind="furniture", rotation=(0.0, 0.0, 0.0), joins=()):
        solid = Solid(group, name, centre, size, material, kind, rotation, joins)
        self.solids.append(solid)
        self.materials.add(material)
        return solid

    def block(self, group, name, x0, x1, y0, y1, z0, z1, material, kind="furniture", joins=()):
        """An axis-aligned box by its extents."""
        return self.box(group, name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
                        (x1 - x0, y1 - y0, z1 - z0), material, kind, joins=joins)

    def slab(self, group, name, rects, top, thickness, material, kind="floor", holes=()):
        """Horizontal boxes over `rects` minus `holes`, their top at `top`."""
        pieces = subtract_all(list(rects), list(holes))
        out = []
        for i, r in enumerate(pieces):
            label = name if len(pieces) == 1 else f"{name}_{i + 1}"
            out.append(self.block(group, label, r.x0, r.x1, top - thickness, top, r.z0, r.z1, material, kind))
        return out

    def ramp(self, group, name, x0, x1, z_from, y_from, z_to, y_to, thickness, material, joins=("floor",)):
        """A sloped slab along Z whose top face runs from (z_from, y_from) to (z_to, y_to)."""
        dz, dy = z_to - z_from, y_to - y_from
        run_length = math.hypot(dz, dy)
        sign = 1.0 if dz > 0 else -1.0
        pitch = -math.degrees(math.atan2(dy * sign, abs(dz)))
        rotation = (pitch, 0.0, 0.0)
        up = axes(rotation)[1]
        top_mid = ((x0 + x1) / 2, (y_from + y_to) / 2, (z_from + z_to) / 2)
        centre = add(top_mid, scale(up, -thickness / 2))
        return self.box(group, name, centre, (x1 - x0, thickness, run_length), material, "ramp", rotation, joins)

    def cabinet(self, group, name, x0, x1, z0, z1, y0, height, open_side, material, panel=0.04):
        """A carcass open on one side ("north", "south", "east" or "west"): bottom, top, back and two
        sides. Returns the centre of its inner floor."""
        yb, yt = y0 + 0.08, y0 + height - panel
        self.block(group, f"{name}_bottom", x0, x1, y0, yb, z0, z1, material)
        self.block(group, f"{name}_top", x0, x1, yt, y0 + height, z0, z1, material)
        if open_side in ("north", "south"):
            back = (z1 - panel, z1) if open_side == "south" else (z0, z0 + panel)
            self.block(group, f"{name}_back", x0, x1, yb, yt, back[0], back[1], material)
            iz0, iz1 = (z0, z1 - panel) if open_side == "south" else (z0 + panel, z1)
            self.block(group, f"{name}_side_w", x0, x0 + panel, yb, yt, iz0, iz1, material)
            self.block(group, f"{name}_side_e", x1 - panel, x1, yb, yt, iz0, iz1, material)
            return ((x0 + x1) / 2, yb, (iz0 + iz1) / 2)
        back = (x1 - panel, x1) if open_side == "west" else (x0, x0 + panel)
        self.block(group, f"{name}_back", back[0], back[1], yb, yt, z0, z1, material)
        ix0, ix1 = (x0, x1 - panel) if open_side == "west" else (x0 + panel, x1)
        self.block(group, f"{name}_side_s", ix0, ix1, yb, yt, z0, z0 + panel, material)
        self.block(group, f"{name}_side_n", ix0, ix1, yb, yt, z1 - panel, z1, material)
        return ((ix0 + ix1) / 2, yb, (z0 + z1) / 2)

    # ----- walls -----
    def wall(self, group, name, axis, line, start, end, y0, y1, thickness, material, openings=()):
        w = WallLine(group, name, axis, line, start, end, y0, y1, thickness, material, openings)
        self.walls.append(w)
        self.materials.add(material)
        return w

    def build_walls(self):
        """Cuts every wall into boxes. A wall gives way where an earlier wall of overlapping height
        already stands, so crossings are built once; openings are cut from what remains."""
        self._trim_wall_ends()
        built = []
        for w in self.walls:
            earlier = [b.strip() for b in built if b.y0 < w.y1 - 1e-6 and b.y1 > w.y0 + 1e-6]
            parts = subtract_all([w.strip()], earlier)
            for p in parts:
                across = (p.z0, p.z1) if w.axis == "x" else (p.x0, p.x1)
                full = (w.line - w.thickness / 2, w.line + w.thickness / 2)
                assert abs(across[0] - full[0]) < 1e-6 and abs(across[1] - full[1]) < 1e-6, \
                    f"wall {w.name} is crossed by another wall only partly through its thickness"
            runs = sorted(w.run_of(p) for p in parts)
            for o in w.openings:
                assert any(s - 1e-6 <= o.start and o.end <= e + 1e-6 for s, e in runs), \
                    f"wall {w.name}: opening at {o.at} does not fit between the walls crossing it"
            piece = 0
            for s, e in runs:
                cursor = s
                for o in (o for o in w.openings if s - 1e-6 <= o.start and o.end <= e + 1e-6):
                    piece = self._wall_piece(w, piece, cursor, o.start, w.y0, w.y1)
                    if o.bottom > 0:
                        piece = self._wall_piece(w, piece, o.start, o.end, w.y0, w.y0 + o.bottom, "sill")
                    if w.y0 + o.top < w.y1 - 1e-6:
                        piece = self._wall_piece(w, piece, o.start, o.end, w.y0 + o.top, w.y1, "lintel")
                    if o.glazed:
                        centre, size = w.box(o.start, o.end, w.y0 + o.bottom, w.y0 + o.top, 0.03)
                        self.box(w.group, f"{w.name}_glass_{piece}", centre, size, "materials/glass_grimy.json", "glass")
                    if o.door:
                        self._place_door(w, o)
                    cursor = o.end
                piece = self._wall_piece(w, piece, cursor, e, w.y0, w.y1)
            built.append(w)

    def _trim_wall_ends(self):
        """A wall ending inside a crossing wall stops at that wall's face: always where the other
        runs on past it (a T), and at a corner only when the other was declared first."""
        eps = 1e-6
        for i, w in enumerate(self.walls):
            for j, o in enumerate(self.walls):
                if o is w or o.axis == w.axis or o.y0 >= w.y1 - eps or o.y1 <= w.y0 + eps:
                    continue
                face = o.strip()
                lo, hi = (face.x0, face.x1) if w.axis == "x" else (face.z0, face.z1)
                passes = o.start < w.line - w.thickness / 2 - eps and o.end > w.line + w.thickness / 2 + eps
                if not (passes or j < i):
                    continue
                if o.start - eps <= w.line <= o.end + eps:
                    if lo - eps <= w.end <= hi + eps and w.start < lo:
                        w.end = lo
                    if lo - eps <= w.start <= hi + eps and w.end > hi:
                        w.start = hi

    def _wall_piece(self, w, piece, start, end, y0, y1, label=None):
        if end - start < MIN_PIECE or y1 - y0 < MIN_PIECE:
            return piece
        piece += 1
        centre, size = w.box(start, end, y0, y1)
        name = f"{w.name}_{label}_{piece}" if label else f"{w.name}_{piece}"
        self.box(w.group, name, centre, size, w.material, "wall")
        return piece

    def _place_door(self, w, o):
        d = o.door
        d.thickness = w.thickness
        d.axis = w.axis
        d.position = (o.at, w.y0, w.line) if w.axis == "x" else (w.line, w.y0, o.at)
        # Facing is judged from an indoor room's centre: outdoor areas can be large and lopsided.
        a, b = self.rooms[d.rooms[0]], self.rooms[d.rooms[1]]
        ref, sign = (a, -1.0) if not a.outdoor else (b, 1.0)
        cx, cz = ref.rect.centre
        ahead = ((cz if w.axis == "x" else cx) - w.line) * sign > 0
        if w.axis == "x":
            d.yaw = 0.0 if ahead else 180.0
        else:
            d.yaw = 90.0 if ahead else 270.0
        self.doors.append(d)

    # ----- lights and markers -----
    def light(self, group, name, area, position, color, intensity, light_range, light_type=2, rotation=(0.0, 0.0, 0.0)):
        self.lights.append(Light(group, name, area, position, light_type, color, intensity, light_range, rotation))

    def marker(self, path, area, position, yaw=0.0, solid_ok=()):
        self.markers.append(Marker(path, area, position, yaw, None, solid_ok))

    def volume(self, path, area, rect, y0, y1):
        self.markers.append(Marker(path, area, ((rect.x0 + rect.x1) / 2, (y0 + y1) / 2, (rect.z0 + rect.z1) / 2),
                                   0.0, (rect.width, y1 - y0, rect.depth)))
