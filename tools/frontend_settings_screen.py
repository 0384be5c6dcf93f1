"""The menu's settings screen (SettingsController with its five tabs, option groups,
sliders and the confirmation panel), shared by make_frontend_scenes.py.

Button arguments are indices into their group; the same index names the child that
shows the option as chosen. The frame-rate buttons store 0 AUTO, 1 30 FPS, 2 60 FPS;
shadows, bloom and weather store 0 ON and 1 OFF; anti-aliasing 0 OFF and 1 ON."""

from frontend_scene_parts import button, call, image, label, obj, raw, rect, set_active, text

TEX = "textures/frontend/"
PANEL = (0.04, 0.06, 0.05, 0.82)
DARK = (0.02, 0.03, 0.03, 0.92)
CARD = (0.12, 0.15, 0.13, 0.92)
ROW = (0.09, 0.11, 0.1, 1)
ACCENT = (0.96, 0.66, 0.12, 1)
CHOSEN = (0.96, 0.66, 0.12, 0.42)
PALE = (0.85, 0.88, 0.82, 1)
DIM = (0.62, 0.68, 0.6, 1)
INK = (0.1, 0.08, 0.02, 1)
CLEAR = (0, 0, 0, 0)

ROOT = "/Canvas/SettingsPanel"
PAGES = ROOT + "/Pages"
TABS = [("Controls", "CONTROLS", "controlsButton"), ("Basic", "BASIC", "basicButton"),
        ("AudioGraphics", "AUDIO & GRAPHICS", "audio_GraphicsButton"),
        ("Sensitivity", "SENSITIVITY", "sensitivityButton"), ("Controller", "KEY BINDINGS", "controllerButton")]
QUALITIES = ["VERY LOW", "LOW", "MEDIUM", "HIGH", "VERY HIGH", "ULTRA"]
FRAME_RATES = ["AUTO", "30 FPS", "60 FPS"]
VOLUMES = [("Master", "MASTER", "Master_Volume", "ChangeMasterSoundSettings"),
           ("Interface", "INTERFACE", "UI_Volume", "ChangeUISoundSettings"),
           ("Effects", "EFFECTS", "SFX_Volume", "ChangeSFXSoundSettings"),
           ("Music", "MUSIC", "Music_Volume", "ChangeMusicSoundSettings")]
TOGGLES = [("AimAssist", "AIM ASSIST", "ChangeAimAssisst", "aimAssist",
            "Helps your sights settle on an enemy. Missions always play with it on."),
           ("QuickRun", "QUICK RUN", "ChangeQuickRun", "quickRun", ""),
           ("FixedJoystick", "FIXED JOYSTICK", "ChangeJoyStick", "fixedJoyStick", ""),
           ("HideProne", "HIDE PRONE BUTTON", "ChangeHideProne", "HideProneButton", "")]
# Subtitle groups: node, title, operation, options (argument = index), width.
SUBTITLE_GROUPS = [("Size", "SIZE", "ChangeSubtitleSize", ["S", "M", "L"], 200),
                   ("Background", "BACKGROUND", "ChangeSubtitleBackground", ["0%", "40%", "80%", "100%"], 300),
                   ("Names", "SPEAKER NAMES", "ChangeSpeakerNames", ["OFF", "ON"], 180),
                   ("Captions", "SOUND CAPTIONS", "ChangeCaptions", ["OFF", "ON"], 180)]
# The rebindable actions, as the game's binding table lists them (its ids name the rows
# and the stored keys): id, label, the keyboard's rows, the gamepad's; a stick row has one
# slot, and the pause's first key stays Esc.
KEY_ACTIONS = [("MoveForward", "MOVE FORWARD"), ("MoveBack", "MOVE BACK"), ("MoveLeft", "MOVE LEFT"),
               ("MoveRight", "MOVE RIGHT"), ("LookLeft", "LOOK LEFT"), ("LookRight", "LOOK RIGHT"),
               ("LookUp", "LOOK UP"), ("LookDown", "LOOK DOWN"), ("Fire", "FIRE"), ("Aim", "AIM"),
               ("Crouch", "CROUCH"), ("Prone", "PRONE"), ("Run", "RUN"), ("Slide", "SLIDE"), ("Reload", "RELOAD"),
               ("SwitchGun", "SWITCH GUNS"), ("Holster", "HOLSTER"), ("Pause", "PAUSE / BACK"),
               ("Screenshot", "SCREENSHOT")]
