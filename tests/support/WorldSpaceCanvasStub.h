#pragma once

// A world-space canvas without parents or templates: no attention has a place on it and no
// long-tap ring is handed out. It counts the rings asked for and keeps the hints' texts, in order.
// Header-only.

#include <string>
#include <string_view>
#include <vector>

#include "contracts/views/map/IWorldSpaceCanvas.h"

namespace fd::testing {

class WorldSpaceCanvasStub : public IWorldSpaceCanvas {
public:
    using IWorldSpaceCanvas::ShowHint;
    void ShowHint(Vector3F /*worldPosition*/, std::string_view text, TypeHintText /*type*/) override {
        hints.emplace_back(text);
    }
    engine::GameObject* BuildingAttentionsParent() const override { return nullptr; }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return nullptr; }
    std::string AttentionTemplateReference() const override { return {}; }
    LongTapProgressView* PopLongTapProgress() override {
        ++ringsAskedFor;
        return nullptr;
    }
    void PushLongTapProgress(LongTapProgressView* /*view*/) override {}

    std::vector<std::string> hints;
    int ringsAskedFor = 0;
};

}  // namespace fd::testing
