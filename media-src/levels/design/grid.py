# Drafting aid for the levels: a character grid for the main layer (grid.put, rect, ...)
# and the theme decoration of the back and front layers; Grid.write makes the .tmx.
import random

SOLID_CH = {'#': None, 'S': 9, 'B': None, 'C': None, 'I': 33, 'M': 21, '=': 19, 'X': 20}
MAIN_CH = {'.': 0, '^': 26, '~': 27, 'L': 30, 'E': 10, 'T': 4, 'g': 1, 'f': 2, 'b': 3,
           'm': 18, 'p': 32, 'F': 31, '*': 35, 't': 17, 'v': 16, 'c': 6, 'w': 28, 'W': 29,
           'k': 24, 'K': 25, '(': 11, ')': 12, 'o': 5}
SPAWN_CH = {'P': 1, 'y': 2, 'a': 3, 'r': 4}
SOLIDS = set(SOLID_CH)

class Grid:
    def __init__(self, w, h, theme):
        self.w, self.h, self.theme = w, h, theme
        self.c = [['.'] * w for _ in range(h)]
        self.back = [[0] * w for _ in range(h)]
        self.front = [[0] * w for _ in range(h)]
    def put(self, x, y, ch):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.c[y][x] = ch
    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.c[y][x]
        return '.'
    def rect(self, x0, y0, x1, y1, ch):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, ch)
    def ground(self, x0, x1, top, ch='#'):
        self.rect(x0, top, x1, self.h - 1, ch)
    def clear(self, x0, y0, x1, y1):
        self.rect(x0, y0, x1, y1, '.')
    def text(self, x0, y0, rows):
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != ' ':
                    self.put(x0 + dx, y0 + dy, ch)
    def solid(self, x, y):
        return self.get(x, y) in SOLIDS

    def main_value(self, x, y):
        ch = self.c[y][x]
        above_open = not self.solid(x, y - 1) if y > 0 else True
        if ch == '#':
            top, fill = {'meadow': (7, 8), 'cave': (34, 15), 'castle': (14, 13),
                         'tower': (14, 13), 'lava': (9, 9), 'ice': (33, 33)}[self.theme]
            return top if above_open else fill
        if ch == 'B':
            return 14 if above_open else 13
        if ch == 'C':
            return 34 if above_open else 15
        if ch in SOLID_CH:
            return SOLID_CH[ch]
        if ch in SPAWN_CH:
            return 0
        return MAIN_CH[ch]

    def spawn_value(self, x, y):
        return SPAWN_CH.get(self.c[y][x], 0)

    def free(self, x0, y0, x1, y1):
        """True when every cell of the rectangle lies in the level and holds nothing."""
        if x0 < 0 or y0 < 0 or x1 >= self.w or y1 >= self.h:
            return False
        return all(self.c[y][x] == '.' for y in range(y0, y1 + 1) for x in range(x0, x1 + 1))

    def near_sign(self, x, y, dx=11, dy=7):
        return any(self.get(sx, sy) == 'T' for sx in range(x - dx, x + dx + 1)
                   for sy in range(y - dy, y + dy + 1))

    def loggias(self, period, width):
        """Arched openings in the back wall (arch tops with columns between, the sky
        behind), high in every open stretch of wall, one per period columns."""
        done = set()
        for y0 in range(1, self.h - 4):
            x0 = 2
            while x0 + width < self.w:
                ok = (self.free(x0 - 1, y0 - 1, x0 + width, y0 + 3)
                      and not self.near_sign(x0 + width // 2, y0 + 1, 17)
                      and not any(abs(x0 - dx) < period and abs(y0 - dy) < 9 for dx, dy in done))
                if ok:
                    for x in range(x0, x0 + width):
                        column = (x - x0) % 2 == 1
                        self.back[y0][x] = 38 if column else 39
                        self.back[y0 + 1][x] = 38 if column else 0
                        self.back[y0 + 2][x] = 38 if column else 0
                    done.add((x0, y0))
                    x0 += period
                else:
                    x0 += 1
        return done

    def decorate(self, seed):
        rnd = random.Random(seed)
        t = self.theme
        openings = set()
        if t in ('castle', 'tower'):
            wall = 22 if t == 'castle' else 23
            for y in range(self.h):
                for x in range(self.w):
                    self.back[y][x] = wall
            openings = self.loggias(14 if t == 'castle' else 9, 5)
        for y in range(self.h):
            for x in range(self.w):
                open_here = not self.solid(x, y)
                free = open_here and self.c[y][x] == '.'
                if t in ('cave', 'lava'):
                    self.back[y][x] = 42
                    if free and self.solid(x, y - 1) and rnd.random() < 0.35:
                        self.front[y][x] = 41
                    elif free and self.solid(x, y + 1) and rnd.random() < 0.12:
                        self.front[y][x] = 40
                elif t in ('castle', 'tower'):
                    in_opening = self.back[y][x] in (0, 38, 39) or any(
                        ox - 1 <= x <= ox + 5 and oy - 1 <= y <= oy + 3 for ox, oy in openings)
                    if not free or in_opening:
                        continue
                    if self.solid(x, y - 1) and x % 9 == 4 and self.free(x, y, x, y + 2):
                        self.c[y][x] = 'c'          # a chain hanging from the ceiling
                    elif (x % 7 == 3) and y % 4 == 1 and not self.near_sign(x, y, 10, 5):
                        self.c[y][x] = 'o'
                    elif free and (x % 9 == 5) and y % 5 == 2 and self.solid(x, y + 2):
                        self.front[y][x] = 43
                    elif free and (x % 11 == 8) and self.solid(x, y + 1) and self.solid(x, y + 2) \
                            and rnd.random() < 0.7:
                        self.c[y][x] = 't'
        crowns = []
        if t == 'meadow':
            # trees on the ground line first, then the clouds keep clear of them
            for x in range(self.w):
                for y in range(self.h):
                    if self.solid(x, y):
                        if y >= 2 and rnd.random() < 0.5 and not self.back[y - 1][x]:
                            self.back[y - 1][x] = 45
                        if (y >= 4 and rnd.random() < 0.12
                                and all(self.get(x, y - k) == '.' for k in (1, 2, 3))
                                and self.get(x, y - 1) != 'T'):
                            self.back[y - 1][x] = 24
                            self.back[y - 2][x] = 24
                            self.back[y - 3][x] = 25
                            crowns.append((x, y - 3))
                        break
        if t in ('meadow', 'ice'):
            # clouds: whole ones (left and right half), high up, apart from each other
            lowest = min([y for y in range(self.h) for x in range(self.w) if self.solid(x, y)] or [self.h])
            for y in range(1, max(2, min(self.h // 2, lowest - 2))):
                for x in range(1, self.w - 2):
                    if (rnd.random() < 0.025 and not self.solid(x, y) and not self.solid(x + 1, y)
                            and all(self.back[y + dy][x + dx] == 0
                                    for dx in (-1, 0, 1, 2) for dy in (-1, 0, 1)
                                    if 0 <= y + dy < self.h)):
                        self.back[y][x], self.back[y][x + 1] = 11, 12
        # front layer: plants and snow on the tops of the ground
        for y in range(1, self.h):
            for x in range(self.w):
                if self.solid(x, y) and not self.solid(x, y - 1) and self.c[y - 1][x] in '.Pyar':
                    r = rnd.random()
                    if t == 'meadow':
                        if r < 0.30:
                            self.front[y - 1][x] = 37
                        elif r < 0.42:
                            self.front[y - 1][x] = 36
                    elif t == 'ice':
                        if self.c[y][x] in 'I#' and r < 0.6:
                            self.front[y][x] = 44   # snow lies on the block, icicles over its face
                    elif t == 'cave':
                        if r < 0.10:
                            self.front[y - 1][x] = 36
        # leafy branches reaching out of some tree crowns, in front of everything
        for x, y in crowns:
            if rnd.random() < 0.5 and x + 1 < self.w and self.get(x + 1, y) == '.' \
                    and self.back[y][x + 1] != 25:
                self.front[y][x + 1] = 47

    def write(self, path, index):
        self.decorate(index * 7 + 1)
        rows = []
        def csv(values):
            lines = []
            for y in range(self.h):
                lines.append(",".join(str(v) for v in values[y]))
            return "\n" + ",\n".join(lines) + "\n"
        main = [[self.main_value(x, y) for x in range(self.w)] for y in range(self.h)]
        def gid(v, first):
            return 0 if v == 0 else v + first
        back = [[gid(v, 1) for v in row] for row in self.back]
        mn = [[gid(v, 1) for v in row] for row in main]
        front = [[gid(v, 1) for v in row] for row in self.front]
        sp = [[gid(self.spawn_value(x, y), 49) for x in range(self.w)] for y in range(self.h)]
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               f'<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="{self.w}" height="{self.h}" tilewidth="32" tileheight="32" infinite="0" nextlayerid="5" nextobjectid="1">',
               ' <properties>', '  <property name="reserved" type="int" value="0"/>', ' </properties>',
               ' <tileset firstgid="1" source="tiles.tsx"/>',
               ' <tileset firstgid="49" source="spawns.tsx"/>']
        for i, (name, data) in enumerate((('back', back), ('main', mn), ('front', front), ('spawns', sp))):
            out.append(f' <layer id="{i + 1}" name="{name}" width="{self.w}" height="{self.h}">')
            out.append('  <data encoding="csv">' + csv(data) + '</data>')
            out.append(' </layer>')
        out.append('</map>')
        open(path, 'w').write("\n".join(out) + "\n")
