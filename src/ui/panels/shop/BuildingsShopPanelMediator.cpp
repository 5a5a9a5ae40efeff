/*
 * Runs the building shop panel from its opening argument to the purchase that closes it. Show
 * waits while the shop's data is being updated, then ShowNow lets HandleArgument pick the starting
 * page, and m_activeView records which page is open. The ways to a building list meet in
 * OnCategoryChanged, which has UpdateBuildings fill the cards from m_currentSector and
 * m_currentCategory. A card's buy signal goes on to the shop service, whose callback hides the
 * panel, while the confirm and cancel listeners stay on for the placement that follows. The last
 * function builds the panel's object tree and binds the mediator.
 */
#include "ui/panels/shop/BuildingsShopPanelMediator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "contracts/analytics/AnalyticsRecords.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IStoreEndpoints.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/widgets/ButtonFeedback.h"
#include "ui/framework/widgets/SelectorWidgets.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingItemAnimator.h"
#include "ui/panels/shop/BuildingPropertiesTooltip.h"
#include "ui/panels/shop/BuildingsShopPanelContext.h"
#include "ui/panels/shop/LayoutElementScaler.h"
#include "ui/panels/shop/PagesContainerView.h"
#include "ui/panels/shop/ShopLayoutItems.h"

namespace fd {

namespace {

// Gives a category a readable name for the log. The table is indexed by the enumerator's number,
// so its order has to follow the enum. It holds 18 names, for 0 to 17; a value of 18 comes back as
// the text "18", and a negative one becomes a huge index in the cast and is printed as a number
// too.
std::string CategoryName(BuildingsCategories category) {
    static constexpr const char* kNames[] = {"None",   "HQs",     "Residential", "FoodSupply", "Entertaiment",
                                             "Energy", "Crops",   "Animals",     "Factories",  "Stone",
                                             "Metal",  "Vehicle", "Special",     "Service",    "Decorations",
                                             "Titles", "Walls",   "Roads"};
    const auto index = static_cast<std::size_t>(category);
    return index < std::size(kNames) ? kNames[index] : std::to_string(static_cast<int>(category));
}

}  // namespace

void BuildingsShopPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jContext)(jOnUpdateBuildingShopDataSignal)(jSignalOnCancelConstractInView)(jSignalRemoveShopItem)(jSignalEnableHidingBuildingMenuOnTapBackground)(jBuildConfirmPanelModel);
    in(jSignalEnableNewItemOnHudShopButton)(jBackgroundMoveSignal);
}

// This listener runs from registration to OnRemove, not just while the panel is open, so data that
// arrives while the panel is hidden also resets the watched categories.
void BuildingsShopPanelMediator::OnRegister() {
    UIMediator::OnRegister();
    // Fresh shop data carries its own new-item marks.
    m_shopData = jOnUpdateBuildingShopDataSignal->AddListener([this] { m_watchedCategories.clear(); });
}

// The listeners capture this mediator, so they are dropped before it goes away. That includes a
// Show still waiting for data, and a purchase still waiting for its confirmation, which OnHidden
// leaves connected.
void BuildingsShopPanelMediator::OnRemove() {
    m_shopData = signals::ScopedConnection();
    m_waitCancel = signals::ScopedConnection();
    m_waitShow = signals::ScopedConnection();
    RemoveConstructListeners();
    UIMediator::OnRemove();
}

void BuildingsShopPanelMediator::Show(const std::any& param) {
    // Connected before the wait below, so a request to switch the background button is also heard
    // while the panel is still waiting for its data. OnHidden drops it.
    m_hidingBackground = jSignalEnableHidingBuildingMenuOnTapBackground->AddListener([this](bool enabled) {
        if (BuildingsShopPanelView* view = View()) {
            view->EnableBackgroundButton(enabled);
        }
    });
    IBuildingShopService* shop = jContext->jIBuildingShopService;
    // Both kinds of data have to be at rest, since the lists are built from the service's records.
    // If either is being updated, the opening is put off to the next data signal.
    if (!shop->IsBuildingsUpdating() && !shop->IsAdornmentsUpdating()) {
        ShowNow(param);
        return;
    }
    // The first listener cancels a building still being placed; the second opens the panel.
    m_waitCancel = jOnUpdateBuildingShopDataSignal->AddOnce([this] {
        m_waitCancel = signals::ScopedConnection();
        jSignalOnCancelConstractInView->Dispatch();
    });
    // The argument is copied into the listener, because the caller's reference may be gone by the
    // time the data arrives.
    m_waitShow = jOnUpdateBuildingShopDataSignal->AddOnce([this, param] {
        m_waitShow = signals::ScopedConnection();
        ShowNow(param);
    });
}

// Opens the panel without further waiting. HandleArgument has to run before the test of
// m_activeView: when it leads to a building list, ChangeContentViewState has already sent the
// background for the content, and the default look must not replace it. The default is sent here
// just for the main page.
void BuildingsShopPanelMediator::ShowNow(const std::any& param) {
    UIMediator::Show(param);
    HandleArgument(param);
    if (m_activeView == ActiveView::Main) {
        if (BuildingsShopPanelView* view = View()) {
            jBackgroundMoveSignal->Dispatch(view->_backgroundDefaultParameters);
        }
    }
    jContext->jSignalOnUIAction->Dispatch(
        UiIteractionInfo(UiActionType::Show, "BuildingsShop", UiElementType::Panel, ""));
}

