/*
 * Tests mixer groups with their exposed volume parameters, clip manifests read from disk, and
 * sources whose playback is recorded as events. Time moves only through ManualFrameHooks, so the
 * playback test decides exactly when a clip ends. The audio system collects the events of the
 * source, and the test reads them back in order.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"

#include <gtest/gtest.h>

namespace fd::audio::test {
namespace audio_tests {

TEST(AudioMixerTest, GroupsAndExposedParameters) {
    AudioMixer mixer;
    AudioMixerGroup& music = mixer.AddGroup("Music", "MusicVol");
    // Adding an existing name returns the same group, so addresses handed out earlier stay usable.
    EXPECT_EQ(&mixer.AddGroup("Music", "Other"), &music);
    EXPECT_EQ(mixer.FindGroup("Music"), &music);
    EXPECT_EQ(mixer.FindGroup("Sfx"), nullptr);
    // Starts at 1 so that reading 0 proves GetFloat wrote the new group's level.
    float value = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("MusicVol", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(mixer.SetFloat("MusicVol", -7.0f));
    EXPECT_EQ(mixer.GroupVolumeDb(music), -7.0f);
    EXPECT_FALSE(mixer.SetFloat("Unknown", 1.0f));
    EXPECT_FALSE(mixer.GetFloat("Unknown", value));
}

class AudioResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test and is therefore the same on each run, so
        // leftovers of an aborted run are removed first.
        root = std::filesystem::temp_directory_path() /
               ("fd_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Sounds" / "Effects");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(const std::string& folder, const std::string& text) {
        std::ofstream(root / folder / AudioResources::kManifestName) << text;
    }

    std::filesystem::path root;
};

TEST_F(AudioResourcesTest, ReadsEveryClipAndSkipsBadLines) {
    // The comment and the blank line are skipped silently. A space or a tab may part name and
    // length, and "area unlocked" keeps its inner space. The three errors are "broken" without a
    // length, the length -1 and the length nan.
    Write("Sounds/Effects",
          "# effects\ncollect_items 1.5\narea unlocked\t2\n\nbroken\nnegative -1\nnan nan\n");
    const ClipLoadResult result = AudioResources::LoadAllClips(root.string(), "Sounds/Effects");
    ASSERT_EQ(result.clips.size(), 2u);
    EXPECT_EQ(result.clips[0]->name, "collect_items");
    EXPECT_FLOAT_EQ(result.clips[0]->length, 1.5f);
    EXPECT_EQ(result.clips[1]->name, "area unlocked");
    EXPECT_EQ(result.errors.size(), 3u);
}

TEST_F(AudioResourcesTest, RefusesFoldersOutsideTheRootAndReportsMissingManifests) {
    // Parent steps, an absolute path and a backslash are each refused by name. "Sounds/../../x"
    // starts inside the root but climbs above it.
    for (const std::string folder : {"../etc", "/etc", "Sounds/../../x", "Sounds\\Effects"}) {
        const ClipLoadResult result = AudioResources::LoadAllClips(root.string(), folder);
        EXPECT_TRUE(result.clips.empty()) << folder;
        ASSERT_EQ(result.errors.size(), 1u) << folder;
        EXPECT_NE(result.errors[0].find("refused"), std::string::npos) << folder;
    }
    // This folder exists but holds no manifest, because SetUp creates directories only.
    const ClipLoadResult missing = AudioResources::LoadAllClips(root.string(), "Sounds");
    EXPECT_TRUE(missing.clips.empty());
    EXPECT_EQ(missing.errors.size(), 1u);
}

TEST(AudioSourceTest, RecordsPlaysEndsAndLevels) {
    engine::Engine engine;
    engine::ManualFrameHooks hooks;
    AudioSystem system(hooks);
    AudioMixer mixer;
    AudioSource& source = engine.CreateGameObject("Source").AddComponent<AudioSource>();
    source.SetOutputGroup(&mixer.AddGroup("Sfx", "SfxVol"));
    source.SetClip(std::make_shared<const AudioClip>(AudioClip{"Tap", 1.0f}));
    // A change before Play records nothing, whereas each change during playback adds an event, and
    // 2 is clamped to 1. The list is therefore Play, 0.5, 1.0 and End.
    source.SetVolume(0.0f);
    source.Play();
    source.SetVolume(0.5f);
    source.SetVolume(2.0f);
    hooks.Tick(0.5f);
    EXPECT_TRUE(source.IsPlaying());
    // The second half second brings the played time to the clip's length of 1, which already
    // counts as the end.
    hooks.Tick(0.5f);
    EXPECT_FALSE(source.IsPlaying());

    const auto& events = system.Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, AudioEventType::Play);
    EXPECT_EQ(events[0].clip, "Tap");
    EXPECT_EQ(events[0].group, "Sfx");
    EXPECT_EQ(events[0].volume, 0.0f);
    EXPECT_EQ(events[1].volume, 0.5f);
    EXPECT_EQ(events[2].volume, 1.0f);
    EXPECT_EQ(events[3].type, AudioEventType::End);
    EXPECT_DOUBLE_EQ(events[3].time, 1.0);

    system.ClearEvents();
    source.SetLoop(true);
    source.Play();
    // A looping clip of length 1 wraps: 2.5 seconds leave 0.5 played and record no End event. The
    // second Stop finds nothing playing and adds nothing, so Play and one Stop remain.
    hooks.Tick(2.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlayedTime(), 0.5, 1e-6);
    source.Stop();
    source.Stop();
    ASSERT_EQ(system.Events().size(), 2u);
    EXPECT_EQ(system.Events()[1].type, AudioEventType::Stop);
}

}  // namespace audio_tests
}  // namespace fd::audio::test
