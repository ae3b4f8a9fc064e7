# The twelve outfits.
import math
from core import *
from hero import FACE, SKIN, NOSE, PINK

GOLD = "#f2c230"
WHITE = "#fbfbf7"
BLACK = "#2b2b33"


def svg32(body, w=32, h=32):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


# ---------------------------------------------------------------- hats and face items
def cap(color, visor=None, emblem=None, backwards=False, e0=30):
    visor = visor or darker(color, 0.8)

    def draw(cv, head):
        crown = Ellipsoid(cv, head.c, (head.r[0] + 2.5, head.r[1] + 2.5, head.r[2] + 2.5))
        base = head.outline()[4]
        crown.cap(e0, color, sw=2.6, bias=0.3)
        # button on top
        top = crown.point(0, 90)
        ball(cv, (top[0], top[1] + 1, top[2]), 2.6, darker(color, 0.8), sw=1.8, depth=base + 0.31)
        # visor: a half disc in front at the crown's rim
        th0 = 180 if backwards else 0
        c = crown.point(th0, e0 - 2)
        pts = []
        for i in range(17):
            a = math.radians(-90 + 180 * i / 16 + th0)
            r = 13
            pts.append((c[0] * 0.2 + r * 1.15 * math.sin(a), c[1] - 1, c[2] * 0.62 + r * math.cos(a)))
        ctr = crown.point(th0, e0)
        vis_depth = base + 0.32 if cv.depth_of_dir((math.sin(math.radians(th0)), 0, math.cos(math.radians(th0)))) > -0.3 else base - 5
        poly(cv, pts, visor, sw=2.6, depth=vis_depth, smooth=True)
        if emblem:
            emblem(cv, crown, base + 0.33)

    return draw


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180 * i / n)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def uv_star(th, e, r1, r2):
    return [(th + p[0] * 1.1, e - p[1]) for p in star_pts(0, 0, r1, r2)]


# ---------------------------------------------------------------- tools (grip at px, py; points up)
def bat(px, py):
    return ('<path d="M%g %g L%g %g Q%g %g %g %g L%g %g Q%g %g %g %g Z" %s/>'
            % (px - 2.6, py + 12, px - 6.5, py - 46, px, py - 56, px + 6.5, py - 46, px + 2.6, py + 12, px, py + 14,
               px - 2.6, py + 12, style("#c98a4b")) +
            '<path d="M%g %g L%g %g" %s/>' % (px - 3, py - 40, px - 1.5, py - 10, style("none", "#f0c28a", 2.2)) +
            '<rect x="%g" y="%g" width="7" height="11" rx="2" %s/>' % (px - 3.5, py - 3, style("#2b2b33", OUT, 2)) +
            '<ellipse cx="%g" cy="%g" rx="5" ry="2.6" %s/>' % (px, py + 13, style("#c98a4b", OUT, 2)))


def hammer(px, py):
    return ('<rect x="%g" y="%g" width="6" height="50" rx="2.5" %s/>' % (px - 3, py - 38, style("#d9a25b")) +
            '<rect x="%g" y="%g" width="6" height="12" rx="2" %s/>' % (px - 3, py - 2, style("#e4532b", OUT, 2.4)) +
            '<path d="M%g %g L%g %g L%g %g L%g %g Q%g %g %g %g Z" %s/>'
            % (px - 15, py - 50, px + 9, py - 50, px + 9, py - 38, px - 15, py - 38, px - 19, py - 44, px - 15, py - 50,
               style("#8f98a3")) +
            '<path d="M%g %g L%g %g" %s/>' % (px + 9, py - 48, px + 15, py - 52, style("none", OUT, 3.2)) +
            '<path d="M%g %g L%g %g" %s/>' % (px - 12, py - 47, px + 5, py - 47, style("none", "#d5dbe1", 2)))


def cutlass(px, py):
    return ('<path d="M%g %g Q%g %g %g %g Q%g %g %g %g Z" %s/>'
            % (px - 3, py - 8, px - 9, py - 34, px + 4, py - 52, px + 6, py - 31, px + 3, py - 8, style("#dfe6ec")) +
            '<path d="M%g %g Q%g %g %g %g" %s/>' % (px - 1, py - 12, px - 4, py - 31, px + 3, py - 45, style("none", "#ffffff", 1.6)) +
            '<path d="M%g %g Q%g %g %g %g" %s/>' % (px - 9, py - 8, px, py - 2, px + 9, py - 8, style("none", GOLD, 4)) +
            '<path d="M%g %g Q%g %g %g %g" %s/>' % (px - 10, py - 8, px - 12, py + 4, px - 3, py + 10, style("none", GOLD, 2.6)) +
            '<rect x="%g" y="%g" width="5.6" height="12" rx="2" %s/>' % (px - 2.8, py - 6, style("#6b3a1f", OUT, 2)) +
            '<circle cx="%g" cy="%g" r="3" %s/>' % (px, py + 8, style(GOLD, OUT, 2)))


def baton(px, py):
    return ('<rect x="%g" y="%g" width="7" height="52" rx="3.5" %s/>' % (px - 3.5, py - 44, style("#2b2f3a")) +
            '<path d="M%g %g L%g %g" %s/>' % (px - 1, py - 40, px - 1, py - 14, style("none", "#59627a", 2)) +
            '<path d="M%g %g L%g %g" %s/>' % (px + 3, py - 10, px + 12, py - 10, style("none", "#2b2f3a", 5)) +
            '<rect x="%g" y="%g" width="7" height="9" rx="2" %s/>' % (px - 3.5, py + 1, style("#444b5c", OUT, 2)))


