# The hero, the three creatures, the debris shards and the HUD pieces.
import math

from canvas import Canvas
from tiles import OUT, GOLD, METAL, STONE, WOOD, GRASS, WHITE

SKIN = [(214, 128, 90), (246, 178, 130), (255, 216, 176)]
CAP = [(150, 24, 36), (222, 48, 48), (255, 112, 92)]
SHIRT = [(30, 70, 160), (48, 116, 222), (110, 176, 255)]
PANTS = [(70, 44, 36), (110, 72, 50), (150, 104, 70)]
SHOE = [(60, 30, 30), (120, 50, 40)]
EYE = (20, 20, 36)


def limb(cv, x0, y0, x1, y1, c, w=3):
    cv.line(x0, y0, x1, y1, c, w)


def player(cv, pose, phase):
    """Right-facing hero; pose is 'walk', 'rise' or 'fall'."""
    bob = 0
    if pose == 'walk':
        # legs: (front foot dx, back foot dx, front lift, back lift)
        legs = [(3, -3, 0, 0), (6, -5, 0, 2), (1, -1, 1, 0), (-4, 5, 2, 0)][phase]
        bob = [0, 1, 0, 1][phase]
        arms = [(3, -3), (-4, 5), (1, -1), (5, -4)][phase]
    elif pose == 'rise':
        legs = None
        arms = None
    else:
        legs = None
        arms = None
    y = bob
    # back arm and back leg first (darker)
    if pose == 'walk':
        fdx, bdx, fl, bl = legs
        limb(cv, 15, 33 + y, 15 + bdx, 42 - bl, PANTS[0], 4)
        cv.ellipse(16 + bdx, 44 - bl, 3.2, 2, SHOE[0])
        limb(cv, 12, 24 + y, 12 + arms[1], 32 + y, SHIRT[0], 3)
        cv.ellipse(12 + arms[1], 33 + y, 1.8, 1.8, SKIN[0])
    elif pose == 'rise':
        limb(cv, 14, 33, 11, 39, PANTS[0], 4)
        limb(cv, 11, 39, 12, 43, PANTS[0], 4)
        cv.ellipse(13, 44, 3.2, 2, SHOE[0])
        limb(cv, 12, 24, 8, 29, SHIRT[0], 3)
        cv.ellipse(7, 30, 1.8, 1.8, SKIN[0])
    else:
        limb(cv, 14, 33, 9, 42, PANTS[0], 4)
        cv.ellipse(9, 44, 3.2, 2, SHOE[0])
        limb(cv, 12, 24, 5, 20, SHIRT[0], 3)
        cv.ellipse(4, 19, 1.8, 1.8, SKIN[0])
    # body
    cv.shaded_ellipse(16, 28 + y, 7, 7, SHIRT)
    cv.rect(10, 31 + y, 23, 35 + y, PANTS[1])
    cv.rect(10, 31 + y, 23, 32 + y, PANTS[2])
    cv.rect(15, 31 + y, 18, 33 + y, GOLD[2])  # belt buckle
    # front leg
    if pose == 'walk':
        limb(cv, 18, 33 + y, 18 + fdx, 42 - fl, PANTS[1], 4)
        cv.ellipse(19.5 + fdx, 44 - fl, 3.5, 2, SHOE[1])
        cv.put(20 + fdx, 43 - fl, (170, 90, 70))
    elif pose == 'rise':
        limb(cv, 18, 33, 22, 37, PANTS[1], 4)
        limb(cv, 22, 37, 21, 42, PANTS[1], 4)
        cv.ellipse(22.5, 43, 3.5, 2, SHOE[1])
    else:
        limb(cv, 18, 33, 23, 41, PANTS[1], 4)
        cv.ellipse(24.5, 43, 3.5, 2, SHOE[1])
    # head: a light face towards the front, the shade at the back of the head
    cv.ellipse(16.5, 14 + y, 7.5, 7, SKIN[0])
    cv.ellipse(17.5, 13.5 + y, 6.8, 6.4, SKIN[1])
    cv.ellipse(19, 12.5 + y, 3.5, 3, SKIN[2])
    cv.ellipse(23, 16 + y, 1.8, 1.5, SKIN[1])  # nose
    cv.put(23, 15 + y, SKIN[2])
    cv.put(24, 17 + y, SKIN[0])
    cv.rect(19, 12 + y, 22, 17 + y, WHITE)  # a big eye
    cv.rect(20, 13 + y, 22, 17 + y, EYE)
    cv.put(20, 13 + y, WHITE)
    cv.rect(19, 19 + y, 22, 20 + y, SKIN[0])  # mouth
    cv.put(22, 18 + y, SKIN[0])
    cv.ellipse(12.5, 15 + y, 1.5, 2, SKIN[0])  # ear
    cv.put(12, 15 + y, SKIN[1])
    # cap with a brim to the front
    cv.shaded_ellipse(15.5, 9 + y, 8, 5.5, CAP)
    cv.rect(8, 9 + y, 24, 11 + y, CAP[1])
    cv.rect(18, 9 + y, 27, 11 + y, CAP[0])
    cv.rect(19, 9 + y, 27, 10 + y, CAP[1])
    cv.rect(9, 11 + y, 16, 13 + y, (80, 48, 36))  # hair under the cap
    cv.put(16, 11 + y, (80, 48, 36))
    cv.put(14, 4 + y, WHITE)
    cv.put(15, 4 + y, GOLD[2])
    # front arm
    if pose == 'walk':
        limb(cv, 19, 24 + y, 19 + arms[0], 31 + y, SHIRT[1], 3)
        cv.ellipse(19 + arms[0], 32 + y, 2, 2, SKIN[1])
    elif pose == 'rise':
        limb(cv, 19, 24, 23, 17, SHIRT[1], 3)
        limb(cv, 23, 17, 23, 12, SHIRT[1], 3)
        cv.ellipse(23.5, 10, 2.2, 2.2, SKIN[1])
    else:
        limb(cv, 19, 24, 26, 20, SHIRT[1], 3)
        cv.ellipse(27, 19, 2, 2, SKIN[1])
    cv.outline(OUT)


