#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/BackgroundMoveState.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIPanelView.h"
#include "ui/hud/panels/IHudTerrainPanelView.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/Price.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class MediationBinder;
}
namespace fd::localization {
class TranslationTable;
}
namespace fd::ui {
class Button;
}

namespace fd {

class BackgroundMoveSignal;
class IBuildingShopService;
class IResourcesManager;
class OnHudBottomPanelIsVisibleSignal;
class SignalOnChangeSemiTransparency;
class SignalOnClickAdornmentItem;
class SignalOnRemoveTilesMode;
class SignalOnShowTilesMenu;
class SignalUpdateFreeItemsCountView;

// One entry of the terrain panel's list: the item's picture, name, price, free count and lock.
// Its parts, found by name below it: kName, kPrice (in the price group kPriceGroup), kCounter (in
// kCounterGroup), kUnlock (in kLockGroup) and the picture kPreviewImage; the button on its own
// object calls OnClickAction with the item's id.
class TerrainItemView final : public engine::CloneableComponent<TerrainItemView> {
public:
    static constexpr std::string_view kName = "Name";
    static constexpr std::string_view kPriceGroup = "PriceGroup";
    static constexpr std::string_view kPrice = "Price";
    static constexpr std::string_view kCounterGroup = "CounterGroup";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kLockGroup = "LockGroup";
    static constexpr std::string_view kUnlock = "Unlock";
    static constexpr std::string_view kPreviewImage = "PreviewImage";

    TerrainItemView() = default;
    TerrainItemView(const TerrainItemView& other) : CloneableComponent(other) {}

    void EnableLock(bool locked);
    void SetUnlockText(const std::string& text);
    void SetCounter(int amount);
    void SetNameText(const std::string& text);
    void SetPrice(const Price& price);
    void SetId(const MapObjectId& id) { m_id = id; }
    const MapObjectId& Id() const { return m_id; }
    bool Locked() const { return m_locked; }
    ui::Button* ClickButton() const;

    std::function<void(MapObjectId)> OnClickAction;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::GameObject* Part(std::string_view name) const;
    void SetText(std::string_view part, const std::string& text) const;

