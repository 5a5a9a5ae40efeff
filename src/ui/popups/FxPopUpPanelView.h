#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

// What an FX popup celebrates.
enum class FxType : std::int32_t { Quest = 0, OrderDesk = 1, Achievement = 2, Warehouse = 3 };

// The short celebration popup over the HUD (a quest done, an order delivered, an achievement, a
// full warehouse).
class FxPopUpPanelView final : public engine::CloneableComponent<FxPopUpPanelView, UIPanelView> {
public:
    FxPopUpPanelView() = default;
    FxPopUpPanelView(const FxPopUpPanelView& other) = default;

    fd::FxType FxType = fd::FxType::Quest;
};

}  // namespace fd