PAD_ACTIONS = [("MoveStick", "MOVE"), ("LookStick", "LOOK")] + KEY_ACTIONS[8:]
STICKS = ("MoveStick", "LookStick")
CLASH = (0.78, 0.16, 0.12, 0.9)


def settings_call(operation, arg=None):
    return call(operation, arg, target=ROOT, component="SettingsController")


def caption(value, name, r, size=18, color=PALE, bold=True, align="left"):
    return label(value, size, color, bold, align, name, r)


def choice(name, value, r, calls):
    """An option of an image group: its own image shows it chosen; a clear cover takes the
    finger while that image is off."""
    return obj(name, [r, image(CHOSEN, TEX + "ui/button_round.png"), button(calls)],
               [obj("Hit", [rect("stretch"), image(CLEAR)]), label(value, 18, PALE, True, "center", "Label")])


def pill(name, r, options):
    """A group of options side by side on a dark pill: (child name, text, calls, slot)."""
    slots = max(o[3] for o in options) + 1
    width = 1.0 / slots
    children = []
    for child, value, calls, slot in options:
        children.append(choice(child, value, rect("custom", (0, 0), (-8, -8), amin=(slot * width, 0),
                                                    amax=((slot + 1) * width, 1)), calls))
    return obj(name, [r, image(ROW, TEX + "ui/button_round.png")], children)


def marked(name, value, r, calls, font=17):
    """A button whose first child marks it chosen."""
    return obj(name, [r, image(CARD, TEX + "ui/button_round.png"), button(calls)], [
        obj("Mark", [rect("stretch"), image(CHOSEN, TEX + "ui/button_round.png", hits=False)], active=False),
        label(value, font, PALE, True, "center", "Label")])


def slider_row(at, control, width, lowest=0):
    """Minus, a `lowest`..100 slider with its fill and knob, plus, and the value."""
    path = at + "/Slider"
    control = dict(control, changeStep=5, plusButton=at + "/Plus", minusButton=at + "/Minus",
                   volumeShowOff=at + "/Value")
    step = [("Minus", "-", 0), ("Plus", "+", width + 56)]
    children = []
    for name, sign, x in step:
        children.append(obj(name, [rect("left", (x, 0), (44, 40)), image(ROW, TEX + "ui/button_round.png"),
                                   button()], [label(sign, 30, PALE)]))
    slider = {"type": "Slider", "maxValue": 100, "fillImage": path + "/Fill", "handle": path + "/Knob"}
    if lowest:
        slider["minValue"] = lowest
    children.insert(1, obj("Slider", [rect("left", (52, 0), (width, 32)), image(CLEAR), slider, control],
                           [obj("Track", [rect("stretch", (0, 0), (0, -22)), image((0.2, 0.24, 0.2, 1), hits=False)]),
                            obj("Fill", [rect("stretch", (0, 0), (0, -22)),
                                         image(ACCENT, imageType="filled", fillMethod="horizontal", fillAmount=0.5,
                                               hits=False)]),
                            obj("Knob", [rect("custom", (0, 0), (22, 22), amin=(0.5, 0.5), amax=(0.5, 0.5)),
                                         image(PALE, TEX + "ui/button_round.png", hits=False)])]))
    children.append(caption("50", "Value", rect("left", (width + 112, 0), (60, 36)), 22, ACCENT, True, "center"))
    return children


def tab(i, node, value):
    at = ROOT + "/Tabs/" + node
    return obj(node, [rect("top-left", (40 + 242 * i, -98), (230, 54)), image(CLEAR),
                      button([settings_call("ClickOnAnyPanel", at + "/Normal")])], [
        obj("Normal", [rect("stretch"), image(CARD, TEX + "ui/button_round.png", hits=False)],
            [label(value, 18, PALE)], active=i != 0),
        obj("Selected", [rect("stretch"), image(ACCENT, TEX + "ui/button_round.png", hits=False)],
            [label(value, 18, INK)], active=i == 0)])


