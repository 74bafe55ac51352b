// The one record for every sprite of the play screen: position, motion, state,
// animation, and the pictures it owns (a prototype) or borrows (a copy).
#pragma once

#include <cstdint>

// Holds one sprite's data and the calls that build, move, animate and draw it. SetUpPool runs
// SetUp on a prototype, then CutFrame, BuildSequence and SetTicksPerStep, and only then CopyFrom
// on the other elements, so they copy a finished prototype. The update functions choose a sequence
// before they call Move and Animate.
class Screen;
class Surface;

constexpr int kObjectVarCount = 16;
constexpr int kObjectTimerCount = 16;
constexpr int kMaxFrames = 64;
constexpr int kMaxSequences = 32;

enum ObjectFlag : uint32_t {
    AnimFirstFrame = 0x01,
    AnimCycle = 0x02,
    AnimSequence = 0x04,
    AnimStopAtEnd = 0x08,
    Visible = 0x10,
    CopyOfPrototype = 0x20,
};

struct GameObject {
    void Reset();
    bool SetUp(int32_t x, int32_t y, int32_t width, int32_t height, int32_t frameCount,
               uint32_t flags, Screen* screen);
    bool CutFrame(Surface* sheet, int32_t index, int32_t column, int32_t row, int32_t colourKey);
    bool BuildSequence(int32_t index, int32_t count, const int32_t* entries);
    bool CopyFrom(const GameObject& prototype);
    bool Release();
    void PlaceAt(int32_t x, int32_t y);
    void SetTicksPerStep(int32_t n);
    void ChooseSequence(int32_t index);
    void Animate();
    void Move();
    void Show();
    void Hide();
    bool Overlaps(const GameObject* other) const;
    void Draw(Surface* target, int32_t cameraX, int32_t cameraY);
    int32_t CountDown(int32_t index);

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t vx = 0;
    int32_t vy = 0;
    int32_t ax = 0;
    int32_t ay = 0;
    // For creatures 0 marks a free element that spawning may take; for the player it is the
    // motion, added to the facing to pick the sequence.
    int32_t state = 0;
    uint32_t flags = 0;
    int32_t finished = 0;
    // Slot meanings differ by kind: vars[0] is the player's facing but the debris' in-use marker.
    int32_t vars[kObjectVarCount] = {};
    int32_t timers[kObjectTimerCount] = {};
    int32_t frame = 0;
    int32_t frameCount = 0;
    int32_t sequence = 0;
    int32_t sequencePos = 0;
    int32_t tick = 0;
    int32_t ticksPerStep = 0;
    int32_t* sequences[kMaxSequences] = {};
    Surface* frames[kMaxFrames] = {};
};