// Turns the opening argument into a starting page. A map object leads to its own category and
// card, shop data to a sector or a theme row, the number 0 to the crops, and anything else, an
// empty argument included, to the main page. std::any_cast matches the exact stored type, which is
// why the two kinds of building pointer are tried one after the other.
void BuildingsShopPanelMediator::HandleArgument(const std::any& param) {
    std::shared_ptr<IMapObject> building;
    if (const auto* object = std::any_cast<std::shared_ptr<IMapObject>>(&param)) {
        building = *object;
    } else if (const auto* mapBuilding = std::any_cast<std::shared_ptr<IMapBuilding>>(&param)) {
        // Gives null when the building is not also an IMapObject; the code then falls through the
        // other cases and ends on the main page.
        building = std::dynamic_pointer_cast<IMapObject>(*mapBuilding);
    }
    if (building != nullptr) {
        // A building can list several sectors and categories; the first of each decides. A null or
        // empty list falls back to Unsupported or None.
        const auto sectors = building->SectorIds();
        const auto categories = building->Categories();
        const BusinessSectorsTypes sector =
            sectors != nullptr && !sectors->empty() ? sectors->front() : BusinessSectorsTypes::Unsupported;
        const BuildingsCategories category =
            categories != nullptr && !categories->empty() ? categories->front() : BuildingsCategories::None;
        ChooseCategory(BuildingShopData(sector, category));
        OnCategoryChanged(category);
        // Scrolling has to come after OnCategoryChanged, which creates the cards and resets the
        // scroll position at its end; an earlier scroll would be lost.
        if (BuildingsShopPanelView* view = View()) {
            view->ScrollToBuilding(building->ObjectTypeID().Value());
        }
        return;
    }
    if (const auto* data = std::any_cast<BuildingShopData>(&param)) {
        // A sector without a category (the HUD fold-out's sector buttons) lists that sector.
        if (data->Category == BuildingsCategories::None &&
            (data->BusinessSector == BusinessSectorsTypes::Town ||
             data->BusinessSector == BusinessSectorsTypes::Farm ||
             data->BusinessSector == BusinessSectorsTypes::HeavyIndustry)) {
            OnSectorChanged(data->BusinessSector, BuildingsCategories::None);
            return;
        }
        ChooseCategory(*data);
        return;
    }
    // The number 0 stands for the crops of the Farm sector. Other numbers go on to the main page.
    if (const auto* number = std::any_cast<int>(&param); number != nullptr && *number == 0) {
        OnSectorChanged(BusinessSectorsTypes::Farm, BuildingsCategories::Crops);
        return;
    }
    m_activeView = ActiveView::Main;
}

// Turns on the theme row of the two categories that have one and does nothing for the others. It
// changes neither the building list nor the current category, and it does not hide the other row:
// the sector changes and OnHidden do that.
void BuildingsShopPanelMediator::ChooseCategory(const BuildingShopData& data) {
    BuildingsShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    if (data.Category == BuildingsCategories::Decorations) {
        if (engine::GameObject* themes = view->DecorThemes()) {
            themes->SetActive(true);
        }
    } else if (data.Category == BuildingsCategories::Residential) {
        if (engine::GameObject* themes = view->ResidentThemes()) {
            themes->SetActive(true);
        }
    }
}

// Lets the view move the open panel to another category. The list is rebuilt only if the request
// differs from what is shown; asking for Town and Residential while their cards are already open
// leaves cards and scroll position alone. ChooseCategory comes last because OnSectorChanged hides
// both theme rows.
void BuildingsShopPanelMediator::SwitchToData(const BuildingShopData& data) {
    if (data.Category != BuildingsCategories::None &&
        (m_activeView != ActiveView::ItemsContainer || m_currentCategory != data.Category ||
         m_currentSector != data.BusinessSector)) {
        OnSectorChanged(data.BusinessSector, data.Category);
    }
    ChooseCategory(data);
}

void BuildingsShopPanelMediator::OnShown() {
    BuildingsShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // The callback holds this mediator, so OnHidden clears it again.
    view->SwitchBuildingShop = [this](const BuildingShopData& data) { SwitchToData(data); };
    if (ui::Button* back = view->BackButton()) {
        m_backClick = back->OnClick().AddListener([this] { OnBackButtonClicked(); });
    }
    if (engine::GameObject* panel = view->CategoriesPanel()) {
        panel->SetActive(true);
    }
    if (engine::GameObject* row = view->CarouselSubSector()) {
        row->SetActive(true);
    }
    jContext->jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    m_removeShopItem = jSignalRemoveShopItem->AddListener([this](int mapId) { RemoveItemByMapId(mapId); });
    // Besides the markers, this call connects the clicks of the sector buttons; without it they
    // would not react, since OnHidden disconnects them.
    SetNewItemMarkerForBuildingMenu();
}

// Undoes what OnShown and the browsing set up, so that the next opening starts from the main page
// with empty lists. The view is tested at each use, because the signals and the state have to be
// reset even when there is no view.
void BuildingsShopPanelMediator::OnHidden() {
    m_hidingBackground = signals::ScopedConnection();
    BuildingsShopPanelView* view = View();
    if (view != nullptr) {
        // A signal may have switched the button off while the panel was open; that must not carry
        // over to the next opening.
        view->EnableBackgroundButton(true);
    }
    // The navigation methods open the content area only when they find Main here. With an old
    // value left in place, the next opening would list buildings in rows that stay hidden.
    m_activeView = ActiveView::Main;
    m_backClick = signals::ScopedConnection();
    if (view != nullptr) {
        view->SwitchBuildingShop = nullptr;
        if (ui::Button* back = view->BackButton()) {
            back->GetGameObject().SetActive(false);
        }
    }
    ChangeContentViewState(false);
    jContext->jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    m_removeShopItem = signals::ScopedConnection();
    if (view != nullptr) {
        for (engine::GameObject* themes : {view->ResidentThemes(), view->DecorThemes()}) {
            if (themes != nullptr) {
                themes->SetActive(false);
            }
        }
    }
    SetNewItemMarkerForHud();
    m_sectorClicks.DisconnectAll();
    // Takes back the mark that OnBuyBuildingSignal sets for a tap, so that it does not outlast the
    // panel.
    jBuildConfirmPanelModel->IsQuickBuild(false);
    // Has to follow ChangeContentViewState, which sends the default look of the open panel. The
    // empty value is thus the last one the listeners get, and no shop look stays in force after
    // closing.
    jBackgroundMoveSignal->Dispatch(std::nullopt);
}

