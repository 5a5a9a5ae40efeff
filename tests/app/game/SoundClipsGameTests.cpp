#include <string>
#include <vector>

#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/Log.h"
#include "support/WholeGame.h"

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

}  // namespace sound_clips_game_tests
}  // namespace fd::test
