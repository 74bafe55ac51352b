"""The ten levels as small programs: the main layer drawn from characters (see grid.py),
the back and front layers decorated by world. Writes media-src/levels/lvlN.tmx.

  python3 levels.py [N...]     (all ten when no number is given)

Five worlds of two levels: the meadow (0, 1), the cave (2, 3), the lava (4, 5), the ice
(6, 7) and the castle (8, 9). Each level takes one idea, shows it where a mistake costs
little, tests it, then turns it; the comments of each level say where.
"""
import os
import sys

sys.dont_write_bytecode = True
from grid import Grid  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), '')


# --- shapes shared by the levels ----------------------------------------------------

def ditch(g, x0, width, surface, depth, creature=None, cx=None, top=0):
    """A pit `width` wide whose floor lies `depth` rows below the surface row, open from
    row `top` (the sky) or, under a cave's roof, from the surface; a Crawler ('r') stands
    on its floor, a Wanderer ('a') two rows over it."""
    g.clear(x0, top if top is not None else surface, x0 + width - 1, surface + depth - 1)
    g.ground(x0, x0 + width - 1, surface + depth)
    x = cx if cx is not None else x0
    if creature == 'r':
        g.put(x, surface + depth - 1, 'r')
    elif creature == 'a':
        g.put(x, surface + depth - 2, 'a')


def gap(g, x, w, top=0):
    """A gap down to the bottom of the level: who falls in falls out of the level."""
    g.clear(x, top, x + w - 1, g.h - 1)


def spikes(g, x, w, surface, depth=1):
    """A pit with spikes on its floor row, `depth` rows deep under the surface."""
    g.clear(x, 0, x + w - 1, surface + depth - 1)
    g.rect(x, surface + depth - 1, x + w - 1, surface + depth - 1, '^')


def lava(g, x, w, surface):
    """A lava pool from the row under the surface to the bottom: it carries nobody."""
    g.clear(x, 0, x + w - 1, surface)
    g.rect(x, surface + 1, x + w - 1, surface + 1, '~')
    g.rect(x, surface + 2, x + w - 1, g.h - 1, 'L')


def walls(g, ch='#'):
    """Solid first and last columns, so nobody walks out of the level's sides."""
    g.rect(0, 0, 0, g.h - 1, ch)
    g.rect(g.w - 1, 0, g.w - 1, g.h - 1, ch)


def flyer_loop(g, left, right, top, floor, spawn_x, rock='#'):
    """A Flyer circling a rectangle over the floor row `floor`: along the ceiling row
    top - 1 (made solid over it), down at the right, back along the floor, up at the
    left. Four rocks make it turn at the corners, two hanging under the ceiling at its
    ends and two lying on the floor (or on the pillars at its two ends), so it never
    tosses a coin once it flies, whichever way it starts. The hall must be open from row
    top to the floor in columns left - 1 to right + 1."""
    g.rect(left, top - 1, right, top - 1, rock)
    for x in (left - 1, right + 1):
        g.put(x, top, rock)
        g.put(x, floor - 1, rock)
    for x in (left - 1, left, right, right + 1):
        if not g.solid(x, floor):
            g.put(x, floor, rock)
    g.put(spawn_x, top, 'y')


def beam(g, x0, x1, y, every=7):
    """Planks from x0 to x1 in row y, held up by tree trunks down to the ground."""
    g.rect(x0, y, x1, y, '=')
    for x in list(range(x0 + 1, x1, every)) + [x1 - 1]:
        yy = y + 1
        while yy < g.h and g.get(x, yy) == '.':
            yy += 1
        if yy < g.h and g.solid(x, yy):
            for k in range(y + 1, yy):
                g.put(x, k, 'k')


def hall(g, x0, x1, floor, height):
    """Clears the cells above the floor row (which is made solid) up to `height` rows."""
    g.clear(x0, floor - height, x1, floor - 1)
    g.rect(x0, floor, x1, floor, '#')


