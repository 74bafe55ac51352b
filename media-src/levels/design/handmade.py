"""The hand-made input scripts: levels whose way stomps creatures or crosses Flyer loops,
which levelc --play cannot plan (it keeps clear of every place a creature can be).

  python3 handmade.py [--build DIR] [N...]

writes tests/levels/lvlN.input for each hand-made level (all when no number is given)
from its plan below, plays it in the real headless game (DIR/Game, default build/) and
checks the trace: the exit is reached without a death or a lost life, the stomps are
the expected ones, and on every frame the player keeps 8 pixels clear of each Flyer for
both directions the Flyer may take first (flysim.py), so the script does not depend on
the random numbers. Afterwards make the whole game's script anew (see ../README.md).

A plan is a list of KEYS*COUNT items (KEYS: any of L, R, U, or - for none), played from
the level's first play frame; the frames after the exit are cut off.
"""
import json
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
import flysim  # noqa: E402
import levels  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
PLAY0 = 30  # the update of play frame 0 after the title, attract screen and intro

# level: (plan, stomps as (crawlers, wanderers, flyers), comment lines of the script)
PLANS = {
    1: ('R*183 RU*1 R*20 RU*1 R*17 RU*1 R*431 RU*1 R*173 -*7 RU*1 R*63 RU*1 R*119 RU*1 R*23 RU*1 '
        'R*23 RU*1 R*69 RU*1 R*170',
        (5, 0, 0),
        ['hand-made: stomps the Crawlers in the ditches on its way and passes the others', 'between their rounds; levelc --play keeps clear of every creature and cannot plan', 'this, so LevelScripts leaves this script alone. Check it in the game after any change.']),
    2: ('R*88 RU*1 R*191 RU*1 R*33 RU*1 R*75 RU*1 R*23 RU*1 R*73 RU*1 R*67 RU*1 R*43 RU*1 R*27 '
        'RU*1 R*52 RU*1 R*82 RU*1 R*63 RU*1 R*63 RU*1 R*75 RU*1 R*25 RU*1 R*79 RU*1 R*23 RU*1 '
        'R*81 RU*1 R*39 RU*1 R*69 RU*1 R*36 RU*1 R*14 RU*1 -*1 L*12 R*1 RU*1 R*14 LU*1 L*13 R*1 '
        'RU*1 R*14 LU*1 L*13 R*1 RU*1 R*14 LU*1 L*13 R*1 RU*1 R*41 RU*1 R*96',
        (0, 0, 0),
        ['hand-made: jumps over the pits of the Wanderers, whose random steps levelc --play', 'keeps clear of by whole pits; LevelScripts leaves this script alone. Check it in', 'the game after any change to the level.']),
    3: ('R*208 RU*1 R*27 -*13 RU*1 R*71 RU*1 R*123 RU*1 R*47 RU*1 R*55 RU*1 R*67 -*12 RU*1 R*63 '
        'RU*1 R*35 RU*1 R*27 -*96 RU*1 R*74 -*1 L*6 LU*1 L*2 R*1 -*5 R*122 RU*1 R*33 RU*1 R*23 '
        'RU*1 R*41 RU*1 R*63 RU*1 R*47 RU*1 R*83 -*47 RU*1 R*59 RU*1 R*43 RU*1 R*59 RU*1 R*101 '
        'RU*1 R*47 RU*1 R*106',
        (0, 0, 0),
        ["hand-made: waits at the Flyers' rounds so that it crosses each between its Flyer's", 'passes whichever way the Flyer circles. LevelScripts leaves this script alone; check', 'it in the game after any change to the level.']),
    4: ('R*80 RU*1 R*63 RU*1 R*71 RU*1 R*71 RU*1 R*71 RU*1 R*39 RU*1 R*47 RU*1 R*39 RU*1 R*87 '
        'RU*1 R*47 RU*1 R*46 -*123 R*1 RU*1 R*85 RU*1 R*23 RU*1 R*41 RU*1 R*94 -*9 R*1 RU*1 R*95 '
        'RU*1 R*47 RU*1 R*55 RU*1 R*39 RU*1 R*38 -*52 R*1 RU*1 R*87 RU*1 R*560',
        (4, 0, 0),
        ['hand-made: stomps or waits out the Crawlers on the rocks of the lava lake. LevelScripts', 'leaves this script alone; check it in the game after any change to the level.']),
    6: ('R*62 RU*1 R*23 RU*1 R*23 RU*1 R*23 RU*1 R*23 RU*1 R*41 RU*1 R*47 RU*1 R*47 RU*1 R*47 '
        'RU*1 R*29 RU*1 R*41 RU*1 R*55 RU*1 R*39 RU*1 R*47 RU*1 R*29 RU*1 R*41 RU*1 R*47 RU*1 '
        'R*47 RU*1 R*39 RU*1 R*79 RU*1 R*39 RU*1 R*39 RU*1 R*27 -*10 R*24 RU*1 R*32 RU*1 R*42 '
        'RU*1 R*39 RU*1 R*47 RU*1 R*29 RU*1 R*41 RU*1 R*46 RU*1 R*20 -*32 R*24 RU*1 R*32 RU*1 '
        'R*42 RU*1 R*47 RU*1 R*39 RU*1 R*47 RU*1 R*31 RU*1 R*31 RU*1 R*21 RU*1 R*41 RU*1 R*31 '
        'RU*1 R*40',
        (0, 0, 0),
        ["hand-made: waits at the two Flyers' rounds on the ridge so that it crosses each", 'between passes whichever way the Flyer circles. LevelScripts leaves this script', 'alone; check it in the game after any change to the level.']),
    7: ('R*68 RU*1 R*83 RU*1 R*63 RU*1 R*79 RU*1 R*62 -*108 R*1 RU*1 R*87 RU*1 R*54 -*56 R*1 RU*1 '
        'R*78 -*60 R*1 RU*1 R*95 RU*1 R*62 -*40 R*1 RU*1 R*87 RU*1 R*55 RU*1 R*55 RU*1 R*47 RU*1 '
        'R*40 -*41 RU*1 R*23 RU*1 R*23 RU*1 R*35 RU*1 R*55 RU*1 R*71 RU*1 R*55 RU*1 R*39 RU*1 '
        'R*55 RU*1 R*63 RU*1 R*27 -*72 RU*1 R*23 RU*1 R*23 RU*1 R*35 RU*1 R*39 RU*1 R*62 -*75 R*1 '
        'RU*1 R*79 RU*1 R*64',
        (9, 0, 0),
        ["hand-made: stomps or waits out the Crawlers on the floes and waits at the Flyers'", 'rounds over two crevasses. LevelScripts leaves this script alone; check it in the', 'game after any change to the level.']),
    8: ('R*76 -*152 RU*1 R*79 RU*1 R*59 RU*1 R*47 RU*1 R*59 -*81 RU*1 R*60 RU*1 R*38 RU*1 R*23 '
        'RU*1 R*79 RU*1 R*35 RU*1 R*35 -*72 RU*1 R*71 RU*1 R*35 RU*1 R*29 RU*1 R*57 RU*1 R*47 '
        'RU*1 R*31 RU*1 R*54 -*107 R*1 RU*1 R*103 RU*1 R*39 RU*1 R*46 -*68 R*1 RU*1 R*103 RU*1 '
        'R*47 RU*1 R*39 RU*1 R*88 RU*1 R*30 RU*1 R*47 RU*1 R*54 -*104 R*1 RU*1 R*103 RU*1 R*39 '
        'RU*1 R*47 RU*1 R*47 RU*1 R*79 RU*1 R*79 RU*1 R*144',
        (6, 1, 0),
        ["hand-made: stomps the Crawlers and Wanderers on its way, waits at the Flyers' rounds", 'and for the Crawlers on the rocks of the moats. LevelScripts leaves this script', 'alone; check it in the game after any change to the level.']),
    9: ('R*44 RU*1 R*55 RU*1 R*67 RU*1 R*29 RU*1 R*24 -*3 R*55 RU*1 R*49 RU*1 R*27 RU*1 R*63 RU*1 '
        'R*35 RU*1 R*28 RU*1 R*58 RU*1 R*39 RU*1 R*31 RU*1 R*39 RU*1 R*31 RU*1 R*39 RU*1 R*39 '
        'RU*1 R*31 RU*1 R*31 RU*1 R*47 RU*1 R*39 RU*1 R*39 RU*1 R*31 RU*1 R*39 RU*1 R*31 RU*1 '
        'R*39 RU*1 R*39 RU*1 R*47 RU*1 R*67 RU*1 R*35 RU*1 R*39 RU*1 R*39 RU*1 R*34 RU*1 R*14 '
        'LU*1 L*41 LU*1 L*33 LU*1 L*5 R*4 L*38 LU*1 L*1 R*7 -*1 L*3 R*3 -*1 L*3 R*1 RU*1 R*39 '
        'RU*1 R*39 RU*1 R*39 RU*1 R*29 RU*1 R*81 RU*1 R*63 RU*1 R*71 RU*1 R*79 RU*1 R*63 RU*1 '
        'R*71 RU*1 R*163 RU*1 R*23 RU*1 R*23 -*98 RU*1 R*78 RU*1 R*20 RU*1 R*26 RU*1 R*52 RU*1 '
        'R*48',
        (3, 2, 0),
        ["hand-made: stomps the Crawlers and Wanderers on its way, waits at the Flyer's round", 'and for the Crawlers of the keep and the throne room. LevelScripts leaves this', 'script alone; check it in the game after any change to the level.']),
}


