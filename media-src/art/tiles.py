# The 48 tiles of the tile sheet (8 columns x 6 rows of 32 x 32).
import math
import random

from canvas import Canvas, dim, mix

# Back-layer tiles are faded towards a pale haze, not darkened: they sit behind
# the play like distant things, and the sign text (pure blue) stays readable
# over them.
HAZE = (196, 202, 228)


def faded(c, f=0.45):
    return dim(c, f, 0.5, HAZE)


OUT = (34, 30, 52)          # the outline colour shared by every sheet
GRASS = [(38, 122, 52), (72, 170, 58), (118, 212, 70), (178, 240, 104)]
EARTH = [(86, 50, 38), (124, 76, 48), (164, 106, 62), (196, 140, 86)]
STONE = [(82, 88, 112), (122, 130, 154), (164, 172, 192), (212, 218, 232)]
BRICK = [(118, 40, 44), (172, 64, 54), (214, 100, 72), (240, 150, 110)]
MORTAR = (206, 186, 160)
WOOD = [(110, 62, 36), (156, 96, 50), (204, 140, 74), (236, 186, 110)]
METAL = [(66, 76, 100), (112, 128, 156), (160, 178, 204), (222, 232, 244)]
ICE = [(70, 140, 210), (128, 196, 240), (184, 232, 252), (240, 252, 255)]
LAVA = [(150, 28, 30), (224, 74, 30), (255, 150, 36), (255, 226, 110), (255, 250, 200)]
WATER = [(34, 92, 186), (54, 132, 224), (96, 180, 248), (190, 232, 255)]
CAVE = [(40, 36, 58), (62, 56, 84), (86, 80, 112), (116, 110, 142)]
# the cave's back wall lies in the dark, far behind the lit rocks of the way
CAVE_DARK = [(12, 11, 22), (20, 18, 33), (27, 25, 43), (36, 33, 54)]
BASALT = [(30, 24, 30), (50, 42, 48), (72, 62, 66), (98, 86, 86)]
EMBER = [(110, 30, 22), (190, 64, 28), (250, 130, 40)]
# the parchment of the notice boards: light enough for the blue sign text
PARCHMENT = [(214, 200, 160), (232, 220, 184), (244, 236, 206)]
ICE_SKY = (204, 226, 242)
LIGHT = [(255, 214, 120), (255, 236, 170), (255, 250, 222)]
MOSS = [(44, 110, 56), (80, 158, 62), (136, 206, 84)]
GOLD = [(150, 92, 20), (222, 160, 30), (255, 214, 64), (255, 246, 170)]
WHITE = (248, 250, 255)
RED = [(140, 24, 40), (212, 44, 52), (250, 96, 90)]


def noise_fill(cv, ramp, rnd, x0=0, y0=0, x1=32, y1=32, weights=(1, 6, 2)):
    levels = ramp[:len(weights)]
    total = sum(weights)
    for y in range(y0, y1):
        for x in range(x0, x1):
            r = rnd.random() * total
            acc = 0
            for lv, w in zip(levels, weights):
                acc += w
                if r < acc:
                    cv.put(x, y, lv)
                    break


def blob(cv, cx, cy, r, c):
    cv.ellipse(cx, cy, r, r, c)


def earth(cv, rnd, y0=0):
    noise_fill(cv, EARTH[1:], rnd, 0, y0, 32, 32, (6, 2, 1))
    # pebbles and darker clods, wrapped so the fill tiles
    for _ in range(6):
        x, y = rnd.randrange(32), rnd.randrange(y0 + 2, 32)
        w = rnd.choice([2, 3, 4])
        for dx in range(w):
            cv.put((x + dx) % 32, y, EARTH[0])
            cv.put((x + dx) % 32, y - 1, EARTH[3] if dx < w - 1 else EARTH[2])
    for _ in range(3):
        x, y = rnd.randrange(32), rnd.randrange(y0 + 3, 31)
        cv.put(x, y, STONE[2])
        cv.put((x + 1) % 32, y, STONE[1])
        cv.put(x, y + 1, STONE[1])
        cv.put((x + 1) % 32, y + 1, STONE[0])


def t_grass_tuft(cv, rnd):
    for i, x in enumerate([6, 9, 12, 15, 18, 21, 24]):
        h = [8, 12, 7, 14, 9, 12, 6][i]
        lean = [-2, -1, 1, 0, 2, -1, 2][i]
        cv.line(x, 31, x + lean, 31 - h, GRASS[1 + (i % 2)], 2)
        cv.put(x + lean, 31 - h, GRASS[3])
    cv.outline(OUT)


