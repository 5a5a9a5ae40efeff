#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "contracts/ui/panels/IMarketplacePanelViews.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
}
namespace fd::localization {
class TranslationTable;
}

namespace fd {

class IIconProvider;
class IMarketplaceItem;
class WorthData;

// Where the marketplace bubble docks beside a panel: a panel whose template carries this component
// (on its root) is a docking panel of the bubble. The position is that of the child it names.
class IMarketplaceBubblePositionProvider {
public:
    IMarketplaceBubblePositionProvider() = default;
    IMarketplaceBubblePositionProvider(const IMarketplaceBubblePositionProvider&) = default;
    IMarketplaceBubblePositionProvider& operator=(const IMarketplaceBubblePositionProvider&) = default;
    virtual ~IMarketplaceBubblePositionProvider() = default;
    virtual engine::Vector3 MarketplaceBubblePosition() const = 0;
};

class MarketplaceBubblePositionProvider final
    : public engine::CloneableComponent<MarketplaceBubblePositionProvider>,
      public IMarketplaceBubblePositionProvider {
public:
    static constexpr std::string_view kBubblePosition = "BubblePosition";

    MarketplaceBubblePositionProvider() = default;
    MarketplaceBubblePositionProvider(const MarketplaceBubblePositionProvider& other)
        : CloneableComponent(other), IMarketplaceBubblePositionProvider() {}

    // The world position of the "BubblePosition" child; the panel's own without one.
    engine::Vector3 MarketplaceBubblePosition() const override;
};

// A tab of the marketplace panel: its title (every label under "Title"), the dot of free offers
// ("Notification"), its button (on the tab) and the selected and unselected pages ("Active",
// "Inactive").
class MarketplaceTabButtonItem final : public engine::CloneableComponent<MarketplaceTabButtonItem> {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kNotification = "Notification";
    static constexpr std::string_view kActive = "Active";
    static constexpr std::string_view kInactive = "Inactive";

    MarketplaceTabButtonItem() = default;
    MarketplaceTabButtonItem(const MarketplaceTabButtonItem& other) : CloneableComponent(other) {}

    void Title(std::string_view text);
    engine::GameObject* Notification() const;
    ui::Button* Button() const;
    void SelectTab(bool selected);
    bool IsSelected() const;
};

// One offer card of the marketplace panel: the building's title, amount and count left, its icon,
// the price (one entry) or the free look, and the buy and info buttons, which raise OnClickBuy and
// OnClickInfo while the card is enabled.
class MarketPlaceItemView final : public engine::CloneableComponent<MarketPlaceItemView> {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kAmount = "Amount";
    static constexpr std::string_view kLeft = "Left";
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kPrice = "BuyButton/Price";
    static constexpr std::string_view kPriceIcon = "BuyButton/Price/PriceIcon";
    static constexpr std::string_view kCost = "BuyButton/Price/Cost";
    static constexpr std::string_view kFreePrice = "BuyButton/FreePrice";
    static constexpr std::string_view kButtonBuy = "BuyButton";
    static constexpr std::string_view kButtonInfo = "InfoButton";

    MarketPlaceItemView() = default;
    MarketPlaceItemView(const MarketPlaceItemView& other) : CloneableComponent(other) {}

    // The icons come from the provider when the game has one.
    const IIconProvider* Icons = nullptr;

    signals::Signal<MarketPlaceItemView*>& OnClickBuy() { return m_onClickBuy; }
    signals::Signal<MarketPlaceItemView*>& OnClickInfo() { return m_onClickInfo; }

    void SetProductTitleTerm(std::string_view term);
    const std::string& TitleTerm() const { return m_titleTerm; }
    void SetAmount(std::string_view text);
    // Shows the count-left label with the text, or hides it (no text).
    void SetItemsLeft(std::optional<std::string> text);
    void SetProductIcon(int buildingId, int buildingLevel);
    void SetPrice(const std::vector<WorthData>& prices);
    // Buyable: the buy button takes input and the icon its normal look; otherwise grey.
    void SetProductActive(bool active);
    bool ProductActive() const { return m_productActive; }
    ui::Button* ButtonBuy() const;
    ui::Button* ButtonInfo() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::GameObject* Child(std::string_view path) const;
    void SetLabel(std::string_view path, std::string_view text);

