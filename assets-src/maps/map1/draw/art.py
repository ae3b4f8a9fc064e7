# The tile art of the four seasons of map1.
import math, random
from svg import Art, iso, rounded_diamond, inside_diamond, fmt

PALETTES = {
  'spring': dict(out='#35281c', grass='#8fd35c', grassDark='#74bb45', grassLight='#b2e67f',
                 road='#d2ad74', roadDark='#b58f58', roadLight='#e4c996', water='#5fb4e6', waterLight='#bfe6fb',
                 sea='#3f93d1', seaLight='#a9dcfa', sand='#f0dca0', sandDark='#d9c07e', soil='#8c5b3a', soilDark='#6f4429',
                 wood='#9a6a3c', woodDark='#6e4826', woodLight='#c08d55', stone='#a9a9a3', stoneDark='#7c7c78', stoneLight='#d2d2cc',
                 leaf='#5cb545', leafDark='#3f8f33', leafLight='#8fd865', roof='#d4574a', roofDark='#a8392f', wall='#f5e9cf',
                 wallDark='#d9c7a3', snow=None),
  'summer': dict(out='#33261a', grass='#b3d34e', grassDark='#95b63c', grassLight='#d3ea75',
                 road='#dcb977', roadDark='#bf9a5a', roadLight='#ecd19a', water='#4fb0e3', waterLight='#c3eafc',
                 sea='#2f8cd0', seaLight='#9fdaf9', sand='#f5e1a4', sandDark='#dcc37f', soil='#9a6a40', soilDark='#7a4f2d',
                 wood='#9a6a3c', woodDark='#6e4826', woodLight='#c08d55', stone='#b0aca2', stoneDark='#85817a', stoneLight='#d8d4ca',
                 leaf='#3f9c3a', leafDark='#2c7a2c', leafLight='#6fc452', roof='#d9643b', roofDark='#ad4626', wall='#f7ecd2',
                 wallDark='#dcc9a4', snow=None),
  'fall':   dict(out='#32231a', grass='#aaa24f', grassDark='#8c863b', grassLight='#c6bd66',
                 road='#b98a5c', roadDark='#986c42', roadLight='#d2a878', water='#4f97c9', waterLight='#b3d9ef',
                 sea='#2f78b5', seaLight='#93c6e8', sand='#e2cc94', sandDark='#c7af73', soil='#7e5032', soilDark='#603a22',
                 wood='#8e5e34', woodDark='#633f20', woodLight='#b07a48', stone='#a39c92', stoneDark='#78726a', stoneLight='#cbc4b9',
                 leaf='#e5802d', leafDark='#b85b1c', leafLight='#f5a94e', roof='#b9473a', roofDark='#8d3028', wall='#f0e0c2',
                 wallDark='#d2bd96', snow=None),
  'winter': dict(out='#2a3340', grass='#eef4fa', grassDark='#d3e0ee', grassLight='#ffffff',
                 road='#c3d1e2', roadDark='#9fb2c9', roadLight='#e3ebf4', water='#bfe2f4', waterLight='#f2fbff',
                 sea='#8fc6e6', seaLight='#e2f4fd', sand='#e8edf2', sandDark='#c9d3de', soil='#7d6553', soilDark='#5f4b3d',
                 wood='#8a6242', woodDark='#5e4029', woodLight='#ad825c', stone='#9aa2ab', stoneDark='#6f7780', stoneLight='#c8cfd6',
                 leaf='#2f6f57', leafDark='#215241', leafLight='#4c8f73', roof='#f4f8fc', roofDark='#c4d3e3', wall='#eadcc3',
                 wallDark='#c9b693', snow='#ffffff'),
}

# ---- ground ------------------------------------------------------------------------------
def ground(season, seed=3):
    """The square, seamless ground picture repeated under the whole map."""
    p, rnd = PALETTES[season], random.Random(seed)
    size = 256
    a = Art(size / 2, size / 2, p['out'])
    a.rect(-128, -128, 256, 256, p['grass'], stroke=None)
    marks = []
    for i in range(70):
        marks.append((rnd.uniform(-128, 128), rnd.uniform(-128, 128), rnd.random()))
    for (x, y, k) in marks:
        for ox in (-256, 0, 256):
            for oy in (-256, 0, 256):
                X, Y = x + ox, y + oy
                if abs(X) > 150 or abs(Y) > 150: continue
                col = p['grassDark'] if k < 0.6 else p['grassLight']
                if season == 'winter':
                    a.ellipse(X, Y, 9 + 8 * k, 3 + 2 * k, col, stroke=None, opacity=0.8)
                else:
                    a.line([(X - 5, Y + 4), (X - 2, Y - 5), (X, Y + 4), (X + 3, Y - 6), (X + 5, Y + 4)], col, sw=2)
    return a.svg()