    MapObjectId m_id;
    bool m_locked = false;
    signals::ScopedConnection m_click;
};

// The HUD's shop of terrain: three sections (roads, walls, tiles), each listing the terrain items
// of that category with their picture, name, price, free count and lock. Opened with
// ShowWindowSignal under IHudTerrainPanelView. Tapping an item closes the panel and hands the item
// to the terrain road panel; the remove-tiles button does the same for removal.
//
// Scene content, found by name: the section buttons kRoadsSection, kWallsSection and
// kTilesSection with their selection marks (child kSelection), the header label kHeader, the list
// kItemsContainer (the items are made under its child kItems), the buttons kRemoveTilesModeButton,
// kBackButton, kCloseButton and the full-screen kOverlayHideButton. Main thread only.
class HudTerrainPanelView final : public engine::CloneableComponent<HudTerrainPanelView, UIPanelView>,
                                  public IHudTerrainPanelView {
public:
    enum class ActiveView { Main = 0, ItemsContainer = 1 };

    static constexpr std::string_view kRoadsSection = "RoadsSection";
    static constexpr std::string_view kWallsSection = "WallsSection";
    static constexpr std::string_view kTilesSection = "TilesSection";
    static constexpr std::string_view kSelection = "Selection";
    static constexpr std::string_view kHeader = "Header";
    static constexpr std::string_view kItemsContainer = "ItemsContainer";
    static constexpr std::string_view kItems = "Items";
    // The list for ManyObjectsCount items or more, and the one for fewer (each with its kItems).
    static constexpr std::string_view kManyObjectsContainer = "ManyObjectsContainer";
    static constexpr std::string_view kAFewObjectsContainer = "AFewObjectsContainer";
    // Where a tapped item's preview template is spawned.
    static constexpr std::string_view kPreviewSpawnRoot = "PreviewSpawnRoot";
    // The section buttons' animator triggers.
    static constexpr std::string_view kPressedTrigger = "Pressed";
    static constexpr std::string_view kSelectTrigger = "Select";
    static constexpr std::string_view kDeselectTrigger = "Deselect";
    static constexpr std::string_view kRemoveTilesModeButton = "RemoveTilesModeButton";
    static constexpr std::string_view kBackButton = "BackButton";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kOverlayHideButton = "OverlayHideButton";
    static constexpr std::string_view kRoadsHeader = "Localization/TERRAIN_ROADS_HEADER";
    static constexpr std::string_view kWallsHeader = "Localization/TERRAIN_WALLS_HEADER";
    static constexpr std::string_view kTilesHeader = "Localization/TERRAIN_TILES_HEADER";
    // The name of the item made for a terrain type: "TerrainItem<type id>".
    static std::string ItemName(int typeId);

    HudTerrainPanelView() = default;
    HudTerrainPanelView(const HudTerrainPanelView& other) : CloneableComponent(other) {}
    ~HudTerrainPanelView() override;

    void Inject(ioc::Injector& in) override;
    localization::TranslationTable* jTranslationTable = nullptr;  // when bound
    std::optional<std::type_index> PanelKey() const override { return typeid(IHudTerrainPanelView); }

    void Show() override;
    void Hide() override;
    void ForceShow();
    void ForceHide();

    bool IsAnimatedShow = true;
    // The items the long list shows at once; a list of fewer goes to the short one.
    int ManyObjectsCount = 6;
    // Chooses the list for `count` items (shown, the other hidden); the items added next go there.
    void PrepareList(std::size_t count);
    engine::GameObject* ManyObjectContainer() const;
    engine::GameObject* AFewObjectsContainer() const;
    ActiveView CurrentView() const { return m_activeView; }
    BuildingsCategories ActiveCategory() const { return m_activeCategory; }
    const BackgroundMoveState& BackgroundLastUsedParameters() const { return m_backgroundLastUsedParameters; }

    // The shown items; a new one made under the list.
    std::vector<TerrainItemView*> BuildingItems() const;
    TerrainItemView& AddItem();
    void ClearItems();
    // The click button of the shown item of that type id; nullptr when none is shown.
    ui::Button* FindButtonItemsId(int id) const;
    ui::Button* RoadsSection() const;
    ui::Button* WallsSection() const;
    ui::Button* TilesSection() const;
    // The header's text in its look-up: the term itself when no table is bound or it has none.
    std::string Localized(std::string_view term) const;

    signals::Signal<BuildingsCategories>& OnClickCategory() { return m_onClickCategory; }
    signals::Signal<bool>& OnHideBuildings() { return m_onHideBuildings; }
    signals::Signal<>& OnRemoveTilesModeClick() { return m_onRemoveTilesModeClick; }
    signals::Signal<>& OnReturnToLastUsed() { return m_onReturnToLastUsed; }
    signals::Signal<>& OnHideStarted() { return m_onHideStarted; }

    void SelectCategory(BuildingsCategories category);

private:
    engine::GameObject* FindPart(std::string_view name) const;
    ui::Button* FindButton(std::string_view name) const;
    void AttachClicks();
    void Deselect();
    void SetSelectionMarks(BuildingsCategories active) const;
    void OnBack();
    void OnRemoveTiles();
    void FinishHide();

    ActiveView m_activeView = ActiveView::Main;
    BuildingsCategories m_activeCategory = BuildingsCategories::None;
    BackgroundMoveState m_backgroundLastUsedParameters;
    ui::Button* SectionButton(BuildingsCategories category) const;
    static void FireTrigger(ui::Button* section, std::string_view trigger);

    std::vector<engine::ObjectRef<TerrainItemView>> m_items;
    engine::ObjectRef<engine::GameObject> m_itemsParent;
    signals::ConnectionGroup m_clicks;
    signals::Signal<BuildingsCategories> m_onClickCategory;
    signals::Signal<bool> m_onHideBuildings;
    signals::Signal<> m_onRemoveTilesModeClick;
    signals::Signal<> m_onReturnToLastUsed;
    signals::Signal<> m_onHideStarted;
};

// Fills the terrain panel from the building shop's terrain catalogue, hands a tapped item to the
// road panel (SignalOnClickAdornmentItem) and shows the panel again, without its show effect, when
// the road panel asks (SignalOnShowTilesMenu, heard only while the panel is hidden).
class HudTerrainPanelMediator final : public UIMediator<HudTerrainPanelView, IHudTerrainPanelView> {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    SignalOnChangeSemiTransparency* jSignalOnChangeSemiTransparency = nullptr;
    SignalUpdateFreeItemsCountView* jSignalUpdateFreeItemsCountView = nullptr;
    SignalOnClickAdornmentItem* jSignalOnClickAdornmentItem = nullptr;
    SignalOnRemoveTilesMode* jSignalOnRemoveTilesMode = nullptr;
    SignalOnShowTilesMenu* jSignalOnShowTilesMenu = nullptr;
    IBuildingShopService* jBuildingShopService = nullptr;
    BackgroundMoveSignal* jBackgroundMoveSignal = nullptr;
    IResourcesManager* jResourcesManager = nullptr;  // when bound

    void FillList(BuildingsCategories category);

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    void OnItemTap(const MapObjectId& item);
    void OnRemoveTiles();
    void OnShowTilesMenu();
    void OnFreeCountChanged(int id, int count);

    std::map<int, engine::ObjectRef<TerrainItemView>> m_initedItemViews;
    signals::ConnectionGroup m_viewEvents;
    signals::ScopedConnection m_showTilesMenu;
};

// Registers the terrain panel's template (unless one is registered) under IHudTerrainPanelView
// and maps its mediator to the scene's mediator container.
void RegisterHudTerrainPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);

}  // namespace fd
