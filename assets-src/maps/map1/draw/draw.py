# Draws map 1: writes each season folder's atlas.txt, art/, armatures.json and map.txt from the
# layout (layout.py) and the season art (art.py). Run it with Python 3 (no packages) after a change;
# it rewrites those files in full.
import json, os, sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import art  # noqa: E402
from layout import make, W, H, BORDER, HOUSE, PATHS

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCALES = {'spring': (0.44, 0.9), 'summer': (0.415, 0.855), 'fall': (0.41, 0.845), 'winter': (0.408, 0.842)}

def trees(season):
    A = art
    if season == 'spring':
        return {'T': ('Tree01', lambda: A.round_tree(season, 'pink', 1)), 'U': ('Tree02', lambda: A.round_tree(season, 'green', 2)),
                'V': ('Tree03', lambda: A.poplar(season, 'green', 3)), 'W': ('Tree04', lambda: A.birch(season, 'birch', 4)),
                'N': ('Pine01', lambda: A.pine(season, 0, 5)), 'n': ('Pine02', lambda: A.pine(season, 1, 6)),
                'A': ('AppleTree01', lambda: A.fruit_tree(season, 1, 7)), 'a': ('AppleTree02', lambda: A.fruit_tree(season, 2, 8)),
                'P': ('Pine03', lambda: A.pine(season, 1, 9)), 'p': ('Pine04', lambda: A.pine(season, 0, 10))}
    if season == 'summer':
        return {'T': ('Tree01', lambda: A.round_tree(season, 'darkgreen', 1)), 'U': ('Tree02', lambda: A.round_tree(season, 'green', 2)),
                'V': ('Tree03', lambda: A.poplar(season, 'green', 3)), 'W': ('Tree05', lambda: A.birch(season, 'birch', 4)),
                'N': ('Pine01', lambda: A.pine(season, 0, 5)), 'n': ('Pine02', lambda: A.pine(season, 1, 6)),
                'A': ('AppleTree01', lambda: A.fruit_tree(season, 1, 7)), 'a': ('AppleTree02', lambda: A.fruit_tree(season, 2, 8)),
                'P': ('PalmTree', lambda: A.palm(season, 1, 9)), 'p': ('PalmTree02', lambda: A.palm(season, 2, 10))}
    if season == 'fall':
        return {'T': ('Tree01', lambda: A.round_tree(season, 'orange', 1)), 'U': ('Tree02', lambda: A.round_tree(season, 'red', 2)),
                'V': ('Tree03', lambda: A.poplar(season, 'yellow', 3)), 'W': ('Tree06', lambda: A.round_tree(season, 'brown', 4)),
                'N': ('Pine01', lambda: A.pine(season, 0, 5)), 'n': ('Pine02', lambda: A.pine(season, 1, 6)),
                'A': ('AppleTree01', lambda: A.fruit_tree(season, 1, 7)), 'a': ('Tree07', lambda: A.round_tree(season, 'yellow', 8)),
                'P': ('Pine03', lambda: A.pine(season, 1, 9)), 'p': ('Pine04', lambda: A.pine(season, 0, 10))}
    return {'T': ('Tree01', lambda: A.round_tree(season, 'bare', 1)), 'U': ('Tree02', lambda: A.round_tree(season, 'bare', 2)),
            'V': ('Pine03', lambda: A.pine(season, 1, 3)), 'W': ('Pine04', lambda: A.pine(season, 0, 4)),
            'N': ('Pine01', lambda: A.pine(season, 0, 5)), 'n': ('Pine02', lambda: A.pine(season, 1, 6)),
            'A': ('AppleTree01', lambda: A.fruit_tree(season, 1, 7)), 'a': ('AppleTree02', lambda: A.fruit_tree(season, 2, 8)),
            'P': ('Pine03', lambda: A.pine(season, 1, 3)), 'p': ('Pine04', lambda: A.pine(season, 0, 4))}

def ground_tiles(season):
    A = art
    return {'=': ('Road01', lambda: A.road(season, 1, 11)), '-': ('Road02', lambda: A.road(season, 2, 12)),
            '~': ('Water01', lambda: A.water(season, 13)), 'w': ('Sea01', lambda: A.water(season, 14, deep=True)),
            's': ('Sand01', lambda: A.sand(season, 15)), 'b': ('Bridge01', lambda: A.bridge(season)),
            'o': ('Stones01', lambda: A.stones(season, 16)), 'f': ('Field01', lambda: A.field(season, 17)),
            ',': ('Patch01', lambda: A.patch(season, 1, 18)), ';': ('Patch02', lambda: A.patch(season, 2, 19))}