def diamond_tile(p, fill, rnd, n=1.35, jitter=0.03):
    a = Art(70, 37, p['out'])
    a.poly(rounded_diamond(67, 34, n=n, jitter=jitter, rnd=rnd), fill, stroke=None)
    return a

def road(season, variant, seed):
    p, rnd = PALETTES[season], random.Random(seed)
    a = diamond_tile(p, p['road'], rnd, n=1.15, jitter=0.02)
    for i in range(5 if variant == 1 else 9):
        x, y = rnd.uniform(-40, 40), rnd.uniform(-18, 18)
        if not inside_diamond(x, y, 64, 32, 0.7): continue
        if variant == 1:
            a.ellipse(x, y, rnd.uniform(4, 8), rnd.uniform(2, 3.5), p['roadDark'], stroke=None, opacity=0.7)
        else:
            a.ellipse(x, y, rnd.uniform(3, 6), rnd.uniform(2, 3), p['stoneLight'], stroke=p['roadDark'], sw=1.5)
    if season == 'winter':
        for dx in (-14, 14):
            a.line([(dx - 30, -15), (dx + 30, 15)], p['roadDark'], sw=2, opacity=0.5)
    return a.svg()

def water(season, seed, deep=False):
    p, rnd = PALETTES[season], random.Random(seed)
    a = diamond_tile(p, p['sea'] if deep else p['water'], rnd, n=1.25)
    for i in range(2):
        x, y = rnd.uniform(-30, 30), rnd.uniform(-12, 12)
        if season == 'winter':
            a.line([(x - 14, y - 4), (x - 2, y + 2), (x + 12, y - 1)], p['waterLight'], sw=2)
        else:
            a.line([(x - 12, y), (x - 6, y - 3), (x, y), (x + 6, y - 3), (x + 12, y)], p['seaLight' if deep else 'waterLight'], sw=2.5, opacity=0.7)
    return a.svg()

def sand(season, seed):
    p, rnd = PALETTES[season], random.Random(seed)
    a = diamond_tile(p, p['sand'], rnd, n=1.3)
    for i in range(5):
        x, y = rnd.uniform(-40, 40), rnd.uniform(-16, 16)
        if inside_diamond(x, y, 64, 32, 0.75): a.circle(x, y, rnd.uniform(1.0, 1.8), p['sandDark'], stroke=None, opacity=0.6)
    return a.svg()

def bridge(season):
    p = PALETTES[season]
    a = Art(70, 37, p['out'])
    a.poly(rounded_diamond(67, 34, n=1.25), p['water'], stroke=None)
    # planks across the road, which runs along the columns
    for i in range(-3, 4):
        cx, cy = iso(i * 0.28, 0)
        q = [iso(i * 0.28 - 0.12, -0.5), iso(i * 0.28 + 0.12, -0.5), iso(i * 0.28 + 0.12, 0.5), iso(i * 0.28 - 0.12, 0.5)]
        a.poly(q, p['woodLight'] if i % 2 else p['wood'], stroke=p['woodDark'], sw=1.5)
    if p['snow']:
        a.ellipse(-10, -4, 22, 6, p['snow'], stroke=None, opacity=0.9)
    return a.svg()

def stones(season, seed):
    p, rnd = PALETTES[season], random.Random(seed)
    a = Art(70, 37, p['out'])
    a.poly(rounded_diamond(67, 34, n=1.25), p['water'], stroke=None)
    for (x, y) in [(-24, -4), (4, 8), (26, -6)]:
        a.ellipse(x + rnd.uniform(-4, 4), y, 15, 8, p['stone'], stroke=p['stoneDark'], sw=2)
        a.ellipse(x - 3, y - 3, 6, 2.5, p['snow'] or p['stoneLight'], stroke=None)
    return a.svg()

