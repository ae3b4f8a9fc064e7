# What the drawing scripts share: SVG files, the armature description, colour tools.
import json, os, re, math

OUT = "#2a1d12"

def svg(w, h, body, vb=None):
    vb = vb or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">\n'
            f'{body}\n</svg>\n')

class Art:
    def __init__(self, root):
        self.root = root
        self.regions = {}
    def add(self, region, w, h, body, vb=None):
        self.regions[region] = (w, h)
        path = os.path.join(self.root, "art", region + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(svg(w, h, body, vb))
        return region
    def placeholder(self, name, w, h):
        return self.add("Placeholders/" + name, w, h,
                        f'<rect width="{w}" height="{h}" fill="#ffffff" fill-opacity="0.012"/>')

def write_armatures(root, armatures, frame_rate=24):
    with open(os.path.join(root, "armatures.json"), "w") as f:
        f.write('{ "frameRate": %d, "armatures": [\n' % frame_rate)
        parts = []
        for a in armatures:
            parts.append(dump_armature(a))
        f.write(",\n".join(parts))
        f.write("\n] }\n")

def _num(v):
    if isinstance(v, float):
        v = round(v, 3)
        if v == int(v):
            return int(v)
    return v

def _clean(o):
    if isinstance(o, dict):
        return {k: _clean(v) for k, v in o.items()}
    if isinstance(o, list):
        return [_clean(v) for v in o]
    return _num(o)

def _dedupe(a):
    # A timeline's frames strictly increase: of frames at the same time the later one holds.
    for anim in a.get("animations", []):
        for key in ("bones", "slots"):
            for tl in anim.get(key, []):
                out = []
                for f in tl["frames"]:
                    if out and out[-1]["frame"] == f["frame"]:
                        out[-1] = f
                    else:
                        out.append(f)
                tl["frames"] = out

def dump_armature(a):
    _dedupe(a)
    a = _clean(a)
    head = {k: v for k, v in a.items() if k not in ("bones", "motions", "animations")}
    lines = ["  " + json.dumps(head)[:-1] + ","]
    lines.append('    "bones": [')
    lines.append(",\n".join("      " + json.dumps(b) for b in a["bones"]) + " ]")
    for key in ("motions", "animations"):
        if a.get(key):
            lines[-1] += ","
            lines.append(f'    "{key}": [')
            lines.append(",\n".join("      " + json.dumps(m) for m in a[key]) + " ]")
    lines.append("  }")
    return "\n".join(lines)

def grey(svgtext, lighten=0.0):
    """The same drawing in greys (luminance of every #rrggbb colour)."""
    def conv(m):
        h = m.group(1)
        if len(h) == 3:
            h = "".join(c * 2 for c in h)
        r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
        y = 0.3 * r + 0.59 * g + 0.11 * b
        y = y + (255 - y) * lighten
        y = int(max(0, min(255, y)))
        return "#%02x%02x%02x" % (y, y, y)
    return re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", conv, svgtext)

def star_points(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)

def frame(f, tween="easeInOut", **kw):
    d = {"frame": f}
    d.update(kw)
    if tween:
        d["tween"] = tween
    return d
