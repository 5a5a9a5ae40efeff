#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/signals/Signal.h"
#include "ui/framework/BackgroundMoveState.h"
#include "ui/framework/UIPanelView.h"
#include "vocabulary/BuildingsCategories.h"

namespace fd::ui {
class Button;
class ScrollRect;
class ScrollSnap;
}  // namespace fd::ui

namespace fd {

class BuildingItem;
class BuildingPropertiesTooltip;
class BuildingShopSectorButton;
class ButtonSelector;
class BuildingsShopPanelContext;
class CategoryItem;
class ItemContainer;
class PagesContainerView;

// The building shop panel's scene: sector buttons, the category row, the paged item carousel and
// the properties tooltip. Its parts are the children named below; the pooled item templates are
// the inactive children kBuildingItemTemplate and kCategoryItemTemplate. Its mediator holds the
// logic. Main thread only.
class BuildingsShopPanelView final : public engine::CloneableComponent<BuildingsShopPanelView, UIPanelView>,
                                     public IBuildingsShopPanelView {
public:
    static constexpr std::string_view kCategoriesPanel = "CategoriesPanel";
    static constexpr std::string_view kResidentThemes = "ResidentThemes";
    static constexpr std::string_view kDecorThemes = "DecorThemes";
    static constexpr std::string_view kText = "Text";
    static constexpr std::string_view kCarouselSubSector = "CarouselSubSector";
    static constexpr std::string_view kCarouselBuildItem = "CarouselBuildItem";
    static constexpr std::string_view kBuildingsContent = "BuildingsContent";
    static constexpr std::string_view kCategoriesContent = "CategoriesContent";
    static constexpr std::string_view kBuildingItemTemplate = "BuildingItemTemplate";
    // An item's size on the template, and on phone-shaped screens (see LayoutElementScaler).
    static constexpr engine::Vector2 kItemSize{200.0f, 250.0f};
    static constexpr engine::Vector2 kPhoneItemSize{180.0f, 225.0f};
    static constexpr std::string_view kCategoryItemTemplate = "CategoryItemTemplate";
    static constexpr std::string_view kSectors = "Sectors";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kBackButton = "BackButton";
    static constexpr std::string_view kTooltip = "BuildingPropertiesTooltip";
    static constexpr std::string_view kSectorsSelector = "SectorsSelector";
    static constexpr std::string_view kBackgroundButton = "BackgroundButton";
    static constexpr std::string_view kNewItemsMarker = "NewItemsMarker";
    // The page indicator of the item carousel (a PagesContainerView) and its icon template.
    static constexpr std::string_view kPagesIndicator = "PagesIndicator";
    static constexpr std::string_view kPageIconTemplate = "PageIconTemplate";
    static constexpr float kTextSeconds = 2.0f;
    // The sector marker's slide (world units a second) and its appearing time.
    static constexpr float kSectorsSelectorSpeed = 2000.0f;
    static constexpr float kSectorsSelectorAppearing = 0.25f;

    // The shipped looks of the background: a light over the sector row, and a wider one over a
    // sector's content.
    static BackgroundMoveState DefaultLook();
    static BackgroundMoveState CategoriesLook();

    BuildingsShopPanelView() = default;
    BuildingsShopPanelView(const BuildingsShopPanelView& other);
    ~BuildingsShopPanelView() override;

    void Inject(ioc::Injector& in) override;
    std::optional<std::type_index> PanelKey() const override { return typeid(IBuildingsShopPanelView); }

    BuildingsShopPanelContext* jContext = nullptr;

    // Raised by FindAndShowById with its data.
    std::function<void(const BuildingShopData&)> SwitchBuildingShop;

    void Show() override;
    void Hide() override;

    engine::GameObject* Part(std::string_view name) const;
    engine::GameObject* CategoriesPanel() const { return Part(kCategoriesPanel); }
    engine::GameObject* ResidentThemes() const { return Part(kResidentThemes); }
    engine::GameObject* DecorThemes() const { return Part(kDecorThemes); }
    engine::GameObject* CarouselSubSector() const { return Part(kCarouselSubSector); }
    engine::GameObject* CarouselBuildItem() const { return Part(kCarouselBuildItem); }
    ui::ScrollSnap* ScrollSnap() const;
    // The carousel's page indicator; null when the template has none.
    PagesContainerView* PagesIndicator() const;
    BuildingPropertiesTooltip* BuildingTooltip() const;
    std::vector<BuildingShopSectorButton*> SectorFilters() const;
    ui::Button* BackButton() const;
    ui::Button* CloseButton() const;
    ui::Button* BackgroundButton() const;
    ItemContainer* BuildingsContainer() const;
    ItemContainer* CategoriesContainer() const;
    std::vector<BuildingItem*> BuildingItems() const;
    std::vector<CategoryItem*> CategoryItems() const;

    // Lists the pages anew (the page indicator with them), goes to page 0 and hides the tooltip
    // (only while the carousel shows).
    void ResetScrolls();
    // Goes to the page of a listed item (page 0 when it is not listed).
    void ScrollTo(const BuildingItem* item);
    // Scrolls to the first listed item of the type and bounces it; nothing when none is listed.
    void ScrollToBuilding(int typeId);
    // Raises SwitchBuildingShop, then scrolls to the listed item of the type and returns it; with
    // needLock the carousel locks its scrolling at its next page change.
    BuildingItem* FindAndShowById(int itemId, const BuildingShopData& data, bool needLock);
    ui::Button* FindButtonItemsId(int id) const;
    ui::Button* GetBusinessSectorButton(BuildingsCategories category) const;
    ui::Button* GetBuildingsCategoriesButton(BuildingsCategories category) const;
    void EnableDrag(bool enabled) const;
    void ViewText();
    void EnableNewItemsMarker(bool enabled) const;
    void EnableBackgroundButton(bool enabled) const;
    // The marker under the sector buttons; null when the template has none.
    ButtonSelector* SectorsSelector() const;
    // Puts the sector selection marker under the sector button of `category`: it appears there
    // when hidden, else slides there.
    void SelectSector(BuildingsCategories category) const;
    // Lets the sector selection marker disappear.
    void HideSectorsSelector() const;

    // The background's looks while the shop shows its sector buttons, and while it shows a
    // sector's content.
    BackgroundMoveState _backgroundDefaultParameters;
    BackgroundMoveState _backgroundCategoriesParameters;

protected:
    void Awake() override;

private:
    void SetUpContainers();
    engine::Routine ShowTextFor();

    signals::ScopedConnection m_closeClick;
    signals::ScopedConnection m_lockAtPageChange;
    signals::ScopedConnection m_pageScroll;  // the carousel's page changes light the indicator's page
    engine::RoutineHandle m_textRoutine;
    bool m_containersReady = false;
};

}  // namespace fd
