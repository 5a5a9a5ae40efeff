#pragma once

#include <any>
#include <memory>
#include <set>

#include "contracts/data/shop/BuildingSectorData.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/panels/shop/BuildingsShopPanelView.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class MediationBinder;
}

namespace fd {

class BackgroundMoveSignal;
class BuildingItem;
class BuildingsShopPanelContext;
class IBuildConfirmPanelModel;
class OnUpdateBuildingShopDataSignal;
class SignalEnableHidingBuildingMenuOnTapBackground;
class SignalEnableNewItemOnHudShopButton;
class SignalOnCancelConstractInView;
class SignalRemoveShopItem;

// The building shop panel's logic: the sector buttons and their new-item markers, the category
// row of a sector, the sorted item list of a category (stored copies listed after their type as
// free restore items, entries at unlock level 99 or more never), the properties tooltip of a
// long-pressed item, and purchases, which go to the shop service; the panel closes once the bought
// building has been created. An opening while the shop updates waits for its data. Main thread
// only.
class BuildingsShopPanelMediator final : public UIMediator<BuildingsShopPanelView, IBuildingsShopPanelView> {
public:
    // Items at this unlock level or above are never offered.
    static constexpr int kNeverOfferedLevel = 99;

    enum class ActiveView : int { Main = 0, CategoriesContainer = 1, ItemsContainer = 2 };

    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    BuildingsShopPanelContext* jContext = nullptr;
    OnUpdateBuildingShopDataSignal* jOnUpdateBuildingShopDataSignal = nullptr;
    SignalOnCancelConstractInView* jSignalOnCancelConstractInView = nullptr;
    SignalRemoveShopItem* jSignalRemoveShopItem = nullptr;
    SignalEnableHidingBuildingMenuOnTapBackground* jSignalEnableHidingBuildingMenuOnTapBackground = nullptr;
    IBuildConfirmPanelModel* jBuildConfirmPanelModel = nullptr;
    SignalEnableNewItemOnHudShopButton* jSignalEnableNewItemOnHudShopButton = nullptr;
    BackgroundMoveSignal* jBackgroundMoveSignal = nullptr;

    BuildingsCategories CurrentCategory() const { return m_currentCategory; }
    void CurrentCategory(BuildingsCategories category) { m_currentCategory = category; }
    BusinessSectorsTypes CurrentSector() const { return m_currentSector; }
    ActiveView CurrentActiveView() const { return m_activeView; }
    const std::shared_ptr<BuildingItemData>& SelectedItem() const { return m_selectedItem; }

    // Available entries by unlock level descending, then the others ascending; both stable.
    static void SortByUnlockLevel(BuildingItemDataList& items);
    // Every entry's unlock level is `maxLevel` or more.
    static bool AllGreaterOrEqualsThanLevel(int maxLevel, const BuildingItemDataList& items);

    void ChooseCategory(const BuildingShopData& data);
    // The view's SwitchBuildingShop (FindAndShowById): the data's sector and category listed,
    // unless they are listed already, so that the item looked for is among the listed; then
    // ChooseCategory. Data without a category only chooses.
    void SwitchToData(const BuildingShopData& data);
    void OnSectorChanged(BusinessSectorsTypes sector, BuildingsCategories category);
    void OnSectorChangedByButton(BuildingsCategories category);
    void OnCategoryChanged(BuildingsCategories category);
    void UpdateCategories();
    void UpdateBuildings();
    bool HasEnoughSpace(const BuildingItemData& data) const;
    void OnItemSelectChanged(BuildingItem* item);
    void OnBuyBuildingSignal(BuildingItem* item);
    void BuyBuildingAndClosePanel(BuildingItem& item);
    void UpdateNewItemMarker();
    void RemoveConstructListeners();
    void RemoveItemByMapId(int mapId);
    void OnBackButtonClicked();
    void ChangeContentViewState(bool isOpen);
    void SetNewItemMarkerForBuildingMenu();
    void SetNewItemMarkerForHud() const;
    // Whether an opening waits for the shop's data.
    bool IsWaitingForShopData() const { return m_waitCancel.IsConnected() || m_waitShow.IsConnected(); }

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;

private:
    void ShowNow(const std::any& param);
    void HandleArgument(const std::any& param);
    void CreateBuildingItem(const std::shared_ptr<BuildingItemData>& data);
    bool CategoryHasNewItems(BuildingsCategories category) const;

    BusinessSectorsTypes m_currentSector = BusinessSectorsTypes::Unsupported;
    BuildingsCategories m_currentCategory = BuildingsCategories::None;
    std::shared_ptr<BuildingItemData> m_selectedItem;
    ActiveView m_activeView = ActiveView::Main;
    // Categories whose new items the player looked at since the shop's last data.
    std::set<BuildingsCategories> m_watchedCategories;
    signals::ScopedConnection m_hidingBackground;
    signals::ScopedConnection m_waitCancel;
    signals::ScopedConnection m_waitShow;
    signals::ScopedConnection m_shopData;
    signals::ScopedConnection m_removeShopItem;
    signals::ScopedConnection m_confirmConstruct;
    signals::ScopedConnection m_cancelConstruct;
    signals::ScopedConnection m_backClick;
    signals::ConnectionGroup m_sectorClicks;
    signals::ConnectionGroup m_itemListeners;
};

// Registers the shop panel's template (unless one is registered) under its key's name and maps its
// mediator to the scene's mediator container.
void RegisterBuildingsShopPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);

}  // namespace fd
