#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"

namespace fd::ui {
class Button;
class Label;
}  // namespace fd::ui

namespace fd {

struct BoosterData;

// The tooltip of one booster in the generator booster panel: its name, the player's stock and its
// price, with a buy button that raises OnBuyClick with the booster's id. Set refills it from the
// booster's shared data (the stock counts as it stands). Main thread only.
class BoosterTooltipView final : public engine::CloneableComponent<BoosterTooltipView> {
public:
    static constexpr const char* kName = "Name";
    static constexpr const char* kStock = "Stock";
    static constexpr const char* kPrice = "Price";
    static constexpr const char* kBuyButton = "BuyButton";

    BoosterTooltipView() = default;
    BoosterTooltipView(const BoosterTooltipView& other);
    BoosterTooltipView& operator=(const BoosterTooltipView&) = delete;
    ~BoosterTooltipView() override;

    signals::Signal<int> OnBuyClick;

    void Set(const std::shared_ptr<BoosterData>& booster);
    // The booster shown; 0 before the first Set.
    int BoosterId() const { return m_boosterId; }
    std::string NameText() const;
    std::string StockText() const;
    std::string PriceText() const;
    ui::Button* BuyButton() const;

protected:
    void Awake() override;

private:
    int m_boosterId = 0;
    signals::ScopedConnection m_buy;
};

}  // namespace fd
