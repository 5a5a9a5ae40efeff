/*
 * Drives the shop panel's widgets, looking each one up by part name when it is needed and quietly
 * doing nothing if it is absent. The prototypes are handed to the two item containers once, on the
 * first Show, and from then on the item lists are read back from those containers on each query.
 * Scrolling, item searches and the page indicator all work from these lists and from the
 * carousel's page count, so they cover only what is listed at that moment. Item content comes from
 * outside: FindAndShowById asks for it through the SwitchBuildingShop callback before it searches.
 */
#include "ui/panels/shop/BuildingsShopPanelView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/widgets/SelectorWidgets.h"
#include "ui/panels/shop/BuildingItem.h"
#include "ui/panels/shop/BuildingItemAnimator.h"
#include "ui/panels/shop/BuildingPropertiesTooltip.h"
#include "ui/panels/shop/BuildingsShopPanelContext.h"
#include "ui/panels/shop/PagesContainerView.h"
#include "ui/panels/shop/ShopLayoutItems.h"
#include "ui/panels/shop/internal/FindPart.h"
#include "vocabulary/IPullableObject.h"

namespace fd {

namespace {

// Accepts null so that the result of Part can be passed straight in; the button getters below
// therefore return null for an absent part.
ui::Button* ButtonOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

}  // namespace

// Only the two background parameter sets are copied here. Connections, the text routine and the
// containers-ready flag are not taken from the source, so a copy makes its own subscriptions and
// sets up its own containers.
BuildingsShopPanelView::BuildingsShopPanelView(const BuildingsShopPanelView& other)
    : engine::CloneableComponent<BuildingsShopPanelView, UIPanelView>(other),
      _backgroundDefaultParameters(other._backgroundDefaultParameters),
      _backgroundCategoriesParameters(other._backgroundCategoriesParameters) {}

BuildingsShopPanelView::~BuildingsShopPanelView() = default;

BackgroundMoveState BuildingsShopPanelView::DefaultLook() {
    BackgroundMoveState look;
    look.isImplemented = true;
    look.circleCenter = {0.5f, 0.1f};
    look.circleLightRadius = 0.3f;
    look.circleShadowRadius = 0.6f;
    look.lineEnd = 0.25f;
    look.lineStart = 0.1f;
    look.shadowColor = {0.0f, 0.0f, 0.0f, 0.6f};
    look.transitionTime = 0.4f;
    return look;
}

// Starts from DefaultLook, so the shadow colour, the 0.4 transition time and the isImplemented
// flag stay common to both; a change to those there changes this look too.
BackgroundMoveState BuildingsShopPanelView::CategoriesLook() {
    BackgroundMoveState look = DefaultLook();
    look.circleCenter = {0.5f, 0.2f};
    look.circleLightRadius = 0.45f;
    look.circleShadowRadius = 0.9f;
    look.lineEnd = 0.45f;
    look.lineStart = 0.3f;
    return look;
}

void BuildingsShopPanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jContext);
}

void BuildingsShopPanelView::Awake() {
    UIPanelView::Awake();
    if (engine::GameObject* tooltip = Part(kTooltip)) {
        tooltip->SetActive(false);
    }
    // The snapping page view reports each page it settles on (a drag's end, a page asked for):
    // the indicator lights it from its scroll position.
    ui::ScrollSnap* snap = ScrollSnap();
    // Without both the carousel and the indicator there is nothing to link, so no listener is
    // added.
    if (snap != nullptr && PagesIndicator() != nullptr) {
        // The listener looks both parts up again at each page change instead of keeping pointers
        // from Awake.
        m_pageScroll = signals::ScopedConnection(snap->OnPageChange().AddListener([this](int page) {
            PagesContainerView* indicator = PagesIndicator();
            ui::ScrollSnap* pages = ScrollSnap();
            if (indicator != nullptr && pages != nullptr) {
                const int count = pages->PageCount();
                // Maps the page index to the range 0 to 1: with 5 pages, page 2 gives 2 / 4 = 0.5
                // and page 4 gives 1. A single page gives 0, which also avoids dividing by zero.
                indicator->SetCurrentPage(count > 1 ? static_cast<float>(page) / static_cast<float>(count - 1)
                                                    : 0.0f);
            }
        }));
    }
}