def ledges(g, spots, ch='#', creatures=None):
    """Ledges (x, y, width) in row y. Fails when one comes within two rows over or under
    another it overlaps: there the player could not stand, or a bump under it could lodge
    the player in the ledge below."""
    for k, (x, y, w) in enumerate(spots):
        for px, py, pw in spots[:k]:
            if px - 1 <= x + w - 1 and x - 1 <= px + pw - 1 and 0 < abs(py - y) < 3:
                raise ValueError(f'ledge ({x}, {y}, {w}) too close to ({px}, {py}, {pw})')
        g.rect(x, y, x + w - 1, y, ch)
        if creatures and k in creatures:
            g.put(x + creatures[k][1], y - 1, creatures[k][0])


# --- world 1: the meadow --------------------------------------------------------------

def lvl0():
    """Jumping. Shown: steps of one and two rows and ditches that only cost a jump out.
    Tested: a hill of steps with ditches on its top. Turned: stepping stones over a
    stream, where a miss drops into the water and a climb back. Optional: the plank walk
    on tree trunks from the hill's end high over the stream."""
    g = Grid(150, 20, 'meadow')
    walls(g)
    g.ground(1, 148, 15)
    g.player(3, 13)
    g.text(7, 14, ['gf b'])
    g.ground(14, 19, 14)                 # one row up
    g.text(15, 13, ['g f'])
    g.ground(20, 26, 13)                 # and one more
    ditch(g, 27, 2, 13, 1)               # a ditch: walk in, jump out
    g.ground(29, 36, 13)
    g.ground(37, 42, 11)                 # two rows up: the highest step there is
    ditch(g, 43, 3, 11, 2)               # a two-row ditch, still only a jump out
    g.ground(46, 52, 11)
    # the hill: steps up to row 7, ditches along its top, steps down
    for k, x in enumerate(range(53, 63, 3)):
        g.ground(x, x + 2, 10 - k)
    g.ground(65, 84, 7)
    ditch(g, 68, 2, 7, 2)
    ditch(g, 73, 3, 7, 2)
    ditch(g, 79, 2, 7, 1)
    g.text(70, 6, ['f  b'])
    for k, x in enumerate(range(85, 94, 3)):
        g.ground(x, x + 2, 8 + k)
    g.ground(94, 99, 12)
    # the stream: a wide hollow with water; crates stand in it as stepping stones
    g.clear(100, 0, 121, 14)
    g.ground(100, 121, 15)
    g.pool(100, 121, 14)
    for x in (102, 106, 110, 114, 118):
        g.rect(x, 13, x + 1, 14, 'X')
    g.rect(100, 12, 100, 14, '#')
    g.ground(122, 148, 12)
    # the plank path high over the stream, for those who jump up from the hill's end
    beam(g, 86, 121, 5, 8)
    g.text(126, 11, ['g fb   F F F'])
    g.exit(145, 12)
    return g