def candy_cane(px, py):
    shaft = 'M%g %g L%g %g Q%g %g %g %g Q%g %g %g %g' % (px, py + 10, px, py - 32, px, py - 46, px + 10, py - 46,
                                                      px + 19, py - 46, px + 19, py - 35)
    return ('<path d="%s" %s/>' % (shaft, style("none", OUT, 10)) +
            '<path d="%s" %s/>' % (shaft, style("none", WHITE, 6)) +
            '<path d="%s" %s/>' % (shaft, 'fill="none" stroke="#d8262e" stroke-width="6" stroke-dasharray="5 5"'))


def spade(px, py):
    return ('<rect x="%g" y="%g" width="5" height="34" rx="2" %s/>' % (px - 2.5, py - 24, style("#f6d04d")) +
            '<path d="M%g %g L%g %g Q%g %g %g %g Q%g %g %g %g L%g %g Z" %s/>'
            % (px - 9, py - 24, px + 9, py - 24, px + 10, py - 40, px, py - 47, px - 10, py - 40, px - 9, py - 24,
               px - 9, py - 24, style("#e8432f")) +
            '<path d="M%g %g L%g %g" %s/>' % (px - 4.5, py - 28, px - 4.5, py - 39, style("none", "#ff9a86", 2)) +
            '<path d="M%g %g L%g %g" %s/>' % (px - 7, py + 9, px + 7, py + 9, style("none", "#f6d04d", 5)))


# ---------------------------------------------------------------- projectiles
def apple():
    return svg32('<circle cx="16" cy="18" r="10" %s/>' % style("#e8392f", OUT, 2.6) +
                 '<ellipse cx="12" cy="14.5" rx="3" ry="2" fill="#ffffff" opacity="0.55"/>' +
                 '<path d="M16 9 Q17 5 19 3" %s/>' % style("none", OUT, 2.4) +
                 '<path d="M18 6 Q24 2 27 6 Q22 9 18 6 Z" %s/>' % style("#5cb335", OUT, 1.8))


def paper_plane():
    return svg32('<path d="M3 16 L29 8 L18 26 L15 18 Z" %s/>' % style(WHITE, OUT, 2.4) +
                 '<path d="M29 8 L15 18" %s/>' % style("none", "#9fb6c8", 2) +
                 '<path d="M15 18 L13 24 L18 26" %s/>' % style("#c9d6e0", OUT, 1.8))


def star_shot():
    return svg32('<path d="%s" %s/>' % (path_d(star_pts(16, 16.5, 13, 5.6)), style(GOLD, "#a86a00", 2.4)) +
                 '<path d="%s" fill="#fff6c2"/>' % path_d(star_pts(14.5, 14.5, 4.5, 2)))


def baseball():
    return svg32('<circle cx="16" cy="16" r="11" %s/>' % style(WHITE, OUT, 2.6) +
                 '<path d="M9 8 Q13 16 9 24" %s/>' % 'fill="none" stroke="#d8262e" stroke-width="1.8" stroke-dasharray="2 2"' +
                 '<path d="M23 8 Q19 16 23 24" %s/>' % 'fill="none" stroke="#d8262e" stroke-width="1.8" stroke-dasharray="2 2"')


def beach_ball():
    return svg32('<circle cx="16" cy="16" r="12" %s/>' % style(WHITE, None) +
                 '<path d="M16 4 Q8 16 16 28 Q4 26 4 16 Q4 6 16 4 Z" fill="#e8392f"/>' +
                 '<path d="M16 4 Q24 16 16 28 Q28 26 28 16 Q28 6 16 4 Z" fill="#2f7fe0"/>' +
                 '<path d="M16 4 Q19 16 16 28 Q13 16 16 4 Z" fill="#f6d04d"/>' +
                 '<circle cx="16" cy="16" r="12" %s/>' % style("none", OUT, 2.6) +
                 '<circle cx="16" cy="9" r="2.4" fill="#ffffff"/>')


def grenade():
    return svg32('<ellipse cx="16" cy="18" rx="9" ry="10" %s/>' % style("#5f7d3a", OUT, 2.6) +
                 '<path d="M9 15 L23 15 M9 21 L23 21 M16 9 L16 27" %s/>' % style("none", "#3e5424", 1.6) +
                 '<rect x="12" y="4.5" width="8" height="5" rx="1.5" %s/>' % style("#8f98a3", OUT, 2) +
                 '<path d="M20 6 Q26 5 25 11" %s/>' % style("none", OUT, 2))


def rose():
    return svg32('<path d="M3 17 L16 16" %s/>' % style("none", "#3e8a2c", 2.6) +
                 '<path d="M8 16 Q10 11 14 12 Q11 15 8 16 Z" %s/>' % style("#5cb335", OUT, 1.4) +
                 '<circle cx="21" cy="16" r="8" %s/>' % style("#f0587c", OUT, 2.4) +
                 '<path d="M17 15 Q21 10 25 15 Q21 19 18 17" %s/>' % style("none", "#b52a52", 1.8) +
                 '<path d="M20 14 Q22 12 23 15" %s/>' % style("none", "#b52a52", 1.6))


def brick():
    return svg32('<path d="M4 12 L24 9 L29 13 L9 17 Z" %s/>' % style("#e07a52", OUT, 2.2) +
                 '<path d="M4 12 L9 17 L9 25 L4 20 Z" %s/>' % style("#a8482a", OUT, 2.2) +
                 '<path d="M9 17 L29 13 L29 21 L9 25 Z" %s/>' % style("#c95a36", OUT, 2.2) +
                 '<path d="M15 16 L15 23 M22 14.5 L22 21.5 M9 21 L29 17" %s/>' % style("none", "#8c3a20", 1.4))


