# Layout of map1, shared by the four seasons. Flat grid: x = column, y = row.
import random

W, H = 76, 74
BORDER = 2
HOUSE = (38, 38, 43, 41)          # x0, y0, x1, y1 inclusive
HOUSE_ANCHOR = (41, 40)
MILL = (35, 32)                   # centre of a 3 x 3 footprint
CAVE_ANCHOR = (58, 52)
CAVE_FOOT = (56, 50, 60, 54)

PATHS = {
 "LeftTop": [[(3,20),(23,20),(24,19),(27,19),(28,20),(33,20),(38,20),(38,20),(39,22),(39,28),(39,37)],
             [(3,21),(23,21),(24,20),(27,20),(28,21),(33,21),(37,21),(38,22),(38,28),(38,37)]],
 "LeftBottom": [[(4,58),(23,58),(24,57),(27,57),(28,58),(34,58),(39,58),(40,57),(40,50),(40,42)],
                [(4,59),(23,59),(24,58),(27,58),(28,59),(34,59),(40,59),(41,57),(41,50),(41,42)]],
 "BottomLeft": [[(34,71),(34,59),(35,58),(39,58),(40,57),(40,51),(40,42)],
                [(35,71),(35,60),(35,59),(40,59),(41,58),(41,51),(41,42)]],
 "BottomRight": [[(48,71),(48,60),(47,59),(41,59),(40,58),(40,51),(40,42)],
                 [(49,71),(49,59),(48,58),(42,58),(41,57),(41,51),(41,42)]],
 "TopMiddle": [[(42,8),(42,19),(41,20),(39,20),(38,21),(38,27),(38,32),(38,37)],
               [(43,8),(43,20),(42,21),(40,21),(39,22),(39,27),(39,32),(39,37)]],
 "LeftTopMiddle": [[(3,20),(21,20),(22,21),(22,37),(23,38),(24,37),(27,37),(28,38),(37,38)],
                   [(3,21),(20,21),(22,22),(21,37),(23,39),(24,38),(26,38),(27,39),(37,39)]],
 "LeftBottomMiddle": [[(4,58),(20,58),(21,57),(21,40),(23,38),(24,37),(27,37),(28,38),(37,38)],
                      [(4,59),(21,59),(22,57),(22,40),(23,39),(24,38),(26,38),(27,39),(37,39)]],
 "RightMiddle": [[(73,39),(60,39),(55,39),(50,39),(44,39)],
                 [(73,40),(60,40),(55,40),(50,40),(44,40)]],
 "TopMiddleBoss": [[(42,8),(42,20),(39,20),(38,37)]],
 "Cave": [[(56,56),(54,58),(48,58),(42,58),(41,57),(41,51),(41,42)],
          [(57,56),(54,59),(48,59),(41,59),(40,58),(40,51),(40,42)]],
 "Beach": [[(58,8),(58,15),(58,19),(57,20),(51,20),(46,20),(39,20),(38,21),(38,27),(38,37)],
           [(59,8),(59,15),(59,19),(57,21),(51,21),(46,21),(40,21),(39,22),(39,27),(39,37)]],
 "LeftBottomNoRoad": [[(7,46),(19,46),(23,46),(30,46),(33,44),(38,42)],
                      [(7,47),(19,47),(23,47),(30,47),(37,46),(39,42)]],
 "LeftTopNoRoad": [[(9,31),(19,31),(23,31),(30,33),(37,38)],
                   [(9,32),(19,32),(23,32),(30,35),(37,39)]],
 "RightTopNoRoad": [[(66,23),(58,27),(53,30),(46,33),(42,37)],
                    [(66,24),(59,30),(53,32),(47,37),(44,39)]],
 "BottomRightNoRoad": [[(53,63),(49,53),(49,49),(45,45),(42,42)],
                       [(52,63),(50,53),(50,48),(49,43),(44,41)]],
}
NOROAD = {"LeftBottomNoRoad", "LeftTopNoRoad", "RightTopNoRoad", "BottomRightNoRoad"}
# Roads run on past their spawn tile to the map's edge: (spawn tile, step out).
ROAD_EXITS = [((3, 20), (-1, 0)), ((3, 21), (-1, 0)), ((4, 58), (-1, 0)), ((4, 59), (-1, 0)),
              ((34, 71), (0, 1)), ((35, 71), (0, 1)), ((48, 71), (0, 1)), ((49, 71), (0, 1)),
              ((42, 8), (0, -1)), ((43, 8), (0, -1)), ((73, 39), (1, 0)), ((73, 40), (1, 0))]