def lvl1():
    """Crawlers. Shown: a Crawler shut in a shallow ditch right after the start, to jump
    over or onto. Tested: sunken meadows where Crawlers patrol from wall to wall, one and
    then two at a time, and one on a plank bridge. Turned: ditches too wide to jump, each
    with its Crawler: the way on is a stomp and its bounce. Optional: the plank walk over
    the sunken meadows, up the crates before them."""
    g = Grid(170, 20, 'meadow')
    walls(g)
    g.ground(1, 168, 15)
    g.player(3, 13)
    g.text(6, 14, ['g f'])
    ditch(g, 15, 3, 15, 1, 'r')          # shut in: it shuttles a cell to and fro
    g.text(20, 14, ['b  g'])
    ditch(g, 27, 3, 15, 2, 'r', 28)
    # sunken meadows: the Crawlers turn at the walls; drop in, pass them, climb out
    ditch(g, 33, 12, 15, 1, 'r', 40)
    g.ground(45, 50, 14)
    ditch(g, 51, 14, 14, 2, 'r', 55)
    g.put(61, 15, 'r')
    g.ground(65, 72, 14)
    # a plank bridge over a brook, a Crawler on it turns at the bridge's ends
    g.clear(73, 0, 86, 14)
    g.ground(73, 86, 15)
    g.pool(73, 86, 14)
    g.rect(75, 12, 84, 12, '=')
    g.put(79, 11, 'r')
    g.ground(87, 99, 13)
    # too wide to jump: the Crawler is the way across
    for x in (100, 108, 116):
        ditch(g, x, 4, 13, 1, 'r', x + 1)
    g.ground(120, 130, 13)
    for k, x in enumerate(range(131, 140, 3)):
        g.ground(x, x + 2, 12 - k)
    ditch(g, 140, 5, 10, 2, 'r', 142)
    g.ground(145, 168, 10)
    g.text(150, 9, ['g f  b  F F'])
    # the plank walk over the sunken meadows, for whoever climbs the crates
    g.rect(29, 14, 29, 14, 'X')
    g.rect(30, 13, 30, 14, 'X')
    g.rect(31, 12, 31, 14, 'X')
    beam(g, 33, 62, 10, 9)
    g.exit(165, 10)
    return g


# --- world 2: the cave ---------------------------------------------------------------

def pit(g, x0, width, surface, depth, creature=None, cx=None):
    """A pit under a roof: only the pit's own cells are cleared."""
    ditch(g, x0, width, surface, depth, creature, cx, None)


def lvl2():
    """Wanderers, and the way down into the dark. Shown: a Wanderer shut in a pit beside
    the entrance hall, to jump over or fall onto. Tested: galleries where pits with
    Wanderers lie across the way, and drops from one gallery to the next. Turned: the
    climb out of the deep gallery, from ledge to ledge up the shaft at its end."""
    g = Grid(192, 36, 'cave')
    g.rect(0, 0, 191, 35, 'C')
    # the entrance hall, high enough for the notice board
    hall(g, 1, 30, 9, 8)
    g.player(3, 7)
    pit(g, 14, 2, 9, 2, 'a')
    hall(g, 31, 44, 9, 4)
    pit(g, 38, 2, 9, 2, 'a')
    # a drop to the first gallery
    g.clear(45, 5, 47, 17)
    hall(g, 45, 90, 18, 5)
    pit(g, 52, 2, 18, 2, 'a')
    g.rect(57, 16, 60, 17, 'C')
    pit(g, 64, 2, 18, 2, 'a')
    pit(g, 70, 4, 18, 1)
    g.pool(70, 73, 18)
    pit(g, 78, 2, 18, 2, 'a')
    g.rect(83, 17, 86, 17, 'C')
    # a second drop to the deep gallery
    g.clear(91, 13, 93, 29)
    hall(g, 91, 162, 30, 6)
    for x in (98, 106, 114):
        pit(g, x, 2, 30, 2, 'a')
    pit(g, 120, 5, 30, 1)
    g.pool(120, 124, 30)
    g.rect(129, 28, 133, 29, 'C')
    pit(g, 137, 2, 30, 2, 'a')
    g.rect(142, 28, 146, 29, 'C')
    pit(g, 150, 2, 30, 2, 'a')
    pit(g, 155, 2, 30, 2, 'a')
    # the climb out: ledges up the shaft at the end, left and right by turns
    g.clear(163, 6, 189, 29)
    for k, y in enumerate(range(28, 9, -2)):
        x = 166 if k % 2 == 0 else 171
        g.rect(x, y, x + 2, y + (1 if k == 0 else 0), 'C')   # no single row under a ledge
    g.rect(176, 10, 189, 10, 'C')
    g.exit(187, 10)
    return g


