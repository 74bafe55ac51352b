// The player: walks, jumps, falls, lands, stomps creatures, gets hurt, dies, finds
// signs and exits, and steers the camera so that it stands near the middle.
#include "game/objects/player.h"

#include <algorithm>

#include "game/objects/object_pool.h"
#include "game/objects/objects.h"
#include "game/objects/probes.h"
#include "game/services/services.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kFacingRight = 0;
constexpr int32_t kFacingLeft = 4;
constexpr int32_t kWalkSpeed = 4;
constexpr int32_t kJumpSpeed = -12;
constexpr int32_t kFallSpeedLimit = 12;
constexpr int32_t kStartLives = 3;
constexpr int32_t kSpawnProtection = 90;
constexpr int32_t kHurtProtection = 60;
constexpr int32_t kDeathUpdates = 90;
constexpr int32_t kLevelEnds = STATE_LEVEL_INTRO;
constexpr int32_t kViewHalfWidth = 320;
constexpr int32_t kViewHalfHeight = 240;
// A landing puts the feet one pixel above the floor; the next move of 1 rests them on it.
constexpr int32_t kLandingOffset = 15;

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

void ReadWalkingKeys(GameObject& player) {
    // Left wins while both are held; a walk stops only when its key's release is seen.
    const int left = g_Input.GetKeyState(kKeyLeft);
    const int right = g_Input.GetKeyState(kKeyRight);
    if (left != kStateUp) {
        if (left == kStatePressed || left == kStateHeld) {
            player.vars[kPlayerFacing] = kFacingLeft;
            player.vx = -kWalkSpeed;
        } else {
            player.vx = 0;
        }
    } else if (right != kStateUp) {
        if (right == kStatePressed || right == kStateHeld) {
            player.vars[kPlayerFacing] = kFacingRight;
            player.vx = kWalkSpeed;
        } else {
            player.vx = 0;
        }
    }
}

// Lands on or bumps against Solid tiles above and below, sideways stops at walls;
// both are read before the snap moves the player. True when an Exit is met.
bool CheckTiles(GameObject& player, ProbePair side, int32_t& speed, int32_t snappedY) {
    const TileAttribute first = ProbeTile(player, side.first);
    const TileAttribute second = ProbeTile(player, side.second);
    if (first == Solid || second == Solid) {
        speed = 0;
        player.y = snappedY;
    }
    return first == Exit || second == Exit;
}

bool CheckVerticalTiles(GameObject& player) {
    if (player.vy > 0) {
        return CheckTiles(player, kFeetProbes, player.vy,
                          (player.y / kCellSize) * kCellSize + kLandingOffset);
    }
    if (player.vy < 0) {
        return CheckTiles(player, kHeadProbes, player.vy, (player.y / kCellSize + 1) * kCellSize);
    }
    return false;
}

bool CheckHorizontalTiles(GameObject& player) {
    if (player.vx > 0) {
        return CheckTiles(player, kRightProbes, player.vx, player.y);
    }
    if (player.vx < 0) {
        return CheckTiles(player, kLeftProbes, player.vx, player.y);
    }
    return false;
}

// The first probe that meets a Sign or a Hazard decides.
void CheckSignsAndHazards(const GameObject& player) {
    for (int i = 0; i < kProbeCount; ++i) {
        const TileAttribute attribute = ProbeTile(player, i);
        if (attribute == Sign) {
            g_SignVisible = 1;
            return;
        }
        g_SignVisible = 0;
        if (attribute == Hazard) {
            HurtPlayer();
            return;
        }
    }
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

void UpdateMotionState(GameObject& player) {
    if (player.vx == 0 && player.state == Walking) {
        player.state = Standing;
    } else if (player.vx != 0 && player.state == Standing) {
        player.state = Walking;
    }
    // vy 0 while Rising stays Rising: the top of a jump or a bump against a ceiling.
    if (player.vy < 0) {
        player.state = Rising;
    } else if (player.vy > 0) {
        player.state = Falling;
    } else if (player.state == Falling) {
        player.state = Standing;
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

    ReadWalkingKeys(player);
    if (g_Input.GetKeyState(kKeyUp) == kStatePressed &&
        (player.state == Standing || player.state == Walking)) {
        player.vy = kJumpSpeed;
        PlaySound(g_SampleJump);
    }

    bool exitReached = CheckVerticalTiles(player);
    exitReached = CheckHorizontalTiles(player) || exitReached;
    CheckSignsAndHazards(player);
    if (exitReached) {
        ++g_Level;
        result = kLevelEnds;
    }

    MeetCreatures(g_Crawlers, kCrawlerCount);
    MeetCreatures(g_Wanderers, kWandererCount);
    MeetCreatures(g_Flyers, kFlyerCount);

    const MapLayer* main = g_Layers[kMainLayer];
    const int32_t levelBottom = main != nullptr ? main->GetHeightInTiles() * kCellSize : 0;
    if (main != nullptr && player.y > levelBottom) {
        KillPlayer();
    }

    UpdateMotionState(player);
    player.vy = std::min(player.vy + 1, kFallSpeedLimit);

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
