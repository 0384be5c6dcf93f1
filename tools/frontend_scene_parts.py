"""Small builders for the front end's scene data (objects, rects, images, texts,
buttons), shared by make_frontend_scenes.py."""

CONTROLLER = "/UI_Controller"


def obj(name, components=None, children=None, active=True, transform=None, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def rect(anchor="center", pos=(0, 0), size=None, pivot=None, amin=None, amax=None):
    r = {"type": "UiRect", "anchor": anchor}
    if anchor == "custom":
        r["anchorMin"] = list(amin)
        r["anchorMax"] = list(amax)
        r["pivot"] = list(pivot or (0.5, 0.5))
    if pos != (0, 0):
        r["anchoredPosition"] = list(pos)
    if size is not None:
        r["size"] = list(size)
    return r


def image(color=(1, 1, 1, 1), sprite=None, hits=True, **extra):
    i = {"type": "Image", "color": list(color)}
    if sprite:
        i["sprite"] = sprite
    if not hits:
        i["acceptsHits"] = False
    i.update(extra)
    return i


def raw(texture=None, color=(1, 1, 1, 1), hits=False):
    r = {"type": "RawImage", "color": list(color)}
    if texture:
        r["texture"] = texture
    if not hits:
        r["acceptsHits"] = False
    return r


def text(value, size=20, align="center", color=(1, 1, 1, 1), bold=False):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": list(color)}
    if bold:
        t["bold"] = True
    return t


def call(operation, arg=None, target=CONTROLLER, component="UI_Controller"):
    c = {"target": target, "call": operation}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


def set_active(target, on):
    return {"target": target, "call": "SetActive", "arg": on}


def button(calls=None, interactable=True):
    b = {"type": "Button"}
    if calls:
        b["onClick"] = calls
    if not interactable:
        b["interactable"] = False
    return b


def label(value, size=20, color=(1, 1, 1, 1), bold=True, align="center", name="Label", r=None):
    return obj(name, [r or rect("stretch"), text(value, size, align, color, bold)])


def box(name, size, material, position=(0, 0, 0), mesh="box", rotation=None, components=None):
    t = {"position": list(position)}
    if rotation:
        t["rotation"] = list(rotation)
    comps = [{"type": "MeshRenderer", "mesh": mesh, "size": list(size), "materials": [material]}]
    return obj(name, comps + (components or []), transform=t)
