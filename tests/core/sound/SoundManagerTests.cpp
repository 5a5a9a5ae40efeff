/*
 * Drives a sound manager with hand-ticked engine frames and checks which clips were started, which
 * sources stay listed, how volumes and mixer parameters move and which finished callbacks ran. The
 * fixture writes clip manifests to a temporary folder, wires storage, mixer, settings and manager
 * together, and offers helpers to advance time and collect results. Time moves when a test ticks
 * the engine, so the waits are sums of the clip lengths and fade times set up here. The last tests
 * do without the manager and check name conversion, settings with gaps in their tables, and
 * playlist stepping.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/Logging.h"
#include "core/sound/SoundClipsStorage.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundSettings.h"
#include "core/sound/SoundSource.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace sound_manager_tests {

// Matches a part of a message, so the expected text can leave out any prefix or markup around it.
// It searches everything captured so far, including what SetUp logged.
bool Logged(const engine::ScopedLogCapture& log, const std::string& part) {
    for (const std::string& message : log.Messages()) {
        if (message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A sound manager over clips listed in a temporary resources folder, driven by engine frames.
class SoundFixture : public ::testing::Test {
protected:
    // The order matters: logging is switched on and the manifests are written before PostConstruct
    // runs, because the clips are loaded and the duplicate warning is logged there.
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        // The folder carries the test's name so that different tests do not share files, and it is
        // cleared first in case an earlier run ended before its TearDown.
        root = std::filesystem::temp_directory_path() /
               ("fd_sound_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(root);
        // Each line is a clip name and its length in seconds. The two "area unlocked" spellings
        // both become AreaUnlocked, which gives the storage one duplicate to report.
        Write("Sounds", "collect_items 1\narea_unlocked 2\narea unlocked 5\ntap_earth 0.5\nlong_effect 10\n");
        Write("Music", "TrackA 3\nTrackB 3\nTrackC 3\n");

        // Write puts the manifests in root/Sounds and root/Music, so what follows
        // "Assets/Resources/" in the two paths below has to match those folder names.
        storage.ResourcesRoot = root.string();
        storage._soundsPath = "Assets/Resources/Sounds";
        storage._playlistsPath = "Assets/Resources/Music";
        storage._playlists = {SoundtrackPlaylist("GameScenePlaylist", {"TrackA", "TrackB", "TrackC"}),
                              SoundtrackPlaylist("Empty", {})};

        mixer.ExposeParameter(SoundSettings::kMusicChannelName, 0.0f);
        mixer.ExposeParameter(SoundSettings::kSfxChannelName, 0.0f);
        settings._channelGroupBindings = {
            {SoundChannel::Music, &mixer.AddGroup("MusicGroup", SoundSettings::kMusicChannelName)},
            {SoundChannel::SoundFX, &mixer.AddGroup("SfxGroup", SoundSettings::kSfxChannelName)}};
        settings._soundChannelsMixerNames = {{SoundChannel::Music, SoundSettings::kMusicChannelName},
                                             {SoundChannel::SoundFX, SoundSettings::kSfxChannelName}};
        // The waits in the tests depend on these: one second for a music fade, half a second for
        // an effect fade. Changing either shifts the expected volumes and callback times.
        settings._fadeDurations = {{SoundChannel::Music, 1.0f}, {SoundChannel::SoundFX, 0.5f}};
        settings._soundClipsStorage = &storage;
        settings._mixer = &mixer;
        prefab.AddComponent<audio::AudioSource>();
        settings._soundSourcePrefab = &prefab.AddComponent<SoundSource>();

        manager = std::make_unique<SoundManager>();
        // The manager's collaborators are set by hand, all before PostConstruct. They are raw
        // pointers to fixture members, so the manager must go before those members do.
        manager->jSoundSettings = &settings;
        manager->jTweener = &tweener;
        manager->jFrameHooks = &engine;
        manager->jEngine = &engine;
        manager->PostConstruct();
    }
    // Destroying the manager runs the outstanding finished callbacks, and those push into
    // `finished`. That member is declared after the manager and would be destroyed first, so the
    // manager is reset here while the whole fixture is still alive. A test that has already reset
    // it is fine, as a second reset does nothing.
    void TearDown() override {
        manager.reset();
        std::filesystem::remove_all(root);
        Logging::ActiveChannels(LoggingChannel::None);
    }

    // A second call for the same folder replaces the manifest. The stream is a temporary, closed
    // at the end of the statement, so the text is on disk when the method returns.
    void Write(const std::string& folder, const std::string& text) {
        std::filesystem::create_directories(root / folder);
        std::ofstream(root / folder / audio::AudioResources::kManifestName) << text;
    }
    // Rounds to the nearest frame count instead of truncating. 0.1f is slightly more than 0.1, so
    // 1.0 / 0.1f is just under 10 and would be cut to 9 frames without the added 0.5.
    void Run(double seconds, float frame = 0.1f) {
        const auto frames = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine.Tick(frame);
        }
    }
    // The callback notes the name the sound was asked for by, in the order the sounds end. It
    // captures the fixture, so it must not be called after the fixture is gone.
    ISoundManager::FinishedCallback Record() {
        return [this](const std::string& clip) { finished.push_back(clip); };
    }
    // Lists the starts in order, whether or not the sounds have ended since. The names are those
    // of the manifest, such as collect_items, not the converted ones.
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> clips;
        for (const audio::AudioEvent& event : audioSystem.Events()) {
            if (event.type == audio::AudioEventType::Play) {
                clips.push_back(event.clip);
            }
        }
        return clips;
    }
    // A failed lookup is reported but does not end the test, so the caller still goes on with the
    // returned value.
    float Parameter(const char* name) const {
        float value = 0.0f;
        EXPECT_TRUE(mixer.GetFloat(name, value));
        return value;
    }

    // Members are built in this order and destroyed in reverse. The log comes first so that it
    // captures messages from SetUp on, and the engine comes before the audio system and the
    // tweener, which are constructed from it.
    engine::ScopedLogCapture log;
    engine::Engine engine;
    audio::AudioSystem audioSystem{engine};
    tween::Tweener tweener{engine};
    audio::AudioMixer mixer;
    std::filesystem::path root;
    SoundClipsStorage storage;
    SoundSettings settings;
    engine::GameObject prefab{"SoundSourceTemplate"};
    std::unique_ptr<SoundManager> manager;
    std::vector<std::string> finished;
};

using SoundManagerTest = SoundFixture;

// Many sounds at once, ending out of their start order: those still playing stay listed in their
// start order, each ended one leaves the list and goes back to the pool, and a pooled source
// played again is listed once, at the end.
TEST_F(SoundManagerTest, ManySoundsEndingOutOfOrderLeaveTheOthersListedInStartOrder) {
    std::vector<SoundSource*> sources;
    // The forty starts take 0.04 s in all, far less than the 0.5 s of the shorter clip, so no
    // sound ends by itself before the checks below.
    for (int i = 0; i < 40; ++i) {
        // One frame each: an effect starts once a frame.
        engine.Tick(0.001f);
        SoundSource* source = manager->Play(i % 2 == 0 ? "CollectItems" : "TapEarth", SoundChannel::SoundFX);
        ASSERT_NE(source, nullptr);
        sources.push_back(source);
    }
    // One stop by name ends all twenty TapEarth sources, which are the odd indexes. Effects stop
    // without a fade, so the list can be checked without another frame.
    manager->Stop("TapEarth", SoundChannel::SoundFX);
    std::vector<SoundSource*> evens;
    for (std::size_t i = 0; i < sources.size(); i += 2) {
        evens.push_back(sources[i]);
    }
    EXPECT_EQ(manager->ActiveSources(SoundChannel::SoundFX), evens);
    for (std::size_t i = 1; i < sources.size(); i += 2) {
        EXPECT_FALSE(sources[i]->IsRetained());
    }

    SoundSource* again = manager->Play("TapEarth", SoundChannel::SoundFX);
    ASSERT_NE(again, nullptr);
    evens.push_back(again);
    EXPECT_EQ(manager->ActiveSources(SoundChannel::SoundFX), evens);
    // The last CollectItems started at 0.039 s and lasts 1 s, so it is over at 1.039 s, just
    // inside the 1.04 s reached here.
    Run(1.0);
    EXPECT_TRUE(manager->ActiveSources(SoundChannel::SoundFX).empty());
}

// An effect asked for again in the frame it started in plays once: the later asks get the source
// already playing it. Another clip, a looped one, one with a finished callback, music, the next
// frame, and a start after the first was stopped each play a source of their own.
TEST_F(SoundManagerTest, AnEffectStartsOnceAFrame) {
    SoundSource* first = manager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(manager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX), first);
    }
    SoundSource* other = manager->Play("TapEarth", SoundChannel::SoundFX);
    SoundSource* looped = manager->Play("CollectItems", SoundChannel::SoundFX, true);
    SoundSource* told = manager->Play("CollectItems", SoundChannel::SoundFX, false, Record());
    SoundSource* music = manager->Play("CollectItems", SoundChannel::Music);
    for (SoundSource* source : {other, looped, told, music}) {
        ASSERT_NE(source, nullptr);
        EXPECT_NE(source, first);
    }
    // The hundred repeated asks add no event: these five are the first start and the four that
    // each got a source of their own.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"collect_items", "tap_earth", "collect_items",
                                                       "collect_items", "collect_items"}));
    // Lists are kept per channel, so the music source is missing here although it plays the same
    // clip.
    EXPECT_EQ(manager->ActiveSources(SoundChannel::SoundFX),
              (std::vector<SoundSource*>{first, other, looped, told}));

    manager->Stop("TapEarth", SoundChannel::SoundFX);
    SoundSource* again = manager->Play("TapEarth", SoundChannel::SoundFX);
    ASSERT_NE(again, nullptr) << "the one of this frame was stopped: it plays anew";
    // The new start may get the pooled source that was just stopped, so its place in the list is
    // checked and not whether the pointer differs from the earlier one.
    EXPECT_TRUE(manager->ActiveSources(SoundChannel::SoundFX).back() == again);

    engine.Tick(0.1f);
    SoundSource* nextFrame = manager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX);
    ASSERT_NE(nextFrame, nullptr);
    // Only 0.1 s of the 1 s clip has passed, so the first source is still playing and cannot be
    // the one handed out.
    EXPECT_NE(nextFrame, first);
    EXPECT_EQ(manager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX), nextFrame);
    // Five starts from the first frame, the TapEarth played anew and the CollectItems of the next
    // frame make seven.
    EXPECT_EQ(PlayedClips().size(), 7U);
}

// A source back in the pool keeps nothing of its last play: played again it fades in afresh and
// tells only its new caller when it ends.
TEST_F(SoundManagerTest, APooledSourcePlayedAgainRunsOnlyItsNewPlay) {
    SoundSource* first = manager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX, false, Record());
    ASSERT_NE(first, nullptr);
    Run(1.0);
    ASSERT_EQ(finished, (std::vector<std::string>{"CollectItems"}));
    ASSERT_FALSE(first->IsRetained());

    SoundSource* again = manager->Play("LongEffect", SoundChannel::SoundFX, false, Record());
    ASSERT_EQ(again, first) << "the pool hands the idle source out again";
    // The previous play ended at full volume, so a zero here shows that the new play starts its
    // fade from the beginning.
    EXPECT_EQ(again->Audio()->Volume(), 0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(again->Audio()->Volume(), 1.0f) << "its fade in ran";
    // The stop tells the new caller at once. A callback left over from the first play would add a
    // second CollectItems to the list.
    manager->Stop("LongEffect", SoundChannel::SoundFX);
    EXPECT_EQ(finished, (std::vector<std::string>{"CollectItems", "LongEffect"}));
    EXPECT_TRUE(manager->ActiveSources(SoundChannel::SoundFX).empty());
}

TEST_F(SoundManagerTest, EffectFileIsPlayedByItsEnumName) {
    SoundSource* source = manager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX, false, Record());
    ASSERT_NE(source, nullptr);
    // The source keeps the name it was asked for by, while the audio event below carries the name
    // from the manifest.
    EXPECT_EQ(source->ClipName, "CollectItems");
    EXPECT_EQ(source->GetGameObject().Parent(), manager->SoundSourcesContainer());
    EXPECT_EQ(manager->SoundSourcesContainer()->Name(), "SoundSources");
    ASSERT_EQ(audioSystem.Events().size(), 1u);
    EXPECT_EQ(audioSystem.Events()[0].clip, "collect_items");
    EXPECT_EQ(audioSystem.Events()[0].group, "SfxGroup");
    // The event records the volume at the moment of the start, before the fade in has raised it.
    EXPECT_EQ(audioSystem.Events()[0].volume, 0.0f);
    EXPECT_EQ(manager->ActiveSources(SoundChannel::SoundFX), (std::vector<SoundSource*>{source}));

    Run(0.5);  // the effect channel's fade in
    EXPECT_FLOAT_EQ(source->Audio()->Volume(), 1.0f);
    EXPECT_TRUE(finished.empty());
    // Together with the fade in this makes 1 s, the length of the clip, so the sound ends by
    // itself and its source goes back to the pool, no longer retained and inactive.
    Run(0.5);
    EXPECT_EQ(finished, (std::vector<std::string>{"CollectItems"}));
    EXPECT_TRUE(manager->ActiveSources(SoundChannel::SoundFX).empty());
    EXPECT_FALSE(source->IsRetained());
    EXPECT_FALSE(source->GetGameObject().ActiveSelf());
}

TEST_F(SoundManagerTest, FirstClipOfAKeyStaysAndTheWarningNamesIt) {
    EXPECT_TRUE(
        Logged(log, "[Sound] AudioClip AreaUnlocked is already contained in cached audio clips list."));
    ASSERT_NE(storage.GetClip("AreaUnlocked"), nullptr);
    // 2 is the length listed with area_unlocked. A value of 5 would mean that the later line had
    // replaced the first.
    EXPECT_FLOAT_EQ(storage.GetClip("AreaUnlocked")->length, 2.0f);
    EXPECT_NE(storage.GetClip("TrackA"), nullptr);  // playlist clips keep their own names
}

// A reloaded scene initializes sound settings of its own over the same clips: the clips loaded for
// the first stay, nothing is loaded or named again; once the asset is unloaded, they load anew.
TEST_F(SoundManagerTest, ASecondScenesSettingsKeepTheClipsAlreadyLoaded) {
    // Counts afresh over the whole log on each call, so the same expected number before and after
    // a step shows that the step added no warning.
    const auto duplicates = [&] {
        return std::count_if(log.Entries().begin(), log.Entries().end(), [](const engine::LogEntry& entry) {
            return entry.message.find("is already contained") != std::string::npos;
        });
    };
    ASSERT_EQ(duplicates(), 1) << "the first scene's own duplicate";
    ASSERT_TRUE(storage.IsCacheInitialized());
    // The changed manifest shows whether the files are read again: a second load would give
    // CollectItems a length of 7 and leave no TapEarth.
    Write("Sounds", "collect_items 7\n");
    SoundSettings reloaded;
    reloaded._soundClipsStorage = &storage;
    reloaded.Init(tweener);
    EXPECT_EQ(duplicates(), 1);
    ASSERT_NE(storage.GetClip("CollectItems"), nullptr);
    EXPECT_FLOAT_EQ(storage.GetClip("CollectItems")->length, 1.0f) << "the clip loaded first";
    EXPECT_NE(storage.GetClip("TapEarth"), nullptr);

    storage.Unload();
    EXPECT_FALSE(storage.IsCacheInitialized());
    EXPECT_EQ(storage.GetClip("TapEarth"), nullptr);
    // A lookup after Unload finds nothing and does not load by itself, so the cache has to be
    // initialized again before the changed manifest shows.
    storage.InitializeCache();
    EXPECT_FLOAT_EQ(storage.GetClip("CollectItems")->length, 7.0f) << "loaded anew";
}

TEST_F(SoundManagerTest, MissingClipsPlayNothing) {
    EXPECT_EQ(manager->Play("", SoundChannel::SoundFX), nullptr);
    EXPECT_TRUE(Logged(log, "[Sound] Audio clip name can't be null or empty."));
    // An unknown clip leaves two messages, one for the failed lookup and one for the play that got
    // no clip. The empty name above has a message of its own.
    EXPECT_EQ(manager->Play(SfxSoundTypes::LevelReached, SoundChannel::SoundFX), nullptr);
    EXPECT_TRUE(Logged(log, "[Sound] AudioClip: LevelReached not found in cached audio clips list."));
    EXPECT_TRUE(Logged(log, "[Sound] Can't play sound clip [LevelReached]. It's null."));
    EXPECT_TRUE(audioSystem.Events().empty());
}

TEST_F(SoundManagerTest, ChannelSwitchFadesTheMixerParameter) {
    EXPECT_EQ(settings.DefaultVolume(SoundChannel::Music), -7);
    EXPECT_EQ(settings.DefaultVolume(SoundChannel::SoundFX), -21);
    manager->SetChannelActive(false, SoundChannel::Music);
    EXPECT_TRUE(settings.IsMuted(SoundChannel::Music));
    Run(0.5);
    // The parameter starts at the 0 it was exposed with and falls to -80 over 1 s, so after half
    // of that it stands at -40. The tolerance allows for the rounding of the summed frames.
    EXPECT_NEAR(Parameter(SoundSettings::kMusicChannelName), -40.0f, 1e-3f);
    Run(0.5);
    EXPECT_FLOAT_EQ(Parameter(SoundSettings::kMusicChannelName), -80.0f);
    EXPECT_FLOAT_EQ(Parameter(SoundSettings::kSfxChannelName), 0.0f);

    // Switching on fades to the channel's default volume of -7, not back to the 0 the parameter
    // had before it was switched off.
    manager->SetChannelActive(true, SoundChannel::Music);
    EXPECT_FALSE(settings.IsMuted(SoundChannel::Music));
    Run(1.0);
    EXPECT_FLOAT_EQ(Parameter(SoundSettings::kMusicChannelName), -7.0f);
}

TEST_F(SoundManagerTest, MusicStopsFadedEffectsAtOnce) {
    manager->Play("TrackA", SoundChannel::Music, true, Record());
    manager->Play(SfxSoundTypes::TapEarth, SoundChannel::SoundFX, false, Record());
    Run(0.2);
    manager->Stop(SfxSoundTypes::TapEarth, SoundChannel::SoundFX);
    EXPECT_EQ(finished, (std::vector<std::string>{"TapEarth"}));
    // Music fades out for 1 s before it counts as finished, so its callback is still missing right
    // after the stop and half a second later.
    manager->Stop("TrackA", SoundChannel::Music);
    EXPECT_EQ(finished.size(), 1u);
    Run(0.5);
    EXPECT_EQ(finished.size(), 1u);
    // This brings the time since the stop to 1.1 s, one frame more than the fade needs.
    Run(0.6);
    EXPECT_EQ(finished, (std::vector<std::string>{"TapEarth", "TrackA"}));
    EXPECT_TRUE(manager->ActiveSources(SoundChannel::Music).empty());
}

TEST_F(SoundManagerTest, StopChannelStopsEverySourceOfIt) {
    // All three sounds are looped, so none can end by itself and the callbacks below come from the
    // stop alone. They arrive in start order.
    manager->Play("TrackA", SoundChannel::Music, true, Record());
    manager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX, true, Record());
    manager->Play(SfxSoundTypes::TapEarth, SoundChannel::SoundFX, true, Record());
    manager->StopChannel(SoundChannel::SoundFX);
    EXPECT_EQ(finished, (std::vector<std::string>{"CollectItems", "TapEarth"}));
    EXPECT_EQ(manager->ActiveSources(SoundChannel::Music).size(), 1u);
}

TEST_F(SoundManagerTest, EarlierPlaysScheduledStopSparesAReusedSource) {
    SoundSource* first = manager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX, false, Record());
    // The first play would have ended at 1 s but is stopped at 0.2 s. The end scheduled for it
    // then falls within the second play, which must go on.
    Run(0.2);
    manager->Stop(SfxSoundTypes::CollectItems, SoundChannel::SoundFX);
    SoundSource* second = manager->Play("LongEffect", SoundChannel::SoundFX, false, Record());
    ASSERT_EQ(second, first) << "the pool hands the same source out again";
    Run(2.0);  // past the end of the first clip
    EXPECT_TRUE(second->Audio()->IsPlaying());
    EXPECT_EQ(finished, (std::vector<std::string>{"CollectItems"}));
    // The second play began at 0.2 s and lasts 10 s, so it ends at 10.2 s, the time reached by
    // this wait.
    Run(8.0);
    EXPECT_EQ(finished, (std::vector<std::string>{"CollectItems", "LongEffect"}));
}

TEST_F(SoundManagerTest, SoloMutesTheChannelAndNewSoundsStartMuted) {
    SoundSource* before = manager->Play("LongEffect", SoundChannel::SoundFX, true);
    Run(0.5);
    // The solo flags the other source as muted at once. What reaches the audio source is checked
    // only after a wait longer than the 0.5 s effect fade.
    SoundSource* solo = manager->PlaySolo(SfxSoundTypes::TapEarth, SoundChannel::SoundFX, true);
    ASSERT_NE(solo, nullptr);
    EXPECT_TRUE(settings.GetChannelSoloState(SoundChannel::SoundFX));
    EXPECT_TRUE(before->Mute());
    EXPECT_FALSE(solo->Mute());
    // Started while the solo is on, this source is muted from its first moment and its volume
    // stays at 0 instead of fading in.
    SoundSource* during = manager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX, true);
    Run(0.6);
    EXPECT_TRUE(during->Mute());
    EXPECT_TRUE(during->Audio()->Mute());
    EXPECT_EQ(during->Audio()->Volume(), 0.0f);
    EXPECT_TRUE(before->Audio()->Mute());
    EXPECT_FALSE(solo->Audio()->Mute());
    EXPECT_FLOAT_EQ(solo->Audio()->Volume(), 1.0f);

    // Ending the solo clears the channel's state and unmutes the sounds that were held back, both
    // the one started before the solo and the one started during it.
    manager->StopSolo(SfxSoundTypes::TapEarth, SoundChannel::SoundFX);
    EXPECT_FALSE(settings.GetChannelSoloState(SoundChannel::SoundFX));
    Run(0.6);
    EXPECT_FALSE(before->Audio()->Mute());
    EXPECT_FLOAT_EQ(before->Audio()->Volume(), 1.0f);
    EXPECT_FALSE(during->Audio()->Mute());
}

TEST_F(SoundManagerTest, PlaylistPlaysInOrderAndWraps) {
    manager->PlayPlaylist(SoundtrackPlaylist::kGameScenePlaylistName, false);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"TrackA"}));
    // Each track lasts 3 s and its end starts the next one. After 9 s in all three tracks have
    // ended, and the fourth start is TrackA again.
    Run(3.0);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"TrackA", "TrackB"}));
    Run(6.0);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"TrackA", "TrackB", "TrackC", "TrackA"}));
    EXPECT_EQ(manager->Playlist()->CurrentTrackName(), "TrackA");

    manager->StopPlaylist();
    Run(1.1);  // the music fade out
    EXPECT_TRUE(manager->ActiveSources(SoundChannel::Music).empty());
    // Longer than a whole track, so a playlist that still followed the end of its music would have
    // started another one by now.
    Run(5.0);
    EXPECT_EQ(PlayedClips().size(), 4u) << "a stopped playlist does not go on";
}

TEST_F(SoundManagerTest, ShuffledPlaylistPicksTracksOfTheList) {
    // The fixed seed makes the picks repeatable. The order is not checked, only that each pick
    // comes from the list and that four tracks have started after 9 s.
    random::Random::InitState(7);
    manager->PlayPlaylist(SoundtrackPlaylist::kGameScenePlaylistName, true);
    Run(9.0);
    const auto played = PlayedClips();
    ASSERT_EQ(played.size(), 4u);
    for (const std::string& clip : played) {
        EXPECT_TRUE(clip == "TrackA" || clip == "TrackB" || clip == "TrackC") << clip;
    }
}

TEST_F(SoundManagerTest, MissingOrEmptyPlaylistPlaysNothing) {
    manager->PlayPlaylist("Nope", false);
    EXPECT_TRUE(Logged(log, "[Sound] There is no such playlist Nope"));
    // This playlist exists but has no tracks, so it takes another path than the unknown name
    // above, with the same outcome of no audio event.
    manager->PlayPlaylist("Empty", false);
    EXPECT_TRUE(audioSystem.Events().empty());
}

TEST_F(SoundManagerTest, ReleaseStopsEverythingAndRemovesTheContainer) {
    manager->Play("TrackA", SoundChannel::Music, true, Record());
    manager->Play(SfxSoundTypes::CollectItems, SoundChannel::SoundFX, true, Record());
    // The reference reads as null once the object is destroyed, which a plain pointer could not
    // tell. The test ticks one frame after the reset before it looks.
    const engine::ObjectRef<engine::GameObject> container(manager->SoundSourcesContainer());
    manager.reset();
    // Both callbacks have run before any further frame: on release the music is not given its 1 s
    // fade out.
    EXPECT_EQ(finished, (std::vector<std::string>{"TrackA", "CollectItems"}));
    engine.Tick(0.1f);
    EXPECT_EQ(container.Get(), nullptr);
}

// `name` becomes the test's suffix, so it must be unique among the rows and made of letters,
// digits or underscores, as GoogleTest requires.
struct UpgradeRow {
    const char* name;
    const char* input;
    const char* expected;
};

class UpgradeNameTest : public ::testing::TestWithParam<UpgradeRow> {};

TEST_P(UpgradeNameTest, JoinsCapitalisedPieces) {
    EXPECT_EQ(SoundClipsStorage::UpgradeName(GetParam().input), GetParam().expected);
}

// Leading, doubled and trailing separators yield no pieces of their own, so "__fly  goods_" gives
// FlyGoods. A name without separators keeps its inner capitals, so converting a name twice changes
// nothing.
INSTANTIATE_TEST_SUITE_P(Rows, UpgradeNameTest,
                         ::testing::Values(UpgradeRow{"Underscores", "area_unlocked", "AreaUnlocked"},
                                           UpgradeRow{"Blanks", "area unlocked", "AreaUnlocked"},
                                           UpgradeRow{"RepeatedSeparators", "__fly  goods_", "FlyGoods"},
                                           UpgradeRow{"AlreadyUpgraded", "CollectItems", "CollectItems"},
                                           UpgradeRow{"Empty", "", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SoundSettingsTest, ChannelsWithoutGroupsOrEntriesAreReported) {
    engine::ScopedLogCapture log;
    Logging::ActiveChannels(LoggingChannel::All);
    engine::ManualFrameHooks hooks;
    tween::Tweener tweener(hooks);
    SoundSettings settings;
    // Only a mixer name is given for Music. Groups, fade durations and the mixer are left out, so
    // each query below meets a gap, logs it and returns a neutral value.
    settings._soundChannelsMixerNames = {{SoundChannel::Music, "MusicVol"}};
    settings.Init(tweener);
    EXPECT_EQ(settings.DefaultVolume(SoundChannel::Music), 0);
    EXPECT_TRUE(Logged(log, "Mixer channel groups not contains SoundChannel [Music]."));
    EXPECT_EQ(settings.GetAudioMixerGroup(SoundChannel::SoundFX), nullptr);
    EXPECT_TRUE(Logged(log, "[Sound] AudioMixerGroup for sound channel [SoundFX] haven't bind."));
    EXPECT_EQ(settings.GetFadeDuration(SoundChannel::Music), 0.0f);
    EXPECT_TRUE(Logged(log, "[Sound] There is no fade duration for channel: [Music]"));
    // The cast makes a channel outside the enum, which is reported by its number because it has no
    // name.
    EXPECT_FALSE(settings.GetChannelSoloState(static_cast<SoundChannel>(7)));
    EXPECT_TRUE(Logged(log, "[Sound] There is no channel [7]"));
    // The active channels are shared by the whole process, so they are switched off again for the
    // tests that follow.
    Logging::ActiveChannels(LoggingChannel::None);
}

TEST(SoundtrackPlaylistTest, NextWrapsAndFirstKeepsThePosition) {
    SoundtrackPlaylist playlist("P", {"a", "b"});
    EXPECT_EQ(playlist.GetFirst(), "a");
    EXPECT_EQ(playlist.Current(), 0);
    // GetFirst left the position at 0, so this moves to 1, and the next call wraps from the last
    // track back to 0.
    EXPECT_EQ(playlist.GetNext(), "b");
    EXPECT_EQ(playlist.GetNext(), "a");
    EXPECT_EQ(playlist.GetFirst(), "a");
    SoundtrackPlaylist empty;
    // With no tracks there is nothing to step or wrap to, so both calls have to cope with a count
    // of zero.
    EXPECT_EQ(empty.GetNext(), "");
    EXPECT_EQ(empty.GetRandomNext(), "");
}

}  // namespace sound_manager_tests
}  // namespace fd::test