def line(a, b):
    (x0, y0), (x1, y1) = a, b
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    return [(int(round(x0 + (x1 - x0) * t / n)), int(round(y0 + (y1 - y0) * t / n))) for t in range(n + 1)]

class Layout:
    def __init__(self, seed=11):
        self.rnd = random.Random(seed)
        self.bg = [['.'] * W for _ in range(H)]
        self.fg = [['.'] * W for _ in range(H)]
        self.block = [[False] * W for _ in range(H)]   # walkers cannot enter
        self.keep = [[False] * W for _ in range(H)]    # must stay free of scenery
        self.road = [[False] * W for _ in range(H)]
        self.build()

    def inside(self, x, y): return 0 <= x < W and 0 <= y < H

    def build(self):
        bg, fg, block, keep, road, rnd = self.bg, self.fg, self.block, self.keep, self.road, self.rnd
        for name, paths in PATHS.items():
            for path in paths:
                for a, b in zip(path, path[1:]):
                    for (x, y) in line(a, b):
                        if name in NOROAD:
                            for dx in (-1, 0, 1):
                                for dy in (-1, 0, 1):
                                    if self.inside(x + dx, y + dy): keep[y + dy][x + dx] = True
                        else:
                            road[y][x] = True
                            for dx in (-1, 0, 1):
                                for dy in (-1, 0, 1):
                                    if self.inside(x + dx, y + dy): keep[y + dy][x + dx] = True
        for (x, y) in [(56, 55), (57, 55)]:
            road[y][x] = True
        for (x, y), (dx, dy) in ROAD_EXITS:
            while self.inside(x, y):
                road[y][x] = True
                x, y = x + dx, y + dy
        # the sea along the top right edge and its beach
        for y in range(0, 11):
            for x in range(45, W):
                shore = 4 + (1 if (x // 3) % 3 == 0 else 0)
                if y <= shore: bg[y][x] = 'w'
                elif y <= shore + 4 + (x % 2): bg[y][x] = 's'
        # the creek, top to bottom, two cells wide
        for y in range(0, H):
            off = 0 if y < 12 else (1 if y < 27 else (0 if y < 52 else (-1 if y < 66 else 0)))
            for x in (25 + off, 26 + off):
                if bg[y][x] == '.': bg[y][x] = '~'
        # ponds
        for (cx, cy, rx, ry) in [(11, 39, 3.6, 2.6), (65, 64, 4.5, 3.2), (51, 12, 2.6, 2.0)]:
            for y in range(H):
                for x in range(W):
                    if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 and bg[y][x] == '.': bg[y][x] = '~'
        # fields
        for (xa, ya, xb, yb) in [(28, 24, 33, 29), (52, 42, 57, 46), (8, 62, 19, 67)]:
            for y in range(ya, yb + 1):
                for x in range(xa, xb + 1):
                    if bg[y][x] == '.': bg[y][x] = 'f'
        # roads over everything: bridges over water, stepping stones where a corridor fords it
        for y in range(H):
            for x in range(W):
                if road[y][x]:
                    if bg[y][x] == '~': bg[y][x] = 'b'
                    elif bg[y][x] in 'ws': bg[y][x] = 's'
                    else: bg[y][x] = '-' if rnd.random() < 0.15 else '='
                elif keep[y][x] and bg[y][x] == '~':
                    bg[y][x] = 'o'
                elif keep[y][x] and bg[y][x] == 'w':
                    bg[y][x] = 's'
        for y in range(H):
            for x in range(W):
                if bg[y][x] in '~w': block[y][x] = True
                if x < BORDER or y < BORDER or x >= W - BORDER or y >= H - BORDER: block[y][x] = True
        # the house, a well, the mill
        x0, y0, x1, y1 = HOUSE
        self.put('H', HOUSE_ANCHOR, [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)])
        for y in range(y0 - 1, y1 + 2):
            for x in range(x0 - 1, x1 + 2): keep[y][x] = True
        for (wx, wy) in [(36, 42), (44, 43), (36, 36), (45, 37), (37, 44)]:
            if self.free(wx, wy):
                self.put('L', (wx, wy), [(wx, wy)])
                break
        mx, my = MILL
        self.put('M', MILL, [(x, y) for y in range(my - 1, my + 2) for x in range(mx - 1, mx + 2)])
        # the cave's hill, its mouth toward the bottom road
        cx0, cy0, cx1, cy1 = CAVE_FOOT
        for y in range(cy1 + 1, cy1 + 5):
            for x in range(cx0 - 3, cx1 + 2):
                if self.inside(x, y): self.keep[y][x] = True
        self.put('C', CAVE_ANCHOR, [(x, y) for y in range(cy0, cy1 + 1) for x in range(cx0, cx1 + 1)])
        # fences: six cells from their anchor, along the columns (F) or the rows (G)
        for (kind, x, y) in [('F', 28, 23), ('G', 34, 24),
                             ('F', 52, 47), ('G', 58, 42),
                             ('F', 8, 61), ('F', 14, 61), ('G', 7, 62), ('G', 20, 62), ('F', 8, 68), ('F', 14, 68)]:
            cells = [(x + i, y) for i in range(6)] if kind == 'F' else [(x, y + i) for i in range(6)]
            self.put(kind, (x, y), cells)

    def put(self, char, anchor, cells):
        x, y = anchor
        assert self.fg[y][x] == '.', (char, anchor)
        self.fg[y][x] = char
        for (cx, cy) in cells:
            assert not self.keep[cy][cx] or char in 'H', (char, cx, cy)
            self.block[cy][cx] = True

    def free(self, x, y):
        return (self.inside(x, y) and not self.block[y][x] and not self.keep[y][x] and self.fg[y][x] == '.'
                and self.bg[y][x] in '.')

    def free_sand(self, x, y):
        return not self.block[y][x] and not self.keep[y][x] and self.fg[y][x] == '.' and self.bg[y][x] == 's'

    def scatter(self, region, density, kinds, spacing=1, border_ok=False, on_sand=False):
        xa, ya, xb, yb = region
        for y in range(ya, yb + 1):
            for x in range(xa, xb + 1):
                if not self.inside(x, y): continue
                in_border = x < BORDER or y < BORDER or x >= W - BORDER or y >= H - BORDER
                ok = self.free(x, y) or (on_sand and self.free_sand(x, y)) or (border_ok and in_border and self.fg[y][x] == '.' and self.bg[y][x] == '.' and not self.road[y][x])
                if not ok: continue
                near = any(self.fg[yy][xx] != '.'
                           for yy in range(max(0, y - spacing), min(H, y + spacing + 1))
                           for xx in range(max(0, x - spacing), min(W, x + spacing + 1)))
                if near or self.rnd.random() > density: continue
                self.fg[y][x] = self.rnd.choice(kinds)
                self.block[y][x] = True

    def patches(self, density):
        for y in range(H):
            for x in range(W):
                if self.bg[y][x] == '.' and self.fg[y][x] == '.' and self.rnd.random() < density:
                    self.bg[y][x] = self.rnd.choice(',;')

def make():
    L = Layout()
    # the forest edge in the border band all round
    L.scatter((0, 0, W - 1, H - 1), 0.9, 'TUVNn', spacing=1, border_ok=True)
    # woods: top left, bottom left, top middle, the right, the bottom right
    L.scatter((2, 2, 23, 18), 0.55, 'TUVWNnB')
    L.scatter((2, 22, 20, 29), 0.35, 'TUVWNB')
    L.scatter((2, 34, 20, 44), 0.3, 'TUVWRB')
    L.scatter((2, 49, 20, 57), 0.35, 'TUVWNnR')
    L.scatter((2, 60, 33, 71), 0.4, 'TUVWNnRB')
    L.scatter((27, 2, 41, 18), 0.35, 'AaAaTU')
    L.scatter((44, 11, 57, 18), 0.4, 'AaAaUB')
    L.scatter((45, 5, 73, 10), 0.3, 'PpPp', on_sand=True)
    L.scatter((45, 9, 73, 18), 0.3, 'PpUR')
    L.scatter((60, 11, 73, 37), 0.32, 'TUVWNnRB')
    L.scatter((44, 22, 57, 36), 0.25, 'TUVWRB')
    L.scatter((44, 41, 73, 57), 0.22, 'TUVWNnRr')
    L.scatter((50, 60, 73, 71), 0.4, 'TUVWNnRB')
    L.scatter((36, 60, 47, 71), 0.3, 'AaUB')
    L.scatter((27, 40, 37, 57), 0.25, 'TUVWRB')
    L.scatter((23, 22, 37, 36), 0.2, 'UBR')
    L.patches(0.08)
    return L

if __name__ == '__main__':
    L = make()
    for y in range(H):
        print(''.join(L.fg[y][x] if L.fg[y][x] != '.' else L.bg[y][x] for x in range(W)))