def spike_pit(g, x, w, floor, depth=3):
    """A pit under a roof with spikes on its bottom row: three rows deep, nobody climbs out."""
    g.clear(x, floor, x + w - 1, floor + depth - 1)
    g.rect(x, floor + depth - 1, x + w - 1, floor + depth - 1, '^')


def chasm(g, x, w, floor):
    """A crack from the floor down through the bottom of the level."""
    g.clear(x, floor, x + w - 1, g.h - 1)


def lvl3():
    """Flyers. Shown: one Flyer circling a tall hall, its round seen from afar over a
    first crack in the floor before the way crosses it. Tested: spike pits three rows deep (the first places where a miss
    kills) and a hall where two Flyers circle one after the other. Turned: the cracks in
    the floor, and a Flyer whose round takes in the jump over one."""
    g = Grid(214, 28, 'cave')
    g.rect(0, 0, 213, 27, 'C')
    hall(g, 1, 26, 20, 9)
    g.player(3, 18)
    # the first hall: the Flyer sweeps the floor from right to left, then up and over
    hall(g, 27, 52, 20, 14)
    chasm(g, 29, 2, 20)
    flyer_loop(g, 35, 42, 7, 20, 38, 'C')
    # spike pits, one and then two
    hall(g, 53, 76, 20, 5)
    spike_pit(g, 57, 2, 20)
    spike_pit(g, 63, 3, 20)
    spike_pit(g, 70, 2, 20)
    # the second hall with two rounds one after the other, a spike pit between them
    hall(g, 77, 114, 20, 14)
    flyer_loop(g, 81, 87, 8, 20, 84, 'C')
    spike_pit(g, 91, 2, 20)
    flyer_loop(g, 97, 104, 10, 20, 100, 'C')
    # cracks down through the bottom of the level
    hall(g, 115, 150, 20, 6)
    chasm(g, 118, 2, 20)
    chasm(g, 123, 3, 20)
    g.rect(127, 18, 129, 19, 'C')
    chasm(g, 131, 3, 20)
    chasm(g, 138, 2, 20)
    chasm(g, 144, 3, 20)
    # the last hall: a round over the way with a crack inside it
    hall(g, 151, 182, 20, 14)
    flyer_loop(g, 157, 168, 7, 20, 162, 'C')
    chasm(g, 162, 2, 20)
    spike_pit(g, 175, 3, 20)
    # the grotto of the exit, up two steps
    hall(g, 183, 212, 20, 8)
    g.rect(190, 18, 212, 19, 'C')
    g.rect(196, 16, 212, 17, 'C')
    g.exit(208, 16)
    return g


# --- world 3: the lava ----------------------------------------------------------------

def roof(g, seed, lo=3, hi=6):
    """A rugged basalt roof over the whole level."""
    import random
    rnd = random.Random(seed)
    depth = (lo + hi) // 2
    for x in range(g.w):
        depth = max(lo, min(hi, depth + rnd.choice((-1, 0, 0, 1))))
        g.rect(x, 0, x, depth - 1, 'S')


def lake(g, x0, x1, surface):
    """Lava from the row under the surface to the bottom of the level."""
    g.clear(x0, 0, x1, surface)
    g.rect(x0, surface + 1, x1, surface + 1, '~')
    g.rect(x0, surface + 2, x1, g.h - 1, 'L')


def pillar(g, x, w, top):
    g.rect(x, top, x + w - 1, g.h - 1, 'S')


def islands(g, x, spots):
    """Pillars of basalt in the lava, each (gap before it, width, top row). Returns the
    column after the last."""
    for gap_, w, top in spots:
        x += gap_
        pillar(g, x, w, top)
        x += w
    return x


