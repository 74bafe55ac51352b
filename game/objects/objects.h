// Globals of the game objects: the five fixed arrays, element 0 of each the
// prototype that owns the kind's pictures.
#pragma once

#include "game/objects/crawler.h"
#include "game/objects/debris.h"
#include "game/objects/flyer.h"
#include "game/objects/game_object.h"
#include "game/objects/player.h"
#include "game/objects/spawns.h"
#include "game/objects/wanderer.h"
#include "game/rules/spawn_codes.h"

constexpr int kPlayerCount = 1;
constexpr int kDebrisCount = 32;
// The creature arrays hold kCrawlerCount, kWandererCount and kFlyerCount elements, the
// rules' limits (spawn_codes.h) of what a level may spawn.

extern GameObject g_Player[kPlayerCount];
extern GameObject g_Debris[kDebrisCount];
extern GameObject g_Crawlers[kCrawlerCount];
extern GameObject g_Wanderers[kWandererCount];
extern GameObject g_Flyers[kFlyerCount];
