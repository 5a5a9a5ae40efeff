#pragma once

// An attention marker component for building views, until the attentions land: bound under
// "BuildingAttentionComponent", it records what its view asks of it and shows or hides the marker
// object a test gives it. Header-only.

#include <vector>

#include "platform/engine/GameObject.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd::testing {

class RecordingAttention final : public MapObjectViewComponent, public IBuildingAttentionComponent {
public:
    void UpdateAttentionView() override { ++updates; }
    engine::GameObject* AttentionView() const override { return marker; }
    void SetViewVisible(bool visible) override {
        shown.push_back(visible);
        if (marker != nullptr) {
            marker->SetActive(visible);
        }
    }
    void ShowAttentionView(const AttentionData& /*attention*/) override {}
    void FreeView(bool /*force*/) override {}
    bool IsGeneratorForcedHidden() const override { return false; }
    bool TapShownAttention() override {
        ++taps;
        return marker != nullptr;
    }

    // How many times the attention was refreshed.
    int updates = 0;
    // Each visibility asked for, in order.
    std::vector<bool> shown;
    // How many taps were handed to the marker.
    int taps = 0;
    // The marker's object; none until the test gives one.
    engine::GameObject* marker = nullptr;
};

}  // namespace fd::testing