def lvl4():
    """Jumps over lava. Shown: lava puddles on the basalt floor, which burn but let the
    player out again. Tested: the lava lake, crossed on pillars two and then three cells
    apart. Turned: the lake's far half, where the pillars step down and up again and
    Crawlers patrol the rocks between the jumps. Optional: the high way of ledges under
    the roof from the middle rock, over three pillars."""
    g = Grid(240, 22, 'lava')
    g.ground(0, 239, 15)
    walls(g, 'S')
    g.player(3, 13)
    # puddles: one row of lava on a floor, a burn and a jump out
    for x in (14, 22, 31, 40):
        g.rect(x, 15, x + 1, 15, '~')
    lake(g, 48, 228, 16)
    x = islands(g, 48, [(2, 3, 15), (2, 4, 15), (2, 3, 15), (2, 9, 15)])
    # a Crawler on the rock between the two halves
    g.put(x - 5, 14, 'r')
    x = islands(g, x, [(3, 3, 15), (3, 3, 15), (3, 12, 14)])
    g.put(x - 9, 13, 'r')
    # the high way: up a block at the rock's end to ledges under the roof, over the
    # next pillars, and down onto the wide rock after them
    g.rect(x - 2, 12, x - 1, 13, 'S')
    for lx in (x + 1, x + 7, x + 13):
        g.rect(lx, 10, lx + 2, 10, 'S')
    x = islands(g, x, [(2, 3, 15), (3, 3, 15), (2, 3, 16), (2, 10, 16)])
    g.put(x - 6, 15, 'r')
    x = islands(g, x, [(3, 3, 15), (3, 4, 15), (2, 3, 14), (2, 3, 13), (3, 8, 13)])
    g.put(x - 5, 12, 'r')
    # the far shore
    x += 3
    g.ground(x, 239, 12)
    g.rect(x, 12, 238, 21, 'S')
    g.exit(235, 12)
    roof(g, 4)
    return g


def lvl5():
    """Low ceilings. Shown: a tunnel four rows high over lava gaps one and two wide: the
    jumps are short but enough. Tested: halls of full height between tunnels, gaps of
    three there. Turned: tunnels three rows high, where no jump leaves the floor far:
    walk over the one-cell gaps, a jump would drop into them. Optional: the high way
    over the middle hall."""
    g = Grid(232, 24, 'lava')
    g.rect(0, 0, 231, 23, 'S')

    def floor_over_lava(x0, x1, floor):
        g.rect(x0, floor + 1, x1, floor + 1, '~')
        g.rect(x0, floor + 2, x1, g.h - 1, 'L')

    def gaps(x0, floor, widths, step):
        x = x0
        for w in widths:
            g.clear(x, floor, x + w - 1, floor)
            g.rect(x, floor + 1, x + w - 1, floor + 1, '~')
            g.rect(x, floor + 2, x + w - 1, g.h - 1, 'L')
            x += w + step
        return x

    hall(g, 1, 20, 16, 9)
    g.player(3, 14)
    # tunnel four rows high: gaps of one and two
    hall(g, 21, 60, 16, 4)
    gaps(28, 16, (1, 2, 2), 8)
    # a full hall, gaps of three
    hall(g, 61, 90, 16, 10)
    gaps(68, 16, (3, 3), 8)
    # tunnel three rows high: walk, do not jump
    hall(g, 91, 130, 16, 3)
    gaps(97, 16, (1, 1, 1), 9)
    # the middle hall, and its high way
    hall(g, 131, 170, 16, 11)
    gaps(137, 16, (3, 2, 3), 9)
    g.rect(132, 14, 133, 15, 'S')
    g.rect(135, 12, 137, 12, 'S')
    g.rect(139, 10, 143, 10, 'S')
    g.rect(145, 8, 160, 8, 'S')
    g.rect(164, 10, 167, 10, 'S')
    # tunnels of four and three rows by turns
    hall(g, 171, 190, 16, 4)
    gaps(178, 16, (2,), 3)
    hall(g, 191, 210, 16, 3)
    gaps(196, 16, (1, 1), 6)
    hall(g, 211, 230, 16, 8)
    g.exit(227, 16)
    return g


# --- world 4: the ice -----------------------------------------------------------------

