#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "support/WholeGame.h"
#include "vocabulary/MapObjectintTypes.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace sound_clips_game_tests {

using fd::testing::WholeGame;

// Every sound effect the game plays has a clip among the shipped sounds: played through the game's
// own sound manager, none is refused as a missing clip (a purchase's "BuildingChosenPlace" and a
// move's "MoveBuildings" were).
TEST(SoundClipsGameTest, EverySoundEffectHasAShippedClip) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kBeforeThePlayersData;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    const auto sounds = game.Get<ISoundManager>();
    game.ClearLog();
    std::vector<std::string> missing;
    for (int effect = 0; effect <= static_cast<int>(SfxSoundTypes::WarehouseOpen); ++effect) {
        const auto sound = static_cast<SfxSoundTypes>(effect);
        if (sounds->Play(sound, SoundChannel::SoundFX) == nullptr) {
            missing.push_back(ToString(sound));
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
    for (const engine::LogEntry& entry : game.LogEntries()) {
        EXPECT_EQ(entry.type, engine::LogType::Log) << entry.message;
    }
}

std::size_t Plays(const std::vector<audio::AudioEvent>& events, const std::string& clip) {
    return static_cast<std::size_t>(
        std::count_if(events.begin(), events.end(), [&clip](const audio::AudioEvent& event) {
            return event.type == audio::AudioEventType::Play && event.clip == clip;
        }));
}

// A grown city's maps each report every dwelling's state in the frame they load, and each report
// asks for the population sound: it plays once in such a frame, not once a dwelling. Once the city
// has loaded, a dwelling that becomes unblocked still plays it, once a frame.
TEST(SoundClipsGameTest, ALoadedMapPlaysThePopulationSoundOnceAndAnUnblockedDwellingStillPlaysIt) {
    WholeGame::Options options;
    options.startUpStopsBefore = WholeGame::kWholeStart;
    options.server.cityScale = 10;
    WholeGame game(options);
    ASSERT_TRUE(game.ServerStarted()) << game.Server().LastError();
    ASSERT_TRUE(game.StartUpToTheChainsEnd());
    ASSERT_TRUE(game.Logged(WholeGame::kGameReadyLine)) << game.LogText();
    audio::AudioSystem* const output = audio::AudioSystem::Current();
    ASSERT_NE(output, nullptr);
    // The shipped clip of the sound is named as the sound.
    const std::string clip = ToString(SfxSoundTypes::PopulationIncrease);
    const std::size_t loadPlays = Plays(output->Events(), clip);
    EXPECT_GE(loadPlays, 1U);
    EXPECT_LE(loadPlays, 3U) << "at most once for each sector map";
    const std::vector<std::shared_ptr<IMapObject>> dwellings =
        game.Get<IGameManager>()->FindAllMapObjectsOnMapByType(MapObjectintTypes::DwellingHouse);
    ASSERT_GE(dwellings.size(), 10U);

    // A frame after the one in which the start ended (the last map may have loaded in it).
    game.Tick();
    output->ClearEvents();
    const auto blocked = game.Get<SignalOnMapObjectBlockedStateChange>();
    blocked->Dispatch(dwellings[0], false);
    blocked->Dispatch(dwellings[1], false);
    EXPECT_EQ(Plays(output->Events(), clip), 1U);
    game.Tick();
    blocked->Dispatch(dwellings[2], false);
    EXPECT_EQ(Plays(output->Events(), clip), 2U);
}

}  // namespace sound_clips_game_tests
}  // namespace fd::test