// A category counts as new while the shop's data says so and the player has not tapped it since
// that data came. The local set bridges the time between the tap and the next data, in which the
// record still reads HasNewItems. A category without a record is not new.
bool BuildingsShopPanelMediator::CategoryHasNewItems(BuildingsCategories category) const {
    const auto& shop = jContext->jIBuildingShopService->GetShopDataByCategory();
    const auto found = shop.find(category);
    return found != shop.end() && found->second.HasNewItems && m_watchedCategories.count(category) == 0;
}

// Brings the sector buttons in line with the shop's data: which can be used, which carry the
// new-item mark, and what a tap does. The panel's own marker is shown if at least one category has
// something new.
void BuildingsShopPanelMediator::SetNewItemMarkerForBuildingMenu() {
    BuildingsShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    const auto& shop = jContext->jIBuildingShopService->GetShopDataByCategory();
    bool anyNew = false;
    // Old connections go first; otherwise a second call would leave two listeners on a button, and
    // one tap would switch the sector twice.
    m_sectorClicks.DisconnectAll();
    for (BuildingShopSectorButton* button : view->SectorFilters()) {
        const BuildingsCategories category = button->Category();
        const auto found = shop.find(category);
        // Without a record there is nothing to list, so the button is switched off and gets no
        // click listener.
        if (found == shop.end()) {
            FD_LOG_WARNING(LoggingChannel::Debug,
                           "Could not find " + CategoryName(category) + " in shop data!");
            button->EnableButton(false);
            continue;
        }
        const bool hasNew = CategoryHasNewItems(category);
        anyNew = anyNew || hasNew;
        const BuildingItemDataList& items = found->second.BuildingItemsData;
        // UpdateBuildings drops items from kNeverOfferedLevel upwards, so a category made up of
        // nothing else would open onto an empty list. Its button is switched off instead.
        if (items.empty() || AllGreaterOrEqualsThanLevel(kNeverOfferedLevel, items)) {
            button->EnableButton(false);
        } else {
            button->EnableButton(true);
            button->EnableNewItemMarker(hasNew);
        }
        if (ui::Button* click = button->Button()) {
            // The listener keeps a reference it can test, not the bare pointer, and so copes with
            // a button that no longer exists when the click is handled.
            const engine::ObjectRef<BuildingShopSectorButton> ref(button);
            m_sectorClicks += click->OnClick().AddListener([this, ref, category] {
                if (BuildingShopSectorButton* sectorButton = ref.Get();
                    sectorButton != nullptr && sectorButton->IsNew()) {
                    sectorButton->EnableNewItemMarker(false);
                    // Remembered here because the shop's record is left unchanged: without this
                    // entry the mark would come back the next time the panel is shown, before new
                    // data has arrived.
                    m_watchedCategories.insert(category);
                    jContext->jServerCommunicator->IndicationWatchCategory(static_cast<int>(category));
                }
                jContext->PlaySfx();
                OnSectorChangedByButton(category);
            });
        }
    }
    view->EnableNewItemsMarker(anyNew);
}

void BuildingsShopPanelMediator::SetNewItemMarkerForHud() const {
    jSignalEnableNewItemOnHudShopButton->Dispatch();
}

// Handles a tap on a sector button, which stands for one category. A tap on Crops sets the sector
// to Farm and the category to Crops; UpdateCategories then empties both rows and adds no category
// tiles, as a category is already chosen, and OnCategoryChanged lists the crops.
void BuildingsShopPanelMediator::OnSectorChangedByButton(BuildingsCategories category) {
    BuildingsShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // Tested before m_activeView is overwritten below, because the old value tells whether the
    // content rows still have to be opened.
    if (m_activeView == ActiveView::Main) {
        ChangeContentViewState(true);
    }
    if (ui::Button* back = view->BackButton(); back != nullptr && back->GetGameObject().ActiveSelf()) {
        back->GetGameObject().SetActive(false);
    }
    // A passing state: OnCategoryChanged moves on to ItemsContainer. As the value is no longer
    // Main by then, it does not open the content area a second time.
    m_activeView = ActiveView::CategoriesContainer;
    m_currentCategory = BuildingsCategories::None;
    // Both theme rows go off first, so that at most the one belonging to the new category is on
    // after the switch.
    for (engine::GameObject* themes : {view->ResidentThemes(), view->DecorThemes()}) {
        if (themes != nullptr) {
            themes->SetActive(false);
        }
    }
    // The sector matters beyond the display: UpdateBuildings writes it into the items, and
    // HasEnoughSpace passes it to the service to look for free land. Crops and Animals share the
    // Farm sector.
    switch (category) {
        case BuildingsCategories::Residential:
            m_currentSector = BusinessSectorsTypes::Town;
            m_currentCategory = category;
            if (engine::GameObject* themes = view->ResidentThemes()) {
                themes->SetActive(true);
            }
            break;
        case BuildingsCategories::Crops:
        case BuildingsCategories::Animals:
            m_currentSector = BusinessSectorsTypes::Farm;
            m_currentCategory = category;
            break;
        case BuildingsCategories::Factories:
            m_currentSector = BusinessSectorsTypes::HeavyIndustry;
            m_currentCategory = category;
            break;
        case BuildingsCategories::Service:
            m_currentSector = BusinessSectorsTypes::Town;
            m_currentCategory = category;
            break;
        case BuildingsCategories::Decorations:
            m_currentSector = BusinessSectorsTypes::Town;
            m_currentCategory = category;
            if (engine::GameObject* themes = view->DecorThemes()) {
                themes->SetActive(true);
            }
            break;
        // Other categories keep the previous sector and leave m_currentCategory at None, so
        // UpdateCategories goes on to that sector's tiles.
        default: break;
    }
    UpdateCategories();
    OnCategoryChanged(m_currentCategory);
    view->SelectSector(category);
}