    std::string m_titleTerm;
    bool m_productActive = true;
    engine::ObjectRef<engine::GameObject> m_lastProductGo;
    engine::ObjectRef<engine::GameObject> m_lastPriceGo;
    signals::Signal<MarketPlaceItemView*> m_onClickBuy;
    signals::Signal<MarketPlaceItemView*> m_onClickInfo;
    signals::ConnectionGroup m_buttons;
};

// The marketplace panel: a row of category tabs (made from "TabTemplate" under "Tabs"), the list of
// offer cards (from "ItemTemplate" under "Items"), the refresh countdown ("Timer") with its paid
// skip button ("SkipButton", its price under "SkipButton/Icon" and "SkipButton/Cost") and the
// close button. Unclickable, the whole panel takes no input. Main thread only.
class MarketplacePanelView final : public engine::CloneableComponent<MarketplacePanelView, UIPanelView>,
                                   public IMarketplacePanelView {
public:
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kTabButtonsContainer = "Tabs";
    static constexpr std::string_view kTabButtonTemplate = "TabTemplate";
    static constexpr std::string_view kItemsContainer = "Items";
    static constexpr std::string_view kItemTemplate = "ItemTemplate";
    static constexpr std::string_view kTimerCountText = "Timer";
    static constexpr std::string_view kBtnSkipTimer = "SkipButton";
    static constexpr std::string_view kIconSkipTimer = "SkipButton/Icon";
    static constexpr std::string_view kTextCostSkipTimer = "SkipButton/Cost";

    MarketplacePanelView() = default;
    MarketplacePanelView(const MarketplacePanelView& other)
        : CloneableComponent(other), IMarketplacePanelView() {}

    void Inject(ioc::Injector& in) override;
    localization::TranslationTable* jTranslationTable = nullptr;
    const IIconProvider* jIconProvider = nullptr;  // when bound

    std::optional<std::type_index> PanelKey() const override { return typeid(IMarketplacePanelView); }

    // The cards shown, by offer; the tabs by category id.
    std::map<std::shared_ptr<IMarketplaceItem>, MarketPlaceItemView*> ViewByItems;
    std::map<int, MarketplaceTabButtonItem*> CategoryItems;

    void Initialize(const std::any& param) override;
    void Hide() override;
    void SetButtonsClickable(bool isClickable) override;
    bool Clickable() const;
    void UpdateTimer(float seconds);
    void SetPriceImage(const WorthData* price);

    ui::Button* CloseButton() const;
    ui::Button* BtnSkipTimer() const;
    ui::Button* GetButtonBuyItemById(int id) const;
    ui::Button* GetButtonCategoryItemById(int id) const;
    bool IsSelectedTab(int id) const;

    // A card (or tab) from the pool of its template, active under its container; a parked one is
    // taken first.
    MarketPlaceItemView* TakeItem();
    MarketplaceTabButtonItem* TakeTab();
    // Every card (or tab) back to its pool.
    void ReturnItems();
    void ReturnTabs();

private:
    engine::GameObject* Child(std::string_view path) const;
    engine::GameObject* Take(std::string_view templateName, std::string_view containerName,
                             std::vector<engine::ObjectRef<engine::GameObject>>& pool);
    void DestroyPriceIcon();

    std::vector<engine::ObjectRef<engine::GameObject>> m_itemPool;
    std::vector<engine::ObjectRef<engine::GameObject>> m_tabPool;
    engine::ObjectRef<engine::GameObject> m_spawnedPriceIcon;
    signals::ScopedConnection m_close;
};

}  // namespace fd
