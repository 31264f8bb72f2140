"""Vectors, rotations and boxes in the engine's conventions.

Left-handed, +X right, +Y up, +Z forward, metres and degrees. Euler angles apply about Z, then X,
then Y (extrinsic), so a yaw of `a` turns forward (0, 0, 1) into (sin a, 0, cos a) and a positive
pitch tilts forward downwards.
"""

import math

EPS = 1e-9


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def _rx(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((1.0, 0.0, 0.0), (0.0, c, -s), (0.0, s, c))


def _ry(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, 0.0, s), (0.0, 1.0, 0.0), (-s, 0.0, c))


def _rz(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return ((c, -s, 0.0), (s, c, 0.0), (0.0, 0.0, 1.0))


def _mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def rotation_matrix(euler):
    """World-from-local rotation of Euler degrees (x, y, z): Z first, then X, then Y."""
    return _mul(_ry(euler[1]), _mul(_rx(euler[0]), _rz(euler[2])))


def axes(euler):
    """The local X, Y and Z axes in world space."""
    m = rotation_matrix(euler)
    return tuple((m[0][i], m[1][i], m[2][i]) for i in range(3))


def yaw_forward(yaw):
    return (math.sin(math.radians(yaw)), 0.0, math.cos(math.radians(yaw)))


class Rect:
    """An axis-aligned rectangle on the ground plane: x0..x1 by z0..z1."""

    __slots__ = ("x0", "x1", "z0", "z1")

    def __init__(self, x0, x1, z0, z1):
        assert x1 > x0 and z1 > z0, f"empty rectangle {x0}..{x1} x {z0}..{z1}"
        self.x0, self.x1, self.z0, self.z1 = x0, x1, z0, z1

    def __repr__(self):
        return f"Rect({self.x0}, {self.x1}, {self.z0}, {self.z1})"

    @property
    def width(self):
        return self.x1 - self.x0

    @property
    def depth(self):
        return self.z1 - self.z0

    @property
    def area(self):
        return self.width * self.depth

    @property
    def centre(self):
        return ((self.x0 + self.x1) / 2, (self.z0 + self.z1) / 2)

    def contains(self, x, z, tol=0.0):
        return self.x0 - tol <= x <= self.x1 + tol and self.z0 - tol <= z <= self.z1 + tol

    def overlaps(self, other, tol=1e-6):
        return (min(self.x1, other.x1) - max(self.x0, other.x0) > tol and
                min(self.z1, other.z1) - max(self.z0, other.z0) > tol)

    def inset(self, west, east, south, north):
        return Rect(self.x0 + west, self.x1 - east, self.z0 + south, self.z1 - north)


def subtract(rect, hole, tol=1e-6):
    """`rect` minus `hole` as disjoint rectangles: the bands south and north of the hole across the
    full width, then the pieces west and east of it. Always the same order."""
    if not rect.overlaps(hole, tol):
        return [rect]
    out = []
    if hole.z0 > rect.z0 + tol:
        out.append(Rect(rect.x0, rect.x1, rect.z0, hole.z0))
    if hole.z1 < rect.z1 - tol:
        out.append(Rect(rect.x0, rect.x1, hole.z1, rect.z1))
    z0, z1 = max(rect.z0, hole.z0), min(rect.z1, hole.z1)
    if hole.x0 > rect.x0 + tol:
        out.append(Rect(rect.x0, hole.x0, z0, z1))
    if hole.x1 < rect.x1 - tol:
        out.append(Rect(hole.x1, rect.x1, z0, z1))
    return out


def subtract_all(rects, holes):
    for hole in holes:
        rects = [piece for r in rects for piece in subtract(r, hole)]
    return rects


class OrientedBox:
    """A box by centre, full edge lengths and Euler rotation, with the queries the checks need."""

    def __init__(self, centre, size, rotation=(0.0, 0.0, 0.0)):
        self.centre = tuple(centre)
        self.half = tuple(s / 2 for s in size)
        self.rotation = tuple(rotation)
        self.axes = axes(rotation)

    def aabb(self):
        ext = [sum(abs(self.axes[k][i]) * self.half[k] for k in range(3)) for i in range(3)]
        return (tuple(self.centre[i] - ext[i] for i in range(3)), tuple(self.centre[i] + ext[i] for i in range(3)))

    def local(self, point):
        d = sub(point, self.centre)
        return tuple(dot(d, a) for a in self.axes)

    def contains(self, point, shrink=0.0):
        p = self.local(point)
        return all(abs(p[i]) < self.half[i] - shrink for i in range(3))

    def top_height(self, x, z):
        """Height of the upward face above (x, z), or None when (x, z) is not under that face.
        The upward face is the one whose normal has the largest +Y component."""
        best = max(range(3), key=lambda k: abs(self.axes[k][1]))
        n = self.axes[best] if self.axes[best][1] > 0 else scale(self.axes[best], -1.0)
        if n[1] < 0.5:
            return None
        face_centre = add(self.centre, scale(n, self.half[best]))
        # Point on the face plane straight above/below (x, z).
        y = face_centre[1] - ((x - face_centre[0]) * n[0] + (z - face_centre[2]) * n[2]) / n[1]
        p = self.local((x, y, z))
        others = [k for k in range(3) if k != best]
        if all(abs(p[k]) <= self.half[k] + 1e-6 for k in others):
            return y
        return None

    def slope_degrees(self):
        best = max(range(3), key=lambda k: abs(self.axes[k][1]))
        return math.degrees(math.acos(min(1.0, abs(self.axes[best][1]))))


def penetration(a, b):
    """How deep two oriented boxes overlap: the smallest overlap of their projections over the
    separating-axis candidates, 0 when they are apart or only touch."""
    candidates = list(a.axes) + list(b.axes)
    for u in a.axes:
        for v in b.axes:
            c = cross(u, v)
            n = length(c)
            if n > 1e-6:
                candidates.append(scale(c, 1.0 / n))
    d = sub(b.centre, a.centre)
    depth = math.inf
    for axis in candidates:
        ra = sum(abs(dot(a.axes[k], axis)) * a.half[k] for k in range(3))
        rb = sum(abs(dot(b.axes[k], axis)) * b.half[k] for k in range(3))
        overlap = ra + rb - abs(dot(d, axis))
        if overlap <= 0.0:
            return 0.0
        depth = min(depth, overlap)
    return depth