// Opens a sector with its category tiles, unlike a tap on a sector button. For Farm and Crops,
// UpdateCategories sees None as the current category and fills in the tiles of the Farm sector;
// OnCategoryChanged then makes Crops current and lists its buildings below them.
void BuildingsShopPanelMediator::OnSectorChanged(BusinessSectorsTypes sector, BuildingsCategories category) {
    BuildingsShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    if (m_activeView == ActiveView::Main) {
        ChangeContentViewState(true);
    }
    if (ui::Button* back = view->BackButton(); back != nullptr && back->GetGameObject().ActiveSelf()) {
        back->GetGameObject().SetActive(false);
    }
    m_activeView = ActiveView::CategoriesContainer;
    // Has to be None while UpdateCategories runs, which would otherwise return before adding
    // tiles. The wanted category is set afterwards by OnCategoryChanged.
    m_currentCategory = BuildingsCategories::None;
    for (engine::GameObject* themes : {view->ResidentThemes(), view->DecorThemes()}) {
        if (themes != nullptr) {
            themes->SetActive(false);
        }
    }
    m_currentSector = sector;
    UpdateCategories();
    OnCategoryChanged(category);
}

// Empties the tiles and the cards, then adds tiles for the current sector if no category is chosen
// yet. It reads m_currentSector and m_currentCategory, so callers set them first, and they fill
// the building list afterwards, since this call has cleared it.
void BuildingsShopPanelMediator::UpdateCategories() {
    BuildingsShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    ItemContainer* categories = view->CategoriesContainer();
    ItemContainer* buildings = view->BuildingsContainer();
    if (categories != nullptr) {
        categories->ClearCurrentItems();
    }
    if (buildings != nullptr) {
        buildings->ClearCurrentItems();
    }
    if (m_currentCategory != BuildingsCategories::None || categories == nullptr) {
        return;
    }
    const auto& sectors = jContext->jIBuildingShopService->CurrentBuildingSectorData();
    const auto sector = std::find_if(sectors.begin(), sectors.end(), [this](const BuildingSectorData& data) {
        return data.SectorType == m_currentSector;
    });
    if (sector == sectors.end()) {
        return;
    }
    const int level = jContext->jPlayerProfile->CurrentLevel();
    int added = 0;
    for (const BuildingCategoryData& category : sector->CategoryData) {
        // These two get no tile in the row; the sector buttons at the bottom of the panel lead to
        // them directly.
        if (category.CategoryType == BuildingsCategories::Service ||
            category.CategoryType == BuildingsCategories::Decorations) {
            continue;
        }
        auto* item = dynamic_cast<CategoryItem*>(categories->AddItem());
        if (item == nullptr) {
            continue;
        }
        ++added;
        // The unlock level itself is enough: a category with level 5 is locked for a player at
        // level 4, with 5 shown on the tile, and open at level 5.
        if (level < category.UnlockLevel) {
            item->EnableLock(true);
            item->SetUnlockText(category.UnlockLevel);
        } else {
            item->EnableLock(false);
        }
        item->SetCategory(category.CategoryType);
        // Both a missing icon provider and a missing sprite end as an empty preview, so the tile
        // is still added.
        const ui::Sprite* sprite =
            jContext->jIconProvider != nullptr
                ? jContext->jIconProvider->GetBuildingsCategorySprite(category.CategoryType)
                : nullptr;
        item->SetPreviewImage(sprite != nullptr ? std::optional<ui::Sprite>(*sprite) : std::nullopt);
        // Tapping a tile changes only the cards: OnCategoryChanged does not touch the tiles, so
        // the player can go on to another one.
        item->OnClickAction = [this](BuildingsCategories clicked) { OnCategoryChanged(clicked); };
    }
    // One tile offers no choice. A sector with Residential, Service and Decorations gets a single
    // tile, since the other two are skipped, and the row is emptied again.
    if (added < 2) {
        categories->ClearCurrentItems();
    }
}

// The common last step of the ways to a building list. It opens the content area when coming
// straight from the main page, as happens when the panel is opened for a certain building, and
// rebuilds the cards even if the category is the same as before.
void BuildingsShopPanelMediator::OnCategoryChanged(BuildingsCategories category) {
    if (m_activeView == ActiveView::Main) {
        ChangeContentViewState(true);
    }
    m_activeView = ActiveView::ItemsContainer;
    m_currentCategory = category;
    UpdateBuildings();
}

// Puts the available items first, highest unlock level in front, and the unavailable ones after
// them, lowest level in front, so that the next to be unlocked comes first. Available levels 2, 7,
// 5 and unavailable 12, 9 become 7, 5, 2, 9, 12. The sorts are stable, so equal levels keep their
// order. An item without an Instance counts as level 0.
void BuildingsShopPanelMediator::SortByUnlockLevel(BuildingItemDataList& items) {
    const auto level = [](const std::shared_ptr<BuildingItemData>& item) {
        return item->Instance != nullptr ? item->Instance->UnlockLevel : 0;
    };
    BuildingItemDataList available;
    BuildingItemDataList unavailable;
    for (const auto& item : items) {
        (item->IsAvailable ? available : unavailable).push_back(item);
    }
    std::stable_sort(available.begin(), available.end(),
                     [&](const auto& a, const auto& b) { return level(a) > level(b); });
    std::stable_sort(unavailable.begin(), unavailable.end(),
                     [&](const auto& a, const auto& b) { return level(a) < level(b); });
    items = std::move(available);
    items.insert(items.end(), unavailable.begin(), unavailable.end());
}

// An empty list gives true, as std::all_of does. An item without an Instance gives false, in line
// with UpdateBuildings, which keeps such items in the list.
bool BuildingsShopPanelMediator::AllGreaterOrEqualsThanLevel(int maxLevel,
                                                             const BuildingItemDataList& items) {
    return std::all_of(items.begin(), items.end(), [maxLevel](const auto& item) {
        return item->Instance != nullptr && item->Instance->UnlockLevel >= maxLevel;
    });
}