def field(season, seed):
    p, rnd = PALETTES[season], random.Random(seed)
    a = diamond_tile(p, p['soil'], rnd, n=1.2, jitter=0.01)
    for i in range(-2, 3):
        # furrows along the rows
        a.line([iso(-0.42, i * 0.19), iso(0.42, i * 0.19)], p['soilDark'], sw=3)
        for j in range(-2, 3):
            x, y = iso(j * 0.17, i * 0.19 - 0.05)
            if season == 'spring':
                a.line([(x - 3, y), (x, y - 6), (x + 3, y)], '#7fd04f', sw=2.5)
            elif season == 'summer':
                a.line([(x, y + 1), (x, y - 12)], '#d9b53c', sw=2.5)
                a.ellipse(x, y - 13, 2.5, 4, '#f0d36a', stroke=None)
            elif season == 'fall':
                if (i + j + seed) % 4 == 0:
                    a.ellipse(x, y - 4, 7, 5.5, '#f08a24', stroke=p['out'], sw=1.5)
                    a.line([(x, y - 9), (x + 2, y - 12)], '#5a7a2a', sw=2)
            else:
                a.ellipse(x, y - 2, 7, 3, p['snow'], stroke=None)
    return a.svg()

def patch(season, variant, seed):
    p, rnd = PALETTES[season], random.Random(seed)
    a = Art(50, 26, p['out'])
    for i in range(6 if variant == 1 else 4):
        x, y = rnd.uniform(-34, 34), rnd.uniform(-12, 12)
        if season == 'spring':
            col = ['#ffffff', '#ffe14d', '#ff9ec7', '#b58cff'][(i + variant) % 4]
            a.line([(x, y), (x, y - 8)], '#4f9e37', sw=2)
            for k in range(5):
                t = 2 * math.pi * k / 5
                a.circle(x + 3.2 * math.cos(t), y - 10 + 3.2 * math.sin(t), 2.4, col, stroke=None)
            a.circle(x, y - 10, 1.8, '#f5b800', stroke=None)
        elif season == 'summer':
            if variant == 1:
                a.line([(x - 5, y), (x - 3, y - 10), (x, y), (x + 2, y - 12), (x + 5, y)], '#7c9a2c', sw=2.5)
            else:
                a.line([(x, y), (x, y - 9)], '#6d8f2a', sw=2)
                a.circle(x, y - 11, 3.5, '#ffd23a', stroke=p['out'], sw=1)
        elif season == 'fall':
            col = ['#e8672a', '#c9352b', '#f2b233', '#a35a2a'][(i + variant) % 4]
            a.ellipse(x, y, 6, 3.2, col, stroke=p['out'], sw=1, rotate=rnd.uniform(-40, 40))
        else:
            a.ellipse(x, y, 12, 5, '#ffffff', stroke=p['grassDark'], sw=1.5)
    return a.svg()

# ---- scenery -----------------------------------------------------------------------------
def round_tree(season, kind, seed):
    """Deciduous trees; kind picks the shape and colours."""
    p, rnd = PALETTES[season], random.Random(seed)
    a = Art(95, 240, p['out'])
    a.shadow(52, 18)
    trunk = p['wood']
    a.poly([(-9, 2), (9, 2), (7, -70), (-7, -70)], trunk)
    canopy = {'green': p['leaf'], 'pink': '#f3a1c4', 'orange': '#e8822a', 'red': '#c8432b', 'yellow': '#efbf36',
              'lightgreen': p['leafLight'], 'darkgreen': p['leafDark'], 'brown': '#a9692f'}
    if kind == 'bare':
        for (x0, y0, x1, y1) in [(0, -60, -40, -130), (0, -70, 38, -140), (-20, -100, -52, -118), (18, -110, 50, -122),
                                 (0, -70, 4, -170), (2, -140, -22, -180), (3, -150, 30, -178)]:
            a.line([(x0, y0), (x1, y1)], p['woodDark'], sw=9)
            a.line([(x0, y0), (x1, y1)], trunk, sw=5)
            if p['snow']: a.line([(x1 - 6, y1 - 3), (x1 + 6, y1 - 5)], p['snow'], sw=4)
        if p['snow']: a.ellipse(0, -8, 30, 8, p['snow'], stroke=None)
        return a.svg()
    main = canopy[kind]
    dark, light = {'green': (p['leafDark'], p['leafLight']), 'pink': ('#d8779f', '#ffd0e3'), 'orange': ('#c0601a', '#f7ae5a'),
                   'red': ('#94291e', '#e7705a'), 'yellow': ('#c79a1f', '#f8dc73'), 'lightgreen': (p['leaf'], '#c7f09a'),
                   'darkgreen': ('#235f24', p['leaf']), 'brown': ('#7d4a1e', '#cf9354')}[kind]
    blobs = [(-34, -110, 42), (32, -112, 40), (0, -150, 50), (-18, -128, 38), (22, -135, 38)]
    for (x, y, r) in blobs: a.circle(x + rnd.uniform(-3, 3), y, r, dark)
    for (x, y, r) in blobs: a.circle(x, y - 4, r - 6, main, stroke=None)
    a.circle(-14, -160, 16, light, stroke=None)
    return a.svg()

