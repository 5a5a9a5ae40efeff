/*
 * Fills a booster tooltip's name, stock and price labels and turns taps on its buy button into
 * OnBuyClick with the current booster id. Parts are looked up by name at each call; a missing
 * label is skipped when writing and reads as an empty string. Awake wires the button, while Set
 * changes just the id and the texts.
 */
#include "ui/panels/buildings/BoosterTooltipView.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/BoosterData.h"

namespace fd {
namespace {

ui::Label* LabelOf(const engine::GameObject& root, const char* name) {
    engine::GameObject* part = ui::FindDescendant(const_cast<engine::GameObject&>(root), name);
    return part != nullptr ? part->GetComponent<ui::Label>() : nullptr;
}

std::string TextOf(const engine::GameObject& root, const char* name) {
    const ui::Label* label = LabelOf(root, name);
    return label != nullptr ? label->Text() : std::string();
}

void SetText(const engine::GameObject& root, const char* name, const std::string& text) {
    if (ui::Label* label = LabelOf(root, name)) {
        label->SetText(text);
    }
}

}  // namespace

// Nothing but the base is copied: the clone starts with id 0, no OnBuyClick listeners and no
// button connection until its own Awake.
BoosterTooltipView::BoosterTooltipView(const BoosterTooltipView& other) : CloneableComponent(other) {}

BoosterTooltipView::~BoosterTooltipView() = default;

void BoosterTooltipView::Awake() {
    if (ui::Button* buy = BuyButton()) {
        // The id is read at the tap, not captured here, so a later Set changes what is sent;
        // before the first Set it is 0.
        m_buy = buy->OnClick().AddListener([this] { OnBuyClick.Dispatch(m_boosterId); });
    }
}

// A null booster leaves the earlier id and texts in place.
void BoosterTooltipView::Set(const std::shared_ptr<BoosterData>& booster) {
    if (booster == nullptr) {
        return;
    }
    m_boosterId = booster->BoosterId;
    SetText(GetGameObject(), kName, booster->Name);
    SetText(GetGameObject(), kStock, std::to_string(booster->Amount));
    SetText(GetGameObject(), kPrice, std::to_string(booster->Price.GetPriceValue()));
}

std::string BoosterTooltipView::NameText() const {
    return TextOf(GetGameObject(), kName);
}

std::string BoosterTooltipView::StockText() const {
    return TextOf(GetGameObject(), kStock);
}

std::string BoosterTooltipView::PriceText() const {
    return TextOf(GetGameObject(), kPrice);
}

ui::Button* BoosterTooltipView::BuyButton() const {
    engine::GameObject* part =
        ui::FindDescendant(const_cast<engine::GameObject&>(GetGameObject()), kBuyButton);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

}  // namespace fd
