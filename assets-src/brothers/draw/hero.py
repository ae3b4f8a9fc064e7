# The hero's parts, drawn per facing from the skin's outfit.
import math
from core import *

SKIN = "#9b6a3c"  # fur
SPINE = "#6e4322"
FACE = "#f4d3a4"
NOSE = "#2a1a10"
PINK = "#f08f9a"

HEAD_CANVAS = (100, 98, 50, 80)
BODY_CANVAS = (84, 70, 42, 34)
BACK_CANVAS = (84, 84, 42, 42)
FOOT_CANVAS = (30, 22, 15, 11)
ARM_CANVAS = (30, 40, 15, 8)
TOOL_CANVAS = (44, 90, 22, 64)


def head_model(cv):
    return Ellipsoid(cv, (0, 22, 0), (25, 24, 24))


def zig(v, period=22.0):
    t = (v / period) % 1.0
    return 4 * abs(t - 0.5) - 1


def draw_head(view, skin, down=False):
    cv = Canvas(*HEAD_CANVAS, VIEWS[view])
    head = head_model(cv)
    base = head.outline()[4]
    ecut = skin.get("spine_cut", 200)
    # the spines that stick out past the outline, swept back
    rows = [(82, 0, 360, 4, 12), (62, 100, 260, 5, 13), (40, 95, 265, 6, 14), (16, 92, 268, 6, 13),
            (-8, 100, 260, 5, 11), (-30, 115, 245, 3, 9)]
    for e, a, b, count, length in rows:
        if e > ecut:
            continue
        for i in range(count):
            th = a + (b - a) * (i + 0.5) / count if b - a < 360 else a + 360 * i / count + 45
            spike(cv, head, th, e, length, 7, SPINE, sweep=0.7 if e < 70 else 0.9)
    # the head is a ball of spines with a furry face in front
    head.draw(SPINE)
    fur = []
    for k in range(15):
        e = -80 + 120 * k / 14
        fur.append((-88 - 9 * zig(e, 24), e))
    for k in range(13):
        th = -88 + 176 * k / 12
        fur.append((th, 42 + 9 * zig(th + 11, 29)))
    for k in range(15):
        e = 40 - 120 * k / 14
        fur.append((88 + 9 * zig(e, 24), e))
    head.patch(fur, SKIN, stroke=OUT, sw=2, smooth=False, bias=0.005)
    # ears (a hat hides them)
    for side in ((-1, 1) if skin.get("ears", True) else ()):
        ep = head.point(side * 66, 40, 1)
        ear = Ellipsoid(cv, ep, (5, 6, 3.5))
        f = head.facing(side * 66, 40)
        d = f * 25 + base - 2 if f < 0.55 else base + 0.008
        ear.draw(SKIN, sw=2.4, depth=d)
        if f > -0.3:
            Ellipsoid(cv, ep, (2.5, 3.2, 2)).draw(PINK, stroke=None, depth=d + 0.001)
    # face mask
    face_uv = []
    for i in range(40):
        a = 2 * math.pi * i / 40
        face_uv.append((54 * math.sin(a), -16 + (30 if math.cos(a) > 0 else 44) * math.cos(a)))
    head.patch(face_uv, FACE, stroke=None, bias=0.01)
    # highlight
    head.spot(-40, 50, 9, "#ffffff", bias=0.006, stretch=1.5, extra=' opacity="0.22"')
    if skin.get("blush", True):
        for side in (-1, 1):
            head.spot(side * 42, -16, 7, PINK, bias=0.02, extra=' opacity="0.6"')
    # eyes
    for side in (-1, 1):
        th, e = side * 24, 9
        if head.facing(th, e) <= 0.05:
            continue
        if down:
            for a, b in (((th - 7, e + 6), (th + 7, e - 6)), ((th + 7, e + 6), (th - 7, e - 6))):
                p = head.patch_pts([a, b])
                cv.add(base + 0.05, '<path d="%s" %s/>' % (path_d(p, False), style("none", NOSE, 2.8)))
        else:
            head.spot(th, e, 19, "#ffffff", stroke=NOSE, sw=2, bias=0.03, stretch=0.6)
            head.spot(th, e - 3.5, 12.5, "#1a1410", bias=0.04, stretch=0.66)
            head.spot(th + 4, e + 1.5, 4, "#ffffff", bias=0.05)
            if skin.get("lashes"):
                for k in (0, 1):
                    p = head.patch_pts([(th + side * (6 + 3 * k), e + 10 - k), (th + side * (10 + 4 * k), e + 15 - 2 * k)])
                    cv.add(base + 0.05, '<path d="%s" %s/>' % (path_d(p, False), style("none", NOSE, 2)))
    # snout and nose
    sp = head.point(0, -18, -4)
    snout = Ellipsoid(cv, (sp[0], sp[1], sp[2] + 5), (7.5, 6, 9))
    sd = base + max(0.06, head.facing(0, -20) * 20)
    if head.facing(0, -20) > -0.45:
        snout.draw(FACE, sw=2.2, depth=sd)
        nose = snout.point(0, 30)
        ball(cv, nose, 4, NOSE, stroke=None, depth=sd + 0.05)
        ball(cv, (nose[0] - 1.2, nose[1] + 1.4, nose[2] + 1), 1.2, "#ffffff", stroke=None, depth=sd + 0.06)
        if head.facing(0, -32) > 0.25:
            if down:
                mp = snout.patch_pts([(-18, -40), (0, -58), (18, -40)])
            else:
                mp = snout.patch_pts([(-34, -22), (-14, -55), (14, -55), (34, -22)])
            cv.add(sd + 0.04, '<path d="%s" %s/>' % (path_d(mp, False, True), style("none", NOSE, 2)))
    face_fn = skin.get("face")
    if face_fn:
        face_fn(cv, head, snout, sd, down)
    hat = skin.get("hat")
    if hat:
        hat(cv, head)
    return cv.svg()