def poplar(season, kind, seed):
    p, rnd = PALETTES[season], random.Random(seed)
    a = Art(60, 250, p['out'])
    a.shadow(32, 12)
    a.poly([(-6, 2), (6, 2), (5, -40), (-5, -40)], p['wood'])
    colour = {'green': (p['leafDark'], p['leaf'], p['leafLight']), 'yellow': ('#c79a1f', '#efbf36', '#f8dc73'),
              'birch': (p['leafDark'], p['leafLight'], '#d6f5a8')}[kind]
    a.ellipse(0, -125, 36, 95, colour[0])
    a.ellipse(-3, -130, 28, 84, colour[1], stroke=None)
    a.ellipse(-10, -170, 9, 28, colour[2], stroke=None)
    return a.svg()

def birch(season, kind, seed):
    p = PALETTES[season]
    a = Art(85, 240, p['out'])
    a.shadow(40, 14)
    a.poly([(-6, 2), (6, 2), (5, -120), (-4, -120)], '#f4f2ea')
    for y in (-20, -48, -80, -104):
        a.line([(-5, y), (1, y - 2)], '#333333', sw=3)
    leaf = {'spring': ('#5ea93f', '#a7e06b'), 'summer': ('#3b8d35', '#67b848'), 'fall': ('#d49a24', '#f2c74c'),
            'winter': ('#215241', '#2f6f57')}[season]
    for (x, y, r) in [(-26, -120, 34), (24, -126, 32), (0, -160, 38)]:
        a.circle(x, y, r, leaf[0])
        a.circle(x - 4, y - 4, r - 8, leaf[1], stroke=None)
    return a.svg()

def pine(season, variant, seed):
    p = PALETTES[season]
    a = Art(70, 250, p['out'])
    a.shadow(44, 15)
    a.poly([(-7, 2), (7, 2), (6, -30), (-6, -30)], p['wood'])
    tall = 1.0 + 0.15 * (variant % 2)
    dark, main = ('#1f5a3c', '#2f7b4f') if season != 'fall' else ('#2d5a32', '#3f7c40')
    if season == 'spring': dark, main = '#2a7040', '#3f9151'
    for i, (w, y0, y1) in enumerate([(56, -20, -90), (46, -62, -140), (34, -110, -190)]):
        y0, y1 = y0 * tall, y1 * tall
        a.poly([(-w, y0), (w, y0), (0, y1)], dark)
        a.poly([(-w + 10, y0 - 4), (w - 18, y0 - 4), (0, y1 + 10)], main, stroke=None)
        if p['snow']:
            a.poly([(-w * 0.45, y1 + (y0 - y1) * 0.45), (w * 0.45, y1 + (y0 - y1) * 0.45), (0, y1 + 4)], p['snow'], stroke=None)
            a.poly([(-w + 4, y0 - 2), (w - 4, y0 - 2), (w - 12, y0 - 10), (-w + 12, y0 - 10)], p['snow'], stroke=None)
    return a.svg()