PagesContainerView* BuildingsShopPanelView::PagesIndicator() const {
    engine::GameObject* indicator = Part(kPagesIndicator);
    return indicator != nullptr ? indicator->GetComponent<PagesContainerView>() : nullptr;
}

// Searches from the panel's own object on every call and caches nothing. The result may be null,
// so callers test it before use.
engine::GameObject* BuildingsShopPanelView::Part(std::string_view name) const {
    return shop::FindPart(GetGameObject(), name);
}

void BuildingsShopPanelView::SetUpContainers() {
    if (m_containersReady) {
        return;
    }
    // Set before the work, so this runs once even if a prototype or container is missing; a later
    // Show does not try again.
    m_containersReady = true;
    if (engine::GameObject* prototype = Part(kBuildingItemTemplate)) {
        prototype->SetActive(false);
        if (auto* item = prototype->GetComponent<BuildingItem>()) {
            // Localization and the tweener are put on the prototype before the container receives
            // it below; keep that order.
            item->Localization = jContext != nullptr ? jContext->jLocalizationHolder : nullptr;
            if (auto* animator = prototype->GetComponent<BuildingItemAnimator>()) {
                animator->Tweener = jTweener;
            }
            if (ItemContainer* container = BuildingsContainer()) {
                // The container's own object serves as the parent for its items.
                container->SetContainer(&container->GetGameObject());
                container->InstaniteContainer(item, 0);
            }
        }
    }
    if (engine::GameObject* prototype = Part(kCategoryItemTemplate)) {
        prototype->SetActive(false);
        if (auto* item = prototype->GetComponent<CategoryItem>()) {
            if (ItemContainer* container = CategoriesContainer()) {
                container->SetContainer(&container->GetGameObject());
                container->InstaniteContainer(item, 0);
            }
        }
    }
}

void BuildingsShopPanelView::Show() {
    // Must come before the base Show, so the containers already have their prototypes when
    // anything run by it starts listing items.
    SetUpContainers();
    UIPanelView::Show();
    if (ui::Button* close = CloseButton()) {
        m_closeClick = close->OnClick().AddListener([this] { Hide(); });
    }
    // The text starts hidden at each opening; ViewText turns it on for a limited time.
    if (engine::GameObject* text = Part(kText)) {
        text->SetActive(false);
    }
}

void BuildingsShopPanelView::Hide() {
    UIPanelView::Hide();
    HideSectorsSelector();
    // Assigning an empty connection drops the close listener; the next Show makes a new one.
    m_closeClick = signals::ScopedConnection();
}

ui::ScrollSnap* BuildingsShopPanelView::ScrollSnap() const {
    engine::GameObject* carousel = CarouselBuildItem();
    return carousel != nullptr ? carousel->GetComponent<ui::ScrollSnap>() : nullptr;
}

BuildingPropertiesTooltip* BuildingsShopPanelView::BuildingTooltip() const {
    engine::GameObject* tooltip = Part(kTooltip);
    return tooltip != nullptr ? tooltip->GetComponent<BuildingPropertiesTooltip>() : nullptr;
}

// Looks at direct children only, in child order, and skips those without the sector button
// component.
std::vector<BuildingShopSectorButton*> BuildingsShopPanelView::SectorFilters() const {
    std::vector<BuildingShopSectorButton*> buttons;
    if (engine::GameObject* sectors = Part(kSectors)) {
        for (std::size_t i = 0; i < sectors->ChildCount(); ++i) {
            if (auto* button = sectors->GetChild(i).GetComponent<BuildingShopSectorButton>()) {
                buttons.push_back(button);
            }
        }
    }
    return buttons;
}

ui::Button* BuildingsShopPanelView::BackButton() const {
    return ButtonOf(Part(kBackButton));
}
ui::Button* BuildingsShopPanelView::CloseButton() const {
    return ButtonOf(Part(kCloseButton));
}
ui::Button* BuildingsShopPanelView::BackgroundButton() const {
    return ButtonOf(Part(kBackgroundButton));
}

ItemContainer* BuildingsShopPanelView::BuildingsContainer() const {
    engine::GameObject* content = Part(kBuildingsContent);
    return content != nullptr ? content->GetComponent<ItemContainer>() : nullptr;
}

ItemContainer* BuildingsShopPanelView::CategoriesContainer() const {
    engine::GameObject* content = Part(kCategoriesContent);
    return content != nullptr ? content->GetComponent<ItemContainer>() : nullptr;
}