def torso_model(cv):
    return Ellipsoid(cv, (0, 0, 0), (19, 17, 16))


def draw_body(view, skin):
    cv = Canvas(*BODY_CANVAS, VIEWS[view])
    torso = torso_model(cv)
    torso.draw(skin["shirt"])
    if skin.get("pants"):
        torso.cap(skin.get("waist", -22), skin["pants"], above=False, sw=2)
    if skin.get("body"):
        skin["body"](cv, torso)
    torso.spot(-38, 40, 10, "#ffffff", bias=0.5, stretch=1.3, extra=' opacity="0.22"')
    return cv.svg()


def empty(w, h):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<rect x="%g" y="%g" width="2" height="2" fill="#000000" fill-opacity="0.012"/>\n</svg>\n'
            % (w, h, w, h, w / 2 - 1, h / 2 - 1))


def draw_back(view, skin, over):
    w, h, px, py = BACK_CANVAS
    item = skin.get("back")
    if not item:
        return empty(w, h)
    cv = Canvas(w, h, px, py, VIEWS[view])
    front = item(cv)
    # item() returns the depth of its centre: in front of the body in back views
    if (front > 0) != over:
        return empty(w, h)
    return cv.svg()


def draw_foot(view, skin):
    cv = Canvas(*FOOT_CANVAS, VIEWS[view])
    shoe = skin.get("shoe", "#c0392b")
    f = Ellipsoid(cv, (0, 2, 2), (6, 4.2, 8))
    f.draw(shoe, sw=2.5)
    sole = skin.get("sole")
    if sole:
        f.band(-90, -30, sole, stroke=None)
    if skin.get("foot"):
        skin["foot"](cv, f)
    return cv.svg()


def draw_arm(skin):
    cv = Canvas(*ARM_CANVAS, 0)
    sleeve = skin.get("sleeve", SKIN)
    paw = skin.get("paw", FACE)
    arm = Ellipsoid(cv, (0, -7, 0), (5.5, 9, 5.5))
    arm.draw(SKIN if skin.get("bare_arm") else sleeve, sw=2.5, depth=0)
    if skin.get("cuff"):
        arm2 = Ellipsoid(cv, (0, -12, 0.5), (5.8, 3.2, 5.5))
        arm2.draw(skin["cuff"], sw=2, depth=0.5)
    if skin.get("short_sleeve"):
        s = Ellipsoid(cv, (0, -3.5, 0.2), (6.2, 5.5, 6))
        s.draw(sleeve, sw=2.5, depth=0.6)
    ball(cv, (0, -15, 0), 6, paw, sw=2.5, depth=1)
    if skin.get("arm"):
        skin["arm"](cv)
    return cv.svg()


def draw_tool(skin):
    w, h, px, py = TOOL_CANVAS
    tool = skin.get("tool")
    if not tool:
        return empty(w, h)
    body = tool(px, py)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def draw_shadow():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="24" viewBox="0 0 64 24">\n'
            '<ellipse cx="32" cy="12" rx="25" ry="8" fill="#000000" opacity="0.24"/>\n</svg>\n')


def draw_size():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="104" viewBox="0 0 60 104">\n'
            '<rect x="0" y="0" width="60" height="104" fill="#000000" fill-opacity="0.012"/>\n</svg>\n')
