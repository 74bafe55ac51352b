"""The ten levels as small programs: the main layer drawn from characters (see grid.py),
the back and front layers decorated by theme. Writes media-src/levels/lvlN.tmx.

  python3 levels.py [N...]     (all ten when no number is given)
"""
import os
import sys

sys.dont_write_bytecode = True
from grid import Grid  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), '')

def lvl0():
    g = Grid(50, 15, 'meadow')
    g.ground(0, 11, 12)
    g.ground(12, 17, 11)
    g.ground(18, 22, 9)
    g.ground(23, 24, 13)          # a shallow dip: jump across it (or climb out of it)
    g.put(23, 12, 'w'); g.put(24, 12, 'w')
    g.ground(25, 32, 10)
    g.ground(33, 49, 12)
    g.rect(36, 8, 39, 8, '=')
    g.put(37, 7, '*'); g.put(38, 7, '*')
    g.put(2, 10, 'P')
    g.put(5, 11, 'T')
    g.text(7, 11, ['gfb'])
    g.text(13, 10, ['f g'])
    g.text(26, 9, ['b m f'])
    g.text(34, 11, ['FFF  gf  b  p'])
    g.put(47, 10, 'E'); g.put(47, 11, 'E')
    g.put(0, 11, 'b')
    return g

def trench(g, x0, width, surface, depth, creature=None, cx=None):
    """A pit `width` wide whose floor lies `depth` rows below the surface row."""
    g.clear(x0, 0, x0 + width - 1, g.h - 1)
    g.ground(x0, x0 + width - 1, surface + depth)
    if creature == 'r':
        g.put(cx if cx is not None else x0, surface + depth - 1, 'r')
    elif creature == 'a':
        g.put(cx if cx is not None else x0, surface + depth - 2, 'a')

def lvl1():
    g = Grid(70, 18, 'meadow')
    g.ground(0, 69, 14)
    g.put(2, 12, 'P'); g.put(4, 13, 'T')
    trench(g, 10, 3, 14, 2, 'r')
    g.text(14, 13, ['g f  b'])
    g.ground(19, 20, 13)
    g.ground(21, 30, 12)
    trench(g, 31, 3, 12, 2, 'r')
    g.ground(34, 40, 12)
    g.text(35, 11, ['F F m'])
    # lowland with Crawlers, crossed on a plank bridge
    g.clear(41, 0, 55, 17); g.ground(41, 55, 16)
    g.rect(41, 12, 45, 12, '='); g.rect(48, 12, 52, 12, '=')
    g.put(42, 15, 'r'); g.put(50, 15, 'r')
    g.ground(56, 69, 12)
    g.text(57, 11, ['f g b   p'])
    g.put(67, 10, 'E'); g.put(67, 11, 'E')
    return g

def lvl2():
    g = Grid(80, 20, 'meadow')
    g.ground(0, 79, 16)
    g.put(2, 14, 'P'); g.put(5, 15, 'T')
    trench(g, 9, 2, 16, 2, 'a')
    g.ground(12, 22, 16)
    g.put(22, 15, 'X')
    g.ground(23, 32, 14)
    trench(g, 33, 2, 14, 2, 'a')
    g.ground(35, 42, 14)
    # a lower path under a canopy: Wanderers walk below, the player crosses the crowns
    g.clear(43, 0, 58, 19); g.ground(43, 58, 18)
    g.put(46, 16, 'a'); g.put(54, 16, 'a')
    for x in (44, 51, 57):           # trunks hold the plank bridges up
        for y in range(14, 18):
            g.put(x, y, 'k')
    g.rect(43, 13, 47, 13, '='); g.rect(50, 13, 53, 13, '='); g.rect(56, 13, 58, 13, '=')
    g.ground(59, 79, 14)
    trench(g, 66, 2, 14, 3, 'a')
    g.text(60, 13, ['b f m'])
    g.put(77, 12, 'E'); g.put(77, 13, 'E')
    return g

