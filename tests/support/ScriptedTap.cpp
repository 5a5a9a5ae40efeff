/*
 * Parses an input script and feeds it to a started game one frame at a time; a single tap takes
 * the same path with a one-line script.
 */
#include "support/ScriptedTap.h"

#include <cstdint>
#include <string>
#include <utility>

#include "app/root/ScriptedInput.h"
#include "support/WholeGame.h"

namespace fd::testing {

::testing::AssertionResult RunScriptedInput(WholeGame& game, std::string_view script, int maxFrames) {
    ScriptedInputScript parsed = ParseScriptedInput(script, "test");
    if (!parsed.error.empty()) {
        return ::testing::AssertionFailure() << parsed.error;
    }
    ScriptedInput input(std::move(parsed.entries), game.Engine(), game.Platform().Events(),
                        game.Platform().Pointer());
    std::int64_t frames = 0;
    const ::testing::AssertionResult ran = game.RunUntil(
        [&] {
            // RunUntil calls this after each Tick, so input given here reaches the game in the
            // next frame. Numbering starts at 1 with this call.
            input.OnFrame(++frames);
            return input.Done();
        },
        maxFrames);
    if (!ran) {
        return ::testing::AssertionFailure() << "\"" << script << "\" did not run; " << game.LogText();
    }
    game.RunFrames(30);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ScriptedTapOn(WholeGame& game, int mapId, int maxFrames) {
    // For mapId 42 the script is "1 press map:42".
    return RunScriptedInput(game, "1 press map:" + std::to_string(mapId), maxFrames);
}

}  // namespace fd::testing
