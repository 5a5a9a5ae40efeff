/*
 * Builds the terrain panel's object tree in code, runs its section, back, remove and close
 * buttons, and fills its item list from the building shop. A section click goes through
 * SelectCategory, which resets the list and dispatches the category; the mediator answers with
 * FillList, which empties the list, picks a container and adds one item per shop entry. A tap on
 * an item travels back through OnClickAction to the mediator, which closes the panel before it
 * passes the id on. View and mediator both connect their listeners on show and drop them on hide,
 * so no click or signal is handled twice after reopening.
 */
#include "ui/hud/panels/HudTerrainPanelView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/SignalOnClickAdornmentItem.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "platform/assets/Asset.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/widgets/SelectorWidgets.h"
#include "ui/hud/panels/HudSignals.h"

namespace fd {
namespace {

constexpr std::string_view kTerrainUnlockAtDiscovery = "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_DISCOVERY";
// Translated first and then passed through TerrainPanelFormat, which puts the level in place of
// "{0}".
constexpr std::string_view kTerrainUnlockAtLevel = "Localization/HINT_UNLOCK_SECTOR_LEVEL";
// The distance between neighbouring items; AddItem makes the button itself 20 narrower, which
// leaves the gap.
constexpr float kTerrainItemWidth = 200.0f;
constexpr float kTerrainItemHeight = 240.0f;

// The label ignores raycasts, so a click on the text is left to the button it lies on.
engine::GameObject& TerrainPanelLabel(engine::GameObject& parent, std::string_view name,
                                      engine::Vector2 position) {
    engine::GameObject& child = PanelRect(parent, name, position, {180.0f, 40.0f});
    child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    return child;
}

// Replaces each "{0}" with the number: "Level {0}" with 5 gives "Level 5", and a text without the
// placeholder comes back unchanged.
std::string TerrainPanelFormat(std::string text, int value) {
    const std::string number = std::to_string(value);
    // The search resumes behind the inserted digits, so replaced text is not scanned again and the
    // loop ends.
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + number.size())) {
        text.replace(at, 3, number);
    }
    return text;
}

// The panel: a full-screen catcher behind the bar, the three section buttons and the remove-tiles,
// back and close buttons along its top, the header and the list of items below.
void BuildHudTerrainPanel(engine::GameObject& root) {
    auto& rootRect = root.AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the panel over its whole parent,
    // whatever the parent's size.
    rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<HudTerrainPanelView>();
    engine::GameObject& overlay = root.CreateChild(std::string(HudTerrainPanelView::kOverlayHideButton));
    auto& overlayRect = overlay.AddComponent<ui::RectTransform>();
    overlayRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    overlayRect.SetSizeDelta({0.0f, 0.0f});
    auto& overlayImage = overlay.AddComponent<ui::Image>();
    // Alpha 0 keeps the catcher invisible; the image is there to be the target graphic of the
    // button that closes the panel.
    overlayImage.SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    overlay.AddComponent<ui::Button>().SetTargetGraphic(&overlayImage);

    engine::GameObject& bar = PanelRect(root, "Bar", {0.0f, -560.0f}, {1040.0f, 640.0f});
    bar.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    const auto section = [&bar](std::string_view name, float x) {
        engine::GameObject& button = PanelButton(bar, name, {x, 250.0f}, {200.0f, 90.0f});
        PanelRect(button, HudTerrainPanelView::kSelection, {0.0f, -50.0f}, {200.0f, 10.0f}).SetActive(false);
        // Receives the Pressed, Select and Deselect triggers that FireTrigger sends to the
        // section's button.
        button.AddComponent<engine::Animator>();
    };
    // The marker sliding under the chosen section.
    engine::GameObject& selectorRoot = PanelRect(bar, "SectionSelector", {0.0f, 195.0f}, {1000.0f, 10.0f});
    engine::GameObject& marker = PanelRect(selectorRoot, "Marker", {0.0f, 0.0f}, {200.0f, 10.0f});
    marker.AddComponent<ui::Image>().SetRaycastTarget(false);
    marker.SetActive(false);
    // SelectCategory and Deselect find this component from the panel's root and use it to show,
    // move and hide the marker.
    selectorRoot.AddComponent<ButtonSelector>()._selector = engine::ObjectRef<engine::GameObject>(&marker);
    // The three sections stand 220 apart (-400, -180, 40), so buttons 200 wide leave gaps of 20.
    section(HudTerrainPanelView::kRoadsSection, -400.0f);
    section(HudTerrainPanelView::kWallsSection, -180.0f);
    section(HudTerrainPanelView::kTilesSection, 40.0f);
    PanelButton(bar, HudTerrainPanelView::kRemoveTilesModeButton, {240.0f, 250.0f}, {120.0f, 90.0f});
    PanelButton(bar, HudTerrainPanelView::kBackButton, {360.0f, 250.0f}, {90.0f, 90.0f});
    PanelButton(bar, HudTerrainPanelView::kCloseButton, {460.0f, 250.0f}, {90.0f, 90.0f});
    TerrainPanelLabel(bar, HudTerrainPanelView::kHeader, {0.0f, 170.0f});
    engine::GameObject& list =
        PanelRect(bar, HudTerrainPanelView::kItemsContainer, {0.0f, -60.0f}, {1000.0f, 300.0f});
    // The list stays hidden until SelectCategory activates it; the two containers inside wait for
    // PrepareList, which shows one of them.
    list.SetActive(false);
    for (const std::string_view container :
         {HudTerrainPanelView::kManyObjectsContainer, HudTerrainPanelView::kAFewObjectsContainer}) {
        engine::GameObject& scroll = PanelRect(list, container, {0.0f, 0.0f}, {1000.0f, 300.0f});
        PanelRect(scroll, HudTerrainPanelView::kItems, {0.0f, 0.0f}, {1000.0f, 300.0f});
        scroll.SetActive(false);
    }
}

}  // namespace