def draw_player():
    cv = Canvas(192, 96)
    frames = [('walk', 0), ('walk', 1), ('walk', 2), ('walk', 3), ('rise', 0), ('fall', 0)]
    for i, (pose, ph) in enumerate(frames):
        cv.cell(32 * i, 0, 32, 48)
        player(cv, pose, ph)
        cv.clear_corner()
        cv.cell(0, 0, 192, 96)
        cv.blit_mirror(32 * i, 0, 32 * i, 48, 32, 48)
    return cv


FLY_BODY = [(190, 70, 20), (240, 130, 30), (255, 186, 60), (255, 230, 140)]
FLY_WING = [(120, 150, 210), (180, 210, 250), (236, 246, 255)]


def flyer(cv, wing):
    """Left-facing Flyer; wing is 0 up, 1 level, 2 down."""
    # back wing
    back = [[(16, 13), (22, 1), (26, 5), (22, 16)],
            [(16, 13), (29, 9), (30, 14), (21, 19)],
            [(17, 16), (24, 26), (29, 26), (23, 15)]][wing]
    cv.poly(back, FLY_WING[0])
    cv.shaded_ellipse(16, 18, 8.5, 8, FLY_BODY)
    cv.ellipse(15, 22, 5, 3.5, FLY_BODY[3])
    # beak and crest
    cv.poly([(8, 16), (3, 18.5), (8, 21)], GOLD[1])
    cv.poly([(8, 16), (3, 18.5), (8, 18.5)], GOLD[2])
    cv.poly([(14, 10), (13, 5), (17, 9), (19, 4), (20, 10)], (226, 40, 50))
    # big eye
    cv.ellipse(12, 15, 3, 3, WHITE)
    cv.rect(10, 14, 12, 17, (20, 20, 36))
    cv.put(10, 14, WHITE)
    # front wing
    tips = [(12, 0), (4, 8), (8, 27)][wing]
    if wing == 0:
        pts = [(14, 15), (10, 0), (20, 3), (22, 14)]
    elif wing == 1:
        pts = [(15, 14), (1, 7), (6, 13), (2, 16), (20, 20)]
    else:
        pts = [(14, 18), (5, 28), (13, 29), (12, 31), (22, 20)]
    cv.poly(pts, FLY_WING[1])
    cv.line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], FLY_WING[2])
    # feet
    cv.rect(14, 26, 15, 29, GOLD[1])
    cv.rect(18, 26, 19, 29, GOLD[1])
    cv.outline(OUT)