def lvl6():
    """Heights. Shown: ice steps up from a snowfield, and the ridge's first ledges over
    a lower snowfield, where a miss lands in the snow. Tested: the ridge over the abyss,
    ledges two and three apart with the depth under every gap. Turned: two Flyers circling wide ledges on the ridge, and the summit climb
    where the ledges stand a row higher each time."""
    g = Grid(222, 60, 'ice')
    walls(g, 'I')
    g.ground(1, 11, 57, 'I')
    g.player(3, 55)
    # the steps up, over the snowfield that catches a miss at the ridge's first ledges
    g.ground(12, 62, 58, 'I')
    for k, x in enumerate(range(13, 23, 3)):
        g.rect(x, 55 - 2 * k, x + 2, 55 - 2 * k, 'I')
    # the ridge: ice ledges with the abyss under them, slowly up to the right
    spots, x, y = [], 23, 48
    for gap, rise, w in [(2, 1, 3), (3, 0, 3), (2, 1, 4), (3, 0, 3), (2, 1, 3), (1, 2, 3),
                         (3, 0, 4), (2, 1, 3), (3, 0, 3), (2, 1, 3), (1, 2, 3), (3, -1, 3),
                         (3, 0, 3), (2, 1, 3)]:
        x, y = x + gap, y - rise
        spots.append((x, y, w))
        x += w
    ledges(g, spots, 'I')
    # a tower of ice on the ridge, to rest on
    g.rect(x + 2, y - 1, x + 9, 59, 'I')
    x, y = x + 9, y - 1
    spots = []
    for gap, rise, w in [(3, 0, 3), (2, 1, 3), (3, 0, 10), (2, 1, 3), (3, 0, 3), (2, 1, 3),
                         (1, 2, 3), (3, 0, 3), (2, 1, 10), (3, 0, 3), (2, 1, 3), (3, 0, 3),
                         (2, 1, 2), (2, 1, 2), (2, 1, 2), (1, 2, 3), (2, 1, 2), (2, 1, 6)]:
        x, y = x + gap, y - rise
        spots.append((x, y, w))
        x += w
    ledges(g, spots, 'I')
    wide = [s for s in spots if s[2] == 10]
    for sx, sy, _ in wide:
        flyer_loop(g, sx + 3, sx + 7, sy - 6, sy, sx + 5, 'I')
    g.exit(x - 2, y)
    return g