// -- TerrainItemView --------------------------------------------------------------------------

engine::GameObject* TerrainItemView::Part(std::string_view name) const {
    return GetGameObject().FindInChildren(name);
}

// A part that is missing or has no label is skipped silently, so an item may be built without some
// of its texts.
void TerrainItemView::SetText(std::string_view part, const std::string& text) const {
    engine::GameObject* object = Part(part);
    if (auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr) {
        label->SetText(text);
    }
}

ui::Button* TerrainItemView::ClickButton() const {
    return GetGameObject().GetComponent<ui::Button>();
}

// Price and lock group exclude each other: locking hides the price and shows the lock, unlocking
// does the reverse. Call it before SetPrice, because unlocking shows the price group again even
// for an item whose price type is None.
void TerrainItemView::EnableLock(bool locked) {
    if (ui::Button* button = ClickButton()) {
        button->SetInteractable(!locked);
    }
    m_locked = locked;
    if (engine::GameObject* price = Part(kPriceGroup)) {
        price->SetActive(!locked);
    }
    if (engine::GameObject* lock = Part(kLockGroup)) {
        lock->SetActive(locked);
    }
}

void TerrainItemView::SetUnlockText(const std::string& text) {
    SetText(kUnlock, text);
}

// Below 1 the whole group is hidden and the old number stays in the label unseen; from 1 up the
// group is shown and the text rewritten.
void TerrainItemView::SetCounter(int amount) {
    if (engine::GameObject* group = Part(kCounterGroup)) {
        group->SetActive(amount >= 1);
    }
    if (amount >= 1) {
        SetText(kCounter, std::to_string(amount));
    }
}

void TerrainItemView::SetNameText(const std::string& text) {
    SetText(kName, text);
}

// With PriceType::None both the price and the counter group are hidden, so FillList calls this
// after EnableLock and SetCounter, either of which could show its group again. Any other type sets
// just the text and leaves the price group's visibility to EnableLock.
void TerrainItemView::SetPrice(const Price& price) {
    if (price.PriceType == PriceType::None) {
        if (engine::GameObject* counter = Part(kCounterGroup)) {
            counter->SetActive(false);
        }
        if (engine::GameObject* group = Part(kPriceGroup)) {
            group->SetActive(false);
        }
        return;
    }
    SetText(kPrice, std::to_string(price.GetPriceValue()));
}

// The old connection is dropped first, so enabling the item again leaves a single listener. The
// handler reads m_id and OnClickAction at the moment of the click, which lets FillList set both
// after the item has been enabled.
void TerrainItemView::OnEnable() {
    Component::OnEnable();
    m_click = signals::ScopedConnection();
    if (ui::Button* button = ClickButton()) {
        m_click = button->OnClick().AddListener([this]() {
            if (OnClickAction) {
                // The id is passed by value, so the receiver keeps a valid copy even when the
                // click ends up clearing the list this item belongs to.
                OnClickAction(m_id);
            }
        });
    }
}

