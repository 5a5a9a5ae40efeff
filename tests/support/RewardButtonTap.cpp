/*
 * Drives the game's real reward button from a test, running frames until each stage of the claim
 * is reached. The button is found through the object's view, pressed once it is ready, and its
 * claim event supplies the result. The listener must be connected before the press, or a claim
 * that ends during it would be missed. Running out of frames at any stage gives a failure or an
 * empty result.
 */
#include "support/RewardButtonTap.h"

#include <utility>
#include <vector>

#include "citylife/attentions/components/RewardAttentionComponent.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "support/WholeGame.h"
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd::testing {

// Null at any step means there is no button yet: no object, no view, no reward component, or a
// component that has spawned nothing. Callers can therefore poll it each frame.
RewardWorldButtonView* ShownRewardButton(WholeGame& game, const std::shared_ptr<IMapObject>& object) {
    MapObjectView* view = object != nullptr ? game.Get<IGameManager>()->GetMapObjectView(object) : nullptr;
    if (view == nullptr) {
        return nullptr;
    }
    for (const ViewComponentEntry& entry : view->Components()) {
        if (auto* component = dynamic_cast<RewardAttentionComponent*>(entry.component)) {
            return component->SpawnedView();
        }
    }
    return nullptr;
}

::testing::AssertionResult TapRewardButton(WholeGame& game, const std::shared_ptr<IMapObject>& object,
                                           int maxFrames) {
    RewardWorldButtonView* button = nullptr;
    const ::testing::AssertionResult ready = game.RunUntil(
        [&] {
            // Looked up again on each check, as the button may appear only after some frames. The
            // last one found is the one pressed below, and it cannot be null once the wait has
            // succeeded.
            button = ShownRewardButton(game, object);
            const ui::Button* press = button != nullptr ? button->Button() : nullptr;
            return press != nullptr && press->IsInteractable() && !button->IsProcessing() &&
                   button->RecalculateCounter() == 0;
        },
        maxFrames);
    if (!ready) {
        return ::testing::AssertionFailure() << "no ready reward button over the object; " << game.LogText();
    }
    if (!game.Press(button->GetGameObject())) {
        return ::testing::AssertionFailure() << "the reward button took no press";
    }
    return ::testing::AssertionSuccess();
}

// Each wait gets the full maxFrames: finding the button, the tap, the claim and the ids. With the
// default of 2000 a call may run up to 8000 frames.
std::optional<ButtonClaim> ClaimThroughRewardButton(WholeGame& game,
                                                    const std::shared_ptr<IMapObject>& object,
                                                    int maxFrames) {
    RewardWorldButtonView* button = nullptr;
    if (!game.RunUntil([&] { return (button = ShownRewardButton(game, object)) != nullptr; }, maxFrames)) {
        return std::nullopt;
    }
    auto claim = std::make_shared<std::optional<ButtonClaim>>();
    const signals::ScopedConnection listening =
        button->OnRewardsClaimed().AddListener([claim](const ReceivedData& received) {
            ButtonClaim made;
            made.received = received;
            for (const SpawnedBuildingData& spawned : received.SpawnedBuildings) {
                made.placed.push_back(spawned.MapBuilding);
            }
            *claim = std::move(made);
        });
    // A button that is already processing is not tapped: TapRewardButton waits for it to be idle,
    // and by then the claim would be over.
    if (!button->IsProcessing() && !TapRewardButton(game, object, maxFrames)) {
        return std::nullopt;
    }
    if (!game.RunUntil([&] { return claim->has_value(); }, maxFrames)) {
        return std::nullopt;
    }
    // A copy, so the wait below checks one fixed list even if the listener replaces the claim.
    const std::vector<std::shared_ptr<IMapBuilding>> placed = (*claim)->placed;
    if (!game.RunUntil(
            [&] {
                for (const auto& building : placed) {
                    // An id of 0 or less counts as not yet assigned. A null building never passes,
                    // so the wait then runs out and the result is empty.
                    if (building == nullptr || building->MapID().Value() <= 0) {
                        return false;
                    }
                }
                return true;
            },
            maxFrames)) {
        return std::nullopt;
    }
    return *claim;
}

}  // namespace fd::testing