def gap(g, x, w):
    g.clear(x, 0, x + w - 1, g.h - 1)

def spikepit(g, x, w, surface):
    g.clear(x, 0, x + w - 1, surface)
    g.rect(x, surface + 1, x + w - 1, surface + 1, '^')

def lavapool(g, x, w, surface):
    g.clear(x, 0, x + w - 1, surface)
    g.rect(x, surface + 1, x + w - 1, surface + 1, '~')
    g.rect(x, surface + 2, x + w - 1, g.h - 1, 'L')

def lvl3():
    g = Grid(100, 16, 'meadow')
    g.ground(0, 99, 13)
    g.put(2, 11, 'P'); g.put(4, 12, 'T')
    gap(g, 9, 2)
    spikepit(g, 14, 1, 13)
    spikepit(g, 18, 2, 13)
    gap(g, 23, 3)
    g.ground(28, 33, 12)
    spikepit(g, 34, 3, 12)
    g.ground(37, 40, 12)
    spikepit(g, 38, 1, 12)
    gap(g, 41, 3)
    g.ground(44, 49, 12)
    gap(g, 50, 3); g.rect(50, 7, 52, 7, '='); g.put(51, 6, '*')
    spikepit(g, 55, 3, 13)
    spikepit(g, 60, 1, 13); spikepit(g, 63, 1, 13)
    gap(g, 66, 2)
    g.ground(68, 73, 12)
    spikepit(g, 74, 2, 12)
    g.ground(76, 79, 11)
    gap(g, 80, 3)
    spikepit(g, 86, 1, 13)
    spikepit(g, 89, 3, 13)
    g.text(93, 12, ['g f'])
    g.put(97, 11, 'E'); g.put(97, 12, 'E')
    return g

def lvl4():
    g = Grid(70, 32, 'cave')
    g.rect(0, 0, 69, 31, 'C')
    g.clear(1, 3, 26, 8)
    g.put(2, 6, 'P'); g.put(5, 7, 'T')
    # a Flyer hall above the entrance, closed by rock
    # the way down: a shaft with ledges every 2 rows
    g.clear(22, 8, 29, 26)
    for k, y in enumerate(range(11, 26, 2)):
        x0 = 22 if k % 2 == 0 else 27
        g.rect(x0, y, x0 + 2, y, 'C')
    # lower gallery with spike pits, Flyer loft sealed above it
    g.clear(28, 22, 56, 26)
    spikepit(g, 34, 2, 27); g.rect(34, 0, 35, 21, 'C')
    spikepit(g, 44, 3, 27); g.rect(44, 0, 46, 21, 'C')
    # the Flyer hall over the gallery: each Flyer circles a loop through the open hall,
    # turning only at rocks (a ledge of the ceiling, a rock beside it) and through a
    # tunnel under the floor, so the player crosses its way through two holes
    g.clear(31, 14, 52, 26)
    def flyer_loop(left, right, top, spawn_x):
        g.clear(left, top, right, top)
        g.put(left - 1, top, 'C'); g.put(right + 1, top, 'C')
        g.rect(left, top - 1, right, top - 1, 'C')
        g.clear(left, 27, left, 28); g.clear(right, 27, right, 28)
        g.clear(left, 28, right, 28)
        g.put(spawn_x, top, 'y')
    flyer_loop(37, 42, 14, 39)
    flyer_loop(48, 51, 18, 50)
    # climb up at the end: a zig-zag of ledges
    g.clear(55, 4, 68, 26)
    y, x, dx = 27, 51, 4
    while y > 9:
        nx = x + dx
        bounce = nx < 55 or nx + 2 > 68
        if bounce:
            dx = -dx
            nx = x + dx
        y -= 2 if bounce else 1
        x = nx
        g.rect(x, y, x + 2, y, 'C')
    g.rect(x, y, x + 4 if x < 60 else x + 2, y, 'C')
    ex = x + 4 if x < 60 else x - 1
    g.put(ex, y - 2, 'E'); g.put(ex, y - 1, 'E')
    g.put(10, 7, '*'); g.put(40, 26, '*')
    return g