def t_flowers(cv, rnd):
    for x, h, col in [(7, 12, RED), (16, 17, [(190, 130, 20), (250, 200, 40), (255, 244, 140)]),
                      (25, 10, [(120, 80, 190), (170, 120, 240), (220, 190, 255)])]:
        cv.line(x, 31, x, 31 - h, GRASS[1], 1)
        cv.put(x + 1, 31 - h // 2, GRASS[2])
        cv.put(x + 2, 31 - h // 2 - 1, GRASS[2])
        cy = 31 - h - 2
        for dx, dy in [(-2, 0), (2, 0), (0, -2), (0, 2)]:
            blob(cv, x + dx + 0.5, cy + dy + 0.5, 1.6, col[1])
        cv.put(x - 2, cy - 1, col[2])
        cv.put(x - 1, cy - 2, col[2])
        blob(cv, x + 0.5, cy + 0.5, 1.2, GOLD[2])
    cv.outline(OUT)


def t_bush(cv, rnd):
    for cx, cy, r in [(9, 24, 7), (22, 24, 7), (16, 19, 9)]:
        cv.shaded_ellipse(cx, cy, r, r * 0.9, GRASS)
    cv.rect(4, 28, 28, 32, GRASS[0])
    for _ in range(10):
        x, y = rnd.randrange(6, 26), rnd.randrange(13, 27)
        if cv.get(x, y) is not None:
            cv.put(x, y, GRASS[3])
    cv.put(12, 18, RED[2])
    cv.put(21, 21, RED[2])
    cv.put(17, 25, RED[2])
    cv.outline(OUT)


def t_sign(cv, rnd):
    cv.rect(14, 16, 18, 32, WOOD[1])
    cv.rect(14, 16, 15, 32, WOOD[2])
    cv.rect(17, 16, 18, 32, WOOD[0])
    cv.rect(3, 4, 29, 19, WOOD[2])
    cv.bevel(3, 4, 29, 19, WOOD[3], WOOD[0])
    for y in (7, 10, 13):
        cv.rect(4, y, 28, y + 1, WOOD[1])
    # the writing on the board
    for y, x0, x1 in [(8, 7, 24), (11, 7, 20), (14, 7, 22)]:
        x = x0
        while x < x1:
            w = rnd.choice([2, 3, 4])
            cv.rect(x, y, min(x + w, x1), y + 1, OUT)
            x += w + 1
    cv.put(4, 5, WOOD[3])
    cv.put(27, 17, WOOD[0])
    cv.outline(OUT)


def t_window(cv, rnd):
    cv.rect(5, 6, 27, 30, STONE[2])
    cv.ellipse(16, 12, 11, 8, STONE[2])
    cv.rect(8, 10, 24, 28, (36, 52, 110))
    cv.ellipse(16, 13, 8, 6, (36, 52, 110))
    for y in range(6, 28):
        for x in range(8, 24):
            if cv.get(x, y) == (36, 52, 110) and (x - y) % 9 in (0, 1) and y < 20:
                cv.put(x, y, (120, 160, 230))
    cv.rect(15, 7, 17, 28, STONE[1])
    cv.rect(8, 17, 24, 19, STONE[1])
    cv.rect(5, 28, 27, 30, STONE[3])
    cv.rect(5, 30, 27, 31, STONE[0])
    cv.outline(OUT)


def t_chain(cv, rnd):
    for i in range(4):
        y = i * 8
        if i % 2 == 0:
            cv.frame(13, y, 19, y + 9, METAL[1])
            cv.put(14, y + 1, METAL[3])
            cv.put(14, y + 2, METAL[3])
            cv.rect(14, y + 1, 18, y + 8, None)
            cv.put(14, y + 2, METAL[2])
        else:
            cv.rect(15, y - 1, 17, y + 10, METAL[2])
            cv.put(15, y, METAL[3])
    cv.outline(OUT)


def t_ground(cv, rnd):
    earth(cv, rnd, 0)
    # grass top with rounded tufts hanging over the edge
    cv.rect(0, 0, 32, 7, GRASS[2])
    cv.rect(0, 0, 32, 2, GRASS[3])
    for x in range(32):
        d = 7 + int(2.2 * (1 + math.sin(x * 2 * math.pi / 16)) + (1 if x % 5 == 0 else 0))
        cv.rect(x, 5, x + 1, d, GRASS[1])
        cv.put(x, d, GRASS[0])
    for x in range(0, 32, 3):
        cv.put(x + 1, 2 + (x % 2), GRASS[1])
    for x in range(2, 32, 7):
        cv.put(x, 0, GRASS[3])
        cv.put(x, 1, (220, 255, 170))


def t_earth(cv, rnd):
    earth(cv, rnd, 0)


def t_basalt(cv, rnd):
    # a block of dark basalt, its top edge lit by the lava's glow
    cv.rect(0, 0, 32, 32, BASALT[1])
    for _ in range(14):
        x, y = rnd.randrange(3, 28), rnd.randrange(3, 28)
        cv.rect(x, y, x + 2, y + 1, BASALT[0])
        cv.put(x, y - 1, BASALT[2])
    cv.rect(2, 20, 30, 21, BASALT[0])
    cv.bevel(0, 0, 32, 32, BASALT[3], BASALT[0], 2)
    cv.rect(1, 1, 31, 2, EMBER[2])
    cv.rect(1, 2, 31, 3, EMBER[1])
    cv.frame(0, 0, 32, 32, OUT)
    # a crack with a glow deep inside
    x, y = 20, 5
    for _ in range(9):
        cv.put(x, y, BASALT[0])
        cv.put(x + 1, y, EMBER[0])
        x += rnd.choice([-1, 0, 1])
        y += 1
    cv.rect(5, 22, 9, 24, BASALT[0])
    cv.rect(5, 21, 9, 22, BASALT[3])


def door_posts(cv, y0, y1):
    # the golden posts of the exit and the light that fills the doorway between them
    for x in range(7, 25):
        t = abs(x - 15.5) / 9
        cv.rect(x, y0, x + 1, y1, LIGHT[2] if t < 0.45 else LIGHT[1] if t < 0.8 else LIGHT[0])
    for x0 in (1, 25):
        cv.rect(x0, y0, x0 + 6, y1, GOLD[1])
        cv.rect(x0, y0, x0 + 2, y1, GOLD[2])
        cv.rect(x0 + 5, y0, x0 + 6, y1, GOLD[0])
        cv.rect(x0 - 1 if x0 == 1 else x0 + 6, y0, x0 if x0 == 1 else x0 + 7, y1, OUT)


def t_exit(cv, rnd):
    # one cell of the exit's doorway: two stacked make a door taller than the hero, and
    # the arch (tile 46) crowns it; nothing in it ends at the cell's edge
    door_posts(cv, 0, 32)
    for y in range(0, 32, 8):
        cv.rect(2, y + 3, 6, y + 4, GOLD[3])
        cv.rect(26, y + 3, 30, y + 4, GOLD[3])
    for x, y in [(12, 6), (19, 17), (14, 27)]:
        cv.put(x, y, WHITE)


def cloud(cv, shift):
    sh = [(176, 204, 236), (214, 230, 250), WHITE, WHITE]
    for cx, cy, r in [(20, 20, 9), (32, 14, 11), (44, 19, 9), (10, 24, 6), (54, 24, 6), (32, 24, 8)]:
        cv.shaded_ellipse(cx - shift, cy, r, r * 0.85, sh)
    cv.rect(8 - shift, 24, 57 - shift, 29, sh[1])
    cv.rect(10 - shift, 28, 55 - shift, 30, sh[0])
    cv.outline((112, 140, 196))


def t_cloud_left(cv, rnd):
    cloud(cv, 0)


def t_cloud_right(cv, rnd):
    cloud(cv, 32)


def bricks(cv, ramp, mortar, y0=0, outline_top=False):
    cv.rect(0, y0, 32, 32, mortar)
    for row in range((32 - y0 + 7) // 8):
        y = y0 + row * 8
        off = 8 if row % 2 else 0
        for bx in range(-16, 32, 16):
            x0, x1 = bx + off + 1, bx + off + 16
            cv.rect(x0, y + 1, x1, y + 8, ramp[1])
            cv.rect(x0, y + 1, x1, y + 2, ramp[2])
            cv.rect(x0, y + 7, x1, y + 8, ramp[0])
            cv.put(x0, y + 1, ramp[3] if len(ramp) > 3 else ramp[2])


def t_brick(cv, rnd):
    bricks(cv, BRICK, MORTAR)
    for _ in range(8):
        x, y = rnd.randrange(32), rnd.randrange(32)
        if cv.get(x, y) == BRICK[1]:
            cv.put(x, y, BRICK[0])


def t_brick_cap(cv, rnd):
    bricks(cv, BRICK, MORTAR, 8)
    cv.rect(0, 0, 32, 9, STONE[2])
    cv.rect(0, 0, 32, 2, STONE[3])
    cv.rect(0, 7, 32, 9, STONE[0])
    cv.rect(0, 0, 32, 1, OUT)
    for x in (0, 16):
        cv.rect(x, 0, x + 1, 9, STONE[0])
        cv.rect(x + 1, 1, x + 2, 7, STONE[3])


def t_cave_stone(cv, rnd, ramp=CAVE):
    noise_fill(cv, ramp[1:], rnd, 0, 0, 32, 32, (5, 3, 1))
    # big rounded rocks with light tops
    for cx, cy, r in [(7, 7, 6), (22, 6, 7), (14, 20, 7), (28, 22, 5), (3, 26, 5), (24, 31, 4)]:
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r:
                    c = ramp[2]
                    if d > (r - 1) ** 2:
                        c = ramp[0]
                    elif y < cy - r / 3 and x < cx + r / 3:
                        c = ramp[3]
                    cv.put(x % 32, y % 32, c)


def t_vine(cv, rnd):
    for y in range(32):
        x = 16 + int(round(3 * math.sin(y * 2 * math.pi / 32)))
        cv.rect(x, y, x + 2, y + 1, GRASS[1])
        cv.put(x, y, GRASS[2])
    for y, side in [(3, 1), (11, -1), (19, 1), (27, -1)]:
        x = 16 + int(round(3 * math.sin(y * 2 * math.pi / 32))) + (3 if side > 0 else -2)
        cv.ellipse(x + side * 2, y + 1, 3, 2, GRASS[2])
        cv.put(x + side * 2, y, GRASS[3])
    cv.outline(OUT)


def t_torch(cv, rnd):
    cv.rect(14, 16, 18, 30, WOOD[1])
    cv.rect(14, 16, 15, 30, WOOD[2])
    cv.rect(12, 15, 20, 18, METAL[1])
    cv.rect(12, 15, 20, 16, METAL[2])
    cv.rect(15, 29, 17, 31, METAL[0])
    # flame
    cv.poly([(16, 1), (21, 9), (20, 14), (12, 14), (11, 9)], LAVA[1])
    cv.poly([(16, 4), (19, 10), (18, 14), (14, 14), (13, 10)], LAVA[2])
    cv.poly([(16, 8), (18, 12), (17, 14), (15, 14), (14, 12)], LAVA[3])
    cv.outline(OUT)
    for x, y in [(9, 5), (23, 7), (11, 1), (21, 2)]:
        cv.put(x, y, LAVA[3])


def t_snowy_pine(cv, rnd):
    pine = [(22, 70, 70), (34, 98, 92), (52, 124, 110)]
    cv.rect(14, 26, 18, 32, WOOD[0])
    for k, (top, half) in enumerate([(3, 6), (10, 9), (17, 12)]):
        cv.poly([(16 - half, top + 10), (16, top), (16 + half, top + 10)], pine[1])
        cv.poly([(16, top), (16 + half, top + 10), (16, top + 10)], pine[0])
        for x in range(16 - half + 1, 16 + half):
            y = top + 10 - (half - abs(x - 16)) * 10 // half
            cv.put(x, y, WHITE)
            cv.put(x, y + 1, ICE[2] if (x + k) % 3 else WHITE)
    cv.outline((30, 52, 70))


def t_plank(cv, rnd):
    for i in range(4):
        y = i * 8
        cv.rect(0, y, 32, y + 8, WOOD[2])
        cv.rect(0, y, 32, y + 1, WOOD[3])
        cv.rect(0, y + 7, 32, y + 8, WOOD[0])
        for _ in range(3):
            x = rnd.randrange(2, 28)
            cv.rect(x, y + 3, x + rnd.randrange(3, 7), y + 4, WOOD[1])
        seam = (i * 13 + 6) % 32
        cv.rect(seam, y, seam + 1, y + 8, WOOD[0])
        cv.put(seam - 2, y + 4, METAL[0])
        cv.put(seam + 2, y + 4, METAL[0])
    cv.frame(0, 0, 32, 32, OUT)


def t_crate(cv, rnd):
    cv.rect(0, 0, 32, 32, WOOD[2])
    for y in range(4, 28, 6):
        cv.rect(4, y, 28, y + 1, WOOD[1])
    cv.line(5, 5, 26, 26, WOOD[1], 3)
    cv.line(5, 6, 26, 27, WOOD[3], 1)
    cv.line(26, 5, 5, 26, WOOD[1], 3)
    cv.bevel(0, 0, 32, 32, WOOD[3], WOOD[0], 4)
    cv.bevel(4, 4, 28, 28, WOOD[0], WOOD[3], 1)
    for x, y in [(2, 2), (29, 2), (2, 29), (29, 29)]:
        cv.put(x, y, METAL[1])
    cv.frame(0, 0, 32, 32, OUT)


def t_metal(cv, rnd):
    cv.rect(0, 0, 32, 32, METAL[1])
    for y in range(32):
        for x in range(32):
            if (x + 2 * y) % 11 == 0:
                cv.put(x, y, METAL[2])
    cv.bevel(0, 0, 32, 32, METAL[3], METAL[0], 2)
    cv.bevel(8, 8, 24, 24, METAL[0], METAL[2], 1)
    for x, y in [(5, 5), (26, 5), (5, 26), (26, 26)]:
        cv.rect(x - 1, y - 1, x + 2, y + 2, METAL[0])
        cv.put(x - 1, y - 1, METAL[3])
        cv.put(x, y - 1, METAL[2])
        cv.put(x - 1, y, METAL[2])
    cv.frame(0, 0, 32, 32, OUT)


def t_dim_brick(cv, rnd):
    bricks(cv, [faded(c) for c in BRICK], faded(MORTAR, 0.3))


def t_volcano_back(cv, rnd):
    # the glowing rock far behind the lava world: dark, with embers in its seams
    back = [(34, 14, 16), (48, 20, 20), (62, 28, 24)]
    cv.rect(0, 0, 32, 32, back[0])
    for bx, by, bw, bh in [(0, 0, 20, 12), (20, 0, 12, 12), (0, 12, 10, 10), (10, 12, 22, 10),
                           (0, 22, 16, 10), (16, 22, 16, 10)]:
        cv.rect(bx + 1, by + 1, bx + bw, by + bh, back[1])
        cv.rect(bx + 1, by + 1, bx + bw, by + 2, back[2])
    for x, y in [(20, 5), (9, 16), (26, 27)]:
        cv.rect(x, y, x + 2, y + 1, EMBER[0])
        cv.put(x, y, EMBER[1])


def t_trunk(cv, rnd):
    cv.rect(9, 0, 23, 32, WOOD[1])
    cv.rect(9, 0, 12, 32, WOOD[2])
    cv.rect(20, 0, 23, 32, WOOD[0])
    for _ in range(7):
        x, y = rnd.randrange(12, 20), rnd.randrange(0, 30)
        cv.rect(x, y, x + 1, y + 4, WOOD[0])
    cv.ellipse(16, 14, 2, 3, WOOD[0])
    cv.put(15, 13, (60, 34, 24))
    cv.outline(OUT)


def t_crown(cv, rnd):
    for cx, cy, r in [(9, 12, 8), (23, 12, 8), (16, 7, 8), (10, 22, 8), (22, 22, 8), (16, 16, 10)]:
        cv.shaded_ellipse(cx, cy, r, r, GRASS)
    for _ in range(22):
        x, y = rnd.randrange(3, 29), rnd.randrange(2, 28)
        if cv.get(x, y) in (GRASS[1], GRASS[2]):
            cv.put(x, y, GRASS[0] if rnd.random() < 0.5 else GRASS[3])
    for x, y in [(10, 10), (20, 18), (14, 24), (24, 9)]:
        cv.ellipse(x, y, 1.5, 1.5, RED[1])
        cv.put(int(x) - 1, int(y) - 1, RED[2])
    cv.outline(OUT)


def t_spikes(cv, rnd):
    cv.rect(0, 26, 32, 32, STONE[1])
    cv.rect(0, 26, 32, 27, STONE[3])
    cv.rect(0, 31, 32, 32, STONE[0])
    for i in range(4):
        x = i * 8
        cv.poly([(x + 0.5, 27), (x + 4, 7), (x + 7.5, 27)], METAL[1])
        cv.poly([(x + 1.5, 27), (x + 4, 10), (x + 4, 27)], METAL[3])
        cv.poly([(x + 3, 12), (x + 4, 7), (x + 5, 12)], RED[1])
    cv.outline(OUT)


def t_lava_top(cv, rnd):
    for x in range(32):
        top = 10 + int(round(2.5 * math.sin(x * 2 * math.pi / 16)))
        cv.rect(x, top, x + 1, 32, LAVA[1])
        cv.rect(x, top, x + 1, top + 2, LAVA[3])
        cv.put(x, top, LAVA[4])
        for y in range(top + 5, 32):
            if (x * 7 + y * 3) % 13 == 0:
                cv.put(x, y, LAVA[2])
    for cx, cy, r in [(8, 7, 2), (23, 5, 1.5)]:
        cv.ellipse(cx, cy, r, r, LAVA[2])
        cv.put(int(cx) - 1, int(cy) - 1, LAVA[4])
    cv.ellipse(14, 20, 3, 2, LAVA[2])
    cv.ellipse(26, 25, 2, 1.5, LAVA[3])
    cv.outline(LAVA[0])


def t_water_top(cv, rnd):
    for x in range(32):
        top = 8 + int(round(2 * math.sin(x * 2 * math.pi / 16 + 1)))
        cv.rect(x, top, x + 1, 32, WATER[1])
        cv.rect(x, top, x + 1, top + 2, WATER[2])
        cv.put(x, top, WATER[3])
    for y in (16, 23, 29):
        for x in range(32):
            if (x + y * 3) % 10 < 4:
                cv.put(x, y, WATER[2])


def t_ice_sky(cv, rnd):
    # the pale sky of the ice world, with a few flakes; it hides the meadow picture
    cv.rect(0, 0, 32, 32, ICE_SKY)
    for x, y in [(5, 7), (21, 3), (13, 19), (27, 24), (3, 28)]:
        cv.put(x, y, (236, 244, 252))
        cv.put(x + 1, y, (222, 236, 248))


def t_lava(cv, rnd):
    cv.rect(0, 0, 32, 32, LAVA[1])
    for y in range(32):
        for x in range(32):
            v = math.sin(x * 2 * math.pi / 16 + y * 0.4) + math.sin(y * 2 * math.pi / 32 * 2 - x * 0.2)
            if v > 1.1:
                cv.put(x, y, LAVA[3])
            elif v > 0.4:
                cv.put(x, y, LAVA[2])
            elif v < -1.3:
                cv.put(x, y, LAVA[0])
    for cx, cy in [(8, 9), (24, 22), (14, 27)]:
        cv.ellipse(cx, cy, 2.5, 2.5, LAVA[3])
        cv.put(cx - 1, cy - 1, LAVA[4])


def t_fence(cv, rnd):
    for x in (3, 19):
        cv.rect(x, 6, x + 10, 32, WOOD[2])
        cv.poly([(x, 6), (x + 5, 1), (x + 10, 6)], WOOD[2])
        cv.rect(x, 6, x + 2, 32, WOOD[3])
        cv.rect(x + 8, 6, x + 10, 32, WOOD[1])
    for y in (10, 22):
        cv.rect(0, y, 32, y + 4, WOOD[1])
        cv.rect(0, y, 32, y + 1, WOOD[3])
    cv.outline(OUT)


def t_pebbles(cv, rnd):
    for cx, cy, rx, ry in [(8, 27, 5, 4), (19, 28, 4, 3), (26, 29, 3, 2.5), (14, 30, 2.5, 2)]:
        cv.shaded_ellipse(cx, cy, rx, ry, STONE)
    cv.rect(0, 31, 32, 32, None)
    cv.outline(OUT)


def t_ice(cv, rnd):
    cv.rect(0, 0, 32, 32, ICE[2])
    for y in range(32):
        for x in range(32):
            if 6 <= x + y <= 10 or 20 <= x + y <= 22 or 38 <= x + y <= 39:
                cv.put(x, y, ICE[3])
            elif x + y > 50:
                cv.put(x, y, ICE[1])
    cv.bevel(0, 0, 32, 32, WHITE, ICE[0], 2)
    cv.line(22, 3, 25, 12, ICE[1])
    cv.line(25, 12, 29, 15, ICE[1])
    cv.frame(0, 0, 32, 32, (40, 80, 150))


def t_moss_rock(cv, rnd):
    t_cave_stone(cv, rnd)
    for x in range(32):
        d = 4 + int(round(2 * math.sin(x * 2 * math.pi / 16) + (1 if x % 7 == 3 else 0)))
        cv.rect(x, 0, x + 1, d, MOSS[1])
        cv.put(x, d, MOSS[0])
        if x % 3 == 0:
            cv.put(x, 0, MOSS[2])
        if x % 9 == 4:
            cv.rect(x, d, x + 1, d + 4, MOSS[0])


def t_board(cv, rnd):
    # the notice board behind a sign's text: parchment between wooden rails that lie
    # outside the two lines of text however the board's two rows meet the screen
    cv.rect(0, 0, 32, 32, PARCHMENT[1])
    for _ in range(40):
        x, y = rnd.randrange(32), rnd.randrange(4, 28)
        cv.rect(x, y, min(32, x + rnd.randrange(2, 6)), y + 1,
                PARCHMENT[0] if rnd.random() < 0.5 else PARCHMENT[2])
    for y0 in (0, 29):
        cv.rect(0, y0, 32, y0 + 3, WOOD[1])
        cv.rect(0, y0, 32, y0 + 1, WOOD[2] if y0 == 0 else WOOD[0])
    cv.rect(15, 0, 17, 3, METAL[1])
    cv.rect(15, 29, 17, 32, METAL[1])


def t_fern(cv, rnd):
    # three arching fronds with paired leaflets that shrink towards the tip
    dark = [(24, 84, 44), (40, 124, 54), (76, 168, 64)]
    for tip, bend in [((3, 8), 6), ((16, 1), 0), ((29, 8), -6)]:
        bx, by = 16, 32
        cx, cy = (bx + tip[0]) / 2 - bend, (by + tip[1]) / 2 - 4
        pts = []
        n = 24
        for i in range(n + 1):
            t = i / n
            x = (1 - t) ** 2 * bx + 2 * (1 - t) * t * cx + t * t * tip[0]
            y = (1 - t) ** 2 * by + 2 * (1 - t) * t * cy + t * t * tip[1]
            pts.append((x, y))
        for i in range(2, n, 2):
            (x0, y0), (x1, y1) = pts[i - 1], pts[i + 1]
            dx, dy = x1 - x0, y1 - y0
            ln = math.hypot(dx, dy) or 1
            nx, ny = -dy / ln, dx / ln
            size = 1 + 5 * (1 - i / n)
            x, y = pts[i]
            cv.line(x, y, x + nx * size + dx * 0.6, y + ny * size + dy * 0.6, dark[1])
            cv.line(x, y, x - nx * size + dx * 0.6, y - ny * size + dy * 0.6, dark[2])
        for x, y in pts:
            cv.put(round(x), round(y), dark[0])
    cv.outline((16, 40, 30))


def t_grass_strip(cv, rnd):
    for x in range(0, 32, 2):
        h = 8 + int(4 * (1 + math.sin(x * 1.7)))
        lean = rnd.choice([-2, -1, 0, 1, 2])
        cv.line(x, 31, x + lean, 31 - h, GRASS[1] if x % 4 else GRASS[0], 2)
        cv.put(x + lean, 31 - h, GRASS[2])
    cv.rect(0, 28, 32, 32, GRASS[0])
    cv.outline((20, 60, 36))


def t_column(cv, rnd):
    s = [faded(c, 0.5) for c in STONE]
    cv.rect(8, 0, 24, 32, s[1])
    cv.rect(8, 0, 11, 32, s[2])
    cv.rect(21, 0, 24, 32, s[0])
    for x in (14, 18):
        cv.rect(x, 0, x + 1, 32, s[0])


def t_arch(cv, rnd):
    s = [faded(c, 0.5) for c in STONE]
    cv.rect(0, 0, 32, 32, s[1])
    cv.ellipse(16, 32, 13, 20, None)
    for y in range(32):
        for x in range(32):
            if cv.get(x, y) is not None:
                d = ((x + 0.5 - 16) / 13) ** 2 + ((y + 0.5 - 32) / 20) ** 2
                if d < 1.35:
                    cv.put(x, y, s[2] if x < 16 else s[0])
    cv.rect(14, 5, 18, 12, s[3])
    cv.rect(0, 0, 32, 2, s[2])


def t_crystal(cv, rnd):
    cols = [(90, 40, 150), (150, 80, 230), (200, 150, 255), (240, 220, 255)]
    for x, h, w, c in [(10, 20, 5, cols), (18, 27, 6, [(30, 110, 150), (60, 190, 230), (140, 235, 255), WHITE]),
                       (25, 14, 4, cols)]:
        cv.poly([(x - w, 32), (x - w, 32 - h + w), (x, 32 - h), (x + w, 32 - h + w), (x + w, 32)], c[1])
        cv.poly([(x - w, 32), (x - w, 32 - h + w), (x, 32 - h), (x, 32)], c[2])
        cv.line(x - w + 2, 32 - h + w + 1, x - w + 2, 30, c[3])
    cv.outline(OUT)


def t_stalactite(cv, rnd):
    cv.rect(0, 0, 32, 4, CAVE[1])
    for x, w, h in [(9, 7, 24), (22, 5, 16), (3, 3, 9), (29, 3, 8)]:
        cv.poly([(x - w, 0), (x + w, 0), (x, h)], CAVE[2])
        cv.poly([(x - w, 0), (x, 0), (x, h)], CAVE[3])
    cv.put(9, 25, ICE[2])
    cv.put(9, 27, ICE[1])
    cv.outline(OUT)


def t_cave_back(cv, rnd):
    t_cave_stone(cv, rnd, CAVE_DARK)


def t_banner(cv, rnd):
    cv.rect(3, 1, 29, 4, WOOD[1])
    cv.rect(3, 1, 29, 2, WOOD[3])
    cv.poly([(6, 4), (26, 4), (26, 30), (16, 24), (6, 30)], RED[1])
    cv.poly([(6, 4), (10, 4), (10, 27), (6, 30)], RED[2])
    cv.poly([(22, 4), (26, 4), (26, 30), (22, 27)], RED[0])
    cv.ellipse(16, 13, 5, 5, GOLD[2])
    cv.ellipse(16, 13, 3, 3, GOLD[1])
    cv.put(15, 12, GOLD[3])
    cv.outline(OUT)


def t_snow(cv, rnd):
    for x in range(32):
        d = 6 + int(round(1.5 * math.sin(x * 2 * math.pi / 16)))
        cv.rect(x, 0, x + 1, d, WHITE)
        cv.put(x, d - 1, ICE[2])
        cv.put(x, d, ICE[1])
    for x, h in [(5, 7), (13, 4), (21, 9), (27, 5)]:
        cv.poly([(x - 2, 6), (x + 2, 6), (x, 6 + h)], ICE[2])
        cv.put(x - 1, 7, WHITE)
    cv.outline((70, 110, 170))


def t_hill(cv, rnd):
    h = [(120, 190, 150), (150, 210, 160), (186, 230, 180)]
    cv.ellipse(16, 34, 22, 22, h[1])
    for y in range(32):
        for x in range(32):
            if cv.get(x, y) is not None and (x - 9) ** 2 + (y - 14) ** 2 < 60:
                cv.put(x, y, h[2])


def t_exit_arch(cv, rnd):
    # the round top of the exit's doorway, over the two door cells
    door_posts(cv, 20, 32)
    for y in range(6, 21):
        for x in range(1, 32):
            d = ((x + 0.5 - 16) / 15) ** 2 + ((y + 0.5 - 21) / 15) ** 2
            inner = ((x + 0.5 - 16) / 9) ** 2 + ((y + 0.5 - 21) / 9) ** 2
            if inner <= 1:
                t = abs(x - 15.5) / 9
                cv.put(x, y, LIGHT[2] if t < 0.45 else LIGHT[1] if t < 0.8 else LIGHT[0])
            elif d <= 1:
                cv.put(x, y, GOLD[2] if y < 14 and x < 16 else GOLD[1])
    cv.rect(14, 4, 18, 10, GOLD[3])
    cv.rect(14, 9, 18, 10, GOLD[0])
    cv.outline(OUT)
    for x, y in [(4, 3), (28, 4)]:
        cv.put(x, y, GOLD[3])
        cv.put(x - 1, y, GOLD[2])
        cv.put(x + 1, y, GOLD[2])
        cv.put(x, y - 1, GOLD[2])
        cv.put(x, y + 1, GOLD[2])


def t_branch(cv, rnd):
    cv.line(0, 10, 32, 6, WOOD[0], 3)
    cv.line(14, 8, 22, 16, WOOD[0], 2)
    dark = [(24, 84, 44), (40, 120, 52), (70, 160, 60)]
    for x, y in [(4, 14), (10, 4), (18, 12), (24, 3), (28, 11), (21, 19), (12, 15)]:
        cv.ellipse(x, y, 4, 2.5, dark[1])
        cv.put(x - 1, y - 1, dark[2])
        cv.put(x, y - 1, dark[2])
    cv.outline((16, 40, 30))


TILES = {
    1: t_grass_tuft, 2: t_flowers, 3: t_bush, 4: t_sign, 5: t_window, 6: t_chain,
    7: t_ground, 8: t_earth, 9: t_basalt, 10: t_exit, 11: t_cloud_left, 12: t_cloud_right,
    13: t_brick, 14: t_brick_cap, 15: t_cave_stone, 16: t_vine, 17: t_torch, 18: t_snowy_pine,
    19: t_plank, 20: t_crate, 21: t_metal, 22: t_dim_brick, 23: t_volcano_back, 24: t_trunk,
    25: t_crown, 26: t_spikes, 27: t_lava_top, 28: t_water_top, 29: t_ice_sky, 30: t_lava,
    31: t_fence, 32: t_pebbles, 33: t_ice, 34: t_moss_rock, 35: t_board, 36: t_fern,
    37: t_grass_strip, 38: t_column, 39: t_arch, 40: t_crystal, 41: t_stalactite,
    42: t_cave_back, 43: t_banner, 44: t_snow, 45: t_hill, 46: t_exit_arch, 47: t_branch,
}


def draw_tiles():
    cv = Canvas(256, 192)
    for k, fn in TILES.items():
        cv.cell((k % 8) * 32, (k // 8) * 32, 32, 32)
        fn(cv, random.Random(1000 + k))
        cv.clear_corner()
    return cv
