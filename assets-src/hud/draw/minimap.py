# Draws the minimap parts: assets-src/parts/minimap-common (pins, beacon, hero icons) and one
# assets-src/parts/minimap-SEASON per season (the minimap armature over a picture of that
# season's map, drawn cell by cell from its map.txt). Rewrites the five folders in full.
# Run: python3 assets-src/hud/draw/minimap.py (Python 3, no packages).
import math, os, random, shutil, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import *
from pictures import hedgehog

SOURCES = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))  # assets-src
PARTS = SOURCES + "/parts"

def part(name):
    root = f"{PARTS}/{name}"
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    return root, Art(root)

# ---- common: icons, pin, beacon --------------------------------------------------------------
root, A = part("minimap-common")
arm = []
def player_icon(ring, body, spikes, cap=None):
    return (f'<path d="M20 52 L28 62 L36 52 Z" fill="{ring}" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>'
            f'<circle cx="28" cy="28" r="25" fill="{ring}" stroke="{OUT}" stroke-width="4"/>'
            f'<circle cx="28" cy="28" r="19" fill="#ffffff"/>' + hedgehog(28, 29, 0.5, body, spikes, cap))
A.add("Minimap/Icons/Player1", 34, 39, player_icon("#2f8fff", "#8b5a2b", "#6b4423"), "0 0 56 64")
A.add("Minimap/Icons/Player2", 34, 39, player_icon("#ff8a1e", "#b07a40", "#8a5a2e", "#e8412c"), "0 0 56 64")
# The warning pin: its tip on the spawn spot, a ring that fills red as the burst comes near.
A.add("Minimap/PinBody", 47.6, 64.4, vb="0 0 68 92", body=
      f'<ellipse cx="34" cy="88" rx="12" ry="4" fill="#000000" fill-opacity="0.3"/>'
      f'<path d="M34 88 C26 72 4 58 4 34 A30 30 0 0 1 64 34 C64 58 42 72 34 88 Z" fill="#2a2f3a" stroke="{OUT}" stroke-width="4.5" stroke-linejoin="round"/>'
      f'<circle cx="34" cy="34" r="24" fill="#3a4150"/>')
A.add("Minimap/PinMark", 14.0, 22.4, vb="0 0 20 32", body=
      f'<path d="M10 4 V18" stroke="{OUT}" stroke-width="9" stroke-linecap="round"/><path d="M10 4 V18" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
      f'<circle cx="10" cy="26" r="4.5" fill="#ffffff" stroke="{OUT}" stroke-width="2"/>')
A.add("Minimap/PinTrack", 39.2, 39.2, vb="0 0 56 56", body= '<circle cx="28" cy="28" r="22" fill="none" stroke="#ffffff" stroke-opacity="0.3" stroke-width="9"/>')
seg = 360 / 12
a0, a1 = math.radians(-90 - seg / 2 - 1), math.radians(-90 + seg / 2 + 1)
def pt(r, a): return f"{28 + r * math.cos(a):.2f} {28 + r * math.sin(a):.2f}"
A.add("Minimap/PinSegment", 39.2, 39.2, vb="0 0 56 56", body= f'<path d="M{pt(27, a0)} A27 27 0 0 1 {pt(27, a1)} L{pt(17, a1)} A17 17 0 0 0 {pt(17, a0)} Z" fill="#ffffff"/>')
A.add("Minimap/PinCore", 21.0, 21.0, vb="0 0 30 30", body= '<circle cx="15" cy="15" r="13" fill="#ffffff" fill-opacity="0.35"/>')
segs = [{"name": f"Segment{i + 1:02d}", "image": "Minimap/PinSegment", "rotation": seg * (i + 0.5), "alpha": 0.0} for i in range(12)]
arm.append({"name": "Minimap/MinimapPinInner",
            "bones": [{"name": "Track", "image": "Minimap/PinTrack"}, {"name": "Core", "image": "Minimap/PinCore", "alpha": 0.0}] + segs,
            "animations": [{"name": "Pin", "duration": 36, "playTimes": 1, "slots":
                            [{"slot": f"Segment{i + 1:02d}", "frames": [frame(0, "none", alpha=0), frame(3 * i, "linear", alpha=0), frame(3 * i + 3, None, alpha=1)]} for i in range(12)] +
                            [{"slot": "Core", "frames": [frame(0, "linear", alpha=0), frame(36, None, alpha=1)]}]}]})
