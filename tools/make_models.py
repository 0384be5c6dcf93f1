#!/usr/bin/env python3
"""Builds the game's low-poly models and their animation clips as glTF 2.0 files in
content/models: the player's four soldiers, the enemies and the guns.

The soldiers are skinned on the skeleton of content/templates/kit/skeleton.json (its
bone names, places and rest turns), so the game's bone objects drive the skin: what
moves a bone (a clip, the ragdoll) moves the body. Every part is a flat-shaded block
fixed to one bone. The clips are written as turns of the bones relative to their rest
turn; the arms reach the gun by a two-bone solver, so both hands stay on it.

Run it again after changing a model here (python3, no other package); the results are
kept in the repository so that a build needs no extra step.
"""

import json
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
OUT = os.path.join(CONTENT, "models")

# ---------------------------------------------------------------------------- maths
# Quaternions are (w, x, y, z); matrices are 3x3 row lists; vectors are 3-tuples.


def v_add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def v_sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def v_scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def v_dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def v_cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def v_len(a):
    return math.sqrt(v_dot(a, a))


def v_norm(a):
    n = v_len(a)
    return v_scale(a, 1.0 / n) if n > 1e-9 else (0.0, 0.0, 0.0)


def q_axis(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    a = v_norm(axis)
    return (math.cos(h), a[0] * s, a[1] * s, a[2] * s)


def q_mul(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw)


def q_conj(q):
    return (q[0], -q[1], -q[2], -q[3])


def q_rotate(q, v):
    p = q_mul(q_mul(q, (0.0, v[0], v[1], v[2])), q_conj(q))
    return (p[1], p[2], p[3])


def q_euler(e):
    """The engine's Euler angles (degrees): yaw about y, then pitch about x, then roll about z."""
    return q_mul(q_mul(q_axis((0, 1, 0), e[1]), q_axis((1, 0, 0), e[0])), q_axis((0, 0, 1), e[2]))


def q_norm(q):
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def q_from_basis(x, y, z):
    """The turn whose columns are the axes x, y, z."""
    m00, m01, m02 = x[0], y[0], z[0]
    m10, m11, m12 = x[1], y[1], z[1]
    m20, m21, m22 = x[2], y[2], z[2]
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = (0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = ((m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s)
    return q_norm(q)


def q_between(a, b):
    """The shortest turn taking direction a onto direction b."""
    a, b = v_norm(a), v_norm(b)
    c = v_cross(a, b)
    d = v_dot(a, b)
    if d < -0.9999:
        axis = v_cross(a, (1, 0, 0)) if abs(a[0]) < 0.9 else v_cross(a, (0, 1, 0))
        return q_axis(axis, 180)
    return q_norm((1 + d, c[0], c[1], c[2]))


def q_slerp(a, b, t):
    d = sum(x * y for x, y in zip(a, b))
    if d < 0:
        b = tuple(-c for c in b)
        d = -d
    if d > 0.9995:
        return q_norm(tuple(x + (y - x) * t for x, y in zip(a, b)))
    th = math.acos(d)
    s = math.sin(th)
    wa, wb = math.sin((1 - t) * th) / s, math.sin(t * th) / s
    return tuple(wa * x + wb * y for x, y in zip(a, b))


def mat4(q, t):
    """Column-major 4x4 of a turn and a move."""
    w, x, y, z = q
    r = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
         [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
         [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
    return [r[0][0], r[1][0], r[2][0], 0, r[0][1], r[1][1], r[2][1], 0, r[0][2], r[1][2], r[2][2], 0,
            t[0], t[1], t[2], 1]


# ---------------------------------------------------------------------------- skeleton


class Skeleton:
    """The bones of skeleton.json: name, parent, rest place and turn (relative to the parent)."""

    def __init__(self):
        with open(os.path.join(CONTENT, "templates", "kit", "skeleton.json")) as f:
            data = json.load(f)
        self.names = ["Skeleton"]
        self.parent = [-1]
        self.rest_t = [(0.0, 0.0, 0.0)]
        self.rest_q = [(1.0, 0.0, 0.0, 0.0)]
        self.extra = {}  # non-bone places under a bone (the gun's hand mount)

        def walk(node, parent):
            for child in node.get("children", []):
                name = child["name"]
                tr = child.get("transform", {})
                pos = tuple(float(c) for c in tr.get("position", [0, 0, 0]))
                rot = q_euler(tr.get("rotation", [0, 0, 0]))
                if name.startswith("Rig:"):
                    self.names.append(name)
                    self.parent.append(parent)
                    self.rest_t.append(pos)
                    self.rest_q.append(rot)
                    walk(child, len(self.names) - 1)
                elif name == "Handler" or name == "LeftHandler":
                    self.extra[name] = (parent, pos, rot)

        walk(data, 0)
        self.index = {n: i for i, n in enumerate(self.names)}

    def world(self, local_q, local_t=None):
        """World (model) turns and places of every bone for the given local turns."""
        local_t = local_t or {}
        wq, wt = [], []
        for i in range(len(self.names)):
            q = local_q.get(i, self.rest_q[i])
            t = local_t.get(i, self.rest_t[i])
            p = self.parent[i]
            if p < 0:
                wq.append(q)
                wt.append(t)
            else:
                wq.append(q_norm(q_mul(wq[p], q)))
                wt.append(v_add(wt[p], q_rotate(wq[p], t)))
        return wq, wt

    def i(self, name):
        return self.index["Rig:" + name]


SK = Skeleton()

# ---------------------------------------------------------------------------- meshes


class Mesh:
    """Flat-shaded triangles, each vertex bound to one joint, with colour and uv."""

    def __init__(self):
        self.pos, self.nrm, self.uv, self.col, self.joint = [], [], [], [], []
        self.idx = []

    def quad(self, corners, colour, joint, uvs=None):
        a, b, c, d = corners
        n = v_norm(v_cross(v_sub(b, a), v_sub(d, a)))
        base = len(self.pos)
        uvs = uvs or [(0, 0), (1, 0), (1, 1), (0, 1)]
        for p, uv in zip(corners, uvs):
            self.pos.append(p)
            self.nrm.append(n)
            self.uv.append(uv)
            self.col.append(colour)
            self.joint.append(joint)
        self.idx += [base, base + 1, base + 2, base, base + 2, base + 3]

    def block(self, centre, size, colour, joint=0, frame=None, taper=(1.0, 1.0), uv_scale=4.0):
        """A box (or a box narrowing towards +y by taper (x, z)), placed by frame (turn, move)."""
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        tx, tz = taper

        def corner(sx, sy, sz):
            kx = tx if sy > 0 else 1.0
            kz = tz if sy > 0 else 1.0
            p = (cx + sx * hx * kx, cy + sy * hy, cz + sz * hz * kz)
            if frame is not None:
                p = v_add(frame[1], q_rotate(frame[0], p))
            return p

        faces = [
            ((1, -1, -1), (1, 1, -1), (1, 1, 1), (1, -1, 1)),
            ((-1, -1, 1), (-1, 1, 1), (-1, 1, -1), (-1, -1, -1)),
            ((-1, 1, -1), (-1, 1, 1), (1, 1, 1), (1, 1, -1)),
            ((-1, -1, 1), (-1, -1, -1), (1, -1, -1), (1, -1, 1)),
            ((-1, -1, 1), (1, -1, 1), (1, 1, 1), (-1, 1, 1)),
            ((1, -1, -1), (-1, -1, -1), (-1, 1, -1), (1, 1, -1)),
        ]
        for face in faces:
            pts = [corner(*s) for s in face]
            # Camouflage runs over the surface at a fixed scale, whatever the face.
            n = v_norm(v_cross(v_sub(pts[1], pts[0]), v_sub(pts[3], pts[0])))
            ax = max(range(3), key=lambda k: abs(n[k]))
            u_ax, v_ax = [(1, 2), (0, 2), (0, 1)][ax]
            uvs = [(p[u_ax] * uv_scale, p[v_ax] * uv_scale) for p in pts]
            self.quad(pts, colour, joint, uvs)

    def cylinder(self, centre, radius, length, colour, joint=0, axis="z", sides=8, frame=None):
        """A prism of `sides` along an axis of the part."""
        ring = []
        for k in range(sides):
            a = 2 * math.pi * (k + 0.5) / sides
            ring.append((math.cos(a) * radius, math.sin(a) * radius))

        def place(r, h):
            if axis == "z":
                p = (r[0], r[1], h)
            elif axis == "y":
                p = (r[0], h, r[1])
            else:
                p = (h, r[0], r[1])
            p = v_add(centre, p)
            return v_add(frame[1], q_rotate(frame[0], p)) if frame else p

        h0, h1 = -length / 2, length / 2
        for k in range(sides):
            a, b = ring[k], ring[(k + 1) % sides]
            corners = [place(a, h0), place(b, h0), place(b, h1), place(a, h1)]
            if axis == "z":
                corners = corners[::-1]
            self.quad(corners, colour, joint)
        for h, flip in ((h0, True), (h1, False)):
            centre_pt = place((0, 0), h)
            for k in range(sides):
                a, b = ring[k], ring[(k + 1) % sides]
                tri = [centre_pt, place(a, h), place(b, h), place(b, h)]
                if flip == (axis != "z"):
                    tri = [tri[0], tri[2], tri[1], tri[1]]
                self.quad(tri, colour, joint)


# ---------------------------------------------------------------------------- glTF writer


class Gltf:
    def __init__(self):
        self.data = bytearray()
        self.doc = {"asset": {"version": "2.0", "generator": "commando tools/make_models.py"},
                    "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
                    "accessors": [], "bufferViews": [], "buffers": []}

    def add(self, fmt, values, comp, kind, count, minmax=None):
        while len(self.data) % 4:
            self.data.append(0)
        off = len(self.data)
        self.data += struct.pack("<" + fmt * len(values), *values)
        self.doc["bufferViews"].append({"buffer": 0, "byteOffset": off, "byteLength": len(self.data) - off})
        acc = {"bufferView": len(self.doc["bufferViews"]) - 1, "componentType": comp, "type": kind, "count": count}
        if minmax:
            acc["min"], acc["max"] = minmax
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def material(self, name, colour=(1, 1, 1, 1)):
        self.doc["materials"].append({"name": name, "pbrMetallicRoughness": {
            "baseColorFactor": list(colour), "metallicFactor": 0.0, "roughnessFactor": 0.9}})
        return len(self.doc["materials"]) - 1

    def primitive(self, mesh, material, skinned):
        if not mesh.pos:
            return None
        flat = lambda rows: [c for r in rows for c in r]
        n = len(mesh.pos)
        lo = [min(p[k] for p in mesh.pos) for k in range(3)]
        hi = [max(p[k] for p in mesh.pos) for k in range(3)]
        attrs = {"POSITION": self.add("f", flat(mesh.pos), 5126, "VEC3", n, (lo, hi)),
                 "NORMAL": self.add("f", flat(mesh.nrm), 5126, "VEC3", n),
                 "TEXCOORD_0": self.add("f", flat(mesh.uv), 5126, "VEC2", n),
                 "COLOR_0": self.add("f", flat(mesh.col), 5126, "VEC4", n)}
        if skinned:
            attrs["JOINTS_0"] = self.add("B", flat([(j, 0, 0, 0) for j in mesh.joint]), 5121, "VEC4", n)
            attrs["WEIGHTS_0"] = self.add("f", flat([(1, 0, 0, 0)] * n), 5126, "VEC4", n)
        ind = self.add("H" if n < 65536 else "I", mesh.idx, 5123 if n < 65536 else 5125, "SCALAR", len(mesh.idx))
        return {"attributes": attrs, "indices": ind, "material": material}

    def write(self, path):
        # The buffer goes beside the .gltf as raw bytes: the game reads it as it is, where
        # a buffer written into the JSON as base64 had to be scanned and decoded at start.
        binary = os.path.splitext(path)[0] + ".bin"
        self.doc["buffers"] = [{"byteLength": len(self.data), "uri": os.path.basename(binary)}]
        with open(binary, "wb") as f:
            f.write(bytes(self.data))
        with open(path, "w") as f:
            json.dump(self.doc, f, separators=(",", ":"))
            f.write("\n")


# ---------------------------------------------------------------------------- soldiers

REST_WQ, REST_WT = SK.world({})


def bone_frame(name):
    i = SK.i(name)
    return REST_WQ[i], REST_WT[i]


def soldier_mesh(look):
    """The body of a soldier in the rest pose, each block on its bone."""
    m = Mesh()
    u, u2, skin, boots = look["uniform"], look["uniform2"], look["skin"], look["boots"]
    gear, hair = look["gear"], look["hair"]
    w = look["width"]  # shoulder width factor
    hip = look["hips"]

    def on(name, centre, size, colour, taper=(1.0, 1.0)):
        m.block(centre, size, colour, SK.i(name), bone_frame(name), taper)

    on("Hips", (0, 0.0, 0), (0.34 * hip, 0.2, 0.22), u2)
    on("Hips", (0, 0.09, 0.0), (0.35 * hip, 0.05, 0.23), gear)  # belt
    on("Spine", (0, 0.07, 0), (0.3 * hip, 0.16, 0.2), u, (w / hip, 1.0))
    on("Spine1", (0, 0.08, 0), (0.34 * w, 0.18, 0.22), u, (1.1, 1.0))
    on("Spine2", (0, 0.07, -0.005), (0.4 * w, 0.16, 0.22), u, (0.9, 0.9))
    if look.get("vest"):
        on("Spine1", (0, 0.1, 0.005), (0.36 * w, 0.24, 0.25), look["vest"])
        on("Spine1", (-0.07, 0.06, 0.13), (0.07, 0.09, 0.04), gear)  # pouches
        on("Spine1", (0.07, 0.06, 0.13), (0.07, 0.09, 0.04), gear)
        on("Spine1", (0.0, 0.06, 0.13), (0.07, 0.09, 0.04), gear)
    if look.get("bust"):
        on("Spine1", (0, 0.12, 0.1), (0.26, 0.1, 0.06), look.get("vest") or u)
    on("Neck", (0, 0.04, 0), (0.1, 0.1, 0.1), skin)
    # The head: a block narrowing towards the crown, the face forward (+z).
    on("Head", (0, 0.09, 0.01), (0.19 * look["head"], 0.22, 0.21), skin, (0.9, 0.92))
    on("Head", (-0.045, 0.1, 0.115), (0.03, 0.02, 0.01), (0.08, 0.07, 0.06, 1))  # eyes
    on("Head", (0.045, 0.1, 0.115), (0.03, 0.02, 0.01), (0.08, 0.07, 0.06, 1))
    on("Head", (0, 0.06, 0.118), (0.03, 0.04, 0.02), tuple(c * 0.9 for c in skin[:3]) + (1,))  # nose
    # Hair at the back and the sides of the head, under whatever is worn on it.
    if look.get("back_hair", True):
        on("Head", (0, 0.1, -0.07), (0.19 * look["head"], 0.16, 0.09), hair)
        on("Head", (0.085 * look["head"], 0.13, -0.01), (0.03, 0.08, 0.14), hair)
        on("Head", (-0.085 * look["head"], 0.13, -0.01), (0.03, 0.08, 0.14), hair)
    for part in look["head_parts"]:
        on("Head", *part)
    for side, s in (("Right", 1), ("Left", -1)):
        # Arms run along the bone's x: out to the right (+x) on the right, to the left on the left.
        on(side + "Shoulder", (s * 0.05, 0.0, 0), (0.12, 0.12 * w, 0.14), u)
        on(side + "Arm", (s * 0.13, 0, 0), (0.26, 0.1 * w, 0.11), u)
        on(side + "ForeArm", (s * 0.12, 0, 0), (0.24, 0.085, 0.09), look.get("sleeve", u))
        on(side + "Hand", (s * 0.055, -0.005, 0), (0.1, 0.05, 0.08), look.get("gloves", skin))
        on(side + "UpLeg", (0, -0.21, 0), (0.15 * hip, 0.44, 0.16), u2, (1.1, 1.05))
        on(side + "UpLeg", (s * 0.08, -0.22, 0.0), (0.04, 0.12, 0.09), gear)  # thigh pocket
        on(side + "Leg", (0, -0.2, 0), (0.12, 0.42, 0.13), u2, (1.15, 1.1))
        on(side + "Leg", (0, -0.34, 0.0), (0.125, 0.14, 0.14), boots)  # boot tops
        on(side + "Foot", (0, -0.04, 0.05), (0.11, 0.09, 0.26), boots)
        if look.get("kneepads"):
            on(side + "Leg", (0, -0.02, 0.065), (0.1, 0.08, 0.03), gear)
    return m


def rgb(r, g, b):
    return (r, g, b, 1.0)


SOLDIERS = {
    # Male1: desert uniform, helmet with goggles on it, light skin, clean shaven.
    "soldier_male1": dict(
        uniform=rgb(0.62, 0.52, 0.36), uniform2=rgb(0.52, 0.43, 0.3), skin=rgb(0.85, 0.66, 0.52),
        boots=rgb(0.32, 0.24, 0.16), gear=rgb(0.38, 0.32, 0.22), hair=rgb(0.3, 0.2, 0.12),
        vest=rgb(0.45, 0.4, 0.28), width=1.08, hips=1.0, head=1.0, kneepads=True, gloves=rgb(0.25, 0.2, 0.15),
        head_parts=[((0, 0.19, 0.0), (0.25, 0.1, 0.27), rgb(0.42, 0.38, 0.26), (0.85, 0.85)),   # helmet
                    ((0, 0.15, 0.0), (0.27, 0.04, 0.29), rgb(0.38, 0.34, 0.23)),                # rim
                    ((0, 0.2, 0.12), (0.16, 0.04, 0.04), rgb(0.1, 0.1, 0.1))]),               # goggles
    # Male2: dark olive, black beanie, dark skin, a full beard, black plate carrier.
    "soldier_male2": dict(
        uniform=rgb(0.3, 0.34, 0.22), uniform2=rgb(0.26, 0.28, 0.2), skin=rgb(0.42, 0.28, 0.2),
        boots=rgb(0.1, 0.1, 0.1), gear=rgb(0.14, 0.14, 0.13), hair=rgb(0.08, 0.07, 0.06),
        vest=rgb(0.16, 0.16, 0.15), width=1.15, hips=1.02, head=1.02,
        head_parts=[((0, 0.18, -0.005), (0.2, 0.09, 0.22), rgb(0.1, 0.1, 0.1), (0.9, 0.9)),      # beanie
                    ((0, 0.02, 0.08), (0.17, 0.07, 0.08), rgb(0.1, 0.08, 0.06)),                 # beard
                    ((0, 0.005, 0.03), (0.18, 0.05, 0.12), rgb(0.1, 0.08, 0.06))]),
    # Girl1: urban grey-blue, red beret, brown ponytail, light skin.
    "soldier_girl1": dict(
        uniform=rgb(0.42, 0.46, 0.52), uniform2=rgb(0.3, 0.33, 0.38), skin=rgb(0.9, 0.72, 0.6),
        boots=rgb(0.12, 0.12, 0.14), gear=rgb(0.2, 0.22, 0.25), hair=rgb(0.42, 0.24, 0.12),
        width=0.9, hips=1.04, head=0.94, bust=True, sleeve=rgb(0.38, 0.42, 0.48),
        head_parts=[((0, 0.15, -0.01), (0.2, 0.1, 0.21), rgb(0.42, 0.24, 0.12)),                 # hair
                    ((0.01, 0.205, 0.0), (0.21, 0.04, 0.22), rgb(0.7, 0.08, 0.08)),              # beret
                    ((0, 0.12, -0.12), (0.06, 0.06, 0.05), rgb(0.42, 0.24, 0.12)),               # tie
                    ((0, 0.04, -0.14), (0.05, 0.14, 0.05), rgb(0.42, 0.24, 0.12))]),             # ponytail
    # Girl2: black night kit, olive bandana, black hair in a bun, tan skin, red scarf.
    "soldier_girl2": dict(
        uniform=rgb(0.16, 0.16, 0.18), uniform2=rgb(0.12, 0.12, 0.14), skin=rgb(0.72, 0.52, 0.38),
        boots=rgb(0.22, 0.16, 0.1), gear=rgb(0.3, 0.32, 0.2), hair=rgb(0.05, 0.05, 0.05),
        vest=rgb(0.24, 0.26, 0.18), width=0.88, hips=1.04, head=0.94, bust=True, kneepads=True,
        head_parts=[((0, 0.16, -0.01), (0.2, 0.08, 0.21), rgb(0.05, 0.05, 0.05)),                # hair
                    ((0, 0.19, 0.0), (0.205, 0.035, 0.215), rgb(0.32, 0.36, 0.2)),               # bandana
                    ((0, 0.2, -0.13), (0.09, 0.08, 0.07), rgb(0.05, 0.05, 0.05)),                # bun
                    ((0, -0.03, 0.0), (0.16, 0.05, 0.17), rgb(0.66, 0.12, 0.1))]),               # scarf
    # The enemies: a guard in a khaki tunic with a chequered head scarf and a chest rig...
    "enemy_guard": dict(
        uniform=rgb(0.55, 0.5, 0.38), uniform2=rgb(0.36, 0.33, 0.26), skin=rgb(0.66, 0.48, 0.36),
        boots=rgb(0.2, 0.16, 0.12), gear=rgb(0.28, 0.24, 0.16), hair=rgb(0.1, 0.08, 0.06),
        vest=rgb(0.32, 0.3, 0.22), width=1.05, hips=1.0, head=1.0, sleeve=rgb(0.5, 0.46, 0.34),
        head_parts=[((0, 0.16, -0.01), (0.23, 0.12, 0.24), rgb(0.85, 0.82, 0.78), (0.9, 0.9)),    # scarf
                    ((0, 0.16, 0.0), (0.235, 0.03, 0.245), rgb(0.55, 0.1, 0.1)),                 # band
                    ((0, 0.025, 0.075), (0.19, 0.09, 0.1), rgb(0.85, 0.82, 0.78)),               # face cloth
                    ((0, -0.02, -0.1), (0.12, 0.2, 0.05), rgb(0.85, 0.82, 0.78))]),              # tail
    # ...and a trooper in a dark uniform with a black balaclava and a red arm band.
    "enemy_trooper": dict(
        uniform=rgb(0.22, 0.24, 0.26), uniform2=rgb(0.18, 0.19, 0.2), skin=rgb(0.7, 0.55, 0.45),
        boots=rgb(0.08, 0.08, 0.08), gear=rgb(0.3, 0.26, 0.18), hair=rgb(0.1, 0.1, 0.1),
        vest=rgb(0.36, 0.3, 0.2), width=1.1, hips=1.0, head=1.0, kneepads=True, gloves=rgb(0.1, 0.1, 0.1),
        sleeve=rgb(0.55, 0.1, 0.1), back_hair=False,
        head_parts=[((0, 0.1, 0.005), (0.2, 0.24, 0.22), rgb(0.07, 0.07, 0.07), (0.9, 0.92)),     # balaclava
                    ((0, 0.1, 0.112), (0.13, 0.035, 0.01), rgb(0.7, 0.55, 0.45))]),              # eye slit
}

# ---------------------------------------------------------------------------- poses

GUN_GRIP = (0.13, 1.3, 0.33)  # where the right hand holds the gun, standing, in the model


def hand_mount():
    parent, pos, rot = SK.extra["Handler"]
    return pos, rot


def solve_arm(side, wq, wt, local, target, hand_world_q, pole):
    """Places the arm of `side` so that its hand is at `target` with the turn given."""
    arm, fore, hand = SK.i(side + "Arm"), SK.i(side + "ForeArm"), SK.i(side + "Hand")
    shoulder = SK.parent[arm]
    a = v_len(SK.rest_t[fore])
    b = v_len(SK.rest_t[hand])
    s = wt[arm]
    to = v_sub(target, s)
    d = min(v_len(to), a + b - 1e-3)
    d = max(d, abs(a - b) + 1e-3)
    dirn = v_norm(to)
    # The elbow: in the plane of the reach and the pole, at the distance the bones allow.
    cos_a = (a * a + d * d - b * b) / (2 * a * d)
    sin_a = math.sqrt(max(0.0, 1 - cos_a * cos_a))
    side_dir = v_norm(v_sub(pole, v_scale(dirn, v_dot(pole, dirn))))
    elbow = v_add(s, v_add(v_scale(dirn, cos_a * a), v_scale(side_dir, sin_a * a)))
    hand_pos = v_add(s, v_scale(dirn, d))
    # The bones lie along their x (pointing out of the body on both sides: +x right, -x left).
    sign = 1 if side == "Right" else -1
    parent_q = wq[shoulder]
    rest_arm_world = q_mul(parent_q, SK.rest_q[arm])
    q_arm_world = q_mul(q_between(q_rotate(rest_arm_world, (sign, 0, 0)), v_sub(elbow, s)), rest_arm_world)
    local[arm] = q_norm(q_mul(q_conj(parent_q), q_arm_world))
    rest_fore_world = q_mul(q_arm_world, SK.rest_q[fore])
    q_fore_world = q_mul(q_between(q_rotate(rest_fore_world, (sign, 0, 0)), v_sub(hand_pos, elbow)), rest_fore_world)
    local[fore] = q_norm(q_mul(q_conj(q_arm_world), q_fore_world))
    local[hand] = q_norm(q_mul(q_conj(q_fore_world), hand_world_q))


def pose(stance):
    """Local turns (and the hips' place) of every bone for a pose described by `stance`:
    hips (drop, pitch, yaw, roll), spine bends, leg swings and knees, and either the gun held
    (grip place, aim pitch and yaw, the left hand on it or not) or free arm turns."""
    local = {}
    t = {}
    hips = SK.i("Hips")
    hp = stance.get("hips", (0, 0, 0, 0))
    rest = SK.rest_t[hips]
    t[hips] = (rest[0] + stance.get("hips_x", 0.0), rest[1] - hp[0], rest[2] + stance.get("hips_z", 0.0))
    local[hips] = q_euler((hp[1], hp[2], hp[3]))
    for name, e in stance.get("spine", {}).items():
        local[SK.i(name)] = q_mul(SK.rest_q[SK.i(name)], q_euler(e))
    for side in ("Right", "Left"):
        leg = stance.get("legs", {}).get(side, (0, 0, 0))
        up, knee, foot = SK.i(side + "UpLeg"), SK.i(side + "Leg"), SK.i(side + "Foot")
        splay = stance.get("splay", 0.0) * (1 if side == "Right" else -1)
        local[up] = q_mul(SK.rest_q[up], q_euler((leg[0], 0, splay)))
        local[knee] = q_mul(SK.rest_q[knee], q_euler((leg[1], 0, 0)))
        local[foot] = q_mul(SK.rest_q[foot], q_euler((leg[2], 0, 0)))
    wq, wt = SK.world(local, t)
    chest = SK.i("Spine2")
    gun = stance.get("gun")
    if gun is not None:
        # The gun's place is given in the chest's frame, so it rides the body's bends.
        if gun.get("world"):
            # Lying down the gun is placed in the model's own frame, level over the ground.
            grip = gun["grip"]
            aim = q_euler((gun.get("pitch", 0), gun.get("yaw", 0), gun.get("roll", 0)))
        else:
            grip = v_add(wt[chest], q_rotate(wq[chest], v_sub(gun.get("grip", GUN_GRIP), REST_WT[chest])))
            aim = q_mul(wq[chest], q_euler((gun.get("pitch", 0), gun.get("yaw", 0), gun.get("roll", 0))))
        pos, rot = hand_mount()
        # The hand's turn so that its mount (and the gun) takes the aim.
        hand_q = q_mul(aim, q_conj(rot))
        target = v_sub(grip, q_rotate(hand_q, pos))
        down = q_rotate(wq[chest], (0.3, -1.0, -0.2))
        solve_arm("Right", wq, wt, local, target, hand_q, down)
        if gun.get("left_at") is not None:
            wq2, wt2 = SK.world(local, t)
            at = v_add(wt[chest], q_rotate(wq[chest], v_sub(gun["left_at"], REST_WT[chest])))
            solve_arm("Left", wq2, wt2, local, at, q_mul(wq[chest], q_euler((0, -80, 90))),
                      q_rotate(wq[chest], (-0.6, -1.0, -0.1)))
        elif gun.get("left", True):
            fore_end = v_add(grip, q_rotate(aim, gun.get("support", (-0.02, 0.0, 0.24))))
            lq = q_mul(aim, q_euler((0, -80, 180)))
            wq2, wt2 = SK.world(local, t)
            solve_arm("Left", wq2, wt2, local, v_sub(fore_end, q_rotate(lq, (-0.06, 0, 0))), lq,
                      q_rotate(wq[chest], (-0.6, -1.0, -0.1)))
    for name, e in stance.get("arms", {}).items():
        local[SK.i(name)] = q_mul(SK.rest_q[SK.i(name)], q_euler(e))
    return local, t


def lerp(a, b, s):
    return a + (b - a) * s


# Standing with the gun at the ready.
IDLE_GUN = {"grip": (0.14, 1.25, 0.3), "pitch": 12, "yaw": -8}
AIM_GUN = {"grip": (0.12, 1.42, 0.3), "pitch": 0, "yaw": 0}


def gait(phase, stride, knee, bounce, lean, gun, arms_swing=0.0):
    s = math.sin(2 * math.pi * phase)
    c = math.cos(2 * math.pi * phase)
    right = (-stride * s, knee * max(0.0, c) + 8, stride * s * 0.3)
    left = (stride * s, knee * max(0.0, -c) + 8, -stride * s * 0.3)
    return {"hips": (0.02 + bounce * (1 - abs(c)), 0, 6 * s * (stride / 30), 0),
            "spine": {"Spine": (lean, -4 * s, 0), "Spine1": (lean * 0.4, -3 * s, 0)},
            "legs": {"Right": right, "Left": left}, "gun": gun}


def crouch(phase=None):
    # Kneeling on the left knee, the right foot flat ahead, the torso upright over them.
    stance = {"hips": (0.42, 0, 0, 0),
            "legs": {"Right": (-72, 118, -46), "Left": (-10, 92, -60)}, "gun": IDLE_GUN}
    if phase is not None:
        s = math.sin(2 * math.pi * phase)
        c = math.cos(2 * math.pi * phase)
        stance["legs"] = {"Right": (-62 - 22 * s, 112 + 12 * max(0.0, c), -50 + 22 * s),
                        "Left": (-62 + 22 * s, 112 + 12 * max(0.0, -c), -50 - 22 * s)}
        stance["hips"] = (0.36 + 0.02 * abs(s), 4, 6 * s, 0)
    return stance


def prone(phase=None):
    # Flat on the ground, face down, legs straight out behind; the head tracker lifts the head.
    stance = {"hips": (0.86, 90, 0, 0), "legs": {"Right": (0, 0, 60), "Left": (0, 0, 60)},
            "gun": {"grip": (0.12, 0.2, 0.62), "pitch": 0, "yaw": 0, "world": True}}
    if phase is not None:
        s = math.sin(2 * math.pi * phase)
        stance["legs"] = {"Right": (-20 * max(0, s) + 4, 60 * max(0, s) + 4, 60), "Left": (-20 * max(0, -s) + 4,
                                                                                        60 * max(0, -s) + 4, 60)}
        stance["splay"] = 10 * abs(s)
        stance["hips"] = (0.86, 90, 0, 6 * s)
    return stance


def clip_frames(fn, duration, keys, loop=True):
    """Samples `fn(share)` at `keys` key times over `duration` seconds."""
    n = keys + 1 if loop else keys
    out = []
    for k in range(n):
        share = k / keys if loop else k / (keys - 1)
        out.append((duration * share, pose(fn(share if not loop or k < keys else 0.0))))
    return out


def death(share):
    # Shot: knees give, the body twists and falls back to lie on its back, gun dropped to the side.
    s = min(1.0, share * 1.25)
    fall = s * s
    return {"hips": (lerp(0.0, 0.86, fall), lerp(0, -88, fall), lerp(0, 20, s), lerp(0, 8, s)),
            "hips_z": lerp(0, -0.5, fall),
            "spine": {"Spine": (lerp(0, -12, s), 0, 0), "Spine1": (lerp(0, -10, s), lerp(0, 10, s), 0),
                      "Neck": (lerp(0, 18, s), lerp(0, 30, s), 0)},
            "legs": {"Right": (lerp(0, -30, s) * (1 - fall) + lerp(0, 6, fall), lerp(10, 60, s) * (1 - fall) + 8 * fall, 30 * fall),
                     "Left": (lerp(0, -10, s) * (1 - fall) - 14 * fall, lerp(10, 80, s) * (1 - fall) + 20 * fall, 30 * fall)},
            "gun": {"grip": (lerp(0.14, 0.32, s), lerp(1.25, 1.3, s), lerp(0.3, 0.05, s)), "pitch": lerp(12, 70, s),
                    "yaw": lerp(-8, 40, s), "left": s < 0.4}}


def hit(share):
    k = math.sin(math.pi * min(1.0, share * 1.6)) * (1 - share)
    return {"hips": (0.05 * k, -6 * k, 0, 0), "spine": {"Spine": (-14 * k, 10 * k, 0), "Spine1": (-10 * k, 6 * k, 0),
                                                         "Neck": (-20 * k, 0, 0)},
            "legs": {"Right": (-10 * k, 16 * k, 0), "Left": (6 * k, 8 * k, 0)},
            "gun": {"grip": IDLE_GUN["grip"], "pitch": IDLE_GUN["pitch"] - 30 * k, "yaw": -8 + 10 * k}}


def win(share):
    # Gun raised high in the right hand, left fist on the hip.
    k = min(1.0, share * 2.5)
    return {"spine": {"Spine": (-4 * k, 0, 0), "Spine1": (-4 * k, 0, 0)}, "splay": 6 * k,
            "gun": {"grip": (lerp(0.14, 0.3, k), lerp(1.25, 1.95, k), lerp(0.3, 0.12, k)), "pitch": lerp(12, -80, k),
                    "yaw": 0, "left": k < 0.3},
            "arms": {"LeftArm": (0, lerp(0, -60, k), lerp(0, -70, k)), "LeftForeArm": (0, lerp(0, -100, k), 0)}}


def fire(share):
    kick = math.exp(-share * 14) * (1 if share > 0 else 0)
    g = dict(AIM_GUN)
    g["grip"] = (0.12, 1.42 + 0.01 * kick, 0.3 - 0.06 * kick)
    g["pitch"] = -8 * kick
    return {"spine": {"Spine1": (-3 * kick, 0, 0)}, "gun": g}


def reload(share):
    # Gun tipped in, the left hand down to the belt for a magazine and back up to the gun.
    tip = math.sin(math.pi * min(1.0, share * 1.1))
    g = {"grip": (0.1, 1.28, 0.32), "pitch": 10 + 20 * tip, "roll": -35 * tip, "yaw": -10}
    fore_end = (0.09, 1.2, 0.5)
    pouch = (-0.12, 1.08, 0.16)
    magwell = (0.08, 1.12, 0.42)
    keys = [(0.0, fore_end), (0.12, fore_end), (0.35, pouch), (0.45, pouch), (0.68, magwell), (0.8, magwell),
            (0.92, fore_end), (1.0, fore_end)]
    for (t0, a), (t1, b) in zip(keys, keys[1:]):
        if t0 <= share <= t1:
            k = (share - t0) / (t1 - t0) if t1 > t0 else 0.0
            g["left_at"] = tuple(lerp(a[i], b[i], k) for i in range(3))
            break
    if share <= 0.12 or share >= 0.92:
        g.pop("left_at", None)
    return {"gun": g}


def switch(share):
    # The gun goes down out of sight at the side and the next one comes up.
    d = math.sin(math.pi * share)
    return {"gun": {"grip": (0.2, lerp(1.25, 0.95, d), lerp(0.3, 0.05, d)), "pitch": lerp(12, 80, d), "yaw": -8,
                    "left": d < 0.3}}


def holster(share):
    d = min(1.0, share * 1.5)
    return {"gun": {"grip": (0.22, lerp(1.25, 0.92, d), lerp(0.3, 0.02, d)), "pitch": lerp(12, 88, d), "yaw": -8,
                    "left": d < 0.3}}


def soldier_clips():
    return {
        # Standing still the body keeps still; only the gun sways a little in the hands.
        "idle": clip_frames(lambda p: {"gun": dict(IDLE_GUN, pitch=IDLE_GUN["pitch"] + 2 * math.sin(2 * math.pi * p),
                                                   yaw=IDLE_GUN["yaw"] + 1.5 * math.cos(2 * math.pi * p))}, 2.4, 8),
        "walk": clip_frames(lambda p: gait(p, 26, 38, 0.03, 4, IDLE_GUN), 1.0, 12),
        "run": clip_frames(lambda p: gait(p, 40, 70, 0.05, 12, IDLE_GUN), 0.7, 12),
        "sprint": clip_frames(lambda p: gait(p, 52, 95, 0.07, 20,
                                             {"grip": (0.05, 1.3, 0.25), "pitch": 40, "yaw": -50}), 0.56, 12),
        "crouch_idle": clip_frames(lambda p: crouch(), 2.0, 2),
        "crouch_walk": clip_frames(lambda p: crouch(p), 1.1, 12),
        "prone_idle": clip_frames(lambda p: prone(), 2.0, 2),
        "crawl": clip_frames(lambda p: prone(p), 1.4, 12),
        "aim": clip_frames(lambda p: {"gun": AIM_GUN, "spine": {"Spine1": (0, 0, 0)}}, 1.0, 2),
        "fire": clip_frames(fire, 0.18, 6, loop=False),
        "reload": clip_frames(reload, 1.5, 16, loop=False),
        "switch": clip_frames(switch, 0.6, 8, loop=False),
        "holster": clip_frames(holster, 0.5, 6, loop=False),
        "hit": clip_frames(hit, 0.45, 8, loop=False),
        "death": clip_frames(death, 1.2, 12, loop=False),
        "win": clip_frames(win, 1.6, 10, loop=False),
    }


def upper_body():
    """The bones the upper-body layer moves: Spine1 and everything below it."""
    root = SK.i("Spine1")
    out = set()
    for i in range(len(SK.names)):
        j = i
        while j >= 0 and j != root:
            j = SK.parent[j]
        if j == root:
            out.add(i)
    return out


def write_soldier(name, look, clips):
    g = Gltf()
    mesh = soldier_mesh(look)
    mat = g.material("body")
    # Joints: every bone of the skeleton, in order; the inverse bind undoes each bone's rest place.
    joints = list(range(1, len(SK.names)))
    nodes = []
    for i, bone in enumerate(SK.names):
        node = {"name": bone}
        if SK.rest_t[i] != (0.0, 0.0, 0.0):
            node["translation"] = list(SK.rest_t[i])
        q = SK.rest_q[i]
        if abs(q[0] - 1.0) > 1e-9:
            node["rotation"] = [q[1], q[2], q[3], q[0]]
        kids = [k for k in range(len(SK.names)) if SK.parent[k] == i]
        if kids:
            node["children"] = kids
        nodes.append(node)
    body = len(nodes)
    # Vertices name joints by their place in the skin's list (bone i is joint i - 1).
    mesh.joint = [j - 1 for j in mesh.joint]
    g.doc["meshes"].append({"name": name, "primitives": [g.primitive(mesh, mat, True)]})
    nodes.append({"name": name, "mesh": 0, "skin": 0})
    g.doc["nodes"] = nodes
    g.doc["scenes"][0]["nodes"] = [0, body]
    binds = []
    for j in joints:
        q, t = REST_WQ[j], REST_WT[j]
        qi = q_conj(q)
        binds += mat4(qi, v_scale(q_rotate(qi, t), -1))
    g.doc["skins"] = [{"name": "Rig", "joints": joints, "inverseBindMatrices": g.add("f", binds, 5126, "MAT4", len(joints))}]
    animations = []
    for clip_name, frames in clips.items():
        times = [f[0] for f in frames]
        t_acc = g.add("f", times, 5126, "SCALAR", len(times), ([min(times)], [max(times)]))
        samplers, channels = [], []
        for i in range(1, len(SK.names)):
            if SK.names[i] == "Rig:Head":
                continue  # the head is the head tracker's
            values = []
            prev = None
            for _, (local, _) in frames:
                q = local.get(i, SK.rest_q[i])
                if prev is not None and sum(a * b for a, b in zip(prev, q)) < 0:
                    q = tuple(-c for c in q)
                prev = q
                values += [q[1], q[2], q[3], q[0]]
            samplers.append({"input": t_acc, "output": g.add("f", values, 5126, "VEC4", len(times)),
                             "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": i, "path": "rotation"}})
        hips = SK.i("Hips")
        values = []
        for _, (_, t) in frames:
            values += list(t.get(hips, SK.rest_t[hips]))
        samplers.append({"input": t_acc, "output": g.add("f", values, 5126, "VEC3", len(times)),
                         "interpolation": "LINEAR"})
        channels.append({"sampler": len(samplers) - 1, "target": {"node": hips, "path": "translation"}})
        animations.append({"name": clip_name, "samplers": samplers, "channels": channels})
    g.doc["animations"] = animations
    g.write(os.path.join(OUT, name + ".gltf"))
    return len(mesh.pos)


# ---------------------------------------------------------------------------- guns

METAL = rgb(0.12, 0.12, 0.13)
DARK = rgb(0.2, 0.2, 0.21)
WOOD = rgb(0.45, 0.27, 0.13)
GLASS = rgb(0.2, 0.35, 0.45)


def gun_parts(kind):
    """(centre, size, colour, camo?) blocks and (centre, radius, length, colour) barrels; the
    gun points along +z from its grip at the origin."""
    blocks, tubes = [], []
    B = lambda c, s, col=METAL, camo=False, taper=(1.0, 1.0): blocks.append((c, s, col, camo, taper))
    T = lambda c, r, l, col=METAL: tubes.append((c, r, l, col))
    if kind == "M4":
        B((0, 0.045, 0.16), (0.05, 0.075, 0.4), DARK, True)          # receiver
        B((0, 0.095, 0.12), (0.02, 0.025, 0.16), METAL)             # carry rail
        B((0, 0.045, 0.43), (0.055, 0.06, 0.18), DARK, True)        # hand guard
        T((0, 0.045, 0.62), 0.011, 0.22)                            # barrel
        B((0, 0.075, 0.57), (0.012, 0.05, 0.015))                   # front sight
        B((0, -0.03, 0.0), (0.035, 0.1, 0.045), METAL)             # grip
        B((0, -0.03, 0.15), (0.035, 0.13, 0.06), METAL)            # magazine
        B((0, 0.03, -0.2), (0.045, 0.08, 0.26), DARK, True)         # stock
        T((0, 0.135, 0.12), 0.018, 0.14)                            # short sight on the rail
        T((0, 0.135, 0.2), 0.024, 0.03)
    elif kind == "AK47":
        B((0, 0.045, 0.17), (0.05, 0.07, 0.4), METAL)
        B((0, 0.04, 0.44), (0.055, 0.06, 0.2), WOOD, True)          # wooden fore-end
        T((0, 0.06, 0.65), 0.01, 0.26)
        T((0, 0.085, 0.42), 0.009, 0.22)                            # gas tube
        B((0, -0.03, 0.0), (0.035, 0.1, 0.045), WOOD)
        B((0, -0.05, 0.16), (0.035, 0.1, 0.06))                    # curved magazine: two steps
        B((0, -0.12, 0.2), (0.034, 0.08, 0.06))
        B((0, 0.02, -0.22), (0.045, 0.1, 0.3), WOOD, True, (1.0, 0.6))
    elif kind == "AK5":
        B((0, 0.05, 0.16), (0.055, 0.085, 0.42), rgb(0.25, 0.27, 0.22), True)
        B((0, 0.05, 0.44), (0.06, 0.065, 0.16), DARK, True)
        T((0, 0.05, 0.62), 0.011, 0.22)
        B((0, 0.11, 0.18), (0.03, 0.035, 0.2))                      # carry handle
        B((0, -0.03, 0.0), (0.035, 0.1, 0.045))
        B((0, -0.04, 0.15), (0.035, 0.14, 0.065))
        B((0, 0.04, -0.2), (0.03, 0.03, 0.26))                      # folding stock tube
        B((0, 0.0, -0.32), (0.035, 0.11, 0.03))
    elif kind == "FAMAS":
        B((0, 0.05, 0.05), (0.06, 0.1, 0.6), rgb(0.22, 0.24, 0.2), True)  # bullpup body
        B((0, 0.14, 0.1), (0.025, 0.05, 0.42), METAL)               # long carry handle
        T((0, 0.19, 0.1), 0.018, 0.14)                              # sight on the handle
        T((0, 0.05, 0.44), 0.011, 0.2)
        B((0, -0.04, 0.18), (0.035, 0.1, 0.045))                    # grip forward
        B((0, -0.05, -0.08), (0.035, 0.12, 0.06))                   # magazine behind the grip
    elif kind == "MP5":
        B((0, 0.04, 0.12), (0.048, 0.07, 0.3), DARK, True)
        B((0, 0.035, 0.32), (0.06, 0.07, 0.12), METAL)              # fat hand guard
        T((0, 0.045, 0.43), 0.012, 0.1)
        B((0, -0.03, 0.0), (0.035, 0.1, 0.045))
        B((0, -0.06, 0.13), (0.03, 0.16, 0.05), METAL, False, (1.0, 1.0))  # long straight mag
        B((0, 0.035, -0.16), (0.04, 0.06, 0.2), DARK, True)
    elif kind == "M870":
        B((0, 0.04, 0.1), (0.055, 0.08, 0.26), METAL)
        T((0, 0.06, 0.48), 0.016, 0.56)                             # long barrel
        T((0, 0.02, 0.4), 0.014, 0.4)                               # tube magazine
        B((0, 0.015, 0.36), (0.065, 0.05, 0.16), WOOD, True)        # pump
        B((0, 0.0, -0.22), (0.05, 0.11, 0.34), WOOD, True, (1.0, 0.7))
        B((0, -0.035, 0.0), (0.035, 0.08, 0.04), WOOD)
    elif kind == "BENELLI":
        B((0, 0.045, 0.1), (0.06, 0.09, 0.3), DARK, True)
        T((0, 0.065, 0.45), 0.016, 0.46)
        T((0, 0.025, 0.38), 0.015, 0.3)
        B((0, 0.02, 0.3), (0.065, 0.06, 0.12), DARK, True)
        B((0, 0.015, -0.2), (0.05, 0.1, 0.3), DARK, True)           # pistol-grip stock
        B((0, -0.04, -0.02), (0.035, 0.11, 0.045))
        B((0, 0.1, 0.05), (0.012, 0.02, 0.08))                      # ghost ring sight
    elif kind == "L96":
        B((0, 0.04, 0.12), (0.06, 0.08, 0.5), rgb(0.32, 0.38, 0.22), True)  # green stock body
        T((0, 0.06, 0.6), 0.012, 0.5)                               # long barrel
        B((0, 0.0, -0.22), (0.06, 0.13, 0.3), rgb(0.32, 0.38, 0.22), True)  # thumbhole stock
        B((0, -0.04, 0.05), (0.035, 0.06, 0.1))                     # magazine
        T((0, 0.14, 0.1), 0.024, 0.32, METAL)                       # scope
        T((0, 0.14, 0.27), 0.032, 0.06, METAL)
        B((0, 0.1, 0.1), (0.02, 0.04, 0.1))
        B((0.02, 0.09, 0.45), (0.008, 0.08, 0.008))                 # bipod legs
        B((-0.02, 0.09, 0.45), (0.008, 0.08, 0.008))
    elif kind == "M82":
        B((0, 0.05, 0.1), (0.07, 0.12, 0.6), DARK, True)            # big receiver
        T((0, 0.07, 0.62), 0.018, 0.5)
        B((0, 0.07, 0.88), (0.07, 0.05, 0.07), METAL)               # muzzle brake
        B((0, -0.07, 0.12), (0.04, 0.14, 0.09))                     # magazine
        B((0, -0.04, -0.05), (0.04, 0.1, 0.05))                     # grip
        B((0, 0.03, -0.32), (0.05, 0.14, 0.16), DARK, True)
        T((0, 0.16, 0.1), 0.026, 0.34)                              # scope
        T((0, 0.16, 0.29), 0.034, 0.07)
        B((0, 0.12, 0.1), (0.02, 0.04, 0.1))
    elif kind == "COLT":
        B((0, 0.05, 0.06), (0.032, 0.04, 0.2), rgb(0.55, 0.55, 0.58), True)  # bright slide
        B((0, -0.02, 0.0), (0.03, 0.1, 0.045), WOOD)                # grip
        B((0, 0.015, 0.06), (0.01, 0.02, 0.05))                     # trigger guard
    elif kind == "GLOCK":
        B((0, 0.05, 0.05), (0.034, 0.045, 0.18), DARK, True)        # square slide
        B((0, -0.025, 0.0), (0.032, 0.1, 0.05), METAL, False, (1.0, 0.8))
        B((0, 0.015, 0.05), (0.012, 0.02, 0.05))
    return blocks, tubes


GUNS = ["AK47", "AK5", "BENELLI", "COLT", "FAMAS", "GLOCK", "L96", "M4", "M82", "M870", "MP5"]


def write_gun(kind):
    g = Gltf()
    blocks, tubes = gun_parts(kind)
    plain, camo = Mesh(), Mesh()
    for c, s, col, is_camo, taper in blocks:
        (camo if is_camo else plain).block(c, s, col if not is_camo else rgb(1, 1, 1), taper=taper, uv_scale=3.0)
        if is_camo:
            # The colour the part shows without camouflage rides in the material.
            pass
    for c, r, l, col in tubes:
        plain.cylinder(c, r, l, col, sides=8)
    # Stretched along the barrel so that its end is the gun's muzzle in the game.
    with open(os.path.join(CONTENT, "templates", "guns", kind + ".json")) as f:
        muzzle = [c for c in json.load(f)["children"] if c["name"] == "Muzzle"][0]["transform"]["position"][2]
    tip = max(p[2] for p in plain.pos + camo.pos)
    stretch = min(1.5, max(0.8, muzzle / tip))
    for mesh in (plain, camo):
        mesh.pos = [(p[0], p[1], p[2] * stretch) for p in mesh.pos]
    prims = []
    base = [b[2] for b in blocks if b[3]]
    camo_colour = base[0] if base else rgb(1, 1, 1)
    for mesh, mat in ((plain, g.material("metal")), (camo, g.material("camo", camo_colour))):
        p = g.primitive(mesh, mat, False)
        if p:
            prims.append(p)
    g.doc["meshes"].append({"name": kind, "primitives": prims})
    g.doc["nodes"] = [{"name": kind, "mesh": 0}]
    g.doc["scenes"][0]["nodes"] = [0]
    g.write(os.path.join(OUT, "gun_" + kind + ".gltf"))
    return len(plain.pos) + len(camo.pos)


def main():
    os.makedirs(OUT, exist_ok=True)
    clips = soldier_clips()
    for name, look in SOLDIERS.items():
        n = write_soldier(name, look, clips)
        print(f"{name}.gltf: {n} vertices, {len(clips)} clips")
    for kind in GUNS:
        n = write_gun(kind)
        print(f"gun_{kind}.gltf: {n} vertices")


if __name__ == "__main__":
    sys.exit(main())