def horseshoe():
    return svg32('<path d="M8 26 L8 14 Q8 5 16 5 Q24 5 24 14 L24 26" %s/>' % style("none", OUT, 9) +
                 '<path d="M8 26 L8 14 Q8 5 16 5 Q24 5 24 14 L24 26" %s/>' % style("none", "#aab4be", 5) +
                 '<path d="M10 12 Q12 7.5 16 7.5" %s/>' % style("none", "#eef2f5", 1.6) +
                 '<circle cx="8" cy="19" r="1" fill="#444"/><circle cx="24" cy="19" r="1" fill="#444"/>'
                 '<circle cx="9.5" cy="11" r="1" fill="#444"/><circle cx="22.5" cy="11" r="1" fill="#444"/>')


def cannon_ball():
    return svg32('<circle cx="16" cy="17" r="10.5" %s/>' % style("#30323a", "#101116", 2.6) +
                 '<ellipse cx="12" cy="13" rx="3.4" ry="2.4" fill="#8b8f9c"/>' +
                 '<path d="M22 9 Q25 5 28 5" %s/>' % style("none", "#a0764a", 2.2) +
                 '<circle cx="28.5" cy="4.5" r="2.4" fill="#ffb21e"/>')


def donut():
    return svg32('<circle cx="16" cy="16" r="12" %s/>' % style("#d99a52", OUT, 2.6) +
                 '<path d="M5.5 14 Q6 5 16 5 Q26 5 26.5 14 Q27 21 22 20 Q20 24 16 22 Q11 25 9 20 Q5 21 5.5 14 Z" fill="#f47fb4"/>' +
                 '<circle cx="16" cy="15" r="4" %s/>' % style("#ffffff", OUT, 2.2) +
                 '<path d="M10 10 l2 1 M20 8 l2 -1 M23 13 l1 2 M9 16 l-1 1.5 M14 8 l1.5 .5" %s/>'
                 % 'fill="none" stroke="#fff36a" stroke-width="1.6" stroke-linecap="round"')


def present():
    return svg32('<rect x="5" y="11" width="22" height="17" rx="2" %s/>' % style("#d8262e", OUT, 2.4) +
                 '<path d="M16 11 L16 28 M5 18 L27 18" %s/>' % style("none", GOLD, 3.4) +
                 '<path d="M16 11 Q9 3 8 8 Q9 11 16 11 Q23 3 24 8 Q23 11 16 11 Z" %s/>' % style(GOLD, OUT, 1.8))


# ---------------------------------------------------------------- outfits
def default_body(cv, torso):
    # a sporty white stripe round the chest, and a collar
    torso.band(8, 20, WHITE, stroke=None, bias=0.01, steps=30)
    torso.band(50, 60, darker("#3fae5a", 0.8), stroke=None, bias=0.011, steps=30)


def hoodie_body(cv, torso):
    torso.patch([(-34, -18), (34, -18), (26, 4), (-26, 4)], darker("#f08a24", 0.88), stroke=OUT, sw=1.8, smooth=False)
    for side in (-1, 1):
        p = torso.patch_pts([(side * 8, 44), (side * 10, 24)])
        if torso.facing(side * 9, 34) > 0:
            cv.add(torso.outline()[4] + 0.05, '<path d="%s" %s/>' % (path_d(p, False), style("none", WHITE, 2)))


def hood_back(cv):
    hood = Ellipsoid(cv, (0, 12, -13), (15, 8, 6))
    hood.draw(darker("#f08a24", 0.92), sw=2.6)
    return hood.outline()[4]


def superhero_body(cv, torso):
    torso.band(-28, -16, GOLD, stroke=OUT, sw=2)
    torso.patch(uv_star(0, 14, 20, 9), GOLD, stroke=OUT, sw=1.8, smooth=False)


def cape(color, bottom=-23, width=20):
    def draw(cv):
        top_y = 14
        pts = []
        n = 9
        for i in range(n + 1):
            t = i / n
            x = -13 + 26 * t
            pts.append((x, top_y, -13 + 2 * math.sin(t * math.pi)))
        for i in range(n + 1):
            t = 1 - i / n
            x = -width + 2 * width * t
            wave = 2.5 * math.sin(t * math.pi * 3)
            pts.append((x, bottom + wave, -19 - 2 * math.sin(t * math.pi)))
        d = cv.depth_of_dir((0, 0, -1))
        poly(cv, pts, color, sw=2.8, depth=0, smooth=False)
        # collar
        col = [(-14, top_y + 2, -8), (0, top_y + 4, -15), (14, top_y + 2, -8), (0, top_y - 2, -13)]
        poly(cv, col, darker(color, 0.8), sw=2.2, depth=0.01)
        return d

    return draw


