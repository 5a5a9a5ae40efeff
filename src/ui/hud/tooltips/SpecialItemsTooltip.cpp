#include "ui/hud/tooltips/SpecialItemsTooltip.h"

#include <string>
#include <utility>

#include "city/mapobjects/Product.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IProductService.h"
#include "contracts/ui/popups/BuyActionSignals.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"

namespace fd {
namespace {

ui::Button* ButtonAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

// Where the object stands on the screen: its rectangle's pivot, else its position.
engine::Vector2 ScreenPointOf(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<ui::RectTransform>()) {
        return rect->PivotScreenPoint();
    }
    const engine::Vector3 position = object.GetTransform().Position();
    return {position.x, position.y};
}

}  // namespace

SpecialItemsTooltip::~SpecialItemsTooltip() = default;

void SpecialItemsTooltip::Inject(ioc::Injector& in) {
    TooltipView::Inject(in);
    in(jPlayerProfile)(jProductService)(jBuyResoursesActionSignal)(jUiManager);
    in.IfBound(jSoundManager);
    ConnectButtons();
}

ui::Button* SpecialItemsTooltip::GoToButton() const {
    return ButtonAt(GetGameObject(), kGoToButton);
}
ui::Button* SpecialItemsTooltip::BuyButton() const {
    return ButtonAt(GetGameObject(), kBuyButton);
}
ui::Button* SpecialItemsTooltip::BuyForLanternsButton() const {
    return ButtonAt(GetGameObject(), kBuyForLanternsButton);
}
ui::Button* SpecialItemsTooltip::DropItemButton() const {
    return ButtonAt(GetGameObject(), kDropItemButton);
}
ui::Button* SpecialItemsTooltip::OverlayHideTrigger() const {
    return ButtonAt(GetGameObject(), kOverlay);
}

void SpecialItemsTooltip::ConnectButtons() {
    m_buttons.DisconnectAll();
    if (ui::Button* buy = BuyButton()) {
        m_buttons += buy->OnClick().AddListener([this] { OnBuyButtonClick(); });
    }
    if (ui::Button* goTo = GoToButton()) {
        m_buttons += goTo->OnClick().AddListener([this] { OnGoToButtonClick(); });
    }
    if (ui::Button* lanterns = BuyForLanternsButton()) {
        m_buttons += lanterns->OnClick().AddListener([this] { OnBuyForLanternsClick(); });
    }
    if (ui::Button* overlay = OverlayHideTrigger()) {
        m_buttons += overlay->OnClick().AddListener([this] {
            if (IsVisible()) {
                Hide();
            }
        });
    }
}

void SpecialItemsTooltip::OnDestroy() {
    TooltipView::OnDestroy();
    m_buttons.DisconnectAll();
}

void SpecialItemsTooltip::SetText(std::string_view path, const std::string& text) const {
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), path)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

void SpecialItemsTooltip::SetActive(std::string_view path, bool active) const {
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), path)) {
        object->SetActive(active);
    }
}

void SpecialItemsTooltip::OnShow(const TooltipData& data) {
    const int productId = data.Product != nullptr ? data.Product->ProductTypeID.Value() : 0;
    const Id<Product> id(productId);
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
    }
    SetText(kTitle, jProductService->GetProductName(id));

    m_playerProductAmount = jPlayerProfile->PlayerResources().GetProductCount(id);
    const int hardPrice = data.Product != nullptr ? data.Product->HardPrice : 0;
    SetText(kHardCost, std::to_string((data.Amount - m_playerProductAmount) * hardPrice));
    m_price = Price();
    m_price.PriceType = PriceType::Resources;
    m_price.ProductsPrice = Price::ProductAmounts{{productId, data.Amount}};
    SetActive(kBuyButton, m_playerProductAmount < data.Amount);

    SetText(kDescription, jProductService->GetProductDescription(id));
    SetText(kGoToButtonTitle, jProductService->GetProductGoToText(id));

    if (ui::Button* goTo = GoToButton()) {
        goTo->SetInteractable(true);
        const CanGoTo can = jProductService->CanGoToBuildingByProduct(id);
        const bool excluded = data.Product != nullptr && data.Product->GoTo.has_value() &&
                              data.Product->GoTo->Id == kNoGoToBuilding;
        goTo->GetGameObject().SetActive(can != CanGoTo::CanNot && !excluded);
        goTo->SetInteractable(can == CanGoTo::Can);
    }

    if (data.BricksCost > 0) {
        SetText(kLanternCost, std::to_string(data.BricksCost));
    }
    SetActive(kBuyForLanternsButton, data.BricksCost > 0);

    SetTooltipPosition(data);
    // The drop of a warehouse product's building on the map is not offered by this tooltip.
    SetActive(kDropItemButton, false);

    if (data.DataSpecialItemsTooltip) {
        data.DataSpecialItemsTooltip(*this);
    }
}

void SpecialItemsTooltip::SetTooltipPosition(const TooltipData& data) {
    if (data.Anchor == nullptr) {
        return;
    }
    const engine::Vector2 item = ScreenPointOf(*data.Anchor);
    float width = 0.0f;
    if (const ui::RectTransform* canvas = jUiManager->OverlayCanvasTransform()) {
        width = canvas->GetWorldCorners()[2].x;
    }
    const bool left = item.x < width / 2.0f;
    SetActive(kLeftCorner, left);
    SetActive(kRightCorner, !left);
    if (auto* own = GetGameObject().GetComponent<ui::RectTransform>()) {
        own->SetPivot(left ? engine::Vector2(-0.2f, 0.5f) : engine::Vector2(1.2f, 0.5f));
        own->SetPivotScreenPoint(item);
        return;
    }
    GetTransform().SetPosition(engine::Vector3(item.x, item.y, 0.0f));
}

void SpecialItemsTooltip::OnHide() {
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    }
}

void SpecialItemsTooltip::OnBuyButtonClick() {
    if (m_price.ProductsPrice.has_value()) {
        jBuyResoursesActionSignal->Dispatch(m_price, [](PopupResult /*result*/) {});
    }
    if (IsVisible()) {
        Hide();
    }
}

void SpecialItemsTooltip::OnBuyForLanternsClick() {
    std::function<void()> action = Data().OnBuyForLanterns;
    if (action) {
        action();
    }
    if (IsVisible()) {
        Hide();
    }
}

void SpecialItemsTooltip::OnGoToButtonClick() {
    const std::shared_ptr<Product> product = Data().Product;
    std::function<void()> action = Data().OnGoToClickAction;
    if (action) {
        action();
    }
    if (IsVisible()) {
        Hide();
    }
    if (product != nullptr) {
        jProductService->GoToBuildingByProduct(Id<Product>(product->ProductTypeID.Value()));
    }
}

}  // namespace fd