def draw_flyer():
    cv = Canvas(96, 64)
    for i, wing in enumerate([0, 1, 2]):
        cv.cell(32 * i, 0, 32, 32)
        flyer(cv, wing)
        cv.clear_corner()
    cv.cell(0, 0, 96, 64)
    # right-facing row: 3 level, 4 up, 5 down
    for dst, src in [(3, 1), (4, 0), (5, 2)]:
        cv.blit_mirror(32 * src, 0, 32 * (dst - 3), 32, 32, 32)
    return cv


WAND = [(70, 30, 110), (120, 60, 170), (170, 110, 220), (214, 176, 248)]
LEG = [(40, 30, 60), (70, 56, 96)]


def wanderer(cv, phase):
    """Right-facing Wanderer on long stilts; phase 0 standing, 1 and 2 striding."""
    feet = [(-3, 3), (-7, 6), (6, -6)][phase]
    knees = [(-2, 2), (-5, 3), (4, -4)][phase]
    hipy = 30 + (1 if phase else 0)
    # back leg
    cv.line(14, hipy, 14 + knees[1], 46, LEG[0], 3)
    cv.line(14 + knees[1], 46, 15 + feet[1], 61, LEG[0], 3)
    cv.ellipse(17 + feet[1], 62, 4, 1.6, LEG[0])
    # body
    cv.shaded_ellipse(16, 19 + (phase % 2), 11, 12, WAND)
    cv.ellipse(14, 25 + (phase % 2), 6, 4, WAND[3])
    # one big eye looking ahead
    cy = 15 + (phase % 2)
    cv.ellipse(19, cy, 5, 5, WHITE)
    cv.ellipse(21, cy + 0.5, 2.5, 2.8, (20, 20, 36))
    cv.put(20, cy - 1, WHITE)
    cv.rect(14, cy - 6, 24, cy - 5, WAND[0])  # brow
    cv.rect(18, 24 + (phase % 2), 25, 25 + (phase % 2), WAND[0])  # mouth
    cv.put(20, 25 + (phase % 2), WHITE)
    cv.put(23, 25 + (phase % 2), WHITE)
    # a leafy sprout on top
    cv.line(16, 7, 15, 2, GRASS[0], 1)
    cv.ellipse(12, 3, 3, 1.6, GRASS[2])
    cv.ellipse(19, 2, 3, 1.6, GRASS[1])
    # thin arms
    sw = [0, 3, -3][phase]
    cv.line(7, 21, 4 - sw, 32, LEG[1], 2)
    cv.line(25, 21, 28 + sw, 32, LEG[1], 2)
    # front leg
    cv.line(18, hipy, 18 + knees[0], 46, LEG[1], 3)
    cv.line(18 + knees[0], 46, 19 + feet[0], 61, LEG[1], 3)
    cv.ellipse(21 + feet[0], 62, 4, 1.6, LEG[1])
    cv.outline(OUT)


def draw_wanderer():
    cv = Canvas(96, 128)
    for i in range(3):
        cv.cell(32 * i, 0, 32, 64)
        wanderer(cv, i)
        cv.clear_corner()
        cv.cell(0, 0, 96, 128)
        cv.blit_mirror(32 * i, 0, 32 * i, 64, 32, 64)
    return cv


CRAWL = [(40, 110, 40), (90, 170, 40), (160, 220, 60), (220, 250, 140)]
STRIPE = [(200, 140, 20), (250, 200, 40)]


