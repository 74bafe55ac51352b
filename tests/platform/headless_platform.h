// The platform started as a headless run starts it (SDL's dummy drivers, the virtual
// clock) with one game window, for the platform tests that need it running.
#pragma once

#include <gtest/gtest.h>

#include "platform/display/window.h"
#include "platform/platform.h"
#include "platform/system/clock.h"

class HeadlessPlatform : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformOptions options;
        options.headless = true;
        ASSERT_TRUE(StartPlatform(options));
        ASSERT_TRUE(CreateGameWindow("Brumbix"));
    }
    void TearDown() override {
        StopPlatform();
        UseSystemClock();
    }
};
