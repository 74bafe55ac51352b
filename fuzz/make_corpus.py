#!/usr/bin/env python3
"""Writes the generated seeds of the fuzz targets into corpus/<target>/: level files for
the level loader and levelc's level-file reader, small Tiled maps for levelc's map reader.
The project's own files of each kind are added by run_fuzzers.sh when it runs."""
import os
import struct

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def ints(values):
    return b"".join(struct.pack("<i", v) for v in values)


def level(width, height, layers=None, spawns=None, reserved=0):
    layers = layers or [(width, height, [(c * 7 + n) % 36 for c in range(width * height)])
                        for n in range(3)]
    out = ints([width, height, reserved])
    for columns, rows, cells in layers:
        out += ints([columns, rows] + cells)
    out += ints(spawns if spawns is not None else [0] * (width * height))
    return out


def tmx(width=20, height=15, tiles='source="tiles.tsx"', gid=8, layer_width=None, extra=""):
    """A small map: a floor row of tile gid, the player spawn, and what extra adds."""
    cells = [0] * (width * height)
    for column in range(width):
        cells[(height - 1) * width + column] = gid
    spawns = [0] * (width * height)
    spawns[(height - 3) * width + 2] = 49 + 1
    def layer(name, values, columns):
        rows = len(values) // columns
        csv = ",".join(str(v) for v in values)
        return (f' <layer name="{name}" width="{columns}" height="{rows}">'
                f'<data encoding="csv">{csv}</data></layer>\n')
    lw = layer_width or width
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<map orientation="orthogonal" width="{width}" height="{height}" tilewidth="32" '
            'tileheight="32" infinite="0">\n'
            f' <tileset firstgid="1" {tiles}/>\n <tileset firstgid="49" source="spawns.tsx"/>\n'
            + layer("back", [0], 1) + layer("main", cells, width)
            + layer("front", [0] * lw, lw) + layer("spawns", spawns, width) + extra
            + "</map>\n").encode()


TSX = (b'<tileset name="tiles" tilewidth="32" tileheight="32" tilecount="48" columns="8">'
       b'<image source="gfx4.bmp" width="256" height="192"/></tileset>')


def bmp(width, height, bits=24, compression=0, pixels=b""):
    """A BMP file with a 40-byte info header, its pixel bytes as given."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression,
                         len(pixels), 2835, 2835, 0, 0)
    palette = b"\x00\x00\x00\x00\xff\xff\xff\x00" * 128 if bits <= 8 else b""
    offset = 14 + len(header) + len(palette)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header
            + palette + pixels)


def wav(rate=22050, channels=1, bits=16, data=b"\0" * 64, claimed=None, tag=1):
    """A RIFF/WAVE file of PCM data (or tag's encoding, 3 for float); claimed replaces the
    data chunk's length."""
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    length = len(data) if claimed is None else claimed
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + \
        struct.pack("<I", length) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def fmt_chunk(rate, channels=2, bits=16):
    block = channels * bits // 8
    return b"fmt " + struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * block, block, bits)


def riff_wave(*chunks):
    """A RIFF/WAVE file of the given chunks (header and body each), in this order."""
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def data_chunk(size):
    return b"data" + struct.pack("<I", size) + bytes(size)


def protracker(patterns=1, tag=b"M.K.", rows=b""):
    """A four-channel module: 31 empty instruments, the order list, patterns of rows."""
    instruments = b"".join(b"%-22s" % b"x" + struct.pack(">HBBHH", 8, 0, 64, 0, 1)
                           for _ in range(31))
    order = bytes([patterns, 127]) + bytes(range(patterns)) + bytes(128 - patterns)
    pattern = (rows + bytes(1024))[:1024]
    return b"brumbix" + bytes(13) + instruments + order + tag + pattern * patterns + bytes(16)


def write(target, seeds):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


