#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "contracts/city/mapobjects/IRewardAttention.h"

#include <gtest/gtest.h>

namespace fd {
class IMapObject;
class RewardWorldButtonView;
}  // namespace fd

namespace fd::testing {

class WholeGame;

// The game's reward button shown over the object's view by its reward attention component, or null.
RewardWorldButtonView* ShownRewardButton(WholeGame& game, const std::shared_ptr<IMapObject>& object);

// A player's claim: waits for the reward button over the object to know whether its rewards can
// be received, then presses it through the event system, as a finger would.
::testing::AssertionResult TapRewardButton(WholeGame& game, const std::shared_ptr<IMapObject>& object,
                                           int maxFrames = 600);

// What one claim through the game's reward button received, and the reward buildings it placed.
struct ButtonClaim {
    ReceivedData received;
    std::vector<std::shared_ptr<IMapBuilding>> placed;
};

// A claim through the game's reward button over the object: presses it when its rewards still
// wait (a tap on the object may have started the claim already) and runs until the claim ends and
// its buildings hold the server's ids. Empty when no claim ended.
std::optional<ButtonClaim> ClaimThroughRewardButton(WholeGame& game,
                                                    const std::shared_ptr<IMapObject>& object,
                                                    int maxFrames = 2000);

}  // namespace fd::testing