void TerrainItemView::OnDisable() {
    m_click = signals::ScopedConnection();
    Component::OnDisable();
}

// -- HudTerrainPanelView ----------------------------------------------------------------------

HudTerrainPanelView::~HudTerrainPanelView() = default;

std::string HudTerrainPanelView::ItemName(int typeId) {
    return "TerrainItem" + std::to_string(typeId);
}

void HudTerrainPanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    // Without a bound table the pointer stays null, and Localized then returns the terms
    // themselves.
    in.IfBound(jTranslationTable);
}

engine::GameObject* HudTerrainPanelView::FindPart(std::string_view name) const {
    return GetGameObject().FindInChildren(name);
}

ui::Button* HudTerrainPanelView::FindButton(std::string_view name) const {
    engine::GameObject* part = FindPart(name);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

ui::Button* HudTerrainPanelView::RoadsSection() const {
    return FindButton(kRoadsSection);
}
ui::Button* HudTerrainPanelView::WallsSection() const {
    return FindButton(kWallsSection);
}
ui::Button* HudTerrainPanelView::TilesSection() const {
    return FindButton(kTilesSection);
}

std::string HudTerrainPanelView::Localized(std::string_view term) const {
    if (jTranslationTable != nullptr) {
        if (std::optional<std::string> text = jTranslationTable->GetTranslation(term)) {
            return *text;
        }
    }
    return std::string(term);
}

// Resets the panel to its main state and then opens Roads. The active category has to be None
// before SelectCategory runs; if Roads were still active from before, the call would count as a
// repeated press and would neither clear nor refill the list.
void HudTerrainPanelView::Show() {
    // The built panel has no show effect: the animated and the forced show end alike.
    if (IsAnimatedShow) {
        UIPanelView::Show();
    } else {
        ForceShow();
    }
    // The flag holds for one show only: OnShowTilesMenu sets it to false, and it is true again for
    // the next ordinary opening.
    IsAnimatedShow = true;
    m_activeView = ActiveView::Main;
    m_activeCategory = BuildingsCategories::None;
    SetSelectionMarks(BuildingsCategories::None);
    AttachClicks();
    SelectCategory(BuildingsCategories::Roads);
}

void HudTerrainPanelView::ForceShow() {
    UIPanelView::Show();
}

void HudTerrainPanelView::AttachClicks() {
    // Emptying the group first keeps a second Show without a Hide in between from wiring each
    // button twice, which would run its handler twice per click.
    m_clicks.DisconnectAll();
    const auto wire = [this](std::string_view name, std::function<void()> handler) {
        if (ui::Button* button = FindButton(name)) {
            m_clicks += button->OnClick().AddListener(std::move(handler));
        }
    };
    wire(kOverlayHideButton, [this]() { Hide(); });
    wire(kCloseButton, [this]() { Hide(); });
    wire(kBackButton, [this]() { OnBack(); });
    wire(kRoadsSection, [this]() { SelectCategory(BuildingsCategories::Roads); });
    wire(kWallsSection, [this]() { SelectCategory(BuildingsCategories::Walls); });
    wire(kTilesSection, [this]() { SelectCategory(BuildingsCategories::Titles); });
    wire(kRemoveTilesModeButton, [this]() { OnRemoveTiles(); });
}

// Sets all three marks on each call, so at most one is lit; None matches no section and turns them
// all off.
void HudTerrainPanelView::SetSelectionMarks(BuildingsCategories active) const {
    const auto mark = [this](std::string_view section, bool on) {
        if (engine::GameObject* button = FindPart(section)) {
            if (engine::GameObject* selection = button->FindInChildren(kSelection)) {
                selection->SetActive(on);
            }
        }
    };
    mark(kRoadsSection, active == BuildingsCategories::Roads);
    mark(kWallsSection, active == BuildingsCategories::Walls);
    mark(kTilesSection, active == BuildingsCategories::Titles);
}

ui::Button* HudTerrainPanelView::SectionButton(BuildingsCategories category) const {
    switch (category) {
        case BuildingsCategories::Roads: return FindButton(kRoadsSection);
        case BuildingsCategories::Walls: return FindButton(kWallsSection);
        case BuildingsCategories::Titles: return FindButton(kTilesSection);
        // None has no button. FireTrigger accepts the null, so the first selection after Show
        // sends no Deselect trigger.
        default: return nullptr;
    }
}

void HudTerrainPanelView::FireTrigger(ui::Button* section, std::string_view trigger) {
    if (auto* animator =
            section != nullptr ? section->GetGameObject().GetComponent<engine::Animator>() : nullptr) {
        animator->SetTrigger(trigger);
    }
}

// Pressing the active section again just plays its Pressed trigger and keeps the list. Going from
// Roads to Walls moves the marker to the Walls button, sends Deselect to Roads, clears the items,
// changes the header and marks, sends Select to Walls and then announces the category.
void HudTerrainPanelView::SelectCategory(BuildingsCategories category) {
    ui::Button* section = SectionButton(category);
    if (category == m_activeCategory) {
        FireTrigger(section, kPressedTrigger);
        return;
    }
    if (auto* selector = GetGameObject().GetComponentInChildren<ButtonSelector>();
        selector != nullptr && section != nullptr) {
        const float x = section->GetGameObject().GetTransform().Position().x;
        // With a section already active the marker moves across from it; with none it has no
        // starting place and appears directly at the new button.
        if (m_activeCategory != BuildingsCategories::None) {
            selector->MoveSelector(x);
        } else {
            selector->AppearSelector(x);
        }
    }
    // Must come before m_activeCategory is overwritten below, since it still needs the section
    // being left.
    FireTrigger(SectionButton(m_activeCategory), kDeselectTrigger);
    std::string_view header = kRoadsHeader;
    if (category == BuildingsCategories::Walls) {
        header = kWallsHeader;
    } else if (category == BuildingsCategories::Titles) {
        header = kTilesHeader;
    }
    ClearItems();
    if (engine::GameObject* list = FindPart(kItemsContainer)) {
        list->SetActive(true);
    }
    m_activeView = ActiveView::ItemsContainer;
    m_activeCategory = category;
    SetSelectionMarks(category);
    if (engine::GameObject* title = FindPart(kHeader)) {
        if (auto* label = title->GetComponent<ui::Label>()) {
            label->SetText(Localized(header));
        }
    }
    FireTrigger(section, kSelectTrigger);
    // Dispatched last, so listeners find the new category active and an empty, visible list; the
    // mediator fills it from here.
    m_onClickCategory.Dispatch(category);
}

// The trigger is sent while m_activeCategory still names the section. A second call finds None and
// sends no trigger, which happens when the remove button deselects and the hide that follows
// deselects again.
void HudTerrainPanelView::Deselect() {
    if (auto* selector = GetGameObject().GetComponentInChildren<ButtonSelector>()) {
        selector->DisappearSelector();
    }
    FireTrigger(SectionButton(m_activeCategory), kDeselectTrigger);
    m_activeCategory = BuildingsCategories::None;
    SetSelectionMarks(BuildingsCategories::None);
}

// From the item list this returns to the bare panel and lets the mediator move the background. The
// category becomes None, so pressing the same section afterwards opens its list again instead of
// counting as a repeat. In the main state just the items are cleared.
void HudTerrainPanelView::OnBack() {
    if (m_activeView == ActiveView::ItemsContainer) {
        if (engine::GameObject* list = FindPart(kItemsContainer)) {
            list->SetActive(false);
        }
        Deselect();
        m_activeView = ActiveView::Main;
        m_onReturnToLastUsed.Dispatch();
    }
    ClearItems();
}

void HudTerrainPanelView::OnRemoveTiles() {
    Deselect();
    m_onRemoveTilesModeClick.Dispatch();
}

// The shared clean-up of Hide and ForceHide. It leaves m_activeView alone, because Show sets it to
// Main before the panel is used again.
void HudTerrainPanelView::FinishHide() {
    if (engine::GameObject* list = FindPart(kItemsContainer)) {
        list->SetActive(false);
    }
    ClearItems();
    Deselect();
    m_clicks.DisconnectAll();
}

void HudTerrainPanelView::Hide() {
    // Sent before anything is torn down, while the mediator's listeners are still connected; the
    // mediator uses it to return the background to rest.
    m_onHideStarted.Dispatch();
    // Detached before the hide: the hide hands the panel back to the UI manager.
    m_clicks.DisconnectAll();
    FinishHide();
    UIPanelView::Hide();
}

void HudTerrainPanelView::ForceHide() {
    m_onHideStarted.Dispatch();
    FinishHide();
    UIPanelView::Hide();
}

std::vector<TerrainItemView*> HudTerrainPanelView::BuildingItems() const {
    std::vector<TerrainItemView*> items;
    for (const engine::ObjectRef<TerrainItemView>& reference : m_items) {
        // A reference whose item has been destroyed yields null and is left out, so the returned
        // pointers were alive at the time of the call.
        if (TerrainItemView* item = reference.Get()) {
            items.push_back(item);
        }
    }
    return items;
}

engine::GameObject* HudTerrainPanelView::ManyObjectContainer() const {
    return FindPart(kManyObjectsContainer);
}

engine::GameObject* HudTerrainPanelView::AFewObjectsContainer() const {
    return FindPart(kAFewObjectsContainer);
}

void HudTerrainPanelView::PrepareList(std::size_t count) {
    engine::GameObject* many = ManyObjectContainer();
    engine::GameObject* few = AFewObjectsContainer();
    // With the default of 6, five items go to the short list and six to the long one. The clamp to
    // 0 matters for a negative setting: cast directly, -1 would become a huge unsigned number and
    // no list would ever count as long.
    const bool isMany = count >= static_cast<std::size_t>(std::max(ManyObjectsCount, 0));
    engine::GameObject* chosen = isMany ? many : few;
    if (engine::GameObject* other = isMany ? few : many) {
        other->SetActive(false);
    }
    if (chosen != nullptr) {
        chosen->SetActive(true);
    }
    // Both containers have a child of this name, so the search starts at the chosen one; a search
    // from the panel's root could return the other's. If the child is missing, items go directly
    // under the container.
    engine::GameObject* items = chosen != nullptr ? chosen->FindChild(kItems) : nullptr;
    m_itemsParent = engine::ObjectRef<engine::GameObject>(items != nullptr ? items : chosen);
}

TerrainItemView& HudTerrainPanelView::AddItem() {
    // If PrepareList has not set a parent or the parent is gone, the first kItems below the panel
    // is used, and failing that the panel itself.
    engine::GameObject* list = m_itemsParent.Get() != nullptr ? m_itemsParent.Get() : FindPart(kItems);
    engine::GameObject& parent = list != nullptr ? *list : GetGameObject();
    // The position follows from the number of items held: the first is at -400, the second at
    // -200, the third at 0. A refill therefore needs ClearItems first, or the new items would
    // continue the old row.
    const float x = -400.0f + kTerrainItemWidth * static_cast<float>(m_items.size());
    engine::GameObject& item =
        PanelButton(parent, "TerrainItem", {x, 0.0f}, {kTerrainItemWidth - 20.0f, kTerrainItemHeight});
    PanelRect(item, TerrainItemView::kPreviewImage, {0.0f, 30.0f}, {120.0f, 120.0f})
        .AddComponent<ui::Image>()
        .SetRaycastTarget(false);
    // Covers the same area as the preview image: FillList either spawns a template here or sets a
    // sprite on the image.
    PanelRect(item, kPreviewSpawnRoot, {0.0f, 30.0f}, {120.0f, 120.0f});
    TerrainPanelLabel(item, TerrainItemView::kName, {0.0f, 100.0f});
    engine::GameObject& price =
        PanelRect(item, TerrainItemView::kPriceGroup, {0.0f, -90.0f}, {180.0f, 40.0f});
    TerrainPanelLabel(price, TerrainItemView::kPrice, {0.0f, 0.0f});
    engine::GameObject& counter =
        PanelRect(item, TerrainItemView::kCounterGroup, {70.0f, 90.0f}, {40.0f, 40.0f});
    TerrainPanelLabel(counter, TerrainItemView::kCounter, {0.0f, 0.0f});
    engine::GameObject& lock = PanelRect(item, TerrainItemView::kLockGroup, {0.0f, -90.0f}, {180.0f, 40.0f});
    TerrainPanelLabel(lock, TerrainItemView::kUnlock, {0.0f, 0.0f});
    lock.SetActive(false);
    // Added after the button exists, because the view's OnEnable looks for it on the same object
    // and connects the click only if it finds one.
    TerrainItemView& view = item.AddComponent<TerrainItemView>();
    m_items.emplace_back(&view);
    return view;
}

void HudTerrainPanelView::ClearItems() {
    // Destroyed at the end of the frame: an item's own click may be what clears the list.
    for (const engine::ObjectRef<TerrainItemView>& reference : m_items) {
        if (TerrainItemView* item = reference.Get()) {
            // Deactivating takes the item off the screen at once and, through OnDisable, drops its
            // click connection, although the object itself lives until the end of the frame.
            item->GetGameObject().SetActive(false);
            engine::Destroy(&item->GetGameObject());
        }
    }
    // Emptied immediately, without waiting for the destruction, so items added in the same frame
    // start again at the first position.
    m_items.clear();
}

// Compares the type id alone and ignores level and art; if two items share an id, the first one
// added is returned.
ui::Button* HudTerrainPanelView::FindButtonItemsId(int id) const {
    for (TerrainItemView* item : BuildingItems()) {
        if (item->Id().Id == id) {
            return item->ClickButton();
        }
    }
    return nullptr;
}

// -- HudTerrainPanelMediator ------------------------------------------------------------------

void HudTerrainPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jOnHudBottomPanelIsVisibleSignal)(jSignalOnChangeSemiTransparency)(jSignalUpdateFreeItemsCountView)(jSignalOnClickAdornmentItem)(jSignalOnRemoveTilesMode)(jSignalOnShowTilesMenu)(jBuildingShopService)(jBackgroundMoveSignal);
    // The resources manager is optional, and FillList checks it before use; the members injected
    // above are used without a check.
    in.IfBound(jResourcesManager);
}

