# Pseudo-3D flat vector drawing: shapes placed on spheres and in space, projected for one of
# five facings, painted back to front into SVG.
import math

TILT = math.radians(14)  # camera looks slightly down
OUT = "#3b2412"  # outline
VIEWS = {"S": 0, "SW": 45, "W": 90, "NW": 135, "N": 180}


def rad(d):
    return math.radians(d)


def darker(hexc, k=0.62):
    r, g, b = int(hexc[1:3], 16), int(hexc[3:5], 16), int(hexc[5:7], 16)
    return "#%02x%02x%02x" % (int(r * k), int(g * k), int(b * k))


def lighter(hexc, k=0.45):
    r, g, b = int(hexc[1:3], 16), int(hexc[3:5], 16), int(hexc[5:7], 16)
    return "#%02x%02x%02x" % (int(r + (255 - r) * k), int(g + (255 - g) * k), int(b + (255 - b) * k))


class Canvas:
    """One picture: a canvas in points with the pivot at (px, py); shapes in 3D (Y up)."""

    def __init__(self, w, h, px, py, phi):
        self.w, self.h, self.px, self.py = w, h, px, py
        self.phi = rad(phi)
        self.items = []  # (depth, order, svg)
        self.defs = []
        self.n = 0
        self.clipn = 0

    # -- projection
    def rot(self, p):
        X, Y, Z = p
        c, s = math.cos(self.phi), math.sin(self.phi)
        return X * c - Z * s, Y, X * s + Z * c

    def proj(self, p):
        x, Y, z = self.rot(p)
        sx = x
        sy = -Y * math.cos(TILT) + z * math.sin(TILT)
        d = z * math.cos(TILT) + Y * math.sin(TILT)
        return self.px + sx, self.py + sy, d

    def depth_of_dir(self, n):
        """How much a direction (body coords) faces the camera."""
        x, Y, z = self.rot(n)
        return z * math.cos(TILT) + Y * math.sin(TILT)

    def add(self, depth, svg):
        self.n += 1
        self.items.append((depth, self.n, svg))

    def clip(self, shape_svg):
        self.clipn += 1
        cid = "c%d" % self.clipn
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape_svg))
        return cid

    def svg(self):
        body = "".join(s for _, _, s in sorted(self.items, key=lambda t: (t[0], t[1])))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">\n%s%s\n</svg>\n'
                % (self.w, self.h, self.w, self.h, defs, body))


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def path_d(pts, close=True, smooth=False):
    if not pts:
        return ""
    if smooth and len(pts) > 2:
        # Catmull-Rom through the points, closed
        n = len(pts)
        d = "M%s %s" % (fmt(pts[0][0]), fmt(pts[0][1]))
        rng = range(n) if close else range(n - 1)
        for i in rng:
            p0 = pts[(i - 1) % n] if close or i > 0 else pts[i]
            p1 = pts[i]
            p2 = pts[(i + 1) % n]
            p3 = pts[(i + 2) % n] if close or i + 2 < n else p2
            c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
            d += " C%s %s %s %s %s %s" % tuple(fmt(v) for v in (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
        return d + (" Z" if close else "")
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
    return d + (" Z" if close else "")


def style(fill, stroke=OUT, sw=3, extra=""):
    s = 'fill="%s"' % fill
    if stroke:
        s += ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw)
    return s + extra


class Ellipsoid:
    """A body part: centre (3D), radii (rx, ry, rz)."""

    def __init__(self, cv, c, r):
        self.cv, self.c, self.r = cv, c, r

    def point(self, th, e, grow=0):
        rx, ry, rz = self.r
        th, e = rad(th), rad(e)
        return (self.c[0] + (rx + grow) * math.cos(e) * math.sin(th), self.c[1] + (ry + grow) * math.sin(e),
                self.c[2] + (rz + grow) * math.cos(e) * math.cos(th))

    def normal(self, th, e):
        rx, ry, rz = self.r
        th, e = rad(th), rad(e)
        n = (math.cos(e) * math.sin(th) / rx, math.sin(e) / ry, math.cos(e) * math.cos(th) / rz)
        ln = math.sqrt(sum(v * v for v in n))
        return tuple(v / ln for v in n)

    def facing(self, th, e):
        return self.cv.depth_of_dir(self.normal(th, e))

    def outline(self):
        """Projected silhouette: centre and radii of the ellipse."""
        cx, cy, d = self.cv.proj(self.c)
        rx, ry, rz = self.r
        c, s = math.cos(self.cv.phi), math.sin(self.cv.phi)
        w = math.sqrt((rx * c) ** 2 + (rz * s) ** 2)
        h = math.sqrt((ry * math.cos(TILT)) ** 2 + (math.sqrt((rx * s) ** 2 + (rz * c) ** 2) * math.sin(TILT)) ** 2)
        return cx, cy, w, h, d

    def ellipse_svg(self, attrs):
        cx, cy, w, h, _ = self.outline()
        return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (fmt(cx), fmt(cy), fmt(w), fmt(h), attrs)

    def draw(self, fill, stroke=OUT, sw=3, depth=None, extra=""):
        d = self.outline()[4] if depth is None else depth
        self.cv.add(d, self.ellipse_svg(style(fill, stroke, sw, extra)))

    def clamp(self, th, e):
        """Moves a hidden surface point along the surface toward the camera until it shows."""
        if self.facing(th, e) >= 0:
            return th, e
        target = math.degrees(self.cv.phi)
        # shortest way round to the camera-facing longitude
        delta = (target - th + 180) % 360 - 180
        lo, hi = 0.0, 1.0
        if self.facing(th + delta, e) < 0:
            # even facing longitude hides it (tilt at the bottom): slide up in elevation
            lo2, hi2 = e, 90.0
            for _ in range(24):
                m = (lo2 + hi2) / 2
                if self.facing(th + delta, m) >= 0:
                    hi2 = m
                else:
                    lo2 = m
            return th + delta, hi2
        for _ in range(24):
            m = (lo + hi) / 2
            if self.facing(th + delta * m, e) >= 0:
                hi = m
            else:
                lo = m
        return th + delta * hi, e

    def patch_pts(self, uv, grow=0.0):
        """Projected points of a decal; its hidden points slide back toward its visible part
        until they reach the outline, so a decal going round the side ends at the edge."""
        vis = [(th, e) for th, e in uv if self.facing(th, e) >= 0]
        if vis:
            # a visible anchor: the visible point nearest the decal's middle
            mt = sum(t for t, _ in uv) / len(uv)
            me = sum(e for _, e in uv) / len(uv)
            anchor = min(vis, key=lambda p: (p[0] - mt) ** 2 + (p[1] - me) ** 2)
        pts = []
        for th, e in uv:
            if self.facing(th, e) < 0 and vis:
                lo, hi = 0.0, 1.0  # fraction of the way toward the anchor
                for _ in range(24):
                    m = (lo + hi) / 2
                    if self.facing(th + (anchor[0] - th) * m, e + (anchor[1] - e) * m) >= 0:
                        hi = m
                    else:
                        lo = m
                th, e = th + (anchor[0] - th) * hi, e + (anchor[1] - e) * hi
            x, y, _ = self.cv.proj(self.point(th, e, grow))
            pts.append((x, y))
        return pts

    def visible_share(self, uv):
        return sum(1 for th, e in uv if self.facing(th, e) >= 0) / max(1, len(uv))

    def patch(self, uv, fill, stroke=None, sw=2, smooth=True, clip=True, bias=0.01, grow=0.0, extra=""):
        """A decal on the surface given as (longitude, elevation) points."""
        if self.visible_share(uv) == 0:
            return
        pts = self.patch_pts(uv, grow)
        base = self.outline()[4]
        svg = '<path d="%s" %s/>' % (path_d(pts, True, smooth), style(fill, stroke, sw, extra))
        if clip:
            cid = self.cv.clip(self.ellipse_svg(""))
            svg = '<g clip-path="url(#%s)">%s</g>' % (cid, svg)
        self.cv.add(base + bias, svg)

    def band(self, e1, e2, fill, stroke=None, sw=2, bias=0.01, th_from=None, th_to=None, steps=24, extra=""):
        """A ring of the surface between two elevations (its visible side)."""
        f = math.degrees(self.cv.phi)
        a, b = (f - 100, f + 100) if th_from is None else (th_from, th_to)
        top = [(a + (b - a) * i / steps, e2) for i in range(steps + 1)]
        bot = [(b - (b - a) * i / steps, e1) for i in range(steps + 1)]
        self.patch(top + bot, fill, stroke, sw, smooth=False, bias=bias, extra=extra)

    def rim(self, e0):
        """The projected ring at elevation e0: centre, half width, half height."""
        rx, ry, rz = self.r
        ce = math.cos(rad(e0))
        c = (self.c[0], self.c[1] + ry * math.sin(rad(e0)), self.c[2])
        cx, cy, d = self.cv.proj(c)
        co, si = math.cos(self.cv.phi), math.sin(self.cv.phi)
        a = math.sqrt((rx * co) ** 2 + (rz * si) ** 2) * ce
        b = math.sqrt((rx * si) ** 2 + (rz * co) ** 2) * ce * math.sin(TILT)
        return cx, cy, a, b

    def cap(self, e0, fill, above=True, stroke=OUT, sw=2.6, bias=0.01, rim_line=True, extra=""):
        """The part of the body above (or below) the ring at elevation e0, as seen."""
        cx, cy, a, b = self.rim(e0)
        arc = [(cx - a * math.cos(math.pi * k / 24), cy + b * math.sin(math.pi * k / 24)) for k in range(25)]
        far = -1000 if above else 1000
        region = arc + [(cx + a + 200, cy), (cx + a + 200, far), (cx - a - 200, far), (cx - a - 200, cy)]
        cid = self.cv.clip('<path d="%s"/>' % path_d(region))
        svg = '<g clip-path="url(#%s)">%s</g>' % (cid, self.ellipse_svg(style(fill, stroke, sw, extra)))
        if rim_line and stroke:
            # the ring's front half, where the part meets what is below (or above) it
            ocx, ocy, w, h, _ = self.outline()
            pts = [p for p in arc if ((p[0] - ocx) / w) ** 2 + ((p[1] - ocy) / h) ** 2 <= 1.0]
            if len(pts) > 1:
                svg += '<path d="%s" %s/>' % (path_d(pts, False), style("none", stroke, sw))
        self.cv.add(self.outline()[4] + bias, svg)

    def spot(self, th, e, size, fill, stroke=None, sw=1.5, bias=0.02, sides=14, grow=0.0, stretch=1.0, extra=""):
        """A round decal of angular size (degrees) at (th, e)."""
        uv = []
        for i in range(sides):
            a = 2 * math.pi * i / sides
            uv.append((th + size * stretch * math.cos(a) / max(0.2, math.cos(rad(e))), e + size * math.sin(a)))
        if self.facing(th, e) < -0.02:
            return
        self.patch(uv, fill, stroke, sw, smooth=True, bias=bias, grow=grow, extra=extra)


def poly(cv, pts3, fill, stroke=OUT, sw=3, depth=None, smooth=False, close=True, extra=""):
    pr = [cv.proj(p) for p in pts3]
    d = sum(p[2] for p in pr) / len(pr) if depth is None else depth
    cv.add(d, '<path d="%s" %s/>' % (path_d([(x, y) for x, y, _ in pr], close, smooth), style(fill, stroke, sw, extra)))


def disc_pts(c, r, axis="y", n=36, wobble=None):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r if wobble is None else r * wobble(a)
        if axis == "y":
            pts.append((c[0] + rr * math.sin(a), c[1], c[2] + rr * math.cos(a)))
        elif axis == "z":
            pts.append((c[0] + rr * math.sin(a), c[1] + rr * math.cos(a), c[2]))
        else:
            pts.append((c[0], c[1] + rr * math.cos(a), c[2] + rr * math.sin(a)))
    return pts


def ball(cv, c, r, fill, stroke=OUT, sw=3, depth=None, extra=""):
    x, y, d = cv.proj(c)
    cv.add(d if depth is None else depth,
           '<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(x), fmt(y), fmt(r), style(fill, stroke, sw, extra)))


def spike(cv, head, th, e, length, width, fill, sweep=0.55, lift=0.15, stroke=OUT, sw=2.5, inset=3):
    """A spine rooted on a sphere, swept backwards; spines facing the viewer lie down like
    shingles, the lower rows over the upper ones."""
    f = head.facing(th, e)
    if f > 0.3:
        lift, length = -0.9, length * 0.8
    base = head.point(th, e, -inset)
    n = head.normal(th, e)
    ln = math.sqrt(sum(v * v for v in n))
    n = tuple(v / ln for v in n)
    dirv = (n[0], n[1] + lift, n[2] - sweep)
    dl = math.sqrt(sum(v * v for v in dirv))
    dirv = tuple(v / dl for v in dirv)
    R = head.r[0]
    tip = tuple(head.c[i] + (n[i] * (R - inset)) + dirv[i] * (length + inset) for i in range(3))
    bx, by, bd = cv.proj(base)
    tx, ty, td = cv.proj(tip)
    vx, vy = tx - bx, ty - by
    vl = math.hypot(vx, vy)
    if vl < 0.01:
        vx, vy, vl = 0, -1, 1
    px, py = -vy / vl * width, vx / vl * width
    pts = [(bx + px, by + py), (tx, ty), (bx - px, by - py)]
    depth = head.outline()[4] + (0.1 + (90 - e) / 2000 if f > 0.3 else -10 + f)
    cv.add(depth, '<path d="%s" %s/>' % (path_d(pts), style(fill, stroke, sw)))