def palm(season, variant, seed):
    p = PALETTES[season]
    a = Art(110, 250, p['out'])
    a.shadow(46, 15)
    lean = 18 if variant == 1 else -16
    segs = 7
    for i in range(segs):
        t0, t1 = i / segs, (i + 1) / segs
        y0, y1 = -t0 * 170, -t1 * 170
        x0, x1 = lean * t0 * t0, lean * t1 * t1
        a.poly([(x0 - 9, y0), (x0 + 9, y0), (x1 + 8, y1), (x1 - 8, y1)], '#b7844e' if i % 2 else '#a07040')
    top = (lean, -172)
    for ang in (-170, -135, -100, -60, -25, 10, 200, 150):
        r = math.radians(ang)
        tip = (top[0] + 92 * math.cos(r), top[1] + 46 * math.sin(r) + 26)
        mid = (top[0] + 50 * math.cos(r), top[1] + 25 * math.sin(r) - 14)
        a.path(f'M{fmt(top[0])},{fmt(top[1])} Q{fmt(mid[0])},{fmt(mid[1] - 30)} {fmt(tip[0])},{fmt(tip[1])} '
               f'Q{fmt(mid[0])},{fmt(mid[1] + 12)} {fmt(top[0])},{fmt(top[1])} Z', '#3fa34a' if ang % 2 else '#57b84d')
    for dx in (-8, 6):
        a.circle(top[0] + dx, top[1] + 8, 7, '#7a4a22')
    return a.svg()

def fruit_tree(season, variant, seed):
    p, rnd = PALETTES[season], random.Random(seed)
    a = Art(90, 210, p['out'])
    a.shadow(46, 16)
    a.poly([(-8, 2), (8, 2), (6, -56), (-6, -56)], p['wood'])
    if season == 'winter':
        for (x0, y0, x1, y1) in [(0, -50, -36, -100), (0, -52, 34, -104), (0, -56, 0, -128), (-20, -80, -44, -86), (18, -84, 42, -92)]:
            a.line([(x0, y0), (x1, y1)], p['woodDark'], sw=8)
            a.line([(x0, y0), (x1, y1)], p['wood'], sw=4)
            a.line([(x1 - 5, y1 - 3), (x1 + 5, y1 - 4)], p['snow'], sw=4)
        return a.svg()
    leaf = {'spring': ('#5aa944', '#7fc95a'), 'summer': ('#3d8f36', '#5fb146'), 'fall': ('#c76d24', '#e89a3e')}[season]
    for (x, y, r) in [(-30, -92, 36), (28, -94, 36), (0, -124, 42)]:
        a.circle(x, y, r, leaf[0])
        a.circle(x - 3, y - 4, r - 7, leaf[1], stroke=None)
    dots = {'spring': ['#ffffff', '#ffd1e4'] if variant == 1 else ['#ffb3d1', '#ffffff'],
            'summer': ['#d8322b'] if variant == 1 else ['#f2c230', '#9bd14a'],
            'fall': ['#d8322b', '#f0a030']}[season]
    for i in range(14):
        ang, rr = rnd.uniform(0, 2 * math.pi), rnd.uniform(0, 48)
        x, y = rr * math.cos(ang), -108 + rr * 0.7 * math.sin(ang)
        col = rnd.choice(dots)
        if season == 'spring':
            a.circle(x, y, 4, col, stroke=None)
        else:
            a.circle(x, y, 5.5, col, stroke=p['out'], sw=1.5)
    return a.svg()

def rock(season, big, seed):
    p, rnd = PALETTES[season], random.Random(seed)
    s = 1.4 if big else 1.0
    a = Art(70 * s, 60 * s, p['out'])
    a.shadow(40 * s, 12 * s)
    body = [(-36 * s, 4 * s), (-30 * s, -22 * s), (-8 * s, -40 * s), (18 * s, -36 * s), (36 * s, -12 * s), (32 * s, 8 * s), (0, 12 * s)]
    a.poly(body, p['stone'])
    a.poly([(-30 * s, -22 * s), (-8 * s, -40 * s), (18 * s, -36 * s), (0, -20 * s)], p['stoneLight'], stroke=None)
    a.line([(0, -20 * s), (6 * s, 10 * s)], p['stoneDark'], sw=2)
    if p['snow']:
        a.poly([(-30 * s, -22 * s), (-8 * s, -42 * s), (18 * s, -38 * s), (30 * s, -20 * s), (4 * s, -24 * s)], p['snow'], stroke=None)
    return a.svg()