def baseball_body(cv, torso):
    for th in (-26, -13, 13, 26, 39, -39, 52, -52):
        pts = torso.patch_pts([(th, 60), (th, -20)])
        if torso.facing(th, 20) > 0.05:
            cv.add(torso.outline()[4] + 0.005, '<path d="%s" %s/>' % (path_d(pts, False, True), style("none", "#d8262e", 1.3)))
    # buttons placket and number patch
    pts = torso.patch_pts([(0, 55), (0, -20)])
    if torso.facing(0, 20) > 0:
        cv.add(torso.outline()[4] + 0.01, '<path d="%s" %s/>' % (path_d(pts, False, True), style("none", "#1f3f8a", 2)))
    torso.patch([(-24, 46), (-2, 46), (-2, 10), (-24, 10)], "#1f3f8a", stroke=OUT, sw=1.6, smooth=False, bias=0.02)
    torso.patch([(-16, 40), (-9, 40), (-9, 16), (-14, 16), (-14, 34), (-18, 32)], WHITE, smooth=False, bias=0.03)
    torso.band(-30, -20, "#1f3f8a", stroke=OUT, sw=1.6)
    torso.cap(55, "#d8262e", stroke=None, bias=0.004)


def beach_body(cv, torso):
    # flowers on the shirt
    for th, e in ((-30, 30), (10, 40), (30, 5), (-8, 0), (45, 35), (-45, 2), (150, 20), (200, 30), (120, 40), (240, 5),
                  (180, 0), (90, 20), (270, 25)):
        if torso.facing(th, e) > 0.1:
            torso.spot(th, e, 8, "#ffffff", bias=0.02)
            torso.spot(th, e, 3, "#f6d04d", bias=0.03)
    # swim ring round the waist
    ring = Ellipsoid(cv, (0, -6, 0), (27, 7, 25))
    rcx, rcy, rw, rh, rd = ring.outline()
    cid_top = cv.clip('<rect x="0" y="0" width="%g" height="%g"/>' % (cv.w, rcy))
    cid_bot = cv.clip('<rect x="0" y="%g" width="%g" height="%g"/>' % (rcy, cv.w, cv.h))
    back = ring.ellipse_svg(style("#f6d04d", OUT, 2.8))
    cv.add(-50, '<g clip-path="url(#%s)">%s</g>' % (cid_top, back))
    front = ('<g clip-path="url(#%s)">%s%s</g>'
             % (cid_bot, ring.ellipse_svg(style("#f6d04d", OUT, 2.8)),
                '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (fmt(rcx), fmt(rcy - 1), fmt(rw - 9), fmt(max(1.0, rh - 4)), style(darker("#f6d04d", 0.8), OUT, 2))))
    cv.add(50, front)
    # red stripes on the ring's front
    for t in (-0.55, 0.0, 0.55):
        x = rcx + t * (rw - 4)
        cv.add(50.1, '<path d="M%s %s L%s %s" %s/>' % (fmt(x), fmt(rcy + rh * 0.35), fmt(x), fmt(rcy + rh - 1.2),
                                                     'stroke="#e8392f" stroke-width="4"'))
    # a lei of flowers at the neck
    for i in range(14):
        th = i * 360 / 14
        p = torso.point(th, 60, 1)
        d = torso.facing(th, 60)
        ball(cv, p, 3, ["#f0587c", "#f6d04d", "#ffffff"][i % 3], sw=1.4, depth=torso.outline()[4] + (0.2 if d > 0 else -30))


def commando_body(cv, torso):
    for th, e, s in ((-30, 28, 7), (20, 40, 6), (35, -4, 8), (-10, 2, 6), (160, 20, 9), (210, 35, 7), (120, 0, 8),
                     (250, 0, 8), (70, 30, 7), (-70, 10, 7), (95, -10, 6), (-100, 34, 6)):
        torso.spot(th, e, s, "#4f6b2c", bias=0.006)
        torso.spot(th + 12, e - 10, s * 0.7, "#c2ad6e", bias=0.007)
    for side in (-1, 1):
        torso.patch([(side * 8, 55), (side * 58, 40), (side * 60, -18), (side * 10, -18)], "#c9b06a", stroke=OUT, sw=1.8,
                    smooth=False, bias=0.02)
        torso.patch([(side * 20, 12), (side * 40, 12), (side * 40, -8), (side * 20, -8)], darker("#c9b06a", 0.85),
                    stroke=OUT, sw=1.4, smooth=False, bias=0.03)
    torso.band(-28, -19, "#3b3326", stroke=OUT, sw=1.6)


def backpack(color, flap=None):
    def draw(cv):
        bp = Ellipsoid(cv, (0, 2, -17), (13, 14, 6))
        bp.draw(color, sw=2.8)
        bp.cap(20, flap or darker(color, 0.8), sw=2, bias=0.01)
        pocket = Ellipsoid(cv, (0, -5, -22), (8, 5, 2.5))
        if cv.depth_of_dir((0, 0, -1)) > -0.2:
            pocket.draw(darker(color, 0.88), sw=2, depth=bp.outline()[4] + 0.02)
        return bp.outline()[4]

    return draw


def sack(cv):
    s = Ellipsoid(cv, (9, 12, -15), (15, 17, 10))
    s.draw("#a5733f", sw=2.8)
    s.spot(-20, 40, 12, lighter("#a5733f", 0.3), bias=0.01)
    tie = Ellipsoid(cv, (14, 28, -14), (5, 3, 4))
    tie.draw("#a5733f", sw=2.2, depth=s.outline()[4] + 0.02)
    return s.outline()[4]


def ballerina_body(cv, torso):
    torso.cap(45, lighter("#f38bb5", 0.3), stroke=None, bias=0.004)
    # tutu: a ruffled disc at the waist
    def wob(a):
        return 1 + 0.1 * math.cos(a * 9)

    for layer, (r, y, col) in enumerate(((31, -9, "#ffc4dc"), (27, -6, "#ff9cc6"))):
        pts = disc_pts((0, y, 0), r, "y", 54, wob)
        pr = [cv.proj(p) for p in pts]
        back_pts = [(x, y2) for x, y2, d in pr]
        cv.add(-40 + layer * 0.1, '<path d="%s" %s/>' % (path_d(back_pts, True, True), style(col, OUT, 2.4)))
        # front half over the body
        fcx, fcy, _ = cv.proj((0, y, 0))
        cid = cv.clip('<rect x="0" y="%g" width="%g" height="%g"/>' % (fcy - 1, cv.w, cv.h))
        cv.add(40 + layer * 0.1, '<g clip-path="url(#%s)"><path d="%s" %s/></g>' % (cid, path_d(back_pts, True, True), style(col, OUT, 2.4)))
    torso.spot(0, 30, 5, "#ffffff", stroke=OUT, sw=1.2, bias=0.03)


def construction_body(cv, torso):
    # hi-vis vest with reflective stripes, open at the front
    for side in (-1, 1):
        torso.patch([(side * 6, 60), (side * 100, 60), (side * 100, -24), (side * 6, -24)], "#ff8a1f", stroke=OUT, sw=1.8,
                    smooth=False, bias=0.01)
    torso.patch([(170, 60), (190, 60), (190, -24), (170, -24)], "#ff8a1f", smooth=False, bias=0.009)
    f = math.degrees(cv.phi)
    for e1, e2 in ((0, 8), (-14, -8)):
        for a, b in ((6, 170), (-170, -6)):
            torso.band(e1, e2, "#e8eef2", stroke=None, th_from=a, th_to=b, bias=0.02, steps=30)
    torso.band(-30, -21, "#7a4b25", stroke=OUT, sw=1.6)
    for th in (-40, 40):
        if torso.facing(th, -32) > 0:
            torso.patch([(th - 9, -22), (th + 9, -22), (th + 9, -40), (th - 9, -40)], "#8a5a2e", stroke=OUT, sw=1.4,
                        smooth=False, bias=0.03)


def cowboy_body(cv, torso):
    for side in (-1, 1):
        torso.patch([(side * 10, 56), (side * 100, 56), (side * 100, -22), (side * 16, -22)], "#8a5327", stroke=OUT,
                    sw=1.8, smooth=False, bias=0.01)
        if torso.facing(side * 26, 20) > 0:
            torso.spot(side * 26, 24, 4, GOLD, stroke=OUT, sw=1.2, bias=0.03, sides=5)
    torso.patch([(100, 56), (260, 56), (260, -22), (100, -22)], "#8a5327", smooth=False, bias=0.009)
    # bandana at the neck
    torso.patch([(-30, 62), (30, 62), (0, 24)], "#d8262e", stroke=OUT, sw=1.8, smooth=False, bias=0.04)
    torso.band(-30, -20, "#5a3418", stroke=OUT, sw=1.6)
    torso.patch([(-11, -19), (11, -19), (11, -33), (-11, -33)], GOLD, stroke=OUT, sw=1.6, smooth=False, bias=0.05)


def pirate_body(cv, torso):
    for e1 in (40, 20, 0):
        torso.band(e1, e1 + 10, "#d8262e", stroke=None, bias=0.005)
    torso.patch([(-22, 64), (22, 64), (0, 30)], "#f4d3a4", stroke=OUT, sw=1.4, smooth=False, bias=0.02)
    torso.band(-24, -12, "#2b2b33", stroke=OUT, sw=1.6)
    torso.patch([(-8, -11), (8, -11), (8, -25), (-8, -25)], GOLD, stroke=OUT, sw=1.4, smooth=False, bias=0.03)


def police_body(cv, torso):
    torso.patch([(-12, 60), (0, 50), (12, 60), (6, 30), (0, 24), (-6, 30)], WHITE, stroke=OUT, sw=1.4, smooth=False, bias=0.01)
    torso.patch([(-3, 50), (3, 50), (5, 6), (0, 0), (-5, 6)], "#1f2c5c", stroke=OUT, sw=1.4, smooth=False, bias=0.02)
    torso.patch([(20, 38), (28, 42), (36, 38), (36, 26), (28, 18), (20, 26)], GOLD, stroke=OUT, sw=1.6, smooth=False, bias=0.03)
    for th in (-30,):
        torso.patch([(th - 9, 40), (th + 9, 40), (th + 9, 26), (th - 9, 26)], darker("#5b8fd6", 0.85), stroke=OUT, sw=1.2,
                    smooth=False, bias=0.02)
    torso.band(-28, -18, "#1b1e27", stroke=OUT, sw=1.6)
    torso.patch([(-6, -17), (6, -17), (6, -29), (-6, -29)], "#c9ced6", stroke=OUT, sw=1.2, smooth=False, bias=0.04)


def santa_body(cv, torso):
    torso.patch([(-9, 70), (9, 70), (9, -60), (-9, -60)], WHITE, stroke=OUT, sw=1.6, smooth=False, bias=0.01)
    torso.cap(-34, WHITE, above=False, sw=1.8, bias=0.011)
    torso.band(-26, -14, "#1b1e27", stroke=OUT, sw=1.6, bias=0.02)
    torso.patch([(-9, -12), (9, -12), (9, -28), (-9, -28)], GOLD, stroke=OUT, sw=1.6, smooth=False, bias=0.03)


# faces -----------------------------------------------------------------------
def mask_face(color):
    def draw(cv, head, snout, sd, down):
        pts = [(-44, 16), (-22, 20), (0, 14), (22, 20), (44, 16), (46, 2), (22, -2), (0, 2), (-22, -2), (-46, 2)]
        head.patch(pts, color, stroke=OUT, sw=1.8, smooth=True, bias=0.025)
        if not down:
            for side in (-1, 1):
                th, e = side * 21, 7
                if head.facing(th, e) > 0.05:
                    head.spot(th, e, 7, "#ffffff", stroke=NOSE, sw=1.4, bias=0.035, stretch=0.9)
                    head.spot(th + 2, e - 0.5, 3.5, "#1a1410", bias=0.04)
    return draw


def sunglasses(cv, head, snout, sd, down):
    for side in (-1, 1):
        th, e = side * 21, 7
        if head.facing(th, e) > -0.05:
            head.patch([(th - 14, e + 7), (th + 14, e + 7), (th + 12, e - 6), (th - 12, e - 6)], "#22252e", stroke=OUT,
                       sw=1.8, smooth=True, bias=0.06, grow=0.6)
            head.spot(th - 5, e + 2, 2.4, "#7fd0ff", bias=0.07, grow=0.8)
    if head.facing(0, 8) > 0:
        p = head.patch_pts([(-8, 10), (0, 12), (8, 10)], 0.6)
        cv.add(head.outline()[4] + 0.065, '<path d="%s" %s/>' % (path_d(p, False, True), style("none", "#22252e", 2.4)))
    for side in (-1, 1):
        p = head.patch_pts([(side * 34, 12), (side * 80, 16)], 0.6)
        if head.facing(side * 60, 12) > -0.1:
            cv.add(head.outline()[4] + 0.065, '<path d="%s" %s/>' % (path_d(p, False), style("none", "#22252e", 2.2)))


def eyepatch(cv, head, snout, sd, down):
    th, e = 21, 7
    if head.facing(th, e) > -0.05:
        head.spot(th, e, 10, "#1b1e27", stroke=OUT, sw=1.6, bias=0.06, stretch=0.95, grow=0.5)
    pts = head.patch_pts([(-70, 30), (-20, 28), (14, 18), (40, -2), (80, -14)], 0.7)
    cv.add(head.outline()[4] + 0.061, '<path d="%s" %s/>' % (path_d(pts, False, True), style("none", "#1b1e27", 2)))


def face_paint(cv, head, snout, sd, down):
    for side in (-1, 1):
        for k in (0, 1):
            th = side * (38 + 5 * k)
            if head.facing(th, -6) > 0.05:
                pts = head.patch_pts([(th - 2, -2 - 5 * k), (th + 8 * side, -4 - 5 * k)])
                cv.add(head.outline()[4] + 0.05, '<path d="%s" %s/>' % (path_d(pts, False), style("none", "#3e5424", 2.8)))


def moustache(color):
    def draw(cv, head, snout, sd, down):
        if snout.facing(0, -10) > -0.6:
            for side in (-1, 1):
                pts = snout.patch_pts([(0, 4), (side * 40, -6), (side * 75, -30), (side * 55, -6), (0, -6)])
                cv.add(sd + 0.045, '<path d="%s" %s/>' % (path_d(pts, True, True), style(color, OUT, 1.6)))
    return draw


def santa_face(cv, head, snout, sd, down):
    # beard under the snout, and a moustache
    beard = Ellipsoid(cv, (head.c[0], head.c[1] - 14, head.c[2] + 8), (21, 17, 16))
    pts = []
    for th in range(-95, 96, 10):
        pts.append((th, 28 - abs(th) * 0.12))
    for th in range(95, -96, -10):
        pts.append((th, -80 + abs(th) * 0.2 + (4 if (th // 10) % 2 else 0)))
    if beard.visible_share(pts) > 0:
        beard_pts = beard.patch_pts(pts)
        cv.add(sd + 0.03, '<path d="%s" %s/>' % (path_d(beard_pts, True, True), style(WHITE, "#9aa3ad", 2)))
    moustache(WHITE)(cv, head, snout, sd + 0.04, down)
    ball(cv, snout.point(0, 25), 4.4, "#e06060", stroke=None, depth=sd + 0.2)


# hats ------------------------------------------------------------------------
def hard_hat(cv, head):
    base = head.outline()[4]
    dome = Ellipsoid(cv, (head.c[0], head.c[1] + 2, head.c[2]), (head.r[0] + 3, head.r[1] + 3, head.r[2] + 3))
    brim = disc_pts((0, head.c[1] + 10, 1), 31, "y", 40)
    # brim behind, dome, brim front
    poly(cv, brim, "#f2b705", sw=2.8, depth=base + 0.2, smooth=True)
    dome.cap(14, "#f6c61a", sw=2.8, bias=0.3)
    for th in (0, 180):
        pts = dome.patch_pts([(th - 5, 20), (th + 5, 20), (th + 5, 88), (th - 5, 88)], 0.3)
        if dome.facing(th, 40) > 0.05:
            cv.add(base + 0.31, '<path d="%s" %s/>' % (path_d(pts, True), style("#e0a500", OUT, 1.6)))
    dome.spot(-30, 55, 7, "#ffffff", bias=0.32, extra=' opacity="0.5"')


def cowboy_hat(cv, head):
    base = head.outline()[4]
    brim_y = head.c[1] + 17
    brim = disc_pts((0, brim_y, 0), 35, "y", 48, lambda a: 1 - 0.14 * math.cos(2 * a))
    # raise the sides
    brim = [(x, y + 6 * (abs(x) / 35) ** 2, z) for x, y, z in brim]
    poly(cv, brim, "#8a5327", sw=2.8, depth=base + 0.2, smooth=True)
    crown = Ellipsoid(cv, (0, brim_y + 10, 0), (16, 13, 14))
    cx, cy, w, h, d = crown.outline()
    cid = cv.clip('<rect x="0" y="0" width="%g" height="%g"/>' % (cv.w, cv.proj((0, brim_y + 2, 0))[1]))
    cv.add(base + 0.3, '<g clip-path="url(#%s)">%s</g>' % (cid, crown.ellipse_svg(style("#a0642f", OUT, 2.8))))
    crown.band(-40, -10, "#3b2412", stroke=None, bias=0.31)
    # dent
    pts = crown.patch_pts([(-6, 95), (6, 95), (4, 60), (-4, 60)])
    if crown.facing(0, 70) > 0:
        cv.add(base + 0.32, '<path d="%s" %s/>' % (path_d(pts, True, True), style(darker("#a0642f", 0.8), None)))


def santa_hat(cv, head):
    base = head.outline()[4]
    brim_e = 30
    band = Ellipsoid(cv, head.c, (head.r[0] + 4, head.r[1] + 4, head.r[2] + 4))
    # cone
    tip = (21, head.c[1] + 38, -12)
    f = math.degrees(cv.phi)
    cone = [band.point(f - 95, brim_e + 4), (4, head.c[1] + 40, -5), (14, head.c[1] + 42, -9), tip,
            band.point(f + 95, brim_e + 4)]
    poly(cv, cone, "#d8262e", sw=2.8, depth=base + 0.25, smooth=False)
    top = Ellipsoid(cv, (head.c[0], head.c[1] + 8, head.c[2]), (head.r[0] + 1, head.r[1] - 2, head.r[2] + 1))
    top.cap(brim_e, "#d8262e", sw=2.8, bias=0.26)
    band.band(brim_e - 12, brim_e + 2, WHITE, stroke="#9aa3ad", sw=2.2, bias=0.3, steps=30)
    ball(cv, tip, 6.5, WHITE, stroke="#9aa3ad", sw=2.2, depth=base + 0.4)


def tricorn(cv, head):
    base = head.outline()[4]
    y0 = head.c[1] + 12
    pts = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        r = 30 * (1 - 0.22 * math.cos(3 * a) ** 2)
        lift = 9 * (1 + math.cos(3 * a)) / 2
        pts.append((r * math.sin(a), y0 + lift, r * math.cos(a) - 2))
    crown = Ellipsoid(cv, (0, y0 + 6, -1), (18, 13, 17))
    cid = cv.clip('<rect x="0" y="0" width="%g" height="%g"/>' % (cv.w, cv.proj((0, y0 + 2, 0))[1]))
    cv.add(base + 0.25, '<g clip-path="url(#%s)">%s</g>' % (cid, crown.ellipse_svg(style("#22252e", OUT, 2.8))))
    poly(cv, pts, "#2b2e38", sw=2.8, depth=base + 0.3, smooth=True)
    # gold trim follows the rim
    cv.add(base + 0.31, '<path d="%s" %s/>' % (path_d([cv.proj(p)[:2] for p in pts], True, True), style("none", GOLD, 1.4)))
    # skull in front
    front = (0, y0 + 10, 26)
    if cv.depth_of_dir((0, 0.2, 1)) > 0.1:
        x, y, d = cv.proj(front)
        s = max(0.35, cv.depth_of_dir((0, 0, 1)))
        cv.add(base + 0.32, '<g transform="translate(%s %s) scale(%s 1)">'
               '<path d="M-6 4 L6 -4 M-6 -4 L6 4" stroke="#ffffff" stroke-width="2.2" stroke-linecap="round"/>'
               '<circle cx="0" cy="-1" r="4" fill="#ffffff"/><circle cx="-1.5" cy="-1.4" r="1" fill="#22252e"/>'
               '<circle cx="1.5" cy="-1.4" r="1" fill="#22252e"/></g>' % (fmt(x), fmt(y), fmt(s)))


def helmet(cv, head):
    base = head.outline()[4]
    dome = Ellipsoid(cv, (head.c[0], head.c[1] + 3, head.c[2]), (head.r[0] + 4, head.r[1] + 3, head.r[2] + 4))
    dome.cap(16, "#6f8f3a", sw=2.8, bias=0.3)
    rim = Ellipsoid(cv, (head.c[0], head.c[1] + 3, head.c[2]), (head.r[0] + 6, head.r[1] + 3, head.r[2] + 6))
    rim.band(14, 21, "#5b7530", stroke=OUT, sw=2.2, bias=0.31, steps=32)
    for th, e, s in ((-30, 45, 7), (25, 60, 6), (70, 36, 7), (150, 50, 8), (210, 36, 7), (-80, 34, 6), (0, 80, 6)):
        dome.spot(th, e, s, "#4a6326", bias=0.305)
        dome.spot(th + 20, e - 10, s * 0.6, "#c2ad6e", bias=0.306)
    # a strap with a buckle across the front
    band = Ellipsoid(cv, dome.c, tuple(r + 0.3 for r in dome.r))
    band.band(27, 33, "#2b2418", stroke=None, bias=0.307, steps=32)
    dome.spot(-30, 55, 6, "#ffffff", bias=0.32, extra=' opacity="0.35"')


def police_cap(cv, head):
    base = head.outline()[4]
    band = Ellipsoid(cv, (head.c[0], head.c[1] + 6, head.c[2]), (head.r[0] + 2, head.r[1], head.r[2] + 2))
    band.band(16, 36, "#1b1e27", stroke=OUT, sw=2.4, bias=0.3, steps=30)
    top = disc_pts((0, head.c[1] + 26, -1), 29, "y", 40)
    poly(cv, top, "#263873", sw=2.8, depth=base + 0.31, smooth=True)
    # visor
    c = band.point(0, 16)
    pts = []
    for i in range(17):
        a = math.radians(-90 + 180 * i / 16)
        pts.append((19 * math.sin(a), c[1] - 1, 12 + 12 * math.cos(a)))
    vd = base + 0.33 if cv.depth_of_dir((0, 0, 1)) > -0.3 else base - 5
    poly(cv, pts, "#111318", sw=2.4, depth=vd, smooth=True)
    if band.facing(0, 26) > 0.1:
        band.patch([(0, 42), (8, 34), (6, 22), (0, 18), (-6, 22), (-8, 34)], GOLD, stroke=OUT, sw=1.4, smooth=False, bias=0.34)


def bow(cv, head):
    base = head.outline()[4]
    c = head.point(-30, 62, 2)
    x, y, d = cv.proj(c)
    vis = head.facing(-30, 62)
    dep = base + (0.4 if vis > -0.3 else -20)
    s = 0.6 + 0.4 * abs(math.cos(cv.phi - math.radians(-30)))
    cv.add(dep, '<g transform="translate(%s %s) rotate(-18) scale(%s 1)">'
           '<path d="M0 0 L-13 -8 Q-16 0 -13 8 Z M0 0 L13 -8 Q16 0 13 8 Z" %s/>'
           '<circle cx="0" cy="0" r="4" %s/></g>' % (fmt(x), fmt(y), fmt(s), style("#f0509a", OUT, 2.2), style("#ff8cc0", OUT, 2)))
    # a bun of spines tied up high
    top = head.point(170, 70, 2)


SKINS = {
    "Default": dict(shirt="#3fae5a", pants="#2f5fb3", body=default_body, sleeve="#3fae5a", short_sleeve=True,
                    bare_arm=True, shoe="#e8392f", sole=WHITE, shot=apple),
    "Default2": dict(ears=False, shirt="#f08a24", pants="#3b5f9a", body=hoodie_body, sleeve="#f08a24", cuff=darker("#f08a24", 0.85),
                     shoe=WHITE, sole="#2f7fe0", hat=cap("#2f7fe0", "#1f4f9a"), back=hood_back, shot=paper_plane),
    "Superhero": dict(shirt="#2f62d8", pants="#d8262e", waist=-32, body=superhero_body, sleeve="#2f62d8", paw="#d8262e",
                      shoe="#d8262e", back=cape("#d8262e"), face=mask_face("#d8262e"), shot=star_shot),
    "Baseball": dict(ears=False, shirt=WHITE, pants="#c9ced6", body=baseball_body, sleeve="#d8262e", short_sleeve=True, bare_arm=True,
                     paw=WHITE, shoe="#22252e", sole=WHITE,
                     hat=cap("#d8262e", "#b51d24", emblem=lambda cv, crown, d: crown.patch(uv_star(0, 50, 10, 4.5), WHITE, bias=0.34, smooth=False)),
                     tool=bat, shot=baseball),
    "Beach": dict(shirt="#22b0b8", pants="#ff8a1f", body=beach_body, sleeve="#22b0b8", short_sleeve=True, bare_arm=True,
                  shoe=FACE, sole="#f0587c", face=sunglasses, tool=spade, shot=beach_ball),
    "Commando": dict(ears=False, shirt="#7a9a45", pants="#5b6b3a", body=commando_body, sleeve="#7a9a45", paw="#2b2b33",
                     shoe="#6b4a2a", sole="#2b2418", hat=helmet, spine_cut=30, face=face_paint, back=backpack("#8f9c5a"),
                     shot=grenade),
    "Ballerina": dict(shirt="#f38bb5", pants=None, body=ballerina_body, sleeve="#f38bb5", short_sleeve=True, bare_arm=True,
                      shoe="#ff9cc6", hat=bow, lashes=True, shot=rose),
    "Construction": dict(ears=False, shirt="#3f6fb5", pants="#34578f", body=construction_body, sleeve="#3f6fb5", paw="#f2b705",
                         shoe="#8a5a2e", sole="#3b2412", hat=hard_hat, spine_cut=10, tool=hammer, shot=brick),
    "Cowboy": dict(ears=False, shirt="#4f83c9", pants="#2f4f80", body=cowboy_body, sleeve="#4f83c9", shoe="#8a5327", sole="#4a2c14",
                   hat=cowboy_hat, spine_cut=20, face=moustache("#5a3418"), shot=horseshoe),
    "Pirate": dict(ears=False, shirt=WHITE, pants="#2b2e38", body=pirate_body, sleeve=WHITE, cuff="#d8262e", shoe="#22252e",
                   hat=tricorn, spine_cut=20, face=eyepatch, tool=cutlass, shot=cannon_ball),
    "Police": dict(ears=False, shirt="#5b8fd6", pants="#1f2c5c", body=police_body, sleeve="#5b8fd6", shoe="#1b1e27", hat=police_cap,
                   spine_cut=20, tool=baton, shot=donut),
    "Santa": dict(ears=False, shirt="#d8262e", pants="#d8262e", waist=-34, body=santa_body, sleeve="#d8262e", cuff=WHITE, paw=WHITE,
                  shoe="#1b1e27", hat=santa_hat, spine_cut=25, face=santa_face, back=sack, tool=candy_cane, shot=present),
}
