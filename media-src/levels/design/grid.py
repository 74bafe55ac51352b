# Drafting aid for the levels: a character grid for the main layer (grid.put, rect, ...)
# and the decoration of the back and front layers by world; Grid.write makes the .tmx.
import os
import random

# Solid characters and their tiles (top, below another solid): '#' takes the world's
# ground, '%' its fill without a top (under water).
SOLID_CH = {'#': None, '%': None, 'S': (9, 9), 'B': (14, 13), 'C': (34, 15), 'I': (33, 33),
            'M': (21, 21), '=': (19, 19), 'X': (20, 20)}
MAIN_CH = {'.': 0, '^': 26, '~': 27, 'L': 30, 'E': 10, 'T': 4, 'g': 1, 'f': 2, 'b': 3,
           'p': 32, 'F': 31, 't': 17, 'v': 16, 'c': 6, 'w': 28, 'k': 24, 'K': 25,
           '(': 11, ')': 12, 'o': 5, 'n': 18}
SPAWN_CH = {'P': 1, 'y': 2, 'a': 3, 'r': 4}
SOLIDS = set(SOLID_CH)

# The worlds: the ground of '#' (top, fill) and the back wall that hides the meadow
# picture behind the tiles (None: the picture shows, the open sky of the meadow).
WORLDS = {
    'meadow': {'ground': (7, 8), 'back': None},
    'cave': {'ground': (34, 15), 'back': 42},
    'lava': {'ground': (9, 9), 'back': 23},
    'ice': {'ground': (33, 33), 'back': 29},
    'castle': {'ground': (14, 13), 'back': 22},
}
# Where the back wall is dark, the sign's blue text stands on a notice board.
BOARD_WORLDS = ('cave', 'lava', 'castle')

BOARD, ARCH, WATER, FERN, GRASS_STRIP, STALACTITE, CRYSTAL, BANNER, SNOW, HILL, \
    BRANCH, COLUMN, LOGGIA_ARCH = 35, 46, 28, 36, 37, 41, 40, 43, 44, 45, 47, 38, 39

# The sign text as the play frame draws it: from screen x 64, its two lines between
# screen rows 131 and 175, about 7.4 pixels a character.
SIGN_X, SIGN_TOP, SIGN_BOTTOM, SIGN_CHAR = 64, 120, 184, 7.4

TEXTS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                     'text', 'txt0.txt')


def sign_text(index):
    with open(TEXTS, encoding='latin-1') as f:
        return f.read().split('\n')[index]