// Builds a fresh list in the container's order, leaving out entries of another type. ScrollTo
// relies on that order, since an item's index here decides its page.
std::vector<BuildingItem*> BuildingsShopPanelView::BuildingItems() const {
    std::vector<BuildingItem*> items;
    if (const ItemContainer* container = BuildingsContainer()) {
        for (IPullableObject* item : container->CurrentItems()) {
            if (auto* building = dynamic_cast<BuildingItem*>(item)) {
                items.push_back(building);
            }
        }
    }
    return items;
}

std::vector<CategoryItem*> BuildingsShopPanelView::CategoryItems() const {
    std::vector<CategoryItem*> items;
    if (const ItemContainer* container = CategoriesContainer()) {
        for (IPullableObject* item : container->CurrentItems()) {
            if (auto* category = dynamic_cast<CategoryItem*>(item)) {
                items.push_back(category);
            }
        }
    }
    return items;
}

void BuildingsShopPanelView::ResetScrolls() {
    engine::GameObject* carousel = CarouselBuildItem();
    // An inactive carousel ends the whole reset, including the tooltip part at the end.
    if (carousel == nullptr || !carousel->ActiveSelf()) {
        return;
    }
    if (ui::ScrollSnap* snap = ScrollSnap()) {
        // Positions are refreshed first, before the page size is read and the first page is asked
        // for.
        snap->UpdateListItemsPositions();
        if (PagesContainerView* indicator = PagesIndicator()) {
            // The indicator counts items / visible + 1 pages; one item fewer makes that the
            // carousel's own count (a full last page adds no empty one), and still one page when
            // nothing is listed.
            const int listed = static_cast<int>(BuildingItems().size());
            // With 8 items and 4 per page this passes 7, and 7 / 4 + 1 gives 2 pages, where 8
            // would give 3. With 9 items, 8 / 4 + 1 gives 3.
            indicator->UpdatePages(std::max(listed - 1, 0), snap->ItemsPerPage());
        }
        snap->ChangePage(0);
    }
    if (BuildingPropertiesTooltip* tooltip = BuildingTooltip(); tooltip != nullptr && tooltip->Visible()) {
        tooltip->Hide();
    }
}

// The page comes from the item's share of the list, not from the page size: item index 4 of 8 is
// 0.5, which over 2 pages gives page 1. An item that is not listed, or null, leads to page 0.
void BuildingsShopPanelView::ScrollTo(const BuildingItem* item) {
    ui::ScrollSnap* snap = ScrollSnap();
    if (snap == nullptr) {
        return;
    }
    const std::vector<BuildingItem*> items = BuildingItems();
    const auto found = std::find(items.begin(), items.end(), item);
    float fraction = 0.0f;
    if (found != items.end() && !items.empty()) {
        fraction = std::clamp(static_cast<float>(found - items.begin()) / static_cast<float>(items.size()),
                              0.0f, 1.0f);
    }
    const int pages = snap->PageCount();
    int page = static_cast<int>(std::floor(fraction * static_cast<float>(pages)));
    if (pages > 0) {
        // Keeps the index on an existing page should rounding reach the page count; with no pages
        // the index is already 0.
        page = std::min(page, pages - 1);
    }
    snap->ChangePage(page);
}

// Unlike FindAndShowById this does not switch the listing: it takes the first listed item with
// that id, and if there is none the scroll position stays as it was.
void BuildingsShopPanelView::ScrollToBuilding(int typeId) {
    for (BuildingItem* item : BuildingItems()) {
        if (item->CurrentBuildingItemData() != nullptr && item->CurrentBuildingItemData()->Id == typeId) {
            ScrollTo(item);
            item->PlayBounceAnimation();
            return;
        }
    }
}

