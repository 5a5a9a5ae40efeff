#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "citylife/BubbleView.h"
#include "citylife/IBubbleService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd::test {

// The gift bubbles, recorded, as the bubble service makes them: the creation callback runs at the
// call; then, when the test gives the running game's engine and binder, the bubble's view appears on
// the map (a BubbleView, announced by SignalBubbleViewAdded).
class RecordingBubbleService final : public IBubbleService {
public:
    std::vector<std::vector<BubbleBuildingData>> gifts;
    std::vector<BubbleView*> views;
    // The running game's engine and bindings; none: no views are made.
    std::function<std::pair<engine::Engine*, ioc::InjectionBinder*>()> game;

    Vector3F GetNextRandomBubblePosition(bool /*cameraPivot*/) override { return {1, 0, 1}; }
    void CreateOrUpdateBubble(const std::vector<BubbleBuildingData>& buildings, Vector3F /*position*/,
                              bool /*visible*/, std::function<void()> callback) override {
        gifts.push_back(buildings);
        if (callback) {
            callback();
        }
        if (!game) {
            return;
        }
        const auto [engine, binder] = game();
        if (engine == nullptr || binder == nullptr) {
            return;
        }
        auto& view = engine->CreateGameObject("GiftBubble").AddComponent<BubbleView>();
        BubbleData data;
        data.GiftBuildings = buildings;
        view.Init(std::move(data));
        views.push_back(&view);
        binder->GetInstance<SignalBubbleViewAdded>()->Dispatch(&view);
    }
};

}  // namespace fd::test
