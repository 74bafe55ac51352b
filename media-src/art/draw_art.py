#!/usr/bin/env python3
# Drafting tool for the pixel art: draws every sheet and writes it as XPM
# beside this file. The XPM files are the committed sources that mkmedia
# reads (and that GIMP edits); run this only to redraw them from scratch.
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from tiles import draw_tiles  # noqa: E402
from sprites import (draw_player, draw_flyer, draw_wanderer, draw_crawler,  # noqa: E402
                     draw_debris, draw_hud, draw_life)

SHEETS = [
    ('tiles', draw_tiles), ('player', draw_player), ('flyer', draw_flyer),
    ('wanderer', draw_wanderer), ('crawler', draw_crawler), ('debris', draw_debris),
    ('hud', draw_hud), ('life', draw_life),
]

if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    for name, fn in SHEETS:
        fn().write_xpm(os.path.join(here, name + '.xpm'), name)