def lvl5():
    g = Grid(24, 80, 'tower')
    g.rect(0, 0, 23, 79, 'B')
    g.clear(2, 2, 21, 77)
    g.put(4, 76, 'P')
    y, x, dx, k = 78, 2, 4, 0
    while y > 8:
        nx = x + dx
        bounce = nx < 2 or nx + 3 > 22
        if bounce:
            dx = -dx
            nx = x + dx
        y -= 2 if bounce else 1
        x = nx
        g.rect(x, y, x + 2, y, '=')
        if k % 6 == 4:
            g.put(x + 1, y - 1, 't')
        k += 1
    g.rect(x, y, x + 4, y, '=')
    g.put(x + 4, y - 2, 'E'); g.put(x + 4, y - 1, 'E')
    g.put(x + 2, y - 1, '*')
    g.put(5, 77, 'T')                # beside the player's spawn, under no plank
    return g

def lvl6():
    g = Grid(120, 20, 'lava')
    g.ground(0, 8, 15)
    g.put(2, 13, 'P'); g.put(5, 14, 'T')
    lavapool(g, 9, 102, 15)
    x = 9
    top = 15
    k = 0
    while x < 104:
        x += 3 if k % 3 else 2
        top = max(12, min(15, top + (-1, 1, 0, -1, 1)[k % 5]))
        w = 2
        g.rect(x, top, x + w - 1, 19, 'S')
        x += w
        k += 1
    g.ground(x + 2, 119, 14)
    g.put(117, 12, 'E'); g.put(117, 13, 'E')
    # a rugged cave roof, low enough to be seen over the lava, high above every jump
    import random
    rnd = random.Random(6)
    depth = 5
    for x in range(120):
        depth = max(4, min(7, depth + rnd.choice((-1, 0, 0, 1))))
        g.rect(x, 0, x, depth - 1, 'C')
    return g

def flyer_loop(g, left, right, top, floor, spawn_x):
    """A Flyer circling through open space: a beam over its top row with a rock at each end,
    and a tunnel under the floor row `floor` entered by a hole at each end. It turns only
    where these block it, so it never tosses a coin once it flies."""
    g.clear(left, top, right, top)
    g.put(left - 1, top, 'M'); g.put(right + 1, top, 'M')
    g.rect(left, top - 1, right, top - 1, 'M')
    g.clear(left, floor, left, floor); g.clear(right, floor, right, floor)
    g.clear(left, floor + 1, right, floor + 1)
    g.put(left - 1, floor + 1, 'B'); g.put(right + 1, floor + 1, 'B')
    g.rect(left, floor + 2, right, floor + 2, 'B')
    g.put(spawn_x, top, 'y')

def castle_pit(g, x, w, depth, creature):
    """A pit in the castle floor (row 23): a Crawler or a Wanderer in it, or spikes."""
    g.clear(x, 23, x + w - 1, 22 + depth)
    if creature == '^':
        g.rect(x, 22 + depth, x + w - 1, 22 + depth, '^')
    elif creature == 'r':
        g.put(x, 22 + depth, 'r')
    elif creature == 'a':
        g.put(x, 21 + depth, 'a')

def lvl7():
    g = Grid(90, 26, 'castle')
    g.rect(0, 0, 89, 25, 'B')
    g.clear(1, 5, 88, 22)          # the great hall
    g.put(2, 20, 'P'); g.put(5, 21, 'T')
    castle_pit(g, 12, 2, 2, 'r')
    g.rect(20, 21, 22, 22, 'B')
    flyer_loop(g, 26, 29, 12, 23, 27)
    castle_pit(g, 33, 3, 2, '^')
    g.rect(38, 20, 40, 20, 'M')
    castle_pit(g, 45, 2, 2, 'a')
    g.rect(52, 21, 54, 22, 'X')
    castle_pit(g, 59, 2, 2, 'r')
    flyer_loop(g, 64, 67, 9, 23, 66)
    castle_pit(g, 69, 3, 2, '^')
    castle_pit(g, 76, 2, 2, 'a')
    g.put(86, 20, 'E'); g.put(86, 21, 'E')
    return g

