"""Turns a built level into the template file's object tree and prints it as stable JSON."""

import json

TEMPLATE_ID = "house_geometry"

# Components of a solid box. The collider's unit box is stretched by the object's scale, as the
# mesh and the navigation source are.
COLLIDER = {"type": "BoxCollider", "size": [1.0, 1.0, 1.0]}


def number(v):
    v = round(float(v), 4)
    return 0.0 if v == 0 else v


def vec(v):
    return [number(c) for c in v]


def transform(position, rotation=(0.0, 0.0, 0.0), size=None):
    t = {"position": vec(position)}
    if any(abs(c) > 1e-9 for c in rotation):
        t["rotation"] = vec(rotation)
    if size is not None:
        t["scale"] = vec(size)
    return t


class Node:
    def __init__(self, name, entry=None):
        self.name = name
        self.entry = entry
        self.children = []
        self.by_name = {}

    def child(self, name):
        if name not in self.by_name:
            node = Node(name)
            self.by_name[name] = node
            self.children.append(node)
        return self.by_name[name]

    def add(self, name, entry):
        assert name not in self.by_name, f"two objects named '{name}' under '{self.name}'"
        node = Node(name, entry)
        self.by_name[name] = node
        self.children.append(node)


def solid_entry(s, colliders):
    components = [{"type": "MeshRenderer", "mesh": "box", "material": s.material}]
    if colliders:
        components.append(dict(COLLIDER))
    components.append({"type": "NavMeshSource", "walkable": s.walkable})
    return {"layer": s.layer, "transform": transform(s.centre, s.rotation, s.size), "components": components}


def light_entry(light):
    fields = {"type": "Light", "lightType": light.type, "color": vec(light.color),
              "intensity": number(light.intensity), "range": number(light.range)}
    return {"transform": transform(light.position, light.rotation), "components": [fields]}


def marker_entry(m):
    return {"transform": transform(m.position, (0.0, m.yaw, 0.0), m.size)}


def build_tree(level, colliders=True):
    root = Node(TEMPLATE_ID)

    def place(path, entry):
        *groups, name = path
        node = root
        for g in groups:
            node = node.child(g)
        node.add(name, entry)

    for s in level.solids:
        place(s.group + (s.name,), solid_entry(s, colliders))
    for light in level.lights:
        place(light.group + (light.name,), light_entry(light))
    for m in level.markers:
        place(tuple(m.path.split("/")), marker_entry(m))
    return root


def assign_ids(root):
    """Ids are the object names where a name is used once in the file, else the parent's id and
    the name joined by '_' (the engine wants every id unique in a file)."""
    counts = {}

    def count(node):
        for c in node.children:
            counts[c.name] = counts.get(c.name, 0) + 1
            count(c)

    count(root)
    ids = {id(root): TEMPLATE_ID}
    seen = {TEMPLATE_ID}

    def visit(node):
        for c in node.children:
            ident = c.name if counts[c.name] == 1 else f"{ids[id(node)]}_{c.name}"
            assert ident not in seen, f"id '{ident}' would be used twice"
            seen.add(ident)
            ids[id(c)] = ident
            visit(c)

    visit(root)
    return ids


def to_entries(root):
    ids = assign_ids(root)

    def entry(node):
        e = {}
        base = node.entry or {}
        e["id"] = ids[id(node)]
        if e["id"] != node.name:
            e["name"] = node.name
        for key in ("layer", "transform", "components"):
            if key in base:
                e[key] = base[key]
        if node.children:
            e["children"] = [entry(c) for c in node.children]
        return e

    top = entry(root)
    top["name"] = TEMPLATE_ID
    return {"id": top["id"], "name": top["name"], "transform": transform((0.0, 0.0, 0.0)), "components": [],
            "children": top["children"]}


def dumps(value):
    """JSON with one line per object that has no children, so a change to one box is a one-line
    diff; the same value always prints the same."""
    def compact(v):
        return json.dumps(v, separators=(", ", ": "), ensure_ascii=True)

    def render(v, indent):
        if not (isinstance(v, dict) and v.get("children")):
            return compact(v)
        head = compact({k: x for k, x in v.items() if k != "children"})[:-1]
        pad = " " * (indent + 2)
        children = ",\n".join(pad + render(c, indent + 2) for c in v["children"])
        return head + ', "children": [\n' + children + "\n" + " " * indent + "]}"

    return render(value, 0) + "\n"


def material_file(color):
    return {"color": vec(color), "emission": [0.0, 0.0, 0.0]}