BuildingItem* BuildingsShopPanelView::FindAndShowById(int itemId, const BuildingShopData& data,
                                                      bool needLock) {
    // Runs first because it may replace the listed items; the search below must read the list
    // afterwards.
    if (SwitchBuildingShop) {
        SwitchBuildingShop(data);
    }
    if (needLock) {
        if (ui::ScrollSnap* snap = ScrollSnap()) {
            // Added after the switch and before ScrollTo, so the page change requested by ScrollTo
            // can still be carried out and scrolling is locked only when it is reported. AddOnce
            // limits this to one page change.
            m_lockAtPageChange = snap->OnPageChange().AddOnce([this](int /*page*/) {
                if (ui::ScrollSnap* current = ScrollSnap()) {
                    current->LockScrolling(true);
                }
            });
        }
    }
    for (BuildingItem* item : BuildingItems()) {
        if (item->CurrentBuildingItemData() != nullptr && item->CurrentBuildingItemData()->Id == itemId) {
            ScrollTo(item);
            return item;
        }
    }
    return nullptr;
}

// Returns the buy button of the first listed match without scrolling to it or changing the
// category; null when the id is not listed.
ui::Button* BuildingsShopPanelView::FindButtonItemsId(int id) const {
    for (BuildingItem* item : BuildingItems()) {
        if (item->CurrentBuildingItemData() != nullptr && item->CurrentBuildingItemData()->Id == id) {
            return item->BuyBuildingButton();
        }
    }
    return nullptr;
}

// Goes through all the sector buttons, so if two share a category the last one is returned,
// whereas GetBuildingsCategoriesButton returns the first match.
ui::Button* BuildingsShopPanelView::GetBusinessSectorButton(BuildingsCategories category) const {
    ui::Button* found = nullptr;
    for (BuildingShopSectorButton* button : SectorFilters()) {
        if (button->Category() == category) {
            found = button->Button();
        }
    }
    return found;
}

ui::Button* BuildingsShopPanelView::GetBuildingsCategoriesButton(BuildingsCategories category) const {
    for (CategoryItem* item : CategoryItems()) {
        if (item->Category() == category) {
            return item->ClickButton();
        }
    }
    return nullptr;
}

// Switches the ScrollRect component itself on or off, which is separate from the LockScrolling
// call used by FindAndShowById.
void BuildingsShopPanelView::EnableDrag(bool enabled) const {
    if (ui::ScrollSnap* snap = ScrollSnap()) {
        if (ui::ScrollRect* scroll = snap->Scroll()) {
            scroll->SetEnabled(enabled);
        }
    }
}

void BuildingsShopPanelView::ViewText() {
    // Stops the earlier countdown first; otherwise a second call made halfway through would have
    // its text hidden by the first one's timer.
    StopRoutine(m_textRoutine);
    m_textRoutine = StartRoutine(ShowTextFor());
}

engine::Routine BuildingsShopPanelView::ShowTextFor() {
    if (engine::GameObject* text = Part(kText)) {
        text->SetActive(true);
    }
    co_await engine::WaitForSeconds(kTextSeconds);
    // Looked up again after the wait, because the part found before it may no longer be there.
    if (engine::GameObject* text = Part(kText)) {
        text->SetActive(false);
    }
}

void BuildingsShopPanelView::EnableNewItemsMarker(bool enabled) const {
    if (engine::GameObject* marker = Part(kNewItemsMarker)) {
        marker->SetActive(enabled);
    }
}

void BuildingsShopPanelView::EnableBackgroundButton(bool enabled) const {
    if (ui::Button* button = BackgroundButton()) {
        button->SetInteractable(enabled);
    }
}

ButtonSelector* BuildingsShopPanelView::SectorsSelector() const {
    engine::GameObject* selector = Part(kSectorsSelector);
    return selector != nullptr ? selector->GetComponent<ButtonSelector>() : nullptr;
}

// Places the marker at the button's horizontal position. If the selector or the category's button
// is missing, the marker is left as it is.
void BuildingsShopPanelView::SelectSector(BuildingsCategories category) const {
    ButtonSelector* selector = SectorsSelector();
    ui::Button* button = GetBusinessSectorButton(category);
    if (selector == nullptr || button == nullptr) {
        return;
    }
    const float x = button->GetTransform().Position().x;
    engine::GameObject* marker = selector->_selector.Get();
    // A marker already on display moves from its present place to the new button; an inactive or
    // absent one goes through AppearSelector instead.
    if (marker != nullptr && marker->ActiveSelf()) {
        selector->MoveSelector(x);
    } else {
        selector->AppearSelector(x);
    }
}

void BuildingsShopPanelView::HideSectorsSelector() const {
    if (ButtonSelector* selector = SectorsSelector()) {
        selector->DisappearSelector();
    }
}

}  // namespace fd
