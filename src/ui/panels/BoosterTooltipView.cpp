/*
 * Fills a booster's tooltip from its data and reports buy clicks with the booster's id. Set looks
 * its parts up by name on each call and skips a part it can't find, so a prefab may leave some
 * out. Start hooks the buy button and OnDestroy releases it. The stored id joins the two paths:
 * Set writes it and the click reads it, so a click before the first filled Set sends 0.
 */
#include "ui/panels/BoosterTooltipView.h"

#include <sstream>
#include <string>

#include "contracts/ui/hud/IIconProvider.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/BoosterData.h"
#include "ui/framework/widgets/RewardsContainer.h"

namespace fd {

namespace {

void BoosterSetTextAt(engine::GameObject& root, std::string_view path, std::string_view text) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    if (auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr) {
        label->SetText(text);
    }
}

// The classic locale keeps the decimal point a "." and adds no digit grouping, whatever the global
// locale is: 2.5 gives "2.5" and 3.0 gives "3".
std::string BoosterInvariant(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

}  // namespace

std::vector<bool> LitPowerStars(float frequency, const std::vector<float>& powerRanges, std::size_t starCount,
                                std::string_view owner, bool& shortLogged) {
    std::vector<bool> lit(starCount, false);
    // The flag belongs to the caller, so the error comes once per flag and not on each refill.
    if (powerRanges.size() < starCount && !shortLogged) {
        shortLogged = true;
        FD_LOG_ERROR(LoggingChannel::Ui, "[BoosterTooltipView] " + std::string(owner) + " has " +
                                             std::to_string(starCount) + " stars but " +
                                             std::to_string(powerRanges.size()) +
                                             " power ranges: the stars without one stay dark.");
    }
    // Ranges beyond the star count are ignored. With ranges 1, 3, 5 and frequency 3, star 0 stays
    // dark and stars 1 and 2 light, as the bound is inclusive.
    for (std::size_t i = 0; i < starCount && i < powerRanges.size(); ++i) {
        lit[i] = frequency <= powerRanges[i];
    }
    return lit;
}

void BoosterTooltipView::Start() {
    if (engine::GameObject* buy = ui::FindDescendant(GetGameObject(), kBuyButton)) {
        if (auto* button = buy->GetComponent<ui::Button>()) {
            // The id is read at the click, not captured here, so one listener serves each booster
            // shown later.
            m_buy = button->OnClick().AddListener([this] { m_onBuyClick.Dispatch(m_boosterId); });
        }
    }
}

void BoosterTooltipView::OnDestroy() {
    // The listener holds a raw this, so it must not outlive the view.
    m_buy.Disconnect();
}

void BoosterTooltipView::Set(const BoosterData* data) {
    if (data == nullptr) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    BoosterSetTextAt(root, kLabel, data->Name);
    BoosterSetTextAt(root, kDescription, data->Description);
    BoosterSetTextAt(root, kDuration, BoosterInvariant(data->Duration));
    BoosterSetTextAt(root, kPower, BoosterInvariant(data->Frequency));
    BoosterSetTextAt(root, kAmount, std::to_string(data->Amount));
    if (engine::GameObject* booster = ui::FindDescendant(root, kBooster)) {
        if (auto* image = booster->GetComponent<ui::Image>();
            image != nullptr && data->BoosterSprite != nullptr) {
            image->SetSprite(*data->BoosterSprite);
        }
    }
    m_boosterId = data->BoosterId;
    BoosterSetTextAt(root, kPriceAmount, std::to_string(data->Price.GetPriceValue()));
    // The previous price icon goes first, or repeated calls would pile icons up under the product
    // root. The reference is then emptied because the new price may spawn none.
    if (engine::GameObject* icon = m_spawnedProduct.Get()) {
        engine::Destroy(icon);
    }
    m_spawnedProduct.Reset();
    const RewardsContainer* icons = Icons != nullptr ? Icons->Rewards() : nullptr;
    if (engine::GameObject* iconRoot = ui::FindDescendant(root, kProductRoot);
        icons != nullptr && iconRoot != nullptr) {
        if (const engine::GameObject* icon = icons->GetView(data->Price)) {
            m_spawnedProduct = engine::Instantiate(*icon, iconRoot);
        }
    }
    engine::GameObject* stars = ui::FindDescendant(root, kStars);
    // Without a stars object the count is 0, which logs nothing and skips the loop below.
    const std::size_t count = stars != nullptr ? stars->ChildCount() : 0;
    const std::vector<bool> lit =
        LitPowerStars(data->Frequency, powerRanges, count, root.Name(), m_shortLogged);
    for (std::size_t i = 0; i < count; ++i) {
        stars->GetChild(i).SetActive(lit[i]);
    }
}

}  // namespace fd
