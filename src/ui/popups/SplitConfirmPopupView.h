#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "ui/popups/ConfirmPopupView.h"
#include "vocabulary/WorthData.h"

namespace fd {

class IIconProvider;
class IPlayerResources;
class IProductsData;
class ItemContainer;
class SignalOnNeedToShowTooltip;
class SignalOnProductsStateChanged;
class UnlockAreaPanelItem;
struct TooltipData;
struct UnlockAreaPanelItemModel;

// Asks before a split that costs something: one price item per price of its settings, each
// following the player's holding of its product, and a buy button. Buying walks the prices in
// order and takes the first one the player can pay (Ok); each unpayable one before it opens its
// shortage popup; when none can be paid the result is Cancel. A press or long press on an item
// shows the product's tooltip, whose go-to action closes this popup.
//
// Its parts, found by name: "Container" (an ItemContainer that lays the items out under itself),
// "ItemTemplate" (the UnlockAreaPanelItem the items are copies of; kept switched off),
// "BuyButton" and "CloseButton" (TryHide).
class SplitConfirmPopupView final
    : public engine::CloneableComponent<SplitConfirmPopupView, QuestionPopupView> {
public:
    SplitConfirmPopupView() = default;
    SplitConfirmPopupView(const SplitConfirmPopupView& other) : CloneableComponent(other) {}

    static constexpr std::string_view kContainer = "Container";
    static constexpr std::string_view kItemTemplate = "ItemTemplate";
    static constexpr std::string_view kBuyButton = "BuyButton";
    static constexpr std::string_view kCloseButton = "CloseButton";

    void Inject(ioc::Injector& in) override;
    IPlayerResources* jPlayerResources = nullptr;
    IProductsData* jProductsData = nullptr;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;
    SignalOnNeedToShowTooltip* jSignalOnNeedToShowTooltip = nullptr;
    // Injected when bound: the product icons.
    IIconProvider* jIconProvider = nullptr;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;

    // Hides while shown; the close control's handler.
    void TryHide();
    void OnBuyButtonClick();
    void OnLongItemPress(const TooltipData& tooltip) const;

    const std::vector<std::shared_ptr<UnlockAreaPanelItemModel>>& ItemModels() const { return m_itemModels; }

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    void BuildItems();
    void OnProductsChanged(const std::vector<std::pair<int, int>>& products);
    ItemContainer* Container() const;

    std::vector<std::shared_ptr<UnlockAreaPanelItemModel>> m_itemModels;
    std::vector<WorthData> m_prices;
    bool m_visible = false;
};

}  // namespace fd
