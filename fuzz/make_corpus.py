#!/usr/bin/env python3
"""Writes the seed level files of fuzz_load_level into corpus/load_level/."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "load_level")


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


def main():
    os.makedirs(HERE, exist_ok=True)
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
    for name, data in seeds.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