def main():
    spawns = [0] * 300
    for index, code in ((21, 1), (45, 2), (46, 3), (200, 4), (201, 5), (202, -1)):
        spawns[index] = code
    seeds = {
        "smallest.lvl": level(20, 15),
        "spawns.lvl": level(20, 15, spawns=spawns, reserved=-7),
        "small-layers.lvl": level(22, 16, layers=[(1, 1, [3]), (3, 2, [7, 8, 9, 10, 26, 4]),
                                                  (2, 2, [0, 1, 2, 35])]),
        "short-front.lvl": level(20, 15)[: 12 + 2 * (8 + 1200) + 8 + 40],
        "short-spawns.lvl": level(20, 15, spawns=spawns)[:-600],
        "tail.lvl": level(21, 15) + b"\xff" * 16,
    }
    write("fuzz_load_level", seeds)
    write("fuzz_levelc_map", {
        "smallest.lvl": seeds["smallest.lvl"],
        "short-spawns.lvl": seeds["short-spawns.lvl"],
        "narrow.lvl": level(19, 15),
        "huge-claim.lvl": ints([4096, 3000, 0, 4096, 4096]) + b"\x01" * 64,
        "too-many-cells.lvl": ints([4000, 4000, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0]),
    })
    write("fuzz_bmp", {
        "tiny.bmp": bmp(2, 2, pixels=bytes(16)),
        "top-down-8bit.bmp": bmp(4, -3, bits=8, pixels=bytes(12)),
        "huge-claim.bmp": bmp(16384, 16384, pixels=bytes(64)),
        "rle8-claim.bmp": bmp(8000, 8000, bits=8, compression=1, pixels=b"\xff\x01" * 256),
        "bitfields.bmp": bmp(3, 3, bits=32, compression=3, pixels=bytes(36)),
    })
    write("fuzz_sample", {
        "short.wav": wav(),
        "stereo-8bit.wav": wav(rate=8000, channels=2, bits=8, data=bytes(range(256))),
        "claims-long.wav": wav(claimed=0x7FFFFFF0),
        # Float samples: loud but finite ones pass, NaN and infinities do not.
        "float-loud.wav": wav(bits=32, tag=3, data=struct.pack("<4f", 0.5, 3e38, -3e38, 1.5)),
        "float-nan.wav": wav(bits=32, tag=3, data=struct.pack("<3f", 0.5, float("nan"),
                                                              float("inf"))),
        "slow-rate.wav": wav(rate=1, data=bytes(200)),
        # Resampled from a rate of a billion it would be short, but the mixer reserves
        # the data chunk's claimed length before it reads.
        "fast-rate-claims-long.wav": wav(rate=0x40002422, claimed=0x7FFFFFF0),
        # The mixer takes the first format chunk; a later one must not decide the length.
        "two-formats-slow-first.wav": riff_wave(fmt_chunk(1), fmt_chunk(44100), data_chunk(4000)),
        "two-formats-fast-first.wav": riff_wave(fmt_chunk(44100), fmt_chunk(1), data_chunk(4000)),
        "three-formats.wav": riff_wave(fmt_chunk(22050, 1), fmt_chunk(1), fmt_chunk(44100),
                                       data_chunk(400)),
        "format-between-data.wav": riff_wave(fmt_chunk(8000, 1, 8), data_chunk(64), fmt_chunk(1),
                                             data_chunk(4000)),
    })
    write("fuzz_song", {
        "one-pattern.mod": protracker(rows=b"\x10\x71\x0c\x40" * 8),
        "many-patterns.mod": protracker(patterns=3),
        "eight-channels.mod": protracker(tag=b"8CHN"),
        "cut-short.mod": protracker()[:1100],
    })
    # After the zero byte: the tileset file fuzz.tsx next to the map.
    fuzz_tiles = 'source="fuzz.tsx"'
    write("fuzz_levelc_tmx", {
        "small.tmx": tmx(),
        "own-tileset.tmx": tmx(tiles=fuzz_tiles) + b"\0" + TSX,
        "not-a-tileset.tmx": tmx(tiles=fuzz_tiles) + b"\0<map width=\"20\"/>",
        "broken-tileset.tmx": tmx(tiles=fuzz_tiles) + b"\0<tileset name=\"tiles\" tilecount=",
        "inline-tileset.tmx": tmx(tiles='name="tiles" tilewidth="32" tileheight="32" '
                                       'tilecount="48"'),
        "flipped.tmx": tmx(gid=0x80000008),
        "foreign-gid.tmx": tmx(gid=52),
        "wide-layer.tmx": tmx(layer_width=4097),
        "object-layer.tmx": tmx(extra=' <objectgroup name="things"/>\n'),
        "folder-tileset.tmx": tmx(tiles='source=""'),
    })
    write("fuzz_settings", {
        "swap-and-clash.cfg": b"left = Right\nright = Left\njump = left\n",
        "bom-crlf.cfg": b"\xef\xbb\xbfwindow = yes\r\nscale=huge\r\nscreenshots =   # x\r\n",
        "odd-values.cfg": b"pause = p, P, Pause ,\nmusic_volume = 007\nleft = A,,D\n"
                          b"screenshots = a#b # c\nx\n=\n",
        # SDL reads C0 6C as the comma; the file cannot name that key.
        "overlong-key.cfg": b"jump = \xc0\x6c\npause = \xe0\x80\xac, P\ncol\x1b[31mour = 1\n",
        # A save: the file as read, two NUL bytes, the file as another program left it.
        "save-over-changes.cfg": b"jump = Space\npause = Space\nscreenshots = /tmp/Sch\xf6ne\n"
                                 b"\0\0jump = Space\npause = Space\nright = D\ncolour = red\n",
    })


if __name__ == "__main__":
    main()