arm.append({"name": "Minimap/MinimapPin", "defaultAnimation": "idle", "bones": [
    {"name": "Body"},
    {"name": "Back", "parent": "Body", "image": "Minimap/PinBody", "y": -32.2},
    {"name": "Inner", "parent": "Body", "armature": "Minimap/MinimapPinInner", "y": -40.6},
    {"name": "Mark", "parent": "Body", "image": "Minimap/PinMark", "y": -40.6}],
    "motions": [{"template": "pulse", "bone": "Body", "as": "idle", "amount": 0.4}]})

# The help beacon: rings spreading from the tile, with a star that fades with them.
A.add("Minimap/BeaconRing", 58.8, 58.8, vb="0 0 84 84", body= '<circle cx="42" cy="42" r="36" fill="none" stroke="#2a1d12" stroke-width="10"/>'
                                    '<circle cx="42" cy="42" r="36" fill="none" stroke="#ffe14a" stroke-width="6"/>')
A.add("Minimap/BeaconStar", 30.8, 30.8, vb="0 0 44 44", body= f'<polygon points="{star_points(22, 23, 20, 9)}" fill="#ffe14a" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>')
rings, ring_slots = [], []
for i in range(3):
    name = f"Ring{i + 1}"
    start = 10 * i
    rings.append({"bone": name, "frames": [frame(0, "none", scaleX=0.2, scaleY=0.2), frame(start, "easeOut", scaleX=0.2, scaleY=0.2),
                                           frame(start + 24, None, scaleX=1.6, scaleY=1.6)]})
    ring_slots.append({"slot": name, "frames": [frame(0, "none", alpha=0), frame(start, "linear", alpha=1), frame(start + 24, None, alpha=0)]})
rings.append({"bone": "Star", "frames": [frame(0, "easeOut", scaleX=0.3, scaleY=0.3), frame(6, "easeInOut", scaleX=1.3, scaleY=1.3),
                                         frame(12, "easeInOut"), frame(24, "easeInOut", scaleX=1.15, scaleY=1.15), frame(36, None)]})
ring_slots.append({"slot": "Star", "frames": [frame(0, "none", alpha=1), frame(40, "linear", alpha=1), frame(48, None, alpha=0)]})
arm.append({"name": "Minimap/MinimapBeacon", "bones": [{"name": f"Ring{i + 1}", "image": "Minimap/BeaconRing", "alpha": 0.0} for i in range(3)] +
            [{"name": "Star", "image": "Minimap/BeaconStar"}],
            "animations": [{"name": "beacon", "duration": 48, "playTimes": 1, "bones": rings, "slots": ring_slots}]})
write_armatures(root, arm)

# ---- one picture of the map per season, drawn from the season's map source ------------------
MAPS = SOURCES + "/maps/map1"

def read_map(path):
    size, layers, current = None, {}, None
    for line in open(path, encoding="utf-8").read().split("\n"):
        if line.startswith("size "):
            size = tuple(int(v) for v in line.split()[1:3])
        elif line.startswith("layer "):
            current = line.split()[1]
            layers[current] = []
        elif current and line and not line.startswith("#") and not line.startswith("texture"):
            if len(line) == size[0]:
                layers[current].append(line)
            else:
                current = None
    return size, layers

W = 640
K = W / 920  # the scenery was drawn for a 920-unit picture
SEASONS = {
    "spring": dict(grass="#7cc84a", patch="#6cb93e", patch2="#8ad654", road="#e8cf95", water="#4fb4ea", sea="#2f9fe0", sand="#f0dc9a",
                   field="#c8a04a", bridge="#a8692f", stones="#a9b2bf", tree="#3f9a2e", tree2="#62bf44", pine="#2f7a3a", blossom="#f5a8c8"),
    "summer": dict(grass="#a4d24a", patch="#93c23c", patch2="#b4dc5a", road="#f0d89a", water="#2fb8f0", sea="#1fa8e8", sand="#f6e2a0",
                   field="#e6c24a", bridge="#a8692f", stones="#a9b2bf", tree="#3f9a2e", tree2="#7ccf48", pine="#2f7a3a", blossom="#ffd12e"),
    "fall": dict(grass="#c8b04a", patch="#b89c3c", patch2="#d4bc5a", road="#e2c08a", water="#4a9ac8", sea="#3a8abc", sand="#e6cf92",
                 field="#a8742a", bridge="#8a5128", stones="#9aa2ae", tree="#e0701e", tree2="#c8401e", pine="#3f6a2a", blossom="#f2a23a"),
    "winter": dict(grass="#eaf3f8", patch="#dbe8f1", patch2="#f4f9fc", road="#bccbd8", water="#a8dcf4", sea="#8ccaec", sand="#dce8f0",
                   field="#c8d6e2", bridge="#8a6a4a", stones="#9aa8b8", tree="#2f6a4a", tree2="#ffffff", pine="#2f6a4a", blossom="#ffffff"),
}
GROUND = {".": "grass", ",": "patch", ";": "patch2", "=": "road", "-": "road", "~": "water", "w": "sea", "s": "sand",
          "b": "bridge", "o": "stones", "f": "field"}