// Rebuilds the cards for the current category: it collects the records and the stored buildings,
// drops what is not offered, sorts the rest and creates a card for each. If the shop has no record
// for the category, the list stays empty.
void BuildingsShopPanelMediator::UpdateBuildings() {
    BuildingsShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    if (ItemContainer* buildings = view->BuildingsContainer()) {
        buildings->ClearCurrentItems();
    }
    if (engine::GameObject* panel = view->CategoriesPanel()) {
        panel->SetActive(false);
    }
    BuildingItemDataList items;
    const auto& shop = jContext->jIBuildingShopService->GetShopDataByCategory();
    if (const auto found = shop.find(m_currentCategory); found != shop.end()) {
        for (const auto& data : found->second.BuildingItemsData) {
            if (data == nullptr) {
                continue;
            }
            // Written into the shop's own record, not a copy, so the values remain there after the
            // panel closes. They have to be set before CreateBuildingItem, whose HasEnoughSpace
            // reads the sector from the item.
            data->CacheSectorType = m_currentSector;
            data->CacheCategoryType = m_currentCategory;
            items.push_back(data);
            // Each stored building becomes an entry of its own next to the normal offer: a type
            // with two of them gives three cards. The copies count as available even if the type
            // itself is not at the moment, so they sort into the front group.
            for (const FreeBuildings& stored : data->FreeBuildingsList) {
                std::shared_ptr<BuildingItemData> copy = data->Clone();
                copy->IsAvailable = true;
                copy->Discoverable = false;
                // Clone has to give the copy an Instance of its own, or the stored level and the
                // blank price written here would also change the normal offer.
                if (copy->Instance != nullptr) {
                    copy->Instance->BuildingLevel = stored.Level;
                    copy->Instance->Price = Price();
                }
                // The id ties the card to one stored building, which the flag below marks as
                // restored and not newly built.
                copy->OldMapId = stored.Id;
                copy->RestoreBuilding = true;
                copy->CacheSectorType = m_currentSector;
                copy->CacheCategoryType = m_currentCategory;
                items.push_back(std::move(copy));
            }
        }
    }
    // Done after the copies are added, so the level limit applies to them as well as to the normal
    // offers.
    std::erase_if(items, [](const auto& item) {
        return item->Instance != nullptr && item->Instance->UnlockLevel >= kNeverOfferedLevel;
    });
    SortByUnlockLevel(items);
    // The cards that these listeners belonged to were cleared above; the new ones are connected in
    // CreateBuildingItem.
    m_itemListeners.DisconnectAll();
    for (const auto& item : items) {
        CreateBuildingItem(item);
    }
    view->ResetScrolls();
}

// Asks the service whether the item's footprint still fits somewhere in its sector.
// CacheSectorType must have been filled in by UpdateBuildings. In the usual rounding mode
// std::lrint turns a side of 2.5 into 2 cells and one of 3.5 into 4.
bool BuildingsShopPanelMediator::HasEnoughSpace(const BuildingItemData& data) const {
    const Vector2F size = data.Instance != nullptr ? data.Instance->Size : Vector2F();
    // Halves go to the even cell count.
    const engine::Vector2Int cells{static_cast<int>(std::lrint(size.X)),
                                   static_cast<int>(std::lrint(size.Y))};
    return jContext->jIBuildingShopService->HasEnoughSpaceToBuild(data.CacheSectorType, cells);
}

void BuildingsShopPanelMediator::CreateBuildingItem(const std::shared_ptr<BuildingItemData>& data) {
    BuildingsShopPanelView* view = View();
    ItemContainer* buildings = view != nullptr ? view->BuildingsContainer() : nullptr;
    if (buildings == nullptr) {
        return;
    }
    const bool hasEnoughSpace = HasEnoughSpace(*data);
    // The container hands out its general item type; if its template is of another kind the cast
    // gives null and the card is left without data or listeners.
    auto* item = dynamic_cast<BuildingItem*>(buildings->AddItem());
    if (item == nullptr) {
        return;
    }
    item->UpdateItem(jContext->jIconProvider, data, view->ScrollSnap(), hasEnoughSpace);
    // Cards are pooled, so one may still carry listeners from an earlier use. Without clearing
    // them, a single tap could start the purchase twice.
    item->SignalOnBuyBuilding.RemoveAllListeners();
    item->SignalOnSelectChanged.RemoveAllListeners();
    item->SignalOnInfoButtonClick.RemoveAllListeners();
    m_itemListeners +=
        item->SignalOnBuyBuilding.AddListener([this](BuildingItem* bought) { OnBuyBuildingSignal(bought); });
    m_itemListeners += item->SignalOnSelectChanged.AddListener(
        [this](BuildingItem* selected) { OnItemSelectChanged(selected); });
}

// Keeps at most one card selected and the tooltip in step with it. It runs for a card that has
// just been selected as well as for one that has just lost its selection.
void BuildingsShopPanelMediator::OnItemSelectChanged(BuildingItem* item) {
    BuildingsShopPanelView* view = View();
    if (view == nullptr || item == nullptr) {
        return;
    }
    BuildingPropertiesTooltip* tooltip = view->BuildingTooltip();
    if (item->IsSelected()) {
        // The others are deselected before the tooltip is filled. Should such a card report its
        // change back to this method, it can hide the tooltip it owned, but the lines below then
        // show it again for the new card.
        for (BuildingItem* other : view->BuildingItems()) {
            if (other != item) {
                other->IsSelected(false);
            }
        }
        if (tooltip != nullptr) {
            if (!tooltip->Visible()) {
                tooltip->Show();
            }
            tooltip->SetMapObject(*item);
        }
    } else if (tooltip != nullptr && tooltip->Visible() && tooltip->TargetItem() == item) {
        // Reached only by the card the tooltip is about, so losing the selection elsewhere does
        // not close another card's tooltip.
        tooltip->Hide();
    }
}

