"""Flyer motion on a character grid ('#' solid), every coin toss followed: prints whether
a Flyer spawned at (col, row) ever tosses a coin after its spawn and the cells it visits."""
import sys

def make(grid):
    rows = [list(r) for r in grid]
    def solid(px, py):
        c, r = int(px / 32), int(py / 32)   # truncation toward zero
        if px < 0: c = -1 if px > -32 else int(px / 32) - 1
        if py < 0: r = -1
        if r < 0 or r >= len(rows) or c < 0 or c >= len(rows[0]):
            return False
        return rows[r][c] == '#'
    return solid

def probes(x, y, w=32, h=32):
    return [(x, y - 1), (x + w - 1, y - 1), (x + w, y), (x + w, y + h - 1),
            (x + w - 1, y + h), (x, y + h), (x - 1, y + h - 1), (x - 1, y)]

def step(solid, s, coin):
    """One update; coin() returns the toss. Returns new state."""
    x, y, vx, vy = s
    p = [solid(*q) for q in probes(x, y)]
    def hchoice():
        if p[2] or p[3]: return -8
        if p[6] or p[7]: return 8
        return 8 if coin() else -8
    def vchoice():
        if p[0] or p[1]: return 8
        if p[4] or p[5]: return -8
        return 8 if coin() else -8
    if vx == 0 and vy < 0 and (p[0] or p[1]): vy = 0; vx = hchoice()
    elif vx == 0 and vy > 0 and (p[5] or p[4]): vy = 0; vx = hchoice()
    elif vy == 0 and vx < 0 and (p[7] or p[6]): vx = 0; vy = vchoice()
    elif vy == 0 and vx > 0 and (p[2] or p[3]): vx = 0; vy = vchoice()
    return (x + vx, y + vy, vx, vy)

def explore(grid, col, row, updates=600):
    solid = make(grid)
    tosses = []
    runs = []
    for first in (8, -8):
        s = (col * 32, row * 32, first, 0)
        path = [s]
        for t in range(updates):
            def coin(t=t):
                tosses.append((first, t, s))
                return True
            s = step(solid, s, coin)
            path.append(s)
        runs.append(path)
    return tosses, runs

if __name__ == '__main__':
    grid = open(sys.argv[1]).read().split('\n')
    col, row = int(sys.argv[2]), int(sys.argv[3])
    tosses, runs = explore(grid, col, row)
    print('tosses', tosses[:5], len(tosses))
    for r in runs:
        print([(x, y) for x, y, _, _ in r[:40]])
