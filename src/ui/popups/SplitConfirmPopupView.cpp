/*
 * Turns the prices taken from the settings into price items and answers the buy button by testing
 * the same prices in order. Initialize fills m_prices and OnShowing reads them, so the settings
 * have to arrive first. Each item shares its model with m_itemModels, and that is how a change in
 * the player's products reaches the screen without rebuilding the list. The m_visible flag gates
 * both buttons and TryHide, so a late click or tooltip action does nothing once hiding has begun.
 */
#include "ui/popups/SplitConfirmPopupView.h"

#include "city/mapobjects/Product.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/popups/SplitConfirmPopupSettings.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "ui/framework/ItemContainer.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "ui/popups/UnlockAreaPanelItem.h"

namespace fd {

void SplitConfirmPopupView::Inject(ioc::Injector& in) {
    QuestionPopupView::Inject(in);
    in(jPlayerResources)(jProductsData)(jSignalOnProductsStateChanged)(jSignalOnNeedToShowTooltip);
    // Stays null without a binding; BuildItems then gives the models no icon template.
    in.IfBound(jIconProvider);
}

void SplitConfirmPopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    const auto* split = dynamic_cast<const SplitConfirmPopupSettings*>(settings.get());
    // Null settings or settings of another type empty the list, so prices of an earlier showing
    // cannot linger. The popup then has no items and buying ends in Cancel.
    m_prices = split != nullptr ? split->Prices : std::vector<WorthData>();
}

void SplitConfirmPopupView::OnShowing() {
    m_visible = true;
    if (jSignalOnProductsStateChanged != nullptr) {
        ShowingConnections() += jSignalOnProductsStateChanged->AddListener(
            [this](const std::vector<std::pair<int, int>>& products) { OnProductsChanged(products); });
    }
    OnPress(kBuyButton, [this] { OnBuyButtonClick(); });
    OnPress(kCloseButton, [this] {
        if (m_visible && PlayClose()) {
            TryHide();
        }
    });
    BuildItems();
}

void SplitConfirmPopupView::OnHiding() {
    // Before the base hide: a caller that shows the popup again from its result keeps it visible.
    m_visible = false;
}

void SplitConfirmPopupView::TryHide() {
    if (m_visible) {
        Hide();
    }
}

void SplitConfirmPopupView::OnBuyButtonClick() {
    // The order matters: a hidden popup returns before PlayClose is called, and a false result
    // from PlayClose drops the click.
    if (!m_visible || !PlayClose() || jPlayerResources == nullptr) {
        return;
    }
    // Kept: asking may open shortage popups, and hiding may hand this instance to another showing.
    const std::vector<WorthData> prices = m_prices;
    // Stops at the first payable price. With three prices of which the second can be paid, two are
    // asked about and the third is not, so it opens no shortage popup.
    for (const WorthData& price : prices) {
        if (jPlayerResources->IsEnoughForBuy(&price, true, {})) {
            OnOkButtonClick();
            return;
        }
    }
    // Also reached with no prices at all. The result is set before hiding, and TryHide checks the
    // flag again because the popup may have been hidden while the prices were being asked about.
    CurrentPopupResult = PopupResult::Cancel;
    TryHide();
}

void SplitConfirmPopupView::OnLongItemPress(const TooltipData& tooltip) const {
    if (jSignalOnNeedToShowTooltip != nullptr) {
        jSignalOnNeedToShowTooltip->Dispatch(tooltip);
    }
}

ItemContainer* SplitConfirmPopupView::Container() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kContainer);
    return object != nullptr ? object->GetComponent<ItemContainer>() : nullptr;
}

void SplitConfirmPopupView::BuildItems() {
    ItemContainer* container = Container();
    engine::GameObject* templateObject = ui::FindDescendant(GetGameObject(), kItemTemplate);
    auto* itemTemplate =
        templateObject != nullptr ? templateObject->GetComponent<UnlockAreaPanelItem>() : nullptr;
    // Cleared ahead of the early return, so that OnProductsChanged cannot go on updating models of
    // an earlier showing.
    m_itemModels.clear();
    if (container == nullptr || itemTemplate == nullptr || jPlayerResources == nullptr) {
        return;
    }
    if (!container->IsInstantiateed()) {
        // The items go under the container's own object (of this copy of the popup).
        container->SetContainer(&container->GetGameObject());
        container->InstaniteContainer(itemTemplate, 0);
    }
    container->ClearCurrentItems();
    // The Hide action travels on into the tooltip's data and may be called after this popup is
    // destroyed; the reference then yields null and the call does nothing.
    const engine::ObjectRef<SplitConfirmPopupView> self(this);
    for (const WorthData& price : m_prices) {
        auto model = std::make_shared<UnlockAreaPanelItemModel>();
        // A price without a product id gets 0 and still has its item built.
        model->Id = jPlayerResources->GetProductId(price).value_or(0);
        model->Hide = [self]() {
            if (SplitConfirmPopupView* popup = self.Get()) {
                popup->TryHide();
            }
        };
        model->Product = jProductsData != nullptr ? jProductsData->GetProduct(model->Id) : nullptr;
        model->IconTemplate = jIconProvider != nullptr ? jIconProvider->GetProductView(model->Id) : nullptr;
        model->NeedAmount = price.Amount;
        model->CurrentAmount =
            std::make_shared<rx::ReactiveProperty<int>>(jPlayerResources->GetProductCount(price));
        // The cast guards only the visible item: the model is stored below in either case, so
        // m_itemModels keeps one entry per price, in price order.
        if (auto* item = dynamic_cast<UnlockAreaPanelItem*>(container->AddItem())) {
            item->Init(model);
            ShowingConnections() += item->OnLongPress.AddListener(
                [this](const TooltipData& tooltip) { OnLongItemPress(tooltip); });
        }
        m_itemModels.push_back(std::move(model));
    }
}

// Each amount is the new total, not a difference: a model holding 3 that receives the pair (7, 5)
// for its id 7 shows 5, not 8. Products that no item shows are passed over.
void SplitConfirmPopupView::OnProductsChanged(const std::vector<std::pair<int, int>>& products) {
    for (const auto& [productId, amount] : products) {
        for (const auto& model : m_itemModels) {
            if (model->Id == productId) {
                model->CurrentAmount->SetValueAndForceNotify(amount);
                break;
            }
        }
    }
}

}  // namespace fd