def crawler(cv, phase):
    """Left-moving Crawler, head at the left; the hump travels from tail to head."""
    segs = []
    for i in range(6):
        x = 13 + i * 8.5
        lift = max(0.0, math.sin((phase / 4.0) * 2 * math.pi + i * 1.05))
        y = 22 - 4 * lift
        segs.append((x, y))
    for i in reversed(range(1, 6)):
        x, y = segs[i]
        r = 7 - i * 0.5
        # little feet
        cv.rect(int(x) - 2, 28, int(x) - 0, 31, CRAWL[0])
        cv.rect(int(x) + 2, 28, int(x) + 4, 31, CRAWL[0])
        cv.shaded_ellipse(x, y, r + 1, r, CRAWL)
        cv.rect(int(x) - 1, int(y - r) + 1, int(x) + 2, int(y - r) + 4, STRIPE[1])
        cv.put(int(x) - 1, int(y - r) + 1, (255, 240, 160))
    hx, hy = segs[0]
    cv.shaded_ellipse(hx, hy - 1, 9, 8.5, CRAWL)
    # antennae
    cv.line(hx - 3, hy - 8, hx - 7, hy - 15, OUT)
    cv.line(hx + 2, hy - 8, hx + 3, hy - 16, OUT)
    cv.ellipse(hx - 7, hy - 15, 1.8, 1.8, STRIPE[1])
    cv.ellipse(hx + 3, hy - 16, 1.8, 1.8, STRIPE[1])
    # eyes and grin
    cv.ellipse(hx - 4, hy - 3, 2.6, 3, WHITE)
    cv.ellipse(hx + 2, hy - 3, 2.6, 3, WHITE)
    cv.rect(int(hx) - 6, int(hy) - 3, int(hx) - 4, int(hy), (20, 20, 36))
    cv.rect(int(hx), int(hy) - 3, int(hx) + 2, int(hy), (20, 20, 36))
    cv.rect(int(hx) - 6, int(hy) + 3, int(hx) + 1, int(hy) + 4, CRAWL[0])
    cv.put(int(hx) - 7, int(hy) + 2, CRAWL[0])
    cv.rect(int(hx) - 4, 28, int(hx) - 2, 31, CRAWL[0])
    cv.rect(int(hx) + 1, 28, int(hx) + 3, 31, CRAWL[0])
    cv.outline(OUT)


def draw_crawler():
    cv = Canvas(256, 64)
    for i in range(4):
        cv.cell(64 * i, 0, 64, 32)
        crawler(cv, i)
        cv.clear_corner()
        cv.cell(0, 0, 256, 64)
        cv.blit_mirror(64 * i, 0, 64 * i, 32, 64, 32)
    return cv


SHARDS = [
    ([(3, 6), (9, 2), (13, 7), (10, 13), (4, 12)], STONE),
    ([(2, 9), (7, 3), (14, 2), (10, 9), (4, 13)], [(30, 100, 40), (70, 160, 60), (130, 210, 80), (190, 240, 130)]),
    ([(8, 1), (12, 8), (8, 15), (5, 8)], [(170, 60, 20), (240, 120, 30), (255, 190, 70), (255, 240, 170)]),
    ([(2, 5), (6, 3), (13, 9), (11, 13), (6, 10)], [(110, 30, 60), (170, 50, 90), (220, 100, 140), (250, 170, 200)]),
]


def shard(cv, pts, ramp, rot):
    a = rot * math.pi / 2
    ca, sa = math.cos(a), math.sin(a)
    rp = [(8 + (x - 8) * ca - (y - 8) * sa, 8 + (x - 8) * sa + (y - 8) * ca) for x, y in pts]
    cv.poly(rp, ramp[1])
    # a lit facet: the triangle from the centre to the first edge
    cx = sum(p[0] for p in rp) / len(rp)
    cy = sum(p[1] for p in rp) / len(rp)
    cv.poly([rp[0], rp[1], (cx, cy)], ramp[2])
    cv.poly([rp[2], rp[3], (cx, cy)], ramp[0])
    cv.put(round(rp[1][0] * 0.7 + cx * 0.3), round(rp[1][1] * 0.7 + cy * 0.3), ramp[3])
    cv.outline(OUT)