for season, col in SEASONS.items():
    (COLS, ROWS), layers = read_map(f"{MAPS}/{season}/map.txt")
    back, front = layers["background"], layers["foreground"]
    assert len(back) == ROWS and len(front) == ROWS, season
    a = W / (2 * COLS)  # the projection's scale: the map's 2 x columns tile widths over the panel
    H = (COLS + ROWS) * a / 2
    def iso(c, r):
        return W / 2 + (c - r) * a, (c + r) * a / 2
    M = f"matrix({a:.5f} {a / 2:.5f} {-a:.5f} {a / 2:.5f} {W / 2} 0)"
    corners = [iso(0, 0), iso(COLS, 0), iso(COLS, ROWS), iso(0, ROWS)]
    poly = " ".join(f"{x:.2f},{y:.2f}" for x, y in corners)
    # The projection puts tile (0, 0) at the middle of the panel's width, so a map with fewer rows
    # than columns leaves room on the left: a shadow fills it, and the panel's width stays the
    # width the projection assumes.
    shift = corners[3][0]
    root, A = part(f"minimap-{season}")
    snow = "#ffffff" if season == "winter" else col["tree2"]
    body = [f'<defs><clipPath id="map"><polygon points="{poly}"/></clipPath>'
            f'<g id="t" transform="scale({K:.4f})"><ellipse cx="1" cy="0" rx="4.5" ry="2" fill="#000000" fill-opacity="0.18"/><circle cy="-4" r="4.6" fill="{col["tree"]}"/>'
            f'<circle cx="-1.5" cy="-5.5" r="2" fill="{col["tree2"]}"/></g>'
            f'<g id="a" transform="scale({K:.4f})"><ellipse cx="1" cy="0" rx="4.5" ry="2" fill="#000000" fill-opacity="0.18"/><circle cy="-4" r="4.6" fill="{col["tree2"] if season != "winter" else col["tree"]}"/>'
            f'<circle cx="-1.5" cy="-5.5" r="2" fill="{col["blossom"]}"/></g>'
            f'<g id="p" transform="scale({K:.4f})"><ellipse cx="1" cy="0" rx="4.5" ry="2" fill="#000000" fill-opacity="0.18"/><path d="M0 -11 L4.5 -0.5 H-4.5 Z" fill="{col["pine"]}"/>'
            f'<path d="M0 -11 L2 -6.5 H-2 Z" fill="{snow}"/></g>'
            f'<g id="b" transform="scale({K:.4f})"><circle cy="-2" r="3" fill="{col["tree"]}"/></g><g id="r" transform="scale({K:.4f})"><ellipse cy="-2" rx="4" ry="3" fill="#9aa2ae"/></g>'
            f'</defs>']
    def use(ref, x, y):
        return f'<use href="#{ref}" x="{x:.1f}" y="{y:.1f}"/>'
    if shift > 0.5:
        body.append(f'<polygon points="{poly}" transform="translate({-shift:.2f} {shift / 2:.2f})" fill="#000000" fill-opacity="0.25"/>')
    body.append(f'<g clip-path="url(#map)"><g transform="{M}">')
    runs = {}
    for r, line in enumerate(back):
        c = 0
        while c < COLS:
            kind = GROUND.get(line[c], "grass")
            e = c
            while e < COLS and GROUND.get(line[e], "grass") == kind:
                e += 1
            runs.setdefault(kind, []).append(f"M{c} {r}h{e - c + 0.06:g}v1.06h{-(e - c + 0.06):g}z")
            c = e
    body.append(f'<rect width="{COLS}" height="{ROWS}" fill="{col["grass"]}"/>')
    for kind, parts in runs.items():
        if kind != "grass":
            body.append(f'<path d="{"".join(parts)}" fill="{col[kind]}"/>')
    # Fences as short rails along their cells.
    rails = "".join(f"M{c + 0.1:g} {r + 0.35:g}h0.8v0.3h-0.8z" for r, line in enumerate(front) for c, ch in enumerate(line) if ch in "FG")
    if rails:
        body.append(f'<path d="{rails}" fill="#8a5128"/>')
    body.append('</g>')
    # Scenery drawn upright at each cell's centre, back to front.
    things = []
    for r, line in enumerate(front):
        for c, ch in enumerate(line):
            if ch not in ".FG":
                things.append((c + r, c, r, ch))
    things.sort()
    house = None
    for _, c, r, ch in things:
        x, y = iso(c + 0.5, r + 0.5)
        mark = len(body)
        if ch in "TUVW":
            body.append(use("t", x, y))
        elif ch in "Aa":
            body.append(use("a", x, y))
        elif ch in "NnPp":
            palm = season == "summer" and ch in "Pp"
            if palm:
                body.append(f'<path d="M{x:.1f} {y:.1f} Q{x + 2:.1f} {y - 9:.1f} {x + 1:.1f} {y - 16:.1f}" stroke="#8a5128" stroke-width="2.4" fill="none"/>'
                            f'<path d="M{x + 1:.1f} {y - 16:.1f} q-8 -2 -11 4 M{x + 1:.1f} {y - 16:.1f} q8 -2 11 4 M{x + 1:.1f} {y - 16:.1f} q-2 -7 -8 -8 M{x + 1:.1f} {y - 16:.1f} q3 -7 9 -7" '
                            f'stroke="#3f9a2e" stroke-width="3" fill="none" stroke-linecap="round"/>')
            else:
                body.append(use("p", x, y))
        elif ch == "B":
            body.append(use("b", x, y))
        elif ch in "Rr":
            body.append(use("r", x, y))
        elif ch == "L":
            body.append(f'<circle cx="{x:.1f}" cy="{y - 3:.1f}" r="4" fill="#7fd0ff" stroke="{OUT}" stroke-width="2"/>')
        elif ch == "C":
            body.append(f'<path d="M{x - 14:.1f} {y + 2:.1f} Q{x:.1f} {y - 26:.1f} {x + 14:.1f} {y + 2:.1f} Z" fill="#8a8f99" stroke="{OUT}" stroke-width="2"/>'
                        f'<path d="M{x - 6:.1f} {y + 2:.1f} Q{x:.1f} {y - 11:.1f} {x + 6:.1f} {y + 2:.1f} Z" fill="#2a2f3a"/>')
        elif ch == "M":
            body.append(f'<rect x="{x - 5:.1f}" y="{y - 16:.1f}" width="10" height="16" fill="#f3e6c8" stroke="{OUT}" stroke-width="1.8"/>'
                        f'<path d="M{x:.1f} {y - 16:.1f} l-10 -8 M{x:.1f} {y - 16:.1f} l10 -8 M{x:.1f} {y - 16:.1f} l-9 8 M{x:.1f} {y - 16:.1f} l9 8" stroke="{OUT}" stroke-width="2.4"/>')
        elif ch == "H":
            house = (x, y)
        if len(body) > mark and ch in "LCMPp" and not body[mark].startswith("<use"):
            body[mark] = f'<g transform="translate({x:.1f} {y:.1f}) scale({K:.4f}) translate({-x:.1f} {-y:.1f})">' + body[mark] + "</g>"
    if house:
        hx, hy = house
        body.append(f'<g transform="translate({hx - 22 * K:.1f} {hy - 40 * K:.1f}) scale({0.62 * K:.3f})">'
                    f'<rect x="14" y="30" width="44" height="32" fill="#f3d9a4" stroke="{OUT}" stroke-width="5"/>'
                    f'<path d="M6 34 L36 8 L66 34 Z" fill="#e24a2f" stroke="{OUT}" stroke-width="5" stroke-linejoin="round"/>'
                    f'<rect x="30" y="42" width="13" height="20" fill="#8a5128" stroke="{OUT}" stroke-width="3.5"/></g>')
    # The outline inside the diamond, so the picture ends where the map does.
    body.append(f'<polygon points="{poly}" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="{24 * K:.1f}" stroke-linejoin="round"/>')
    body.append(f'<polygon points="{poly}" fill="none" stroke="{OUT}" stroke-width="{12 * K:.1f}" stroke-linejoin="round"/>')
    body.append('</g>')
    A.add("Minimap/Map", W, round(H + shift / 2 + 0.5, 2), "\n".join(body))
    # The picture's corner sits 5 units in from the panel's origin, where the projection starts.
    write_armatures(root, [{"name": "Minimap/Minimap", "bones": [{"name": "Minimap", "image": "Minimap/Map", "x": 5, "y": 5, "pivot": "topLeft"}]}])
    print(season, "map", COLS, "x", ROWS, "picture", W, "x", round(H, 1))
