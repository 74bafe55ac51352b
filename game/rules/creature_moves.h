// How the three creatures move in one update, as plain functions of their state and the
// main layer. Their random choices are the game's: the rules say where a choice is
// open, the game tosses the coin, levelc takes every outcome.
#pragma once

#include <cstdint>

#include "game/rules/probes.h"

// The Crawler: 64 x 32, patrols sideways at 2 pixels per update, setting off to the
// left, and reverses at walls and ledges; no random choices.
constexpr int32_t kCrawlerWidth = 64;
constexpr int32_t kCrawlerHeight = 32;
constexpr int32_t kCrawlerSpeed = 2;

// The Crawler's speed for this update: reversed, before the move, at a wall or a
// ledge ahead, so it turns at a wall's edge.
int32_t CrawlerSpeed(const TileGrid& main, const Body& body, int32_t vx);

// The Wanderer: 32 x 64, walks or stands by decisions it makes when its decision timer
// runs out (a new timer of 15 ... 30 updates, a direction, walking or not), and turns
// back at walls and ledges while walking.
constexpr int32_t kWandererWidth = 32;
constexpr int32_t kWandererHeight = 64;
constexpr int32_t kWandererSpeed = 4;
constexpr int32_t kWandererFacingRight = 0;
constexpr int32_t kWandererFacingLeft = 2;
constexpr int32_t kWandererShortestDecision = 15;  // updates until the next decision
constexpr int32_t kWandererDecisionSpread = 16;    // ... up to 15 + 16 - 1 = 30

// The Wanderer's speed while it walks in (or stands facing) direction.
int32_t WandererSpeed(int32_t direction, int32_t walking);
// The direction after this update's turn: a walking Wanderer facing a wall or a ledge
// turns; the body still takes this update's step the old way.
int32_t WandererTurn(const TileGrid& main, const Body& body, int32_t direction, int32_t walking);

// The Flyer: 32 x 32, flies straight along an axis at 8 pixels per update and turns at
// a right angle when a Solid tile blocks it; no gravity, no ledges.
constexpr int32_t kFlyerWidth = 32;
constexpr int32_t kFlyerHeight = 32;
constexpr int32_t kFlyerSpeed = 8;

struct FlyerTurn {
    bool turns = false;      // blocked ahead: vx and vy are the new speeds
    bool eitherWay = false;  // both ways open: vx and vy, or both negated, by a coin toss
    int32_t vx = 0;
    int32_t vy = 0;
};

// What a Flyer flying at (vx, vy) does this update. Blocked while flying up or down it
// turns sideways away from a Solid side (right looked at first); blocked sideways it
// turns up or down (the ceiling looked at first).
FlyerTurn TurnFlyer(const TileGrid& main, const Body& body, int32_t vx, int32_t vy);