def bush(season, seed):
    p, rnd = PALETTES[season], random.Random(seed)
    a = Art(60, 60, p['out'])
    a.shadow(40, 12)
    cols = {'spring': ('#4c9f3a', '#6cc24e'), 'summer': ('#367f30', '#52a23f'), 'fall': ('#a8381f', '#d3552e'),
            'winter': ('#dfe8f1', '#ffffff')}[season]
    for (x, y, r) in [(-20, -16, 20), (18, -16, 20), (0, -30, 22)]:
        a.circle(x, y, r, cols[0])
        a.circle(x - 3, y - 3, r - 6, cols[1], stroke=None)
    if season == 'spring':
        for (x, y) in [(-18, -24), (8, -38), (22, -18)]: a.circle(x, y, 3.5, '#ffe14d', stroke=None)
    return a.svg()

def well(season):
    p = PALETTES[season]
    a = Art(60, 120, p['out'])
    a.shadow(38, 13)
    a.ellipse(0, -4, 30, 13, p['stoneDark'])
    a.rect(-30, -34, 60, 30, p['stone'], stroke=True)
    a.ellipse(0, -34, 30, 13, p['stone'])
    a.ellipse(0, -34, 22, 8, '#2a3a48', stroke=None)
    for x in (-26, 26): a.rect(x - 3, -96, 6, 62, p['wood'])
    a.poly([(-40, -92), (40, -92), (0, -118)], p['roof'])
    if p['snow']: a.poly([(-36, -94), (36, -94), (0, -114)], p['snow'], stroke=None)
    a.line([(-26, -78), (26, -78)], p['woodDark'], sw=4)
    a.rect(-5, -74, 10, 14, p['woodLight'], sw=2)
    return a.svg()

def fence(season, along_rows):
    p = PALETTES[season]
    a = Art(350, 190, p['out'])
    step = (lambda i: iso(0, i)) if along_rows else (lambda i: iso(i, 0))
    for rail in (14, 32):
        a0, a1 = step(-0.1), step(5.1)
        a.poly([(a0[0], a0[1] - rail), (a1[0], a1[1] - rail), (a1[0], a1[1] - rail - 7), (a0[0], a0[1] - rail - 7)], p['woodLight'], sw=2.5)
        if p['snow']:
            a.line([(a0[0], a0[1] - rail - 8), (a1[0], a1[1] - rail - 8)], p['snow'], sw=4)
    for i in range(6):
        x, y = step(i)
        a.shadow(10, 4, x, y + 2)
        a.poly([(x - 5, y + 2), (x + 5, y + 2), (x + 5, y - 44), (x, y - 50), (x - 5, y - 44)], p['wood'], sw=2.5)
        if p['snow']: a.ellipse(x, y - 49, 6, 3, p['snow'], stroke=None)
    return a.svg()