def frames_of(plan):
    out = []
    for item in plan.split():
        keys, _, count = item.partition('*')
        out += [keys] * int(count or 1)
    return out


def script(level, frames, comments):
    """The script in the form levelc --play writes for one level started as `Game N`."""
    lines = [(-1, 0, '# ' + text) for text in comments]  # (update, order, text)

    def key(update, name, down, order=1):
        lines.append((update, order, f"{update} {name} {'down' if down else 'up'}"))
    key(3, 'enter', True)
    key(5, 'enter', False)
    key(20, 'escape', True)
    key(22, 'escape', False)
    key(29, 'enter', True)
    key(31, 'enter', False)
    lines.append((PLAY0, 0, f'# level {level}: play from update {PLAY0}, '
                            f'exit in update {PLAY0 + len(frames) - 1}'))
    held = ''
    for f in range(len(frames) + 1):
        now = frames[f] if f < len(frames) else ''
        for k, name in (('L', 'left'), ('R', 'right'), ('U', 'up')):
            if (k in now) != (k in held):
                key(PLAY0 + f, name, k in now, 2)
        held = now
    intro = PLAY0 + len(frames)
    key(intro + 8, 'enter', True)
    if level < 9:
        lines.append((intro + 9, 0, '# leave the game in the first play frame of the next level'))
        key(intro + 9, 'escape', True)
    key(intro + 10, 'enter', False)
    lines.sort(key=lambda line: (line[0], line[1]))
    return ''.join(text + '\n' for _, _, text in lines)


