// The proof needs, for each reachable state, whether an exit or a death lies ahead: the
// states are explored forward once, their successors are then counted and written into
// a reverse index, and the marks spread backward from the updates that exit or die.
#include "tools/levelc/level_proof.h"

#include <stdexcept>

namespace {

// The successor numbers of one state, each once.
struct Successors {
    uint32_t number[kKeyChoices];
    int count = 0;
    // Different keys often lead to the same state, and a repeated number would put the same edge
    // into the reverse index more than once. KnownSuccessors calls this at most once for each key
    // number, so the array cannot overflow.
    void Add(uint32_t n) {
        for (int i = 0; i < count; ++i) {
            if (number[i] == n) {
                return;
            }
        }
        number[count++] = n;
    }
};

// Steps state n again with every key number and looks up where it leads. Exits and falls have no
// stored successor and are passed over, and a step back onto n itself adds nothing to the backward
// spread. The numbers are used as indices without a check, so this may run only after the
// exploring loop has stored every successor.
Successors KnownSuccessors(const TileGrid& main, const StateTable& table, uint32_t n) {
    Successors out;
    const SearchState from = UnpackState(table.At(n));
    for (int k = 0; k < kKeyChoices; ++k) {
        SearchState next;
        const StepOutcome o = StepFrom(main, from, k, &next);
        if (o == StepOutcome::kMove || o == StepOutcome::kHurt) {
            const uint32_t m = table.Find(PackState(next));
            if (m != n) {
                out.Add(m);
            }
        }
    }
    return out;
}

// Marks every state from which a marked one can be reached, by the reverse index.
void SpreadBackward(const std::vector<uint32_t>& revStart, const std::vector<uint32_t>& rev,
                    std::vector<uint8_t>& marks) {
    std::vector<uint32_t> queue;
    for (uint32_t n = 0; n < marks.size(); ++n) {
        if (marks[n]) {
            queue.push_back(n);
        }
    }
    // A state is marked before it is queued, so it enters the queue once at most and the loop ends
    // even where states lead round in circles.
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint32_t n = queue[head];
        for (uint32_t e = revStart[n]; e < revStart[n + 1]; ++e) {
            if (!marks[rev[e]]) {
                marks[rev[e]] = 1;
                queue.push_back(rev[e]);
            }
        }
    }
}

void KeyLetters(const HeldKeys& k, std::string* out) {
    // PlanOf passes a plan that already holds text, so "no key" is told by comparing lengths, not
    // by an empty string.
    const size_t before = out->size();
    if (k.left) {
        *out += 'L';
    }
    if (k.right) {
        *out += 'R';
    }
    if (k.up) {
        *out += 'U';
    }
    if (out->size() == before) {
        *out += '-';
    }
}

bool SameKeys(const HeldKeys& a, const HeldKeys& b) {
    return a.left == b.left && a.right == b.right && a.up == b.up;
}

}  // namespace

HeldKeys KeysOfNumber(int k) {
    // For example 6 is right and up. NumberOfKeys in level_report.cpp is the inverse, so the bits
    // must change in both.
    HeldKeys keys;
    keys.left = (k & 1) != 0;
    keys.right = (k & 2) != 0;
    keys.up = (k & 4) != 0;
    return keys;
}

StepOutcome StepFrom(const TileGrid& main, const SearchState& state, int k, SearchState* next,
                     PlayerEvents* events) {
    *next = state;
    const PlayerEvents e = StepPlayer(main, *next, KeysOfNumber(k));
    if (events != nullptr) {
        *events = e;
    }
    // The game ends the level in the update that meets the exit, even one that also falls.
    if (e.exit) {
        return StepOutcome::kExit;
    }
    // Tested before hurt: an update that does both counts as the fall, and no state follows it.
    if (e.fellOut) {
        return StepOutcome::kFellOut;
    }
    return e.hurt ? StepOutcome::kHurt : StepOutcome::kMove;
}