void HudTerrainPanelMediator::OnRegister() {
    UIMediator::OnRegister();
    m_showTilesMenu = jSignalOnShowTilesMenu->AddListener([this]() { OnShowTilesMenu(); });
}

void HudTerrainPanelMediator::OnRemove() {
    m_viewEvents.DisconnectAll();
    m_showTilesMenu = signals::ScopedConnection();
    UIMediator::OnRemove();
}

void HudTerrainPanelMediator::OnShown() {
    HudTerrainPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // Clears connections left from an earlier show, so each view event and count update is handled
    // once.
    m_viewEvents.DisconnectAll();
    m_viewEvents +=
        view->OnClickCategory().AddListener([this](BuildingsCategories category) { FillList(category); });
    m_viewEvents += view->OnHideBuildings().AddListener(
        [this](bool hidden) { jSignalOnChangeSemiTransparency->Dispatch(hidden); });
    m_viewEvents += view->OnRemoveTilesModeClick().AddListener([this]() { OnRemoveTiles(); });
    m_viewEvents += view->OnReturnToLastUsed().AddListener([this]() {
        if (HudTerrainPanelView* shown = View()) {
            jBackgroundMoveSignal->Dispatch(shown->BackgroundLastUsedParameters());
        }
    });
    m_viewEvents +=
        view->OnHideStarted().AddListener([this]() { jBackgroundMoveSignal->Dispatch(std::nullopt); });
    m_viewEvents += jSignalUpdateFreeItemsCountView->AddListener(
        [this](int id, int count) { OnFreeCountChanged(id, count); });
    // From here until OnHidden the request to show the tiles menu is not heard, so it cannot
    // reopen a panel that is already open.
    m_showTilesMenu = signals::ScopedConnection();
    jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
    jSignalOnChangeSemiTransparency->Dispatch(false);
    // Show also selects Roads, but that reaches FillList only if the listener above was already
    // connected. Filling here gives the first list in either order, and a second fill replaces the
    // first instead of adding to it.
    FillList(BuildingsCategories::Roads);
}