def play(game, level, text):
    """Runs the game headless with the script; returns the trace lines."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'in.input')
        trace = os.path.join(folder, 'trace.jsonl')
        with open(path, 'w') as f:
            f.write(text)
        subprocess.run([game, '--headless', '--seed', '1', '--input', path, '--trace', trace,
                        '--max-updates', '30000', str(level)],
                       cwd=os.path.dirname(game), capture_output=True, check=False)
        with open(trace) as f:
            return [json.loads(line) for line in f]


def analyse(trace, level):
    """The play frames of the level, its stomps per kind, lost lives, death, exit update."""
    kinds = ('crawlers', 'wanderers', 'flyers')
    plays = [t for t in trace if t['t'] == 'play' and t['level'] in (level, level + 1)]
    plays = plays[:next((k + 1 for k, p in enumerate(plays) if p['level'] == level + 1),
                        len(plays))]
    stomps, hurts, dead = [0, 0, 0], 0, False
    for before, after in zip(plays, plays[1:]):
        for k, kind in enumerate(kinds):
            stomps[k] += len({c[0] for c in before[kind]} - {c[0] for c in after[kind]})
        hurts += max(0, before['player']['lives'] - after['player']['lives'])
        dead = dead or after['player']['dead'] == 1
    exits = [t['update'] - 1 for t in trace
             if t['t'] == 'state' and t['to'] == 5 and t['level'] == level + 1]
    return plays, tuple(stomps), hurts, dead, exits[0] if exits else None


def flyer_clearance(level, plays, margin=8):
    """Frames in which the player comes within `margin` pixels of a place some Flyer of the
    level is at, for either first direction of each Flyer."""
    g = levels.LEVELS[level]()
    grid = [''.join('#' if g.solid(x, y) else '.' for x in range(g.w)) for y in range(g.h)]
    spawns = [(x, y) for y in range(g.h) for x in range(g.w) if g.c[y][x] == 'y']
    track = [(p['player']['x'], p['player']['y']) for p in plays]
    close = []
    for col, row in spawns:
        for run in flysim.explore(grid, col, row, len(track) + 1)[1]:
            for f in range(1, len(track)):
                (px, py), (fx, fy) = track[f - 1], run[f][:2]
                if (px < fx + 32 + margin and fx < px + 32 + margin
                        and py < fy + 32 + margin and fy < py + 48 + margin):
                    close.append((col, row, f))
                    break
    return close


def make(game, level):
    plan, stomps, comments = PLANS[level]
    frames = frames_of(plan)
    _, _, _, _, exit_update = analyse(play(game, level, script(level, frames, comments)), level)
    if exit_update is None:
        return f'level {level}: the plan does not reach the exit'
    frames = frames[:exit_update - PLAY0 + 1]
    text = script(level, frames, comments)
    plays, found, hurts, dead, exit_update = analyse(play(game, level, text), level)
    problems = []
    if exit_update != PLAY0 + len(frames) - 1:
        problems.append('the exit moved')
    if found != stomps:
        problems.append(f'stomps {found}, expected {stomps}')
    if hurts or dead:
        problems.append(f'{hurts} lives lost, dead {dead}')
    close = flyer_clearance(level, plays)
    if close:
        problems.append(f'close to Flyers (column, row, frame): {close}')
    with open(os.path.join(ROOT, 'tests', 'levels', f'lvl{level}.input'), 'w') as f:
        f.write(text)
    return f"level {level}: exit in update {exit_update}, stomps {found}" + \
        ('; ' + '; '.join(problems) if problems else '')


def main(args):
    build = os.path.join(ROOT, 'build')
    if args[:1] == ['--build']:
        build, args = os.path.abspath(args[1]), args[2:]
    game = os.path.join(build, 'Game')
    ok = True
    for level in [int(a) for a in args] or sorted(PLANS):
        report = make(game, level)
        ok = ok and ';' not in report and 'does not' not in report
        print(report)
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
