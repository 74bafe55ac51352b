// The player: walks, jumps, falls, lands, stomps creatures, gets hurt, dies, finds
// signs and exits, and steers the camera so that it stands near the middle. Where it
// goes is the rules' (game/rules/player_move.h); what that makes happen is here.
#include "game/objects/player.h"

#include "game/objects/object_pool.h"
#include "game/objects/objects.h"
#include "game/objects/probes.h"
#include "game/services/services.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kFacingRight = 0;
constexpr int32_t kFacingLeft = 4;
constexpr int32_t kStartLives = 3;
constexpr int32_t kSpawnProtection = 90;
constexpr int32_t kHurtProtection = 60;
constexpr int32_t kDeathUpdates = 90;
constexpr int32_t kLevelEnds = STATE_LEVEL_INTRO;
constexpr int32_t kViewHalfWidth = 320;
constexpr int32_t kViewHalfHeight = 240;

GameObject& Player() {
    return g_Player[0];
}

// Hidden, bursting into debris, the level restarting once the timer runs out.
// A player already dead is not killed again: one burst, one set of sounds.
void KillPlayer() {
    GameObject& player = Player();
    if (player.vars[kPlayerDead] == 1) {
        return;
    }
    player.timers[kPlayerDeathTimer] = kDeathUpdates;
    player.vars[kPlayerDead] = 1;
    player.Hide();
    BurstDebris(player);
    PlaySound(g_SampleBurst);
}

PlayerState StateOf(const GameObject& player) {
    PlayerState state;
    state.x = player.x;
    state.y = player.y;
    state.vx = player.vx;
    state.vy = player.vy;
    state.motion = player.state;
    return state;
}

void PutState(GameObject& player, const PlayerState& state) {
    player.x = state.x;
    player.y = state.y;
    player.vx = state.vx;
    player.vy = state.vy;
    player.state = state.motion;
}

PlayerKeys ReadPlayerKeys() {
    PlayerKeys keys;
    keys.left = g_Input.GetKeyState(kKeyLeft);
    keys.right = g_Input.GetKeyState(kKeyRight);
    keys.up = g_Input.GetKeyState(kKeyUp);
    return keys;
}

// A falling player stomps what it meets; anything else hurts. The player's state is
// the previous update's, so one fall can stomp several creatures.
void MeetCreatures(GameObject* pool, int count) {
    GameObject& player = Player();
    for (int i = 0; i < count; ++i) {
        GameObject& creature = pool[i];
        if (creature.state == 0 || !player.Overlaps(&creature)) {
            continue;
        }
        if (player.state == Falling) {
            BurstDebris(creature);
            creature.state = 0;
            player.vy = kJumpSpeed;
            PlaySound(g_SampleJump);
        } else {
            HurtPlayer();
        }
    }
}

}  // namespace

void SetUpPlayer() {
    SetUpPool(GetPool(kPoolPlayer));
    GameObject& player = Player();
    player.state = 0;
    player.vars[kPlayerFacing] = kFacingLeft;
}

void SpawnPlayer(int32_t x, int32_t y) {
    GameObject& player = Player();
    player.PlaceAt(x, y);
    player.vars[kPlayerLives] = kStartLives;
    player.timers[kPlayerProtection] = kSpawnProtection;
}

void ResetPlayer() {
    GameObject& player = Player();
    player.vars[kPlayerDead] = 0;
    player.vars[kPlayerFacing] = kFacingLeft;
    player.vx = 0;
    player.vy = 0;
    player.PlaceAt(0, 0);
    player.state = Standing;
    player.Show();
}

void HurtPlayer() {
    GameObject& player = Player();
    if (player.timers[kPlayerProtection] != 0) {
        return;
    }
    if (player.vars[kPlayerLives] != 0) {
        --player.vars[kPlayerLives];
        player.timers[kPlayerProtection] = kHurtProtection;
        PlaySound(g_SampleHurt);
        return;
    }
    KillPlayer();
}

void UpdatePlayer(int32_t& result) {
    GameObject& player = Player();
    if (player.vars[kPlayerDead] == 1) {
        if (player.timers[kPlayerDeathTimer] != 0) {
            player.CountDown(kPlayerDeathTimer);
        } else {
            result = kLevelEnds;
        }
        return;
    }

    // While protected the player shows every other update.
    if (player.CountDown(kPlayerProtection) != 0 && (player.flags & Visible) != 0) {
        player.Hide();
    } else {
        player.Show();
    }

    PlayerState state = StateOf(player);
    const PlayerEvents events = MovePlayerAmongTiles(MainLayerGrid(), state, ReadPlayerKeys());
    PutState(player, state);
    if (events.walk != 0) {
        player.vars[kPlayerFacing] = events.walk < 0 ? kFacingLeft : kFacingRight;
    }
    if (events.jumped) {
        PlaySound(g_SampleJump);
    }
    g_SignVisible = events.sign ? 1 : 0;
    if (events.hurt) {
        HurtPlayer();
    }
    if (events.exit) {
        ++g_Level;
        result = kLevelEnds;
    }

    MeetCreatures(g_Crawlers, kCrawlerCount);
    MeetCreatures(g_Wanderers, kWandererCount);
    MeetCreatures(g_Flyers, kFlyerCount);

    // Before any level has loaded there is no bottom to fall out of.
    if (events.fellOut && g_Layers[kMainLayer] != nullptr) {
        KillPlayer();
    }

    state = StateOf(player);  // a stomp bounced it
    SettlePlayerMotion(state);
    PutState(player, state);

    // Half the size is subtracted and the position is the one before this update's
    // move, so the player is drawn one step ahead of the middle of the view.
    int32_t cameraX = player.x - player.width / 2 - kViewHalfWidth;
    int32_t cameraY = player.y - player.height / 2 - kViewHalfHeight;
    ClampCamera(cameraX, cameraY);
    SetCamera(cameraX, cameraY);

    const int32_t wanted = player.vars[kPlayerFacing] + player.state;
    if (wanted != player.sequence) {
        player.ChooseSequence(wanted);
    }
    player.Move();
    player.Animate();
}

void EndWalkAfterPause() {
    if (g_Input.GetKeyState(kKeyLeft) == kStateUp && g_Input.GetKeyState(kKeyRight) == kStateUp) {
        Player().vx = 0;
    }
}

void DrawPlayer() {
    if (g_Screen == nullptr) {
        return;
    }
    int32_t cameraX = 0;
    int32_t cameraY = 0;
    GetCameraPosition(kBackLayer, cameraX, cameraY);
    Player().Draw(g_Screen->GetBack(), cameraX, cameraY);
}

void ReleasePlayer() {
    ReleasePool(GetPool(kPoolPlayer));
}