def scenery(season):
    A = art
    return {'H': ('House', lambda: A.house(season)), 'F': ('Fence01', lambda: A.fence(season, False)),
            'G': ('Fence02', lambda: A.fence(season, True)), 'C': ('Cave', lambda: A.cave(season)),
            'L': ('Well01', lambda: A.well(season)), 'R': ('Rock01', lambda: A.rock(season, False, 20)),
            'r': ('Rock02', lambda: A.rock(season, True, 21)), 'B': ('Bush01', lambda: A.bush(season, 22))}

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f: f.write(text)

def season_folder(season, L):
    folder = os.path.join(ROOT, season)
    legend = {}
    regions = {}
    for table in (ground_tiles(season), scenery(season), trees(season)):
        for ch, (name, make_svg) in table.items():
            legend[ch] = name
            regions.setdefault(name, make_svg)
    regions['Maps/GrassGround01'] = lambda: art.ground(season)
    regions['Maps/MillBody'] = lambda: art.mill_body(season)
    regions['Maps/MillSails'] = lambda: art.mill_sails(season)
    for name, make_svg in regions.items():
        write(os.path.join(folder, 'art', name + '.svg'), make_svg())
    lo, hi = SCALES[season]
    write(os.path.join(folder, 'atlas.txt'), f'low={lo},high={hi} atf extrude\n')
    # MapAsset: one bone per tile texture, in a fixed order (the order gives the texture indices)
    tile_names = []
    for table in (ground_tiles(season), scenery(season), trees(season)):
        for ch, (name, _) in table.items():
            if name not in tile_names: tile_names.append(name)
    bones = [{'name': n, 'image': n} for n in tile_names]
    bones.insert(tile_names.index('Cave'), {'name': 'Maps/Mill', 'armature': 'Maps/Mill'})
    armatures = {'frameRate': 24, 'armatures': [
        {'name': 'MapAsset', 'bones': bones},
        {'name': 'Maps/Mill', 'bones': [{'name': 'Body', 'image': 'Maps/MillBody'},
                                        {'name': 'Sails', 'image': 'Maps/MillSails', 'x': 8, 'y': -228}],
         'motions': [{'template': 'spin', 'bone': 'Sails', 'duration': 144}], 'defaultAnimation': 'spin'}]}
    write(os.path.join(folder, 'armatures.json'), json.dumps(armatures, indent=1) + '\n')
    legend['M'] = 'Maps/Mill'
    # the map source
    out = [f'# map1 in {season}: the house in the middle, the roads and open ground the fifteen spawn',
           '# locations lead along, woods, water, fields and the cave. Rows are lines, columns characters.',
           'tile 64 64 2', f'size {W} {H}', f'border {BORDER}', '']
    for ch, name in legend.items(): out.append(f'texture {ch} {name}')
    out.append('texture # Block')
    out.append('')
    def grid(cell):
        return [''.join(cell(x, y) for x in range(W)) for y in range(H)]
    out.append('layer background standard')
    out += grid(lambda x, y: L.bg[y][x])
    out.append('layer foreground standard')
    out += grid(lambda x, y: L.fg[y][x])
    hx0, hy0, hx1, hy1 = HOUSE
    in_border = lambda x, y: x < BORDER or y < BORDER or x >= W - BORDER or y >= H - BORDER
    house = lambda x, y: hx0 <= x <= hx1 and hy0 <= y <= hy1
    blocked = {
        'collision': lambda x, y: L.block[y][x],
        'collisionmonster': lambda x, y: L.block[y][x],
        'collisionobject': lambda x, y: L.block[y][x] or L.bg[y][x] == 'o',
        'collision_trap_noroad': lambda x, y: L.block[y][x] or L.road[y][x] or L.bg[y][x] in 'ob',
        'collision_flying_monster': lambda x, y: in_border(x, y) or house(x, y),
    }
    for name, test in blocked.items():
        out.append(f'layer {name} collision')
        out += grid(lambda x, y: '#' if test(x, y) else '.')
    write(os.path.join(folder, 'map.txt'), '\n'.join(out) + '\n')

L = make()
for season in ('spring', 'summer', 'fall', 'winter'):
    season_folder(season, L)
print('written')