ReachableStates ExploreLevel(const Level& level, size_t stateLimit) {
    int column = 0, row = 0;
    if (!FindPlayerSpawn(level, &column, &row)) {
        throw std::runtime_error("the level has no player spawn");
    }
    const TileGrid main = level.Main().Grid();
    ReachableStates r;
    SearchState start;
    start.player = PlayerAtSpawn(column, row);
    bool added = false;
    // The spawn gets number 0, on which FastestWay relies. The four vectors grow by one entry with
    // every added state, so one number indexes them all.
    r.states.Insert(PackStateExactly(start), &added);
    r.parent.push_back(StateTable::kNone);
    r.parentKeys.push_back(0);
    r.canExit.push_back(0);
    r.canDie.push_back(0);

    // The table serves as its own queue: new states are appended while n walks on, and the loop
    // ends when a whole pass over the rest adds none.
    for (uint32_t n = 0; n < r.states.size(); ++n) {
        const SearchState from = UnpackState(r.states.At(n));
        for (int k = 0; k < kKeyChoices; ++k) {
            SearchState next;
            const StepOutcome o = StepFrom(main, from, k, &next);
            if (o == StepOutcome::kExit) {
                // So far the marks stand only for what a single update does; the spreading at the
                // end extends them to longer ways.
                r.canExit[n] = 1;
                continue;
            }
            if (o == StepOutcome::kFellOut || o == StepOutcome::kHurt) {
                r.canDie[n] = 1;
            }
            if (o == StepOutcome::kFellOut) {
                continue;
            }
            r.states.Insert(PackStateExactly(next), &added);
            // A state met again keeps its first parent, which lies on a shortest way because
            // states are stepped in the order they were found.
            if (added) {
                r.parent.push_back(n);
                r.parentKeys.push_back(static_cast<uint8_t>(k));
                r.canExit.push_back(0);
                r.canDie.push_back(0);
            }
        }
        // Checked once per state, so a few states past the limit may be stored before this throws.
        if (r.states.size() > stateLimit) {
            throw std::runtime_error("more than " + std::to_string(stateLimit) +
                                     " player states to prove: the level is too open for the "
                                     "search");
        }
    }

    // The reverse index: for each state the states one update before it.
    const size_t count = r.states.size();
    std::vector<uint32_t> revStart(count + 1, 0);
    for (uint32_t n = 0; n < count; ++n) {
        const Successors s = KnownSuccessors(main, r.states, n);
        for (int i = 0; i < s.count; ++i) {
            ++revStart[s.number[i] + 1];
        }
    }
    // Each count sits one slot late, so the running sum turns it into start positions. With 2, 0
    // and 1 predecessors, 0 2 0 1 becomes 0 2 2 3: state 2 owns rev[2] alone, and rev has 3
    // entries.
    for (size_t n = 0; n < count; ++n) {
        revStart[n + 1] += revStart[n];
    }
    std::vector<uint32_t> rev(revStart[count]);
    // The next free slot of each state, kept apart because SpreadBackward still needs the starts
    // unchanged.
    std::vector<uint32_t> fill(revStart.begin(), revStart.end() - 1);
    for (uint32_t n = 0; n < count; ++n) {
        // Worked out a second time instead of being stored; both passes must give the same
        // successors, or the slots counted above would not fit.
        const Successors s = KnownSuccessors(main, r.states, n);
        for (int i = 0; i < s.count; ++i) {
            rev[fill[s.number[i]]++] = n;
        }
    }
    SpreadBackward(revStart, rev, r.canExit);
    SpreadBackward(revStart, rev, r.canDie);
    return r;
}

std::vector<HeldKeys> KeysTo(const ReachableStates& reach, uint32_t number) {
    std::vector<HeldKeys> keys;
    // Walks from the state back to the spawn, so the keys come out last first. The spawn itself
    // gives an empty list.
    for (uint32_t n = number; reach.parent[n] != StateTable::kNone; n = reach.parent[n]) {
        keys.push_back(KeysOfNumber(reach.parentKeys[n]));
    }
    return std::vector<HeldKeys>(keys.rbegin(), keys.rend());
}

std::string PlanOf(const std::vector<HeldKeys>& keys) {
    std::string plan;
    for (size_t i = 0; i < keys.size();) {
        size_t j = i;
        // Finds the end of the run of equal keys: R, R, R, RU is written as "R*3 RU".
        while (j < keys.size() && SameKeys(keys[j], keys[i])) {
            ++j;
        }
        if (!plan.empty()) {
            plan += ' ';
        }
        KeyLetters(keys[i], &plan);
        if (j - i > 1) {
            plan += '*' + std::to_string(j - i);
        }
        i = j;
    }
    return plan;
}

Trap FindTrap(const ReachableStates& reach) {
    Trap trap;
    for (uint32_t n = 0; n < reach.states.size(); ++n) {
        if (reach.canExit[n] || reach.canDie[n]) {
            continue;
        }
        // Numbers rise with the distance from the spawn, so the first state without a mark is a
        // nearest trap; the loop goes on only to count the others.
        if (!trap.found) {
            trap.found = true;
            trap.state = UnpackState(reach.states.At(n));
            trap.keys = KeysTo(reach, n);
        }
        ++trap.states;
    }
    return trap;
}
