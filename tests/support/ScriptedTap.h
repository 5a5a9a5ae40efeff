#pragma once

#include <string_view>

#include <gtest/gtest.h>

namespace fd::testing {

class WholeGame;

// Runs an input script's entries (the executable's `--input` lines, times counted from now) as the
// executable feeds them, frame by frame. Fails when they have not all run within `maxFrames`; runs
// 30 frames more once they have.
::testing::AssertionResult RunScriptedInput(WholeGame& game, std::string_view script, int maxFrames = 600);

// A finger's tap on the view of a map object (or, when no map object has the id, of the map
// character of that id), given as the executable's input script gives it: through the pointer
// state that the UI event system and the input layer checker read. Fails when the view is not
// touched within `maxFrames`; runs 30 frames more once it was.
::testing::AssertionResult ScriptedTapOn(WholeGame& game, int mapId, int maxFrames = 600);

}  // namespace fd::testing