void HudTerrainPanelMediator::OnHidden() {
    m_viewEvents.DisconnectAll();
    // The items are gone with the hide, so no later count update may look them up; OnShown fills
    // the map anew.
    m_initedItemViews.clear();
    m_showTilesMenu = jSignalOnShowTilesMenu->AddListener([this]() { OnShowTilesMenu(); });
    jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
    jSignalOnChangeSemiTransparency->Dispatch(false);
}

// Rebuilds the list for one category. When the shop has no list for it, the method returns before
// clearing, and the current items stay.
void HudTerrainPanelMediator::FillList(BuildingsCategories category) {
    HudTerrainPanelView* view = View();
    const BuildingItemDataList* entries = jBuildingShopService->GetBuildingDataListByCategory(category);
    if (view == nullptr || entries == nullptr) {
        return;
    }
    m_initedItemViews.clear();
    view->ClearItems();
    view->PrepareList(entries->size());
    for (const std::shared_ptr<BuildingItemData>& entry : *entries) {
        if (entry == nullptr) {
            continue;
        }
        TerrainItemView& item = view->AddItem();
        item.GetGameObject().SetName(HudTerrainPanelView::ItemName(entry->Id));
        // Owning at least one free building unlocks the entry even when it is not available
        // otherwise.
        const bool unlocked = entry->FreeBuildingsCount > 0 || entry->IsAvailable;
        item.EnableLock(!unlocked);
        if (!unlocked) {
            // Discoverable entries and those without an instance get -1, which selects the
            // discovery text, as does an unlock level of 0. From 1 up the level text shows one
            // more than the stored value: UnlockLevel 4 reads as 5.
            const int level =
                entry->Discoverable || entry->Instance == nullptr ? -1 : entry->Instance->UnlockLevel;
            item.SetUnlockText(level < 1
                                   ? view->Localized(kTerrainUnlockAtDiscovery)
                                   : TerrainPanelFormat(view->Localized(kTerrainUnlockAtLevel), level + 1));
        }
        item.SetCounter(entry->FreeBuildingsCount);
        const int level = entry->Instance != nullptr ? entry->Instance->BuildingLevel : 0;
        // Set before the resource look-ups below, which both read the id back from the item.
        item.SetId(MapObjectId{entry->Id, level, entry->ArtId});
        // The shop item's preview template where there is one, else the building's picture.
        const TemplatePtr shopItem =
            jResourcesManager != nullptr ? jResourcesManager->GetShopItem(item.Id()) : nullptr;
        engine::GameObject* spawnRoot =
            item.GetGameObject().FindInChildren(HudTerrainPanelView::kPreviewSpawnRoot);
        // The template needs a place to spawn; if either is missing, the sprite is tried, and
        // without a resources manager the preview stays as AddItem built it.
        if (shopItem != nullptr && spawnRoot != nullptr) {
            shopItem->Instantiate(spawnRoot);
        } else if (jResourcesManager != nullptr) {
            if (const SpritePtr sprite = jResourcesManager->GetBuildingSprite(item.Id())) {
                engine::GameObject* preview =
                    item.GetGameObject().FindInChildren(TerrainItemView::kPreviewImage);
                if (auto* image = preview != nullptr ? preview->GetComponent<ui::Image>() : nullptr) {
                    image->SetSprite(*sprite);
                }
            }
        }
        item.SetNameText(view->Localized(entry->ProductName));
        if (entry->Instance != nullptr) {
            item.SetPrice(entry->Instance->Price);
        }
        item.OnClickAction = [this](MapObjectId id) { OnItemTap(id); };
        // Keyed by type id for OnFreeCountChanged; should an id occur twice, the later item takes
        // the entry.
        m_initedItemViews[entry->Id] = engine::ObjectRef<TerrainItemView>(&item);
    }
}