class Grid:
    def __init__(self, w, h, world):
        self.w, self.h, self.world = w, h, world
        self.c = [['.'] * w for _ in range(h)]
        self.back = [[0] * w for _ in range(h)]
        self.front = [[0] * w for _ in range(h)]
        self.spawn = None
        self.pools = []      # (x0, x1, y): water in the front layer over a pit's floor row
        self.keep_clear = []  # rectangles the decoration leaves alone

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

    def player(self, x, y):
        """The player starts in cell (x, y) over the floor of row y + 2, beside the sign
        post, which shows the level's text while it stands there."""
        self.put(x, y, 'P')
        self.put(x + 1, y + 1, 'T')
        self.spawn = (x, y)

    def exit(self, x, floor):
        """The exit doorway on the floor row `floor`: two door cells and the arch over them."""
        self.put(x, floor - 1, 'E')
        self.put(x, floor - 2, 'E')
        self.front[floor - 3][x] = ARCH

    def pool(self, x0, x1, y):
        """Shallow water over the floor row below y: drawn in front, the player wades."""
        self.pools.append((x0, x1, y))
        for x in range(x0, x1 + 1):
            if self.get(x, y + 1) == '#':
                self.put(x, y + 1, '%')

    def main_value(self, x, y):
        ch = self.c[y][x]
        if ch in SOLID_CH:
            top, fill = SOLID_CH[ch] or WORLDS[self.world]['ground']
            open_above = y > 0 and not self.solid(x, y - 1)
            return top if open_above and ch != '%' else fill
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

    def cleared(self, x, y):
        return not any(x0 <= x <= x1 and y0 <= y <= y1 for x0, y0, x1, y1 in self.keep_clear)

    def spawn_camera(self):
        """The camera of the first play frame: the player's spawn less half its size and
        half the screen, kept in the level."""
        sx, sy = self.spawn
        cx = min(max(0, sx * 32 - 336), (self.w - 20) * 32)
        cy = min(max(0, sy * 32 + 16 - 264), (self.h - 15) * 32)
        return cx, cy

    def sign_cells(self, index):
        """The cells behind the sign text while the player stands at its spawn (and walks
        up to two cells on)."""
        cx, cy = self.spawn_camera()
        width = len(sign_text(index)) * SIGN_CHAR
        x0 = (cx + SIGN_X - 8) // 32
        x1 = int(cx + SIGN_X + width + 8 + 64) // 32
        y0 = (cy + SIGN_TOP) // 32
        y1 = (cy + SIGN_BOTTOM - 1) // 32
        return x0, y0, min(x1, self.w - 1), y1

    def loggias(self, period, width):
        """Arched openings in the castle's back wall (arch tops with columns between, the
        sky behind), high in every open stretch of wall, one per period columns."""
        done = set()
        for y0 in range(1, self.h - 4):
            x0 = 2
            while x0 + width < self.w:
                ok = (self.free(x0 - 1, y0 - 1, x0 + width, y0 + 3)
                      and all(self.cleared(x, y) for x in range(x0 - 1, x0 + width + 1)
                              for y in range(y0 - 1, y0 + 4))
                      and not any(abs(x0 - dx) < period and abs(y0 - dy) < 9 for dx, dy in done))
                if ok:
                    for x in range(x0, x0 + width):
                        column = (x - x0) % 2 == 1
                        self.back[y0][x] = COLUMN if column else LOGGIA_ARCH
                        self.back[y0 + 1][x] = COLUMN if column else 0
                        self.back[y0 + 2][x] = COLUMN if column else 0
                    done.add((x0, y0))
                    x0 += period
                else:
                    x0 += 1
        return done

    def decorate(self, seed):
        rnd = random.Random(seed)
        world = self.world
        wall = WORLDS[world]['back']
        for y in range(self.h):
            for x in range(self.w):
                self.back[y][x] = wall or 0
        if world == 'castle':
            self.loggias(14, 5)
        tops = [(x, y) for y in range(1, self.h) for x in range(self.w)
                if self.solid(x, y) and not self.solid(x, y - 1)]
        for x, y in tops:
            above = self.c[y - 1][x]
            if above not in '.Pyar' or not self.cleared(x, y - 1):
                continue
            r = rnd.random()
            if world == 'meadow' and self.c[y][x] == '#':
                if r < 0.30:
                    self.front[y - 1][x] = GRASS_STRIP
                elif r < 0.40:
                    self.front[y - 1][x] = FERN
            elif world == 'cave' and self.c[y][x] in 'C#':
                if r < 0.12:
                    self.front[y - 1][x] = FERN
                elif r < 0.16 and self.solid(x - 1, y - 1) + self.solid(x + 1, y - 1):
                    self.front[y - 1][x] = CRYSTAL
                elif r < 0.22 and above == '.':
                    self.c[y - 1][x] = 'p'  # pebbles, in the main layer: nothing to the rules
            elif world == 'ice' and self.c[y][x] in 'I#':
                if r < 0.7:
                    self.front[y][x] = SNOW  # snow lies on the block, icicles over its face
                if 0.7 <= r < 0.78 and above == '.':
                    self.c[y - 1][x] = 'n'  # a snowy pine on the ice
        # under ceilings: stalactites in the caves, icicles in the ice world
        for y in range(1, self.h):
            for x in range(self.w):
                if (self.c[y][x] == '.' and self.solid(x, y - 1) and self.cleared(x, y)
                        and self.front[y][x] == 0):
                    r = rnd.random()
                    if world in ('cave', 'lava') and r < 0.3:
                        self.front[y][x] = STALACTITE
                    elif world == 'cave' and r < 0.4 and self.free(x, y, x, y + 2):
                        self.c[y][x] = 'v'
        if world == 'castle':
            for y in range(self.h):
                for x in range(self.w):
                    if self.c[y][x] != '.' or not self.cleared(x, y) or self.back[y][x] != wall:
                        continue
                    if self.solid(x, y - 1) and x % 9 == 4 and self.free(x, y, x, y + 2):
                        self.c[y][x] = 'c'          # a chain hanging from the ceiling
                    elif x % 7 == 3 and y % 4 == 1:
                        self.c[y][x] = 'o'
                    elif x % 9 == 5 and y % 5 == 2 and self.solid(x, y + 2):
                        self.front[y][x] = BANNER
                    elif (x % 11 == 8 and self.solid(x, y + 1) and self.solid(x, y + 2)
                          and rnd.random() < 0.7):
                        self.c[y][x] = 't'
        if world == 'meadow':
            crowns = []
            for x, y in tops:
                if self.c[y][x] != '#' or not self.cleared(x, y - 1):
                    continue
                if y >= 2 and rnd.random() < 0.5 and not self.back[y - 1][x]:
                    self.back[y - 1][x] = HILL
                if (y >= 4 and rnd.random() < 0.1
                        and all(self.get(x, y - k) == '.' and self.cleared(x, y - k)
                                for k in (1, 2, 3))):
                    self.back[y - 1][x] = 24
                    self.back[y - 2][x] = 24
                    self.back[y - 3][x] = 25
                    crowns.append((x, y - 3))
            for x, y in crowns:
                if rnd.random() < 0.5 and self.get(x + 1, y) == '.' and self.back[y][x + 1] != 25:
                    self.front[y][x + 1] = BRANCH
        if world in ('meadow', 'ice'):
            # clouds: whole ones (left and right half), high up, apart from each other;
            # in the ice world they lie in the main layer, in front of its sky
            layer = self.back if world == 'meadow' else None
            lowest = min([y for y in range(self.h) for x in range(self.w) if self.solid(x, y)]
                         or [self.h])
            for y in range(1, max(2, min(self.h // 2, lowest - 3))):
                for x in range(1, self.w - 2):
                    if not (self.cleared(x, y) and self.cleared(x + 1, y)):
                        continue
                    near = [(x + dx, y + dy) for dx in (-1, 0, 1, 2) for dy in (-1, 0, 1)]
                    if layer is not None:
                        ok = all(self.back[cy][cx] == 0 for cx, cy in near
                                 if 0 <= cy < self.h and 0 <= cx < self.w)
                    else:
                        ok = all(self.get(cx, cy) == '.' for cx, cy in near)
                    if rnd.random() < 0.025 and ok:
                        if layer is not None:
                            layer[y][x], layer[y][x + 1] = 11, 12
                        else:
                            self.c[y][x], self.c[y][x + 1] = '(', ')'
        for x0, x1, y in self.pools:
            for x in range(x0, x1 + 1):
                self.front[y][x] = WATER

    def write(self, path, index):
        # nothing is drawn behind the sign text but the sky or the notice board
        x0, y0, x1, y1 = self.sign_cells(index)
        self.keep_clear.append((x0, y0, x1, y1))
        self.decorate(index * 7 + 1)
        if self.world in BOARD_WORLDS:
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    self.back[y][x] = BOARD
        main = [[self.main_value(x, y) for x in range(self.w)] for y in range(self.h)]

        def csv(values):
            return "\n" + ",\n".join(",".join(str(v) for v in row) for row in values) + "\n"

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