def house(season):
    p = PALETTES[season]
    a = Art(345, 440, p['out'])
    P = lambda dx, dy, up=0: iso(dx, dy, up)
    # ground footprint: flat offsets from the anchor cell's centre, x -3.5..2.5, y -2.5..1.5
    a.poly([P(-3.5, -2.5), P(2.5, -2.5), P(2.5, 1.5), P(-3.5, 1.5)], '#000000', stroke=None, opacity=0.18)
    h, rh = 150, 130
    x0, x1, y0, y1 = -3.1, 2.1, -2.1, 1.1
    ym = (y0 + y1) / 2
    # path of stones to the door
    for k in range(3):
        cx, cy = P(-0.6, 1.3 + k * 0.25)
        a.ellipse(cx, cy, 14, 6, p['stoneLight'], stroke=p['stoneDark'], sw=1.5)
    # the gable end, facing down-right
    a.poly([P(x1, y1), P(x1, y0), P(x1, y0, h), P(x1, ym, h + rh), P(x1, y1, h)], p['wallDark'])
    # the long front wall, facing down-left
    a.poly([P(x0, y1), P(x1, y1), P(x1, y1, h), P(x0, y1, h)], p['wall'])
    # timber lines on the front wall
    for t in (0.0, 0.5, 1.0):
        xx = x0 + (x1 - x0) * t
        a.line([P(xx, y1, 2), P(xx, y1, h - 2)], p['woodDark'], sw=5)
    a.line([P(x0, y1, 70), P(x1, y1, 70)], p['woodDark'], sw=4)
    # door and windows
    a.poly([P(-0.9, y1, 0), P(-0.3, y1, 0), P(-0.3, y1, 88), P(-0.9, y1, 88)], p['wood'])
    a.circle(*P(-0.42, y1, 44), 3, '#f2d16b', stroke=None)
    for wx in (-2.4, 0.9):
        a.poly([P(wx, y1, 90), P(wx + 0.6, y1, 90), P(wx + 0.6, y1, 132), P(wx, y1, 132)], '#8fd0f0')
        a.line([P(wx + 0.3, y1, 90), P(wx + 0.3, y1, 132)], p['out'], sw=2)
        box = '#c0602a'
        a.poly([P(wx - 0.05, y1, 84), P(wx + 0.65, y1, 84), P(wx + 0.65, y1, 92), P(wx - 0.05, y1, 92)], box, sw=2)
        if season in ('spring', 'summer'):
            for k in range(4):
                cx, cy = P(wx + 0.08 + k * 0.16, y1, 97)
                a.circle(cx, cy, 5, ['#ff6f9c', '#ffe14d', '#ffffff', '#ff8a3d'][k % 4], stroke=None)
    # window on the gable
    a.poly([P(x1, ym - 0.3, 150), P(x1, ym + 0.3, 150), P(x1, ym + 0.3, 190), P(x1, ym - 0.3, 190)], '#8fd0f0')
    # roof: the back slope, then the front slope with its overhang
    ox = 0.3
    a.poly([P(x0 - ox, ym, h + rh), P(x1 + ox, ym, h + rh), P(x1 + ox, y0 - ox, h - 18), P(x0 - ox, y0 - ox, h - 18)], p['roofDark'])
    a.poly([P(x0 - ox, ym, h + rh), P(x1 + ox, ym, h + rh), P(x1 + ox, y1 + ox, h - 18), P(x0 - ox, y1 + ox, h - 18)], p['roof'])
    for t in (0.25, 0.5, 0.75):
        yy = ym + (y1 + ox - ym) * t
        up = h + rh - (rh + 18) * t
        a.line([P(x0 - ox + 0.05, yy, up), P(x1 + ox - 0.05, yy, up)], p['roofDark'], sw=3)
    if p['snow']:
        a.poly([P(x0 - ox, ym, h + rh + 4), P(x1 + ox, ym, h + rh + 4), P(x1 + ox, ym + 0.9, h + rh - 70), P(x0 - ox, ym + 0.9, h + rh - 70)], p['snow'], stroke=None)
        for k in range(6):
            cx, cy = P(x0 - ox + 0.2 + k * 0.95, y1 + ox, h - 20)
            a.ellipse(cx, cy + 4, 9, 5, p['snow'], stroke=None)
    if season == 'fall':
        for k, (dx, dy) in enumerate([(-2.2, 0.2), (-0.8, 0.6), (0.6, -0.1), (1.5, 0.5), (-1.5, -0.8)]):
            cx, cy = P(dx, dy, h + rh * 0.6)
            a.ellipse(cx, cy, 7, 3.5, ['#e8672a', '#f2b233', '#c9352b'][k % 3], stroke=None)
    # chimney with smoke
    cx, cy = P(1.0, ym - 0.5, h + rh)
    a.poly([(cx - 14, cy + 10), (cx + 14, cy + 10), (cx + 14, cy - 50), (cx - 14, cy - 50)], p['stoneDark'])
    a.rect(cx - 18, cy - 58, 36, 10, p['stone'], sw=2.5)
    if season == 'winter' or season == 'fall':
        for k, r in enumerate((10, 13, 16)):
            a.circle(cx + 6 + k * 10, cy - 72 - k * 22, r, '#f0f0f0', stroke=None, opacity=0.75)
    return a.svg()

def mill_body(season):
    p = PALETTES[season]
    a = Art(200, 330, p['out'])
    P = iso
    a.poly([P(-1.5, -1.5), P(1.5, -1.5), P(1.5, 1.5), P(-1.5, 1.5)], '#000000', stroke=None, opacity=0.15)
    a.poly([(-78, 20), (78, 20), (50, -250), (-50, -250)], p['wall'])
    a.poly([(0, 20), (78, 20), (50, -250), (0, -250)], p['wallDark'], stroke=None)
    a.poly([(-78, 20), (78, 20), (50, -250), (-50, -250)], 'none')
    a.poly([(-64, -250), (64, -250), (0, -320)], p['roof'])
    if p['snow']: a.poly([(-40, -272), (40, -272), (0, -318)], p['snow'], stroke=None)
    a.path('M-22,20 L-22,-28 Q0,-50 22,-28 L22,20 Z', p['wood'])
    for (x, y) in [(-20, -120), (14, -180)]:
        a.rect(x, y, 18, 26, '#8fd0f0', sw=2.5)
    return a.svg()