def lvl8():
    g = Grid(40, 60, 'ice')
    g.rect(0, 56, 39, 59, 'I')
    g.put(3, 54, 'P'); g.put(6, 55, 'T')
    y = 56
    x = 6
    k = 0
    dx = 1
    while y > 8:
        y -= 2 if k % 2 == 0 else 1
        w = 3
        x += dx * 4
        if x + w > 38 or x < 1:
            dx = -dx
            x += dx * 8
        g.rect(x, y, x + w - 1, y, 'I')
        if k % 4 == 1 and 0 < x - 4:
            g.put(x - 3, y - 2, '('); g.put(x - 2, y - 2, ')')
        k += 1
    g.put(x + 1, y - 2, 'E'); g.put(x + 1, y - 1, 'E')
    # a Flyer circling in the open sky: only the corners of its frame are ice
    g.rect(28, 28, 36, 28, 'I'); g.rect(28, 33, 36, 33, 'I')
    for x, y in ((28, 29), (36, 29), (28, 32), (36, 32)):
        g.put(x, y, 'I')
    g.put(31, 29, 'y')
    return g

def lvl9():
    g = Grid(150, 30, 'castle')
    g.rect(0, 0, 149, 29, 'B')
    g.clear(1, 8, 148, 26)
    g.put(2, 24, 'P'); g.put(5, 25, 'T')
    def wall_above(x, w):
        g.rect(x, 0, x + w - 1, 7, 'B'); g.rect(x, 8, x + w - 1, 25, '.')
    trench(g, 10, 2, 26, 2, 'r'); wall_above(10, 2)
    spikepit(g, 16, 3, 27); wall_above(16, 3)
    trench(g, 24, 2, 26, 3, 'a'); wall_above(24, 2)
    g.rect(30, 24, 32, 24, 'M')
    lavapool(g, 34, 12, 27); wall_above(34, 12)
    for x in (37, 41):
        g.rect(x, 26, x + 1, 29, 'S')
    g.rect(48, 26, 50, 26, 'X'); g.rect(49, 25, 50, 25, 'X')
    trench(g, 55, 2, 26, 2, 'r'); wall_above(55, 2)
    gap(g, 61, 3); g.rect(61, 0, 63, 7, 'B'); g.rect(61, 28, 63, 29, '.')
    for x, y in ((66, 25), (70, 24), (74, 23), (78, 22)):
        g.rect(x, y, x + 2, y, 'M')
    g.rect(81, 21, 92, 23, 'B')
    flyer_loop(g, 84, 89, 12, 21, 86)   # through a tunnel in the walkway
    g.rect(81, 26, 96, 26, '^')
    for x, y in ((94, 22), (98, 23), (102, 24)):
        g.rect(x, y, x + 2, y, 'M')
    trench(g, 106, 2, 26, 2, 'r'); wall_above(106, 2)
    lavapool(g, 112, 12, 27); wall_above(112, 12)
    for x in (115, 119):
        g.rect(x, 26, x + 1, 29, 'S')
    trench(g, 128, 2, 26, 3, 'a'); wall_above(128, 2)
    spikepit(g, 134, 3, 27); wall_above(134, 3)
    flyer_loop(g, 139, 143, 14, 27, 141)
    g.put(146, 24, 'E'); g.put(146, 25, 'E')
    return g

LEVELS = {0: lvl0, 1: lvl1, 2: lvl2, 3: lvl3, 4: lvl4, 5: lvl5, 6: lvl6, 7: lvl7, 8: lvl8, 9: lvl9}
if __name__ == '__main__':
    which = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for i in which:
        LEVELS[i]().write(OUT + f'lvl{i}.tmx', i)