void HudTerrainPanelMediator::OnItemTap(const MapObjectId& item) {
    if (HudTerrainPanelView* view = View()) {
        // Closing comes first, so the list is cleared and the background sent back to rest before
        // the receivers of the tap start their own work.
        view->ForceHide();
    }
    jSignalOnClickAdornmentItem->Dispatch(item);
}

void HudTerrainPanelMediator::OnRemoveTiles() {
    if (HudTerrainPanelView* view = View()) {
        view->ForceHide();
    }
    jSignalOnRemoveTilesMode->Dispatch();
}

// The flag must be cleared before Show, which reads it once and sets it back to true.
void HudTerrainPanelMediator::OnShowTilesMenu() {
    HudTerrainPanelView& view = jUIManager->GetView<HudTerrainPanelView>(typeid(IHudTerrainPanelView));
    view.IsAnimatedShow = false;
    Show(std::any());
}

// Ids that are not in the current list are ignored. For a listed item just the counter changes;
// lock and price stay as FillList left them until the next fill.
void HudTerrainPanelMediator::OnFreeCountChanged(int id, int count) {
    const auto found = m_initedItemViews.find(id);
    if (found == m_initedItemViews.end()) {
        return;
    }
    if (TerrainItemView* item = found->second.Get()) {
        item->SetCounter(count);
    }
}

void RegisterHudTerrainPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    // The template's name derives from the interface type, the same type the view returns as its
    // PanelKey.
    const std::string name = ioc::ShortTypeName(typeid(IHudTerrainPanelView));
    if (!registry.Has(name)) {
        registry.Register(name, &BuildHudTerrainPanel);
    }
    mediationBinder.Bind<UIMediatorContainer>().To<HudTerrainPanelMediator>();
}

}  // namespace fd