def draw_debris():
    cv = Canvas(64, 64)
    for kind, (pts, ramp) in enumerate(SHARDS):
        for rot in range(4):
            cv.cell(16 * rot, 16 * kind, 16, 16)
            shard(cv, pts, ramp, rot)
            cv.clear_corner()
    return cv


FONT = {
    'L': ['1....', '1....', '1....', '1....', '1....', '1....', '11111'],
    'E': ['11111', '1....', '1....', '1111.', '1....', '1....', '11111'],
    'B': ['1111.', '1...1', '1...1', '1111.', '1...1', '1...1', '1111.'],
    'N': ['1...1', '11..1', '1.1.1', '1..11', '1...1', '1...1', '1...1'],
    'V': ['1...1', '1...1', '1...1', '1...1', '.1.1.', '.1.1.', '..1..'],
}

PANEL = [(40, 50, 90), (70, 86, 140), (110, 130, 190), (170, 190, 236)]
SLOT = (18, 20, 40)


def label(cv, x, y, text, c, shadow):
    for ch in text:
        g = FONT[ch]
        for gy, row in enumerate(g):
            for gx, bit in enumerate(row):
                if bit == '1':
                    cv.put(x + gx + 1, y + gy + 1, shadow)
                    cv.put(x + gx, y + gy, c)
        x += 6


def draw_hud():
    # The panel sits in the top-left corner; the game draws the life icons at
    # (73 + 8 i, 63) and the two-digit level number at (71, 97) into its slots.
    cv = Canvas(120, 128)
    x0, y0, x1, y1 = 60, 38, 112, 124
    cv.rect(x0, y0 + 3, x1, y1 - 3, PANEL[1])
    cv.rect(x0 + 3, y0, x1 - 3, y1, PANEL[1])
    for cx, cy in [(x0 + 3, y0 + 3), (x1 - 4, y0 + 3), (x0 + 3, y1 - 4), (x1 - 4, y1 - 4)]:
        cv.ellipse(cx + 0.5, cy + 0.5, 3.5, 3.5, PANEL[1])
    for y in range(y0, y1):
        for x in range(x0, x1):
            q = cv.get(x, y)
            if q is None:
                continue
            if cv.get(x - 1, y) is None or cv.get(x, y - 1) is None:
                cv.put(x, y, PANEL[3])
            elif cv.get(x + 1, y) is None or cv.get(x, y + 1) is None:
                cv.put(x, y, PANEL[0])
            elif (x + y) % 2 == 0 and y < y0 + 8:
                cv.put(x, y, PANEL[2])
    # gold studs and a gem on top
    for x, y in [(x0 + 4, y0 + 4), (x1 - 5, y0 + 4), (x0 + 4, y1 - 5), (x1 - 5, y1 - 5)]:
        cv.rect(x - 1, y - 1, x + 1, y + 1, GOLD[2])
        cv.put(x - 1, y - 1, GOLD[3])
    cv.ellipse(86, 40, 5, 4, (226, 40, 50))
    cv.ellipse(85, 39, 2, 1.5, (255, 140, 140))
    label(cv, 72, 50, 'LEBEN', GOLD[3], PANEL[0])
    cv.rect(70, 60, 102, 75, SLOT)
    cv.bevel(69, 59, 103, 76, PANEL[0], PANEL[3])
    label(cv, 72, 84, 'LEVEL', GOLD[3], PANEL[0])
    cv.rect(68, 94, 102, 116, SLOT)
    cv.bevel(67, 93, 103, 117, PANEL[0], PANEL[3])
    cv.outline(OUT)
    cv.clear_corner()
    return cv


def draw_life():
    # Drawn opaque on the panel's dark slot: the background is the slot colour.
    cv = Canvas(7, 9)
    cv.rect(0, 0, 7, 9, SLOT)
    heart = ['.11.11.', '1221111', '1211111', '1111111', '.11111.', '..111..', '...1...']
    cols = {'1': (226, 40, 50), '2': (255, 170, 170)}
    for y, row in enumerate(heart):
        for x, ch in enumerate(row):
            if ch != '.':
                cv.put(x, y + 1, cols[ch])
    return cv
