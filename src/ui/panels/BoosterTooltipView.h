#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd {

class IIconProvider;
struct BoosterData;

// Which of `starCount` power stars light for a booster of `frequency`: star i lights when the
// frequency is at most `powerRanges[i]` (a lower frequency lights more stars). A star without a
// range stays dark; the first such call logs once naming `owner`.
std::vector<bool> LitPowerStars(float frequency, const std::vector<float>& powerRanges, std::size_t starCount,
                                std::string_view owner, bool& shortLogged);

// The tooltip of a production booster with a buy button: its name, description, duration, power
// and amount, its sprite, its price with the price's icon, and its power as stars. The buy button
// raises OnBuyClick with the booster's id; the owner checks the price and buys. Parts found by
// name: the labels "Label", "Description", "Duration", "Power", "Amount", "PriceAmount", the image
// "Booster", the icon's place "ProductRoot", the button "BuyButton" and the stars "Stars/Star<i>"
// (i from 0). Main thread only.
class BoosterTooltipView final : public engine::CloneableComponent<BoosterTooltipView> {
public:
    static constexpr std::string_view kLabel = "Label";
    static constexpr std::string_view kDescription = "Description";
    static constexpr std::string_view kDuration = "Duration";
    static constexpr std::string_view kPower = "Power";
    static constexpr std::string_view kAmount = "Amount";
    static constexpr std::string_view kPriceAmount = "PriceAmount";
    static constexpr std::string_view kBooster = "Booster";
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kStars = "Stars";

    BoosterTooltipView() = default;
    BoosterTooltipView(const BoosterTooltipView& other)
        : CloneableComponent(other), powerRanges(other.powerRanges), Icons(other.Icons) {}

    // One range per star, in the stars' order.
    std::vector<float> powerRanges{1.0f, 3.0f, 5.0f};
    // Where the price's icon comes from; none shows no icon.
    IIconProvider* Icons = nullptr;

    // Fills the tooltip; a missing booster leaves it as it is.
    void Set(const BoosterData* data);
    signals::Signal<int>& OnBuyClick() { return m_onBuyClick; }
    int BoosterId() const { return m_boosterId; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    signals::Signal<int> m_onBuyClick;
    signals::ScopedConnection m_buy;
    int m_boosterId = 0;
    bool m_shortLogged = false;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
};

}  // namespace fd