def page(node, children, active=False):
    return obj(node, [rect("stretch", (0, -76), (-80, -200)), image(PANEL)], children, active=active)


def controls_page():
    modes = [("Manual", "MANUAL FIRE", "You pull the trigger: the FIRE button, F or Left Ctrl, or a gamepad's "
              "right shoulder."),
             ("Auto", "AUTO FIRE", "The gun fires by itself while the sights rest on an enemy.")]
    cards = []
    for i, (name, title, line) in enumerate(modes):
        cards.append(obj(name, [rect("top-left", (30 + 585 * i, -70), (555, 250)), image(CARD, TEX + "ui/card.png"),
                                button([settings_call("SetAutoShootingMode", i)])], [
            obj("Icon", [rect("top", (0, -26), (190, 74)),
                         image((1, 1, 1, 1), "textures/icons/%s.png" % ("AK5" if i == 0 else "M4"), hits=False,
                               preserveAspect=True)]),
            label(title, 28, PALE, True, "center", "Title", rect("stretch-top", (0, -112), (-40, 40))),
            label(line, 17, DIM, False, "center", "Line", rect("stretch-top", (0, -166), (-70, 56))),
            obj("Mark", [rect("stretch"), raw(TEX + "ui/frame.png", ACCENT)],
                [obj("Glow", [rect("stretch"), image((1, 1, 1, 0.8), TEX + "ui/glow.png", hits=False),
                              {"type": "Tween", "id": "pulse", "kind": "fade", "from": 0.9, "to": 0.25,
                               "duration": 0.7, "loops": -1, "loopType": "yoyo", "ease": "inOutSine"}])],
                active=False)]))
    return page("Controls", [caption("SHOOTING MODE", "Caption", rect("top-left", (30, -22), (500, 30)), 20, ACCENT)]
                + cards, active=True)


def basic_page():
    rows = []
    for i, (node, title, operation, _, line) in enumerate(TOGGLES):
        group = pill("Switch", rect("right", (-24, 0), (260, 52)),
                     [("Off", "OFF", [settings_call(operation, 0)], 0), ("On", "ON", [settings_call(operation, 1)], 1)])
        words = [caption(title, "Title", rect("left", (24, 12 if line else 0), (700, 32)), 22)]
        if line:
            words.append(caption(line, "Line", rect("left", (24, -18), (800, 28)), 16, DIM, False))
        rows.append(obj(node, [rect("top-left", (30, -24 - 100 * i), (1140, 86)), image(CARD)], words + [group]))
    return page("Basic", rows + [subtitles_row(len(TOGGLES))])


def subtitles_row(i):
    """The subtitle options under the toggles: size, background opacity, speaker names and
    captions, each a pill whose option index is the operation's argument."""
    def sub_call(operation, arg):
        return call(operation, arg, target=PAGES + "/Basic/Subtitles", component="SubtitleSettingsControl")

    words = [caption("SUBTITLES", "Title", rect("left", (24, 0), (170, 32)), 22)]
    x = 190
    for node, title, operation, options, width in SUBTITLE_GROUPS:
        words.append(caption(title, node + "Caption", rect("top-left", (x, -4), (width, 24)), 14, DIM))
        words.append(pill(node, rect("top-left", (x, -30), (width, 46)),
                          [(value, value, [sub_call(operation, j)], j) for j, value in enumerate(options)]))
        x += width + 24
    control = {"type": "SubtitleSettingsControl"}
    for node, field in [("Size", "sizeButtons"), ("Background", "backgroundButtons"),
                        ("Names", "speakerNamesButtons"), ("Captions", "captionsButtons")]:
        control[field] = PAGES + "/Basic/Subtitles/" + node
    return obj("Subtitles", [rect("top-left", (30, -24 - 100 * i), (1140, 86)), image(CARD), control], words)


