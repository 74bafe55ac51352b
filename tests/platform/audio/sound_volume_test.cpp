// The settings' volumes reach the mixer, 0 ... 100 onto its 0 ... 128, set before or after
// the device opens.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/sound.h"
#include "tests/support/test_env.h"

TEST(SoundVolume, TheSettingsVolumesGoToTheMusicAndEveryChannel) {
    SetEnv("SDL_AUDIODRIVER", "dummy");
    SetSoundVolumes(40, 0);
    ASSERT_TRUE(SoundSetOutput(2) && SoundSetWindow() && SoundInit(44100, 32, 0))
        << SoundGetError() << " " << SoundDeviceError();
    EXPECT_EQ(Mix_VolumeMusic(-1), 51);
    for (int channel : {0, 31}) {
        EXPECT_EQ(Mix_Volume(channel, -1), 0) << channel;
    }
    SetSoundVolumes(100, 75);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(0, -1), 96);
    SoundClose();
    SetSoundVolumes(100, 100);
}
