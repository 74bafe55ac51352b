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
    1: ('R*119 RU R*20 RU R*211 RU R*55 RU R*200', (2, 0, 0),
        ['hand-made: walks into both pits and stomps their Crawlers; levelc --play keeps clear',
         'of every creature and cannot plan this, so LevelScripts leaves this script alone.',
         'Check it in the game (the playthrough tests do) after any change to the level.']),
    2: ('R*148 RU R*167 RU R*51 RU R*47 RU R*300', (0, 3, 0),
        ['hand-made: walks into the three pits and stomps their Wanderers, which can never',
         'leave them; levelc --play keeps clear of every creature and cannot plan this, so',
         'LevelScripts leaves this script alone. Check it in the game after any change.']),
    4: ('R*155 RU*1 R*28 -*21 R*9 -*3 R*33 -*121 R*30 RU*1 R*79 RU*1 R*75 RU*1 R*31 RU*1 '
        'R*33 RU*1 R*1 -*17 R*1 -*1 U*1 L*3 -*6 L*28 LU*1 L*1 -*17 L*1 -*1 U*1 R*3 -*6 R*28 '
        'RU*1 R*1 -*17 R*1 -*1 U*1 L*3 -*6 L*28 LU*1 L*1 -*17 L*1 -*1 U*1 R*3 -*6 R*28 RU*1 '
        'R*1 -*17 R*1 -*1 U*1 L*3 -*6 L*15', (0, 0, 0),
        ['hand-made: the way levelc --play finds when the Flyers are left out, with a wait',
         'of 121 frames at the edge of their hall, so that the player crosses their loops between',
         'them whichever way each Flyer circles. LevelScripts leaves this script alone; check it',
         'in the game after any change to the level.']),
    7: ('R*126 RU*1 R*23 -*30 R*98 RU*1 R*133 RU*1 R*57 -*28 R*96 RU*1 R*200', (2, 2, 0),
        ['hand-made: walks into the four pits and stomps their Crawlers and Wanderers, and',
         'waits twice (30 and 28 frames) so that it crosses both Flyer loops between their Flyers',
         'whichever way each circles. LevelScripts leaves this script alone; check it in the',
         'game after any change to the level.']),
    9: ('R*112 RU*1 R*143 RU*1 R*39 RU*1 R*31 RU*1 R*27 RU*1 R*113 RU*1 R*23 RU*1 R*37 RU*1 '
        'R*31 RU*1 R*31 RU*1 R*23 RU*1 R*24 -*45 R*235 RU*1 R*39 RU*1 R*31 RU*1 R*103 RU*1 '
        'R*28 -*8 R*215', (3, 2, 0),
        ['hand-made: walks into the five pits and stomps their Crawlers and Wanderers, and',
         'waits on the walkway (45 frames) and before the last loop (8 frames) so that it crosses',
         'both Flyer loops between their Flyers whichever way each circles. LevelScripts leaves',
         'this script alone; check it in the game after any change to the level.']),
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
