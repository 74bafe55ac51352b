// The sprite record every moving picture of the play screen uses: motion, countdown
// timers, frame animation and the frame Surfaces a prototype owns and copies borrow.
#include "game/objects/game_object.h"

#include <algorithm>

#include "platform/display/screen.h"
#include "platform/graphics/surface.h"

// Carries a sprite record from building to release. SetUp allocates the Surfaces, CutFrame fills
// them, and BuildSequence stores the lists Animate steps through to pick the frame that Draw
// shows. CopyFrom shares those pointers, and CopyOfPrototype tells Release who frees them. Reset
// only overwrites the pointers, so a record that owns pictures must go through Release before it
// is set up again.
void GameObject::Reset() {
    *this = GameObject();
}

bool GameObject::SetUp(int32_t x_, int32_t y_, int32_t width_, int32_t height_, int32_t frameCount_,
                       uint32_t flags_, Screen* screen) {
    Reset();
    x = x_;
    y = y_;
    width = width_;
    height = height_;
    frameCount = frameCount_;
    flags = flags_;
    const PixelFormat format = screen != nullptr ? screen->GetFrontFormat() : kFormat565;
    // A frame count beyond the record's room gets only as many frames as fit.
    const int32_t made = std::min(frameCount, static_cast<int32_t>(kMaxFrames));
    // frameCount keeps the full number: of 70 frames 64 are made, and Draw skips the indices 64 to
    // 69 that AnimCycle still passes through.
    for (int32_t i = 0; i < made; ++i) {
        frames[i] = new Surface();
        frames[i]->Create(width, height, format);
    }
    return true;
}

bool GameObject::CutFrame(Surface* sheet, int32_t index, int32_t column, int32_t row,
                          int32_t colourKey) {
    if (index < 0 || index >= kMaxFrames || frames[index] == nullptr) {
        return true;
    }
    Surface* frame = frames[index];
    if (sheet != nullptr) {
        Rect source;
        // Column and row count whole frames: at 32 by 48, column 1 of row 1 runs from (32, 48) to
        // (64, 96).
        source.left = column * width;
        source.top = row * height;
        source.right = source.left + width;
        source.bottom = source.top + height;
        sheet->DrawOpaque(frame, 0, 0, &source);
    }
    if (colourKey == -1) {
        frame->Lock();
        frame->SetColourKeyFromTopLeft();
        frame->Unlock();
    } else {
        frame->SetColourKey(static_cast<uint32_t>(colourKey));
    }
    return true;
}

bool GameObject::BuildSequence(int32_t index, int32_t count, const int32_t* entries) {
    if (index < 0 || index >= kMaxSequences) {
        return true;
    }
    const int32_t n = std::max(count, 0);
    // The extra slot holds the -1 at which Animate ends the list. An entry may itself be -1, so
    // {4, -1, -1, -1} plays as the single frame 4.
    int32_t* list = new int32_t[n + 1];
    for (int32_t i = 0; i < n; ++i) {
        list[i] = entries[i];
    }
    list[n] = -1;
    // Building a sequence again replaces the old list of an owning object.
    if (sequences[index] != nullptr && (flags & CopyOfPrototype) == 0) {
        delete[] sequences[index];
    }
    sequences[index] = list;
    return true;
}

bool GameObject::CopyFrom(const GameObject& prototype) {
    *this = prototype;
    // Set after the assignment, which overwrites flags with the prototype's.
    flags |= CopyOfPrototype;
    return true;
}

bool GameObject::Release() {
    // Tested before Reset clears the flag. Copies hold the same pointers, so they must not be
    // drawn once the prototype is released.
    if ((flags & CopyOfPrototype) == 0) {
        for (Surface*& frame : frames) {
            delete frame;
            frame = nullptr;
        }
        for (int32_t*& list : sequences) {
            delete[] list;
            list = nullptr;
        }
    }
    Reset();
    return true;
}

void GameObject::PlaceAt(int32_t x_, int32_t y_) {
    x = x_;
    y = y_;
}

void GameObject::SetTicksPerStep(int32_t n) {
    ticksPerStep = n;
}

void GameObject::ChooseSequence(int32_t index) {
    // The tick starts full, so the next Animate steps at once to the second entry.
    sequence = index;
    sequencePos = 0;
    tick = ticksPerStep;
}

// The modes are tried in order: AnimFirstFrame wins over AnimCycle, and that over AnimSequence.
// With none set the frame stays as it is.
void GameObject::Animate() {
    if (flags & AnimFirstFrame) {
        frame = 0;
        return;
    }
    if (flags & AnimCycle) {
        ++tick;
        if (tick < ticksPerStep) {
            return;
        }
        tick = 0;
        ++frame;
        if (frame >= frameCount) {
            frame = 0;
        }
        return;
    }
    if (flags & AnimSequence) {
        ++tick;
        if (tick < ticksPerStep) {
            return;
        }
        tick = 0;
        const int32_t* list = sequences[sequence];
        if (list == nullptr) {
            return;
        }
        ++sequencePos;
        frame = list[sequencePos];
        if (frame == -1) {
            if (flags & AnimStopAtEnd) {
                finished = 1;
                // Back on the last entry, the next step meets the -1 again, so the last frame
                // holds.
                --sequencePos;
                frame = list[sequencePos];
            } else {
                sequencePos = 0;
                frame = list[0];
            }
        }
    }
}

void GameObject::Move() {
    // The position moves by the speed from before this step's acceleration.
    x += vx;
    y += vy;
    vx += ax;
    vy += ay;
}

void GameObject::Show() {
    flags |= Visible;
}

void GameObject::Hide() {
    flags &= ~static_cast<uint32_t>(Visible);
}

bool GameObject::Overlaps(const GameObject* other) const {
    if (other == nullptr) {
        return false;
    }
    // Half-open rectangles: touching edges share no pixel.
    const int64_t left = std::max<int64_t>(x, other->x);
    // Summed in 64 bits so that a position near the int32_t limit cannot overflow. For x 0, width
    // 32 against x 32, left and right are both 32: no overlap.
    const int64_t right = std::min<int64_t>(int64_t{x} + width, int64_t{other->x} + other->width);
    const int64_t top = std::max<int64_t>(y, other->y);
    const int64_t bottom =
        std::min<int64_t>(int64_t{y} + height, int64_t{other->y} + other->height);
    return left < right && top < bottom;
}

void GameObject::Draw(Surface* target, int32_t cameraX, int32_t cameraY) {
    if ((flags & Visible) == 0 || target == nullptr) {
        return;
    }
    if (frame < 0 || frame >= kMaxFrames || frames[frame] == nullptr) {
        return;
    }
    frames[frame]->DrawKeyed(target, x - cameraX, y - cameraY);
}

// Returns the value after the step and stops at 0: a timer set to 15 gives 14 first and 0 on the
// fifteenth call. The index is not checked and must be 0 to 15.
int32_t GameObject::CountDown(int32_t index) {
    if (timers[index] > 0) {
        --timers[index];
    }
    return timers[index];
}
