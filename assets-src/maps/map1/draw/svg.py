# Small helpers that write flat SVG art around a pivot at (0, 0): the canvas is symmetric about it,
# so the atlas's "center" pivot lands on the cell's centre.
import math, random

def fmt(v): return ('%.1f' % v).rstrip('0').rstrip('.')

def pts(points): return ' '.join(fmt(x) + ',' + fmt(y) for x, y in points)

class Art:
    def __init__(self, hw, hh, outline='#3b2a1e'):
        self.hw, self.hh, self.outline, self.parts = hw, hh, outline, []
    def add(self, s): self.parts.append(s); return self
    def _style(self, fill, stroke, sw, opacity):
        s = f' fill="{fill}"'
        if stroke is True: stroke = self.outline
        if stroke: s += f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        if opacity is not None: s += f' opacity="{fmt(opacity)}"'
        return s
    def poly(self, points, fill, stroke=True, sw=3, opacity=None):
        return self.add(f'<polygon points="{pts(points)}"{self._style(fill, stroke, sw, opacity)}/>')
    def line(self, points, stroke, sw=3, opacity=None):
        op = f' opacity="{fmt(opacity)}"' if opacity is not None else ''
        return self.add(f'<polyline points="{pts(points)}" fill="none" stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linecap="round" stroke-linejoin="round"{op}/>')
    def circle(self, cx, cy, r, fill, stroke=True, sw=3, opacity=None):
        return self.add(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{self._style(fill, stroke, sw, opacity)}/>')
    def ellipse(self, cx, cy, rx, ry, fill, stroke=True, sw=3, opacity=None, rotate=0):
        tr = f' transform="rotate({fmt(rotate)} {fmt(cx)} {fmt(cy)})"' if rotate else ''
        return self.add(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{self._style(fill, stroke, sw, opacity)}{tr}/>')
    def path(self, d, fill, stroke=True, sw=3, opacity=None):
        return self.add(f'<path d="{d}"{self._style(fill, stroke, sw, opacity)}/>')
    def rect(self, x, y, w, h, fill, stroke=True, sw=3, rx=0, opacity=None):
        r = f' rx="{fmt(rx)}"' if rx else ''
        return self.add(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r}{self._style(fill, stroke, sw, opacity)}/>')
    def shadow(self, rx, ry, cx=0, cy=0, opacity=0.22):
        return self.ellipse(cx, cy, rx, ry, '#000000', stroke=None, opacity=opacity)
    def svg(self):
        w, h = 2 * self.hw, 2 * self.hh
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(w)}" height="{fmt(h)}" viewBox="0 0 {fmt(w)} {fmt(h)}">\n'
                f'<g transform="translate({fmt(self.hw)} {fmt(self.hh)})">\n' + '\n'.join(self.parts) + '\n</g>\n</svg>\n')

def iso(dx, dy, up=0):
    """Map-space offset of a flat offset in cells (64 px each), raised by `up`."""
    return ((dx - dy) * 64, (dx + dy) * 32 - up)

def rounded_diamond(hw, hh, n=1.35, steps=48, jitter=0.0, rnd=None):
    out = []
    e = 2 / n
    for i in range(steps):
        t = 2 * math.pi * i / steps
        c, s = math.cos(t), math.sin(t)
        k = 1 + (rnd.uniform(-jitter, jitter) if rnd else 0)
        out.append((hw * k * math.copysign(abs(c) ** e, c), hh * k * math.copysign(abs(s) ** e, s)))
    return out

def inside_diamond(x, y, hw, hh, margin=0.85):
    return abs(x) / hw + abs(y) / hh <= margin
