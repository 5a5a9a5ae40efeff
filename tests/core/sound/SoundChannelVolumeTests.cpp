/*
 * Checks how a level between 0 and 1 becomes a mixer parameter, and that muting holds back the
 * mixer but not the remembered value.
 */
#include <string>

#include "core/sound/SoundSettings.h"
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace fd {
namespace sound_channel_volume_tests {

TEST(SoundChannelVolume, MapsTheClampedLevelOntoTheRangeAndSkipsTheMixerWhenMuted) {
    audio::AudioMixer mixer;
    mixer.ExposeParameter("MusicVol", 0.0f);
    float saved = 1.0f;
    float value = 0.0f;

    // A quarter of the way from -80 to 0 is -80 + 0.25 * 80 = -60.
    SoundSettings::SetChannelVolume(0.25f, false, mixer, "MusicVol", saved, -80.0f, 0.0f);
    ASSERT_TRUE(mixer.GetFloat("MusicVol", value));
    EXPECT_FLOAT_EQ(value, -60.0f);
    EXPECT_FLOAT_EQ(saved, -60.0f);

    SoundSettings::SetChannelVolume(2.0f, true, mixer, "MusicVol", saved, -80.0f, 0.0f);
    ASSERT_TRUE(mixer.GetFloat("MusicVol", value));
    EXPECT_FLOAT_EQ(value, -60.0f) << "a muted channel keeps its mixer level";
    EXPECT_FLOAT_EQ(saved, 0.0f) << "the level is clamped to 1 and still remembered";
}

}  // namespace sound_channel_volume_tests
}  // namespace fd