// Starts a purchase. The item's data is kept aside for UpdateNewItemMarker, because the card
// itself is cleared when the panel closes, while the confirmation comes from the placement in the
// city view.
void BuildingsShopPanelMediator::OnBuyBuildingSignal(BuildingItem* item) {
    if (item == nullptr) {
        return;
    }
    m_selectedItem = item->CurrentBuildingItemData();
    // OnHidden leaves these two connections alone on purpose of the placement, which goes on after
    // the panel has closed. Assigning new ones replaces those of an earlier purchase that was
    // neither confirmed nor cancelled.
    m_confirmConstruct =
        jContext->jSignalOnConfirmConstractInView->AddListener([this] { UpdateNewItemMarker(); });
    m_cancelConstruct =
        jContext->jSignalOnCancelConstractWithoutExit->AddListener([this] { RemoveConstructListeners(); });
    // A tap places the building at once where the shop finds room. A drag out of the shop places it
    // at the finger, which goes on carrying it until it is lifted: that placement waits for the
    // release, as a drag out of the buy tooltip does, so it is no quick build.
    jBuildConfirmPanelModel->IsQuickBuild(!item->IsDragNow());
    // The callback holds a testable reference, so if the mediator is gone when the service calls
    // back, nothing happens.
    const engine::ObjectRef<BuildingsShopPanelMediator> self(this);
    jContext->jIBuildingShopService->BuyBuilding(*item, [self](BuildingItem& bought) {
        if (BuildingsShopPanelMediator* mediator = self.Get()) {
            mediator->BuyBuildingAndClosePanel(bought);
        }
    });
}

// Called by the service for a purchase it lets through. The search compares pointers and goes over
// the categories without stopping at the first hit, as one record can be listed in several. The
// copy made for a stored building is not among the shop's records, so it matches none.
void BuildingsShopPanelMediator::BuyBuildingAndClosePanel(BuildingItem& item) {
    const auto& data = item.CurrentBuildingItemData();
    for (const auto& [category, record] : jContext->jIBuildingShopService->GetShopDataByCategory()) {
        const auto found = std::find(record.BuildingItemsData.begin(), record.BuildingItemsData.end(), data);
        if (found != record.BuildingItemsData.end() && *found != nullptr) {
            (*found)->IsNew = false;
        }
    }
    // Has to come before Hide: closing the panel empties the building list through OnHidden, and
    // this card is part of that list.
    item.OnBuyBuildingSuccess();
    if (BuildingsShopPanelView* view = View()) {
        view->Hide();
    }
    jContext->jSoundManager->Play(SfxSoundTypes::ChangeBuildingmenu, SoundChannel::SoundFX);
}

// Runs when the placement is confirmed: the new mark goes off and the server is told that the
// building has been seen. A cancelled placement does not come here, so its mark is not reported.
void BuildingsShopPanelMediator::UpdateNewItemMarker() {
    if (m_selectedItem != nullptr) {
        m_selectedItem->IsNew = false;
        jContext->jServerCommunicator->IndicationWatchBuilding(m_selectedItem->Id);
    }
    RemoveConstructListeners();
}

// Both are dropped together, whichever signal came first. A connection left behind would let the
// confirmation of some later placement count for the item bought here.
void BuildingsShopPanelMediator::RemoveConstructListeners() {
    m_confirmConstruct = signals::ScopedConnection();
    m_cancelConstruct = signals::ScopedConnection();
}

// Takes the card of one stored building out of the open list, found by its map id; without a match
// nothing changes. It returns straight after the removal, so the loop does not go on over items
// that the container has just changed.
void BuildingsShopPanelMediator::RemoveItemByMapId(int mapId) {
    BuildingsShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    for (BuildingItem* item : view->BuildingItems()) {
        if (item->BuildingMapId() == mapId) {
            if (ItemContainer* buildings = view->BuildingsContainer()) {
                buildings->RemoveItem(item);
            }
            return;
        }
    }
}

// Goes back one page with each tap: from the buildings to the categories, and from there to the
// main page. On the main page the tap just hides the button.
void BuildingsShopPanelMediator::OnBackButtonClicked() {
    BuildingsShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    if (ui::Button* back = view->BackButton()) {
        back->GetGameObject().SetActive(false);
    }
    if (m_activeView == ActiveView::CategoriesContainer) {
        m_activeView = ActiveView::Main;
        ChangeContentViewState(false);
    } else if (m_activeView == ActiveView::ItemsContainer) {
        m_activeView = ActiveView::CategoriesContainer;
        UpdateCategories();
    }
}

// Shows or hides the two content rows and sends the matching background. Closing also empties the
// rows and resets the scrolling and the sector selector. It does not set m_activeView; the callers
// do, and the navigation methods test it before they call this.
void BuildingsShopPanelMediator::ChangeContentViewState(bool isOpen) {
    BuildingsShopPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    if (!isOpen) {
        if (ItemContainer* categories = view->CategoriesContainer()) {
            categories->ClearCurrentItems();
        }
        if (ItemContainer* buildings = view->BuildingsContainer()) {
            buildings->ClearCurrentItems();
        }
        view->ResetScrolls();
        view->HideSectorsSelector();
    }
    // The sector buttons alone show on the default look, a sector's content on its own.
    jBackgroundMoveSignal->Dispatch(isOpen ? view->_backgroundCategoriesParameters
                                           : view->_backgroundDefaultParameters);
    for (engine::GameObject* part : {view->CarouselSubSector(), view->CarouselBuildItem()}) {
        if (part != nullptr) {
            part->SetActive(isOpen);
        }
    }
}