def mill_sails(season):
    p = PALETTES[season]
    a = Art(150, 150, p['out'])
    for k in range(4):
        ang = math.radians(45 + 90 * k)
        c, s = math.cos(ang), math.sin(ang)
        nx, ny = -s, c
        a.line([(0, 0), (140 * c, 140 * s)], p['woodDark'], sw=7)
        q = [(30 * c, 30 * s), (138 * c, 138 * s), (138 * c + 28 * nx, 138 * s + 28 * ny), (30 * c + 28 * nx, 30 * s + 28 * ny)]
        a.poly(q, '#f7f1e3' if not p['snow'] else '#e9eef4', sw=2.5)
        for t in (0.45, 0.7):
            a.line([(138 * t * c, 138 * t * s), (138 * t * c + 28 * nx, 138 * t * s + 28 * ny)], p['woodDark'], sw=2)
    a.circle(0, 0, 12, p['woodDark'])
    return a.svg()

def cave(season):
    p = PALETTES[season]
    a = Art(345, 300, p['out'])
    P = iso
    a.poly([P(-2.6, -2.6), P(2.6, -2.6), P(2.6, 2.6), P(-2.6, 2.6)], '#000000', stroke=None, opacity=0.2)
    def lump(cx, cy, up, rx, ry, shade):
        x, y = P(cx, cy, up)
        a.ellipse(x, y, rx, ry, shade)
        a.ellipse(x - rx * 0.25, y - ry * 0.3, rx * 0.55, ry * 0.45, p['stoneLight'], stroke=None)
    # back lumps first, the front ones over them
    lump(0.2, -1.6, 150, 150, 110, p['stone'])
    lump(1.6, -0.8, 110, 130, 95, p['stoneDark'])
    lump(-1.4, -0.6, 100, 140, 100, p['stone'])
    lump(0.9, 0.9, 60, 150, 95, p['stone'])
    lump(-0.9, 1.0, 55, 150, 95, p['stone'])
    if p['snow']:
        for (cx, cy, up, rx) in [(0.2, -1.6, 230, 90), (-1.4, -0.6, 170, 80), (1.6, -0.8, 180, 70)]:
            x, y = P(cx, cy, up)
            a.ellipse(x, y, rx, 30, p['snow'], stroke=None)
    elif season in ('spring', 'summer'):
        for (cx, cy, up) in [(0.2, -1.6, 235), (-1.5, -0.6, 180), (1.2, -0.9, 190)]:
            x, y = P(cx, cy, up)
            a.ellipse(x, y, 34, 14, p['leaf'], sw=2)
    else:
        for (cx, cy, up) in [(0.2, -1.6, 235), (-1.5, -0.6, 180)]:
            x, y = P(cx, cy, up)
            a.ellipse(x, y, 30, 12, '#c9772c', sw=2)
    # the mouth on the face toward the bottom road
    mx, my = P(-1.5, 2.3)
    a.path(f'M{fmt(mx - 78)},{fmt(my + 20)} Q{fmt(mx - 76)},{fmt(my - 120)} {fmt(mx + 6)},{fmt(my - 128)} '
           f'Q{fmt(mx + 88)},{fmt(my - 118)} {fmt(mx + 84)},{fmt(my + 56)} Z', p['stoneDark'])
    a.path(f'M{fmt(mx - 56)},{fmt(my + 18)} Q{fmt(mx - 54)},{fmt(my - 92)} {fmt(mx + 6)},{fmt(my - 100)} '
           f'Q{fmt(mx + 66)},{fmt(my - 92)} {fmt(mx + 62)},{fmt(my + 48)} Z', '#141218', stroke=None)
    for (ex, ey) in [(-12, -50), (12, -54)]:
        a.ellipse(mx + ex, my + ey, 4, 3, '#ffd84a', stroke=None)
    for (dx, dy) in [(-2.4, 2.5), (-0.4, 2.8), (0.6, 2.5)]:
        x, y = P(dx, dy)
        a.ellipse(x, y - 6, 18, 10, p['stone'], sw=2.5)
    return a.svg()
