# Small pixel canvas used by draw_art.py to draft the XPM sheets.
# Pixels are (r, g, b) tuples or None (the sheet's key colour, magenta).
import math

KEY = (255, 0, 255)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def dim(c, f=0.55, grey=0.35, tint=(40, 44, 70)):
    # Back-layer tiles: darker, less saturated, pulled towards a cool tint.
    lum = (c[0] * 3 + c[1] * 6 + c[2]) / 10
    d = tuple(c[i] * (1 - grey) + lum * grey for i in range(3))
    return tuple(int(round(d[i] * f + tint[i] * (1 - f))) for i in range(3))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.p = [[None] * w for _ in range(h)]
        self.ox, self.oy = 0, 0  # origin of the current cell
        self.cw, self.ch = w, h  # clip to the current cell

    def cell(self, x, y, w, h):
        self.ox, self.oy, self.cw, self.ch = x, y, w, h

    def put(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.cw and 0 <= y < self.ch:
            self.p[self.oy + y][self.ox + x] = c

    def get(self, x, y):
        x, y = int(x), int(y)
        if 0 <= x < self.cw and 0 <= y < self.ch:
            return self.p[self.oy + y][self.ox + x]
        return None

    def rect(self, x0, y0, x1, y1, c):
        for y in range(int(y0), int(y1)):
            for x in range(int(x0), int(x1)):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1):
            self.put(x, y0, c)
            self.put(x, y1 - 1, c)
        for y in range(y0, y1):
            self.put(x0, y, c)
            self.put(x1 - 1, y, c)

    def bevel(self, x0, y0, x1, y1, light, dark, width=1):
        for k in range(width):
            for x in range(x0 + k, x1 - k):
                self.put(x, y0 + k, light)
                self.put(x, y1 - 1 - k, dark)
            for y in range(y0 + k, y1 - k):
                self.put(x0 + k, y, light)
                self.put(x1 - 1 - k, y, dark)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry - 1), int(cy + ry + 2)):
            for x in range(int(cx - rx - 1), int(cx + rx + 2)):
                dx = (x + 0.5 - cx) / rx if rx else 0
                dy = (y + 0.5 - cy) / ry if ry else 0
                if dx * dx + dy * dy <= 1.0:
                    self.put(x, y, c)

    def shaded_ellipse(self, cx, cy, rx, ry, ramp, light=(-0.55, -0.75)):
        # ramp: dark .. light; the lit side faces the upper left.
        n = len(ramp)
        for y in range(int(cy - ry - 1), int(cy + ry + 2)):
            for x in range(int(cx - rx - 1), int(cx + rx + 2)):
                dx = (x + 0.5 - cx) / rx
                dy = (y + 0.5 - cy) / ry
                r2 = dx * dx + dy * dy
                if r2 <= 1.0:
                    v = (dx * light[0] + dy * light[1]) * 0.8 + 0.45 - 0.35 * r2
                    k = int((v + 0.2) / 1.2 * n)
                    self.put(x, y, ramp[max(0, min(n - 1, k))])

    def poly(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % len(pts)]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c, w=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            if w <= 1:
                self.put(round(x), round(y), c)
            else:
                self.ellipse(x, y, w / 2, w / 2, c)

    def outline(self, c, diagonal=False):
        # Every key pixel that touches a drawn pixel becomes the outline colour.
        nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
        marks = []
        for y in range(self.ch):
            for x in range(self.cw):
                if self.get(x, y) is None:
                    for dx, dy in nb:
                        q = self.get(x + dx, y + dy)
                        if q is not None and q != c:
                            marks.append((x, y))
                            break
        for x, y in marks:
            self.put(x, y, c)

    def blit_mirror(self, sx, sy, dx, dy, w, h):
        for y in range(h):
            for x in range(w):
                self.p[dy + y][dx + w - 1 - x] = self.p[sy + y][sx + x]

    def map_cell(self, fn):
        for y in range(self.ch):
            for x in range(self.cw):
                q = self.get(x, y)
                if q is not None:
                    self.put(x, y, fn(q))

    def clear_corner(self):
        self.put(0, 0, None)

    def write_xpm(self, path, name):
        colours = []
        index = {}
        for row in self.p:
            for q in row:
                c = KEY if q is None else q
                if c == KEY and q is not None:
                    raise ValueError('drawn pixel uses the key colour')
                if c not in index:
                    index[c] = len(colours)
                    colours.append(c)
        # Keep the key first, then sort for a stable, readable palette.
        rest = sorted(c for c in colours if c != KEY)
        colours = [KEY] + rest
        chars = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#$%&*+-=:;<>,./?@[]^_{}|~'
        cpp = 1 if len(colours) <= len(chars) else 2
        code = {}
        for i, c in enumerate(colours):
            if c == KEY:
                code[c] = ' ' * cpp
            elif cpp == 1:
                code[c] = chars[i - 1]
            else:
                code[c] = chars[(i - 1) // len(chars)] + chars[(i - 1) % len(chars)]
        with open(path, 'w') as f:
            f.write('/* XPM */\nstatic const char *%s[] = {\n' % name)
            f.write('"%d %d %d %d",\n' % (self.w, self.h, len(colours), cpp))
            for c in colours:
                f.write('"%s c #%02X%02X%02X",\n' % (code[c], c[0], c[1], c[2]))
            for i, row in enumerate(self.p):
                line = ''.join(code[KEY if q is None else q] for q in row)
                f.write('"%s"%s\n' % (line, ',' if i < self.h - 1 else ''))
            f.write('};\n')