// Registers the panel's layout under the short type name of its view interface and binds the
// mediator. A template already registered under that name is kept, while the binding is made in
// either case. The builder captures nothing, so it can run after this function has returned.
void RegisterBuildingsShopPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    const std::string name = ioc::ShortTypeName(typeid(IBuildingsShopPanelView));
    if (!registry.Has(name)) {
        registry.Register(name, [](engine::GameObject& root) {
            // Children are anchored and pivoted at the lower left corner, so a position is the
            // offset of the child's lower left corner from its parent's. The close button at 960,
            // 1800 with a side of 80 thus covers 960 to 1040 across and 1800 to 1880 up.
            const auto rect = [](engine::GameObject& parent, std::string_view childName,
                                 engine::Vector2 position, engine::Vector2 size) -> engine::GameObject& {
                engine::GameObject& child = parent.CreateChild(std::string(childName));
                auto& transform = child.AddComponent<ui::RectTransform>();
                transform.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
                transform.SetPivot({0.0f, 0.0f});
                transform.SetAnchoredPosition(position);
                transform.SetSizeDelta(size);
                return child;
            };
            const auto label = [&rect](engine::GameObject& parent,
                                       std::string_view childName) -> engine::GameObject& {
                engine::GameObject& child = rect(parent, childName, {}, {});
                child.AddComponent<ui::TextLabel>();
                return child;
            };
            const auto button = [&rect](engine::GameObject& parent, std::string_view childName,
                                        engine::Vector2 position,
                                        engine::Vector2 size) -> engine::GameObject& {
                engine::GameObject& child = rect(parent, childName, position, size);
                child.AddComponent<ui::Image>();
                child.AddComponent<ui::Button>();
                return child;
            };
            // The panel covers the portrait screen (1080 x 1920): its rows lie along the bottom edge, under
            // the city that the bought buildings are dragged onto.
            root.AddComponent<ui::RectTransform>().SetSizeDelta({1080.0f, 1920.0f});
            root.AddComponent<ui::CanvasGroup>();

            // The pooled templates first, so that their names find them before their copies.
            engine::GameObject& itemTemplate = rect(root, BuildingsShopPanelView::kBuildingItemTemplate, {},
                                                    BuildingsShopPanelView::kItemSize);
            itemTemplate.AddComponent<ui::Image>();
            itemTemplate.AddComponent<BuildingItem>();
            // On phone-shaped screens the items are smaller, so that more of the row shows.
            itemTemplate.AddComponent<ui::LayoutElement>();
            auto& phone = itemTemplate.AddComponent<LayoutElementScaler>();
            phone.RatioTargetType = TargetRatioUiScaler::RatioTarget::Phone;
            // Measured once the pooled copy sits in the list, under the panel's canvas.
            phone.UpdateType = BaseUiScaler::ScaleUpdateTypes::OnFirstFrame;
            phone.PrefferedWidth = BuildingsShopPanelView::kPhoneItemSize.x;
            phone.PrefferedHeight = BuildingsShopPanelView::kPhoneItemSize.y;
            // The card's texts in bands of its rectangle (the name at the top, the price at the
            // bottom), whatever size the scaler gives it, dark on its light face; they take no
            // touches, so a drag of the card stays the card's.
            const auto band = [](engine::GameObject& text, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax) {
                auto* transform = text.GetComponent<ui::RectTransform>();
                transform->SetAnchors(anchorMin, anchorMax);
                // With no size of its own the rectangle is exactly the band between its anchors,
                // which are fractions of the parent. The title's 0.8 to 1.0 is the top fifth: 40
                // units on a card 200 high.
                transform->SetSizeDelta({});
                // Tabs and the price object are passed in too; they have no label, so they just
                // get their anchors.
                if (auto* graphic = text.GetComponent<ui::Label>()) {
                    graphic->SetRaycastTarget(false);
                    graphic->SetColor({0.12f, 0.12f, 0.16f, 1.0f});
                }
                return &text;
            };
            for (const std::string_view tabName : {BuildingItem::kActiveTab, BuildingItem::kInactiveTab}) {
                engine::GameObject& tab = rect(itemTemplate, tabName, {}, {});
                band(tab, {0.0f, 0.0f}, {1.0f, 1.0f});
                tab.AddComponent<BuildingItemTab>();
                rect(tab, BuildingItemTab::kIcon, {}, {}).AddComponent<ui::Image>();
                band(label(tab, BuildingItemTab::kTitle), {0.0f, 0.8f}, {1.0f, 1.0f});
            }
            rect(itemTemplate, BuildingItemAnimator::kTarget, {}, {});
            engine::GameObject& price = rect(itemTemplate, BuildingItem::kPriceObject, {}, {});
            band(price, {0.0f, 0.0f}, {1.0f, 0.2f});
            band(label(price, BuildingItem::kPriceText), {0.0f, 0.0f}, {1.0f, 1.0f});
            rect(price, BuildingItem::kProductRoot, {}, {});
            rect(itemTemplate, BuildingItem::kMaxCountMarker, {}, {});
            engine::GameObject& required = rect(itemTemplate, BuildingItem::kRequiredLevelObject, {}, {});
            label(required, BuildingItem::kRequiredLevelText);
            label(itemTemplate, BuildingItem::kAmountText);
            button(itemTemplate, BuildingItem::kBuyButton, {}, {});
            label(itemTemplate, BuildingItem::kNoFreeLandLabel);
            rect(itemTemplate, BuildingItem::kServiceTypeIcon, {}, {}).AddComponent<ui::Image>();
            rect(itemTemplate, BuildingItem::kNewItemMarker, {}, {});
            itemTemplate.AddComponent<BuildingItemAnimator>();
            // The template stays inactive so that it does not appear as a card itself.
            itemTemplate.SetActive(false);

            engine::GameObject& categoryTemplate =
                button(root, BuildingsShopPanelView::kCategoryItemTemplate, {}, {160.0f, 160.0f});
            categoryTemplate.AddComponent<CategoryItem>();
            engine::GameObject& lock = rect(categoryTemplate, CategoryItem::kLock, {}, {});
            label(lock, CategoryItem::kUnlockText);
            rect(categoryTemplate, CategoryItem::kPreview, {}, {}).AddComponent<ui::Image>();
            categoryTemplate.SetActive(false);

            button(root, BuildingsShopPanelView::kBackgroundButton, {}, {});
            rect(root, BuildingsShopPanelView::kCategoriesPanel, {}, {});
            rect(root, BuildingsShopPanelView::kResidentThemes, {}, {}).SetActive(false);
            rect(root, BuildingsShopPanelView::kDecorThemes, {}, {}).SetActive(false);
            label(root, BuildingsShopPanelView::kText).SetActive(false);
            engine::GameObject& row =
                rect(root, BuildingsShopPanelView::kCarouselSubSector, {60.0f, 600.0f}, {960.0f, 160.0f});
            engine::GameObject& categories =
                rect(row, BuildingsShopPanelView::kCategoriesContent, {}, {960.0f, 160.0f});
            // Five tiles of 160 with four gaps of 10 take 840 of the row's 960; a sixth would need
            // 1010.
            categories.AddComponent<ui::HorizontalLayoutGroup>().SetSpacing(10.0f);
            categories.AddComponent<ItemContainer>();
            row.SetActive(false);

            engine::GameObject& carousel =
                rect(root, BuildingsShopPanelView::kCarouselBuildItem, {100.0f, 200.0f}, {880.0f, 260.0f});
            carousel.AddComponent<ui::Image>();
            auto& scroll = carousel.AddComponent<ui::ScrollRect>();
            scroll.SetVertical(false);
            // Four cards and three gaps of 20 share a width of 880, so a page holds cards up to
            // 205 wide.
            carousel.AddComponent<ui::ScrollSnap>().SetItemsPerPage(4);
            engine::GameObject& content =
                rect(carousel, BuildingsShopPanelView::kBuildingsContent, {}, {880.0f, 260.0f});
            content.AddComponent<ui::HorizontalLayoutGroup>().SetSpacing(20.0f);
            content.AddComponent<ItemContainer>();
            scroll.SetContent(content.GetComponent<ui::RectTransform>());
            carousel.SetActive(false);
            // The page indicator shows and hides with the carousel, under it.
            engine::GameObject& pages =
                rect(carousel, BuildingsShopPanelView::kPagesIndicator, {0.0f, -30.0f}, {880.0f, 24.0f});
            pages.AddComponent<ui::HorizontalLayoutGroup>().SetSpacing(8.0f);
            // The icon template is a child of the carousel, beside the indicator row and not in
            // it, so the row's layout holds only page icons.
            engine::GameObject& pageIcon =
                rect(carousel, BuildingsShopPanelView::kPageIconTemplate, {}, {24.0f, 24.0f});
            pageIcon.AddComponent<ui::Image>();
            pageIcon.AddComponent<PageIconView>();
            pageIcon.SetActive(false);
            auto& indicator = pages.AddComponent<PagesContainerView>();
            indicator.PageTemplate = engine::ObjectRef<engine::GameObject>(&pageIcon);
            indicator.SelectedPage = ui::Sprite{"PageSelected", 24.0f, 24.0f, {0.5f, 0.5f}};
            indicator.DeselectedPage = ui::Sprite{"PageDeselected", 24.0f, 24.0f, {0.5f, 0.5f}};

            engine::GameObject& sectors =
                rect(root, BuildingsShopPanelView::kSectors, {60.0f, 40.0f}, {960.0f, 140.0f});
            float x = 0.0f;
            // The list gives the order from left to right. It matches the cases in
            // OnSectorChangedByButton; a category added here needs a case there too, or its tap
            // would leave the sector unchanged. With steps of 160 the sixth button starts at 800
            // and ends at 940, inside the 960 of the row.
            for (const BuildingsCategories category :
                 {BuildingsCategories::Residential, BuildingsCategories::Crops, BuildingsCategories::Animals,
                  BuildingsCategories::Factories, BuildingsCategories::Service,
                  BuildingsCategories::Decorations}) {
                engine::GameObject& sector =
                    button(sectors, "Sector" + std::to_string(static_cast<int>(category)), {x, 0.0f},
                           {140.0f, 140.0f});
                sector.AddComponent<BuildingShopSectorButton>().CategoryType = category;
                rect(sector, BuildingShopSectorButton::kNewItemIndicator, {}, {}).SetActive(false);
                x += 160.0f;
            }
            button(root, BuildingsShopPanelView::kCloseButton, {960.0f, 1800.0f}, {80.0f, 80.0f});
            button(root, BuildingsShopPanelView::kBackButton, {40.0f, 1800.0f}, {80.0f, 80.0f});
            engine::GameObject& selectorRoot = rect(root, BuildingsShopPanelView::kSectorsSelector, {}, {});
            // As wide as a sector button and 12 high, from 20 to 32, just below the buttons, which
            // start at 40. It takes no touches.
            engine::GameObject& marker = rect(selectorRoot, "Selector", {0.0f, 20.0f}, {140.0f, 12.0f});
            marker.AddComponent<ui::Image>().SetRaycastTarget(false);
            auto& selector = selectorRoot.AddComponent<ButtonSelector>();
            selector._selector = engine::ObjectRef<engine::GameObject>(&marker);
            selector._movingSpeed = BuildingsShopPanelView::kSectorsSelectorSpeed;
            selector._appearingDuration = BuildingsShopPanelView::kSectorsSelectorAppearing;
            selector._isScalingOnMove = true;
            selector._scaleValue = 1.4f;
            rect(root, BuildingsShopPanelView::kNewItemsMarker, {}, {}).SetActive(false);

            engine::GameObject& tooltip =
                rect(root, BuildingsShopPanelView::kTooltip, {100.0f, 480.0f}, {400.0f, 300.0f});
            tooltip.AddComponent<ui::CanvasGroup>();
            label(tooltip, BuildingPropertiesTooltip::kHappiness);
            label(tooltip, BuildingPropertiesTooltip::kTimeRequierments);
            label(tooltip, BuildingPropertiesTooltip::kDimensions);
            engine::GameObject& products =
                rect(tooltip, BuildingPropertiesTooltip::kProductsContainer, {}, {});
            engine::GameObject& slots = rect(products, BuildingPropertiesTooltip::kProductsRoot, {}, {});
            for (int slot = 0; slot < 3; ++slot) {
                rect(slots, "Slot" + std::to_string(slot), {}, {});
            }
            button(tooltip, BuildingPropertiesTooltip::kCloseButton, {}, {});
            tooltip.AddComponent<BuildingPropertiesTooltip>();
            // The view is added once the tree is complete, so its children exist by then. The two
            // looks set on it are the ones ShowNow and ChangeContentViewState send out.
            auto& shopView = root.AddComponent<BuildingsShopPanelView>();
            shopView._backgroundDefaultParameters = BuildingsShopPanelView::DefaultLook();
            shopView._backgroundCategoriesParameters = BuildingsShopPanelView::CategoriesLook();
            root.AddComponent<UiWindowSounds>();
        });
    }
    mediationBinder.Bind<UIMediatorContainer>().To<BuildingsShopPanelMediator>();
}

}  // namespace fd