def lvl7():
    """Crevasses. Shown: a crack in the glacier beside a snow bridge that carries the
    player over it. Tested: the ice floes, crevasses two and three wide between them,
    Crawlers patrolling the floes you land on. Turned: the broken glacier, where the
    floes lie higher and lower and Flyers circle over two of the jumps."""
    g = Grid(236, 30, 'ice')
    walls(g, 'I')
    g.ground(1, 234, 20, 'I')
    g.player(3, 18)
    # a crack and its snow bridge
    gap(g, 14, 3, 20)
    g.rect(13, 19, 17, 19, 'I')
    gap(g, 22, 2, 20)
    # the floes: crevasses between them, Crawlers on the wider ones
    x = 24
    floes = [(6, 2, None), (8, 3, 'r'), (5, 2, None), (9, 3, 'r'), (4, 3, None), (7, 2, 'r'),
             (10, 3, 'r'), (5, 3, None), (8, 2, 'r')]
    for w, crack, crawler in floes:
        if crawler:
            g.put(x + w // 2, 19, 'r')
        x += w
        gap(g, x, crack, 20)
        x += crack
    # the broken glacier: floes up and down, two Flyers circling over jumps
    top = 20
    loops = []
    for k, (w, crack, rise) in enumerate([(5, 3, 0), (4, 2, 1), (4, 2, 1), (6, 3, 0),
                                          (4, 3, -1), (4, 2, 1), (7, 3, 0), (4, 2, 1),
                                          (3, 3, 0), (4, 2, 1), (6, 3, -1), (4, 3, 0),
                                          (4, 2, 1), (3, 3, 0), (5, 2, 1), (8, 3, -2)]):
        g.clear(x, 0, x + w - 1, g.h - 1)
        g.ground(x, x + w - 1, top, 'I')
        if w >= 6:
            g.put(x + 1, top - 1, 'r')
        x += w
        gap(g, x, crack, 0)
        if k in (3, 11):
            loops.append((x - 1, x + crack, top - 8, top, x))
        x += crack
        top -= rise
    for left, right, ltop, floor, sx in loops:
        flyer_loop(g, left, right, ltop, floor, sx, 'I')
    g.clear(x, 0, 234, g.h - 1)
    g.ground(x, 234, top, 'I')
    g.exit(231, top)
    return g


# --- world 5: the castle --------------------------------------------------------------

def moat(g, x, w, floor):
    """Lava in the castle floor, down to the bottom of the level."""
    g.clear(x, floor, x + w - 1, g.h - 1)
    g.rect(x, floor + 1, x + w - 1, floor + 1, '~')
    g.rect(x, floor + 2, x + w - 1, g.h - 1, 'L')


def lvl8():
    """Every creature at once. Shown: the gate hall with a Crawler between two walls and
    a Wanderer in its pit. Tested: the great hall, with Flyers circling over the way,
    Crawlers on its floor and spike pits between. Turned: the lava moats, crossed from
    rock to rock while Crawlers patrol the rocks, the rocks higher and lower."""
    g = Grid(270, 30, 'castle')
    g.rect(0, 0, 269, 29, 'B')
    hall(g, 1, 268, 24, 16)
    g.player(3, 22)
    g.rect(14, 23, 14, 23, 'B')
    g.rect(24, 23, 24, 23, 'B')
    g.put(18, 23, 'r')
    pit(g, 30, 2, 24, 2, 'a')
    spike_pit(g, 36, 3, 24)
    # the great hall
    flyer_loop(g, 46, 52, 14, 24, 49, 'M')
    spike_pit(g, 56, 2, 24)
    g.rect(60, 23, 60, 23, 'B')
    g.rect(70, 23, 70, 23, 'B')
    g.put(64, 23, 'r')
    spike_pit(g, 73, 3, 24)
    flyer_loop(g, 80, 87, 13, 24, 83, 'M')
    spike_pit(g, 91, 3, 24)
    pit(g, 97, 2, 24, 1, 'a')
    spike_pit(g, 102, 3, 24)
    spike_pit(g, 108, 2, 24)
    # the moats: lava from wall to wall, rocks between them
    x = 112
    for k, (lava_w, rock_w, rock_top, crawler) in enumerate(
            [(3, 4, 23, False), (3, 10, 23, True), (2, 3, 22, False), (3, 3, 21, False),
             (3, 10, 21, True), (3, 3, 22, False), (2, 3, 22, False), (3, 12, 22, True),
             (3, 3, 23, False), (3, 4, 22, False), (3, 10, 22, True), (2, 3, 23, False),
             (3, 3, 22, False), (3, 3, 21, False), (2, 8, 21, True), (3, 3, 22, False)]):
        moat(g, x, lava_w, 24)
        x += lava_w
        g.rect(x, rock_top, x + rock_w - 1, 24, 'B')
        if crawler:
            g.put(x + rock_w // 2, rock_top - 1, 'r')
        x += rock_w
    g.rect(x, 22, 268, 23, 'B')
    spike_pit(g, x + 4, 3, 22)
    g.exit(264, 22)
    return g


def lvl9():
    """The finale: all that came before, harder. Shown: the gate hall, which recalls the
    meadow's steps and Crawlers, the cave's Flyers and spike pits. Tested: the lava
    bridge, pillars three apart, higher and lower. Turned: the keep, climbed over spikes
    with a Crawler on the way, then the battlement hall, where the moats are four wide
    and only a jump down carries over them, and the throne room with everything at once."""
    g = Grid(320, 36, 'castle')
    g.rect(0, 0, 319, 35, 'B')
    hall(g, 1, 318, 28, 18)
    g.player(3, 26)
    # the gate hall
    g.rect(10, 27, 16, 27, 'B')
    g.rect(17, 26, 23, 27, 'B')
    pit(g, 25, 3, 28, 1, 'r')
    g.rect(30, 26, 30, 27, 'B')
    g.rect(40, 26, 40, 27, 'B')
    g.put(34, 27, 'r')
    spike_pit(g, 44, 3, 28)
    flyer_loop(g, 50, 56, 16, 28, 53, 'M')
    spike_pit(g, 60, 3, 28)
    pit(g, 66, 2, 28, 1, 'a')
    spike_pit(g, 71, 3, 28)
    # the lava bridge
    moat(g, 76, 80, 28)
    x = 76
    for gap_, w, top in [(2, 2, 28), (3, 2, 28), (2, 2, 27), (3, 2, 27), (3, 2, 28),
                         (2, 2, 27), (2, 2, 26), (3, 3, 26), (3, 2, 27), (3, 2, 28),
                         (2, 2, 27), (3, 2, 27), (2, 2, 26), (3, 2, 27), (3, 2, 28),
                         (3, 3, 28)]:
        x += gap_
        g.rect(x, top, x + w - 1, 35, 'B')
        x += w
    x += 3
    g.rect(x, 28, 163, 28, 'B')
    # the keep: a climb over spikes
    k0 = x + 6
    g.rect(k0 - 3, 10, k0 - 3, 24, 'B')
    spike_pit(g, k0, 26, 28)
    ledges(g, [(k0 + 1, 27, 3), (k0 + 6, 26, 3), (k0 + 11, 25, 3), (k0 + 16, 24, 3),
               (k0 + 21, 22, 4), (k0 + 16, 20, 3), (k0 + 11, 19, 3), (k0 + 6, 18, 3),
               (k0 + 2, 17, 3), (k0 + 6, 15, 3), (k0 + 11, 15, 3), (k0 + 16, 14, 3),
               (k0 + 21, 14, 3)], 'B', {4: ('r', 0)})
    g.rect(k0 + 25, 12, k0 + 27, 12, 'B')
    g.rect(k0 + 25, 13, k0 + 27, 28, 'B')
    # the battlement hall: moats four wide, the far side lower
    x = k0 + 28
    top = 12
    g.clear(k0 + 24, 5, 318, 11)
    g.clear(x, 13, 318, 27)
    g.rect(x, 28, 318, 28, 'B')
    for rock in (5, 4, 5, 6, 4, 5):
        g.rect(x, top, x + rock - 1, 28, 'B')
        x += rock
        moat(g, x, 4, top + 1)
        g.clear(x, top, x + 3, 27)
        moat(g, x, 4, 28)
        x += 4
        top += 2
    g.rect(x, top, x + 5, 28, 'B')
    x += 6
    # the throne room: Crawlers between walls, moats and a Wanderer, the last door
    for cx in (x + 2, x + 18):
        g.rect(cx, 27, cx, 27, 'B')
        g.rect(cx + 10, 27, cx + 10, 27, 'B')
        g.put(cx + 4, 27, 'r')
    moat(g, x + 14, 2, 28)
    moat(g, x + 30, 3, 28)
    pit(g, x + 35, 2, 28, 1, 'a')
    moat(g, x + 39, 3, 28)
    g.exit(x + 46, 28)
    return g


LEVELS = {0: lvl0, 1: lvl1, 2: lvl2, 3: lvl3, 4: lvl4, 5: lvl5, 6: lvl6, 7: lvl7, 8: lvl8, 9: lvl9}

if __name__ == '__main__':
    which = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for i in which:
        LEVELS[i]().write(OUT + f'lvl{i}.tmx', i)