def audio_graphics_page():
    left = [caption("GRAPHICS", "GraphicsCaption", rect("top-left", (30, -18), (400, 30)), 20, ACCENT),
            caption("QUALITY", "QualityCaption", rect("top-left", (30, -56), (400, 26)), 16, DIM)]
    quality = [marked("Q%d" % i, q, rect("top-left", (30 + 188 * (i % 3), -86 - 50 * (i // 3)), (180, 42)),
                      [settings_call("ChangeGFXQualitySetting", i)]) for i, q in enumerate(QUALITIES)]
    left.append(obj("Quality", [rect("stretch")], quality))
    left.append(caption("FRAME RATE", "FrameCaption", rect("top-left", (30, -196), (400, 26)), 16, DIM))
    frames = [marked("F%d" % i, f, rect("top-left", (30 + 188 * i, -222), (180, 42)),
                     [settings_call("ChangeFrameQualitySetting", i)]) for i, f in enumerate(FRAME_RATES)]
    left.append(obj("FrameRate", [rect("stretch")], frames))
    # ON on the left in every group: anti-aliasing stores 1 for on, the others 0.
    groups = [("AntiAlias", "ANTI-ALIASING", "ChangeAntiAliasSetting", [("Off", "OFF", 0, 1), ("On", "ON", 1, 0)]),
              ("Bloom", "BLOOM", "ChangeBloomSetting", [("On", "ON", 0, 0), ("Off", "OFF", 1, 1)]),
              ("Shadows", "SHADOWS", "ChangeSahdowSetting", [("On", "ON", 0, 0), ("Off", "OFF", 1, 1)]),
              ("Weather", "WEATHER", "ChangeWeatherSetting", [("On", "ON", 0, 0), ("Off", "OFF", 1, 1)])]
    for i, (node, title, operation, options) in enumerate(groups):
        y = -284 - 56 * i
        left.append(caption(title, node + "Caption", rect("top-left", (30, y), (190, 46)), 18))
        left.append(pill(node, rect("top-left", (222, y), (372, 46)),
                         [(child, value, [settings_call(operation, arg)], slot) for child, value, arg, slot in options]))
    right = [caption("AUDIO", "AudioCaption", rect("top-left", (640, -18), (400, 30)), 20, ACCENT)]
    for i, (node, title, kind, operation) in enumerate(VOLUMES):
        at = PAGES + "/AudioGraphics/Volumes/" + node
        switch = [choice("Off", "OFF", rect("top-right", (-106, -10), (92, 36)), [settings_call(operation, 0)]),
                  choice("On", "ON", rect("top-right", (-12, -10), (92, 36)), [settings_call(operation, 1)])]
        bar = obj("Bar", [rect("stretch-bottom", (0, 8), (-24, 44))],
                  slider_row(at + "/Bar", {"type": "VolumeSliderControl", "volumeControllerType": kind}, 310))
        right.append(obj(node, [rect("top-left", (0, -52 - 108 * i), (540, 100)), image(CARD)],
                         switch + [caption(title, "Title", rect("top-left", (18, -12), (260, 30)), 20), bar]))
    volumes = obj("Volumes", [rect("top-left", (640, 0), (540, 480))], right[1:])
    return page("AudioGraphics", left + right[:1] + [volumes])


def sensitivity_page():
    rows = []
    for i, (node, title, line, kind, lowest) in enumerate([
            ("Camera", "CAMERA LOOK", "How fast the view turns when you drag with a finger or the mouse to look around.", "CameraSwipe",
             0),
            ("Scope", "SCOPE LOOK", "How fast the view turns while you aim through a scope.", "AimSwipe", 0),
            ("Stick", "STICK LOOK", "How fast a gamepad's look stick turns the view, pushed all the way.",
             "StickLook", 5)]):
        at = PAGES + "/Sensitivity/" + node + "/Bar"
        bar = obj("Bar", [rect("stretch-bottom", (0, 16), (-48, 48))],
                  slider_row(at, {"type": "SensitivitySliderControl", "sensitivityType": kind}, 880, lowest))
        rows.append(obj(node, [rect("top-left", (30, -24 - 150 * i), (1140, 136)), image(CARD)], [
            caption(title, "Title", rect("top-left", (24, -14), (600, 32)), 22),
            caption(line, "Line", rect("top-left", (24, -48), (900, 26)), 16, DIM, False), bar]))
    return page("Sensitivity", rows)


def controls_call(operation, arg=None):
    return call(operation, arg, target=PAGES + "/Controller", component="ControlsPage")


def binding_slot(device, action, slot, x, width, fixed=None):
    """A slot of a binding row: tapping it waits for the key; its Clash mark shows when
    another action uses the key too. A fixed slot only shows its key."""
    parts = [rect("left", (x, 0), (width, 28)), image(CARD if fixed is None else ROW, TEX + "ui/button_round.png")]
    if fixed is None:
        parts.append(button([controls_call("Capture", "%s:%s:%d" % (device, action, slot))]))
    return obj("Slot%d" % slot, parts, [
        obj("Clash", [rect("stretch"), image(CLASH, TEX + "ui/button_round.png", hits=False)], active=False),
        label(fixed or "-", 15, DIM if fixed else PALE, True, "center", "Label")])


def binding_rows(node, device, actions, heads, active):
    """Two columns of rows, each an action with its two slots, under column heads."""
    per_column = (len(actions) + 1) // 2
    children = []
    for column in range(2):
        x = 30 + 585 * column
        for title, hx in zip(("ACTION",) + heads, (12, 230, 393)):
            children.append(caption(title, "Head%d%s" % (column, title.replace(" ", "")),
                                    rect("top-left", (x + hx, -76), (160, 24)), 14, ACCENT))
    for i, (action, title) in enumerate(actions):
        column, row = divmod(i, per_column)
        slots = []
        if action in STICKS:
            slots.append(binding_slot(device, action, 0, 230, 318))
        else:
            fixed = "ESC" if device == "Keyboard" and action == "Pause" else None
            slots.append(binding_slot(device, action, 0, 230, 155, fixed))
            slots.append(binding_slot(device, action, 1, 393, 155))
        shade = image((1, 1, 1, 0.04 if row % 2 == 0 else 0), hits=False)
        children.append(obj(action, [rect("top-left", (30 + 585 * column, -104 - 34 * row), (555, 32)), shade],
                            [caption(title, "Action", rect("left", (12, 0), (215, 28)), 16)] + slots))
    return obj(node, [rect("stretch")], children, active=active)


def option_pair(name, r, options, operation):
    """Two buttons side by side; the chosen one shows its mark."""
    width = r["size"][0] // 2 - 4
    return obj(name, [r], [marked(child, value, rect("left", (i * (width + 8), 0), (width, r["size"][1])),
                                  [controls_call(operation, i)], 16) for i, (child, value) in enumerate(options)])


def controller_page():
    at = PAGES + "/Controller"
    top = [option_pair("Devices", rect("top-left", (30, -16), (440, 44)),
                       [("Keyboard", "KEYBOARD & MOUSE"), ("Pad", "GAMEPAD")], "ShowDevice"),
           caption("AIM", "AimCaption", rect("top-left", (500, -24), (70, 28)), 16, DIM),
           option_pair("AimMode", rect("top-left", (566, -16), (236, 44)), [("Toggle", "TOGGLE"), ("Hold", "HOLD")],
                       "SetAimMode"),
           caption("INVERT LOOK", "InvertCaption", rect("top-left", (834, -24), (150, 28)), 16, DIM),
           option_pair("InvertLook", rect("top-left", (984, -16), (184, 44)), [("Off", "OFF"), ("On", "ON")],
                       "SetInvertLook")]
    rows = [binding_rows("Keyboard", "Keyboard", KEY_ACTIONS, ("KEY", "ALT KEY"), True),
            binding_rows("Pad", "Pad", PAD_ACTIONS, ("BUTTON", "ALT BUTTON"), False)]
    bottom = [caption("Choose a slot, then press the key or button for it. Mouse look is a drag on the right half.",
                      "Hint", rect("bottom-left", (30, 24), (860, 40)), 15, DIM, False),
              obj("Reset", [rect("bottom-right", (-30, 20), (250, 48)), image(CARD, TEX + "ui/button_round.png"),
                            button([controls_call("ResetDefaults")])], [label("RESET DEFAULTS", 19, PALE)])]
    page_object = page("Controller", top + rows + bottom)
    page_object["components"].append({
        "type": "ControlsPage", "keyboardRows": at + "/Keyboard", "padRows": at + "/Pad",
        "deviceButtons": [at + "/Devices/Keyboard", at + "/Devices/Pad"],
        "aimModeButtons": [at + "/AimMode/Toggle", at + "/AimMode/Hold"],
        "invertButtons": [at + "/InvertLook/Off", at + "/InvertLook/On"], "hint": at + "/Hint"})
    return page_object


def confirmation():
    yes = obj("Confirm", [rect("bottom", (-120, 34), (210, 64)), image(ACCENT, TEX + "ui/button_round.png"),
                          button([settings_call("ChangeSettings")])], [label("CONFIRM", 24, INK)])
    no = obj("Cancel", [rect("bottom", (120, 34), (210, 64)), image(CARD, TEX + "ui/button_round.png"),
                        button([set_active(ROOT + "/Warning", False)])], [label("CANCEL", 24, PALE)])
    return obj("Warning", [rect("stretch"), image((0, 0, 0, 0.72))], [
        obj("Box", [rect("center", (0, 0), (580, 300)), image((0.07, 0.09, 0.08, 0.98))], [
            label("APPLY GRAPHICS CHANGE?", 28, ACCENT, True, "top", "Title", rect("stretch-top", (0, -24), (0, 40))),
            label("The new graphics setting is saved for every launch. Cancel keeps the one you have.", 19, PALE,
                  False, "center", "Line", rect("center", (0, 24), (500, 70))), yes, no])], active=False)


def controller():
    c = {"type": "SettingsController"}
    for node, _, field in TABS:
        at = ROOT + "/Tabs/" + node
        c[field] = [PAGES + "/" + node, at + "/Normal", at + "/Selected"]
    grid = PAGES + "/AudioGraphics/"
    c["gfxSettingsButtons"] = [grid + "Quality/Q%d" % i for i in range(len(QUALITIES))]
    c["frameRateSettingsButtons"] = [grid + "FrameRate/F%d" % i for i in range(len(FRAME_RATES))]
    c["shootingModesButtons"] = [PAGES + "/Controls/Manual", PAGES + "/Controls/Auto"]
    c["volumeControlButtons"] = [grid + "Volumes/" + v[0] for v in VOLUMES]
    c["camSwipe"] = PAGES + "/Sensitivity/Camera"
    c["aimSwipe"] = PAGES + "/Sensitivity/Scope"
    c["stickSwipe"] = PAGES + "/Sensitivity/Stick"
    c["warningPanel"] = ROOT + "/Warning"
    c["antiAliasButton"] = grid + "AntiAlias"
    c["bloomButton"] = grid + "Bloom"
    c["shadowsButton"] = grid + "Shadows"
    c["weatherButton"] = grid + "Weather"
    for node, _, _, field, _ in TOGGLES:
        c[field] = PAGES + "/Basic/" + node + "/Switch"
    return c


def settings_panel():
    header = obj("Header", [rect("stretch-top", (0, 0), (0, 84)), image(DARK)], [
        caption("SETTINGS", "Title", rect("left", (40, 0), (400, 50)), 34, ACCENT),
        obj("Back", [rect("right", (-16, 0), (170, 56)), image(CARD, TEX + "ui/button_round.png"),
                     button([set_active(ROOT, False)])], [label("BACK", 22, PALE)])])
    tabs = obj("Tabs", [rect("stretch")], [tab(i, node, value) for i, (node, value, _) in enumerate(TABS)])
    pages = obj("Pages", [rect("stretch")], [controls_page(), basic_page(), audio_graphics_page(),
                                              sensitivity_page(), controller_page()])
    return obj("SettingsPanel", [rect("stretch"), image((0.03, 0.04, 0.04, 0.98)), controller()],
               [header, tabs, pages, confirmation()], active=False)
