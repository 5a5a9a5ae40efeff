/*
 * Builds the object trees of the editor panel and the layout chooser in code and ties both panels
 * to a game context. EditModePanelsBinds is the entry: it binds signals, writes the panels' types
 * into shared UI objects where those are bound, hands the builders to the template registry and
 * binds the mediators. A builder receives an empty root and adds the view component and the named
 * children, taking most names from the view's own constants. Within one parent, later children lie
 * over earlier ones, so the order of the Add calls matters.
 */
#include "city/map/editmode/EditModePanels.h"

#include <string>
#include <typeinfo>

#include "city/map/EditModeSignals.h"
#include "city/map/editmode/EditModeHappinessPanel.h"
#include "city/map/editmode/EditorPanelMediator.h"
#include "city/map/editmode/EditorPanelView.h"
#include "city/map/editmode/LayoutEditorPanelMediator.h"
#include "city/map/editmode/LayoutEditorPanelView.h"
#include "city/map/editmode/StorageItem.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/SignalBalancePanelViewChangeState.h"
#include "ui/hud/panels/HudPanelTypes.h"
#include "ui/popups/PopupTemplateParts.h"

namespace fd {

using namespace popup_templates;

namespace {

constexpr engine::Vector2 kToolSize{180.0f, 100.0f};
constexpr engine::Vector2 kItemSize{200.0f, 240.0f};
constexpr float kItemSpacing = 20.0f;
// Four items and their gaps take 4 * 200 + 3 * 20 = 860 of the 1000 units, and five would take
// 1080, so a fifth item is cut at the right edge. The height leaves 20 units more than an item
// needs.
constexpr engine::Vector2 kListSize{1000.0f, 260.0f};
constexpr engine::Vector2 kListPosition{0.0f, -780.0f};

engine::GameObject& AddImage(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                             engine::Vector2 size) {
    engine::GameObject& child = AddGroup(parent, std::string(name), position, size);
    auto& image = child.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kToggle);
    // The image gives up raycasts, so a press on it reaches what lies behind it, such as the
    // button of a storage item.
    image.SetRaycastTarget(false);
    return child;
}

// A stored building: its button covers the item and takes the presses, the item takes the drags
// (so a press that becomes a drag is no click); its icon and title take neither.
void AddStorageItemTemplate(engine::GameObject& parent) {
    engine::GameObject& item =
        AddGroup(parent, std::string(EditorPanelView::kItemTemplate), {0.0f, 0.0f}, kItemSize);
    item.AddComponent<StorageItem>();
    // Created before the icon and the title, so that both are drawn over the button's fill.
    engine::GameObject& button = item.CreateChild(std::string(StorageItem::kBuyButton));
    Stretch(button);
    button.AddComponent<ui::Image>().SetColor(ui_colors::kButton);
    button.AddComponent<ui::Button>();
    AddImage(item, StorageItem::kIcon, {0.0f, 30.0f}, {160.0f, 160.0f});
    AddLabel(item, std::string(StorageItem::kTitle), {0.0f, -95.0f});
    // Only a pattern to make list items from, so it stays inactive. It hangs under the panel's
    // root and not under the list's content, where the layout group would give it a slot.
    item.SetActive(false);
}

// The paged list of stored buildings: a horizontal scroll view whose content lays the items out
// from its left edge.
void AddStorageList(engine::GameObject& root) {
    engine::GameObject& list =
        AddGroup(root, std::string(EditorPanelView::kScrollList), kListPosition, kListSize);
    // The list's background takes the drags between items.
    list.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    auto& scroll = list.AddComponent<ui::ScrollRect>();
    scroll.SetVertical(false);
    engine::GameObject& content = list.CreateChild("Content");
    auto& rect = content.AddComponent<ui::RectTransform>();
    // Anchors and pivot sit at the middle of the left edge, so the content keeps its left edge in
    // place and grows to the right when its width changes.
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta(kListSize);
    auto& layout = content.AddComponent<ui::HorizontalLayoutGroup>();
    layout.SetSpacing(kItemSpacing);
    layout.SetChildAlignment(ui::TextAnchor::MiddleLeft);
    content.AddComponent<ItemContainer>();
    scroll.SetContent(&rect);
}

void AddHappiness(engine::GameObject& root) {
    engine::GameObject& panel =
        AddGroup(root, std::string(EditorPanelView::kHappiness), {0.0f, 850.0f}, {300.0f, 100.0f});
    // The order is the meaning: the share of happiness picks the sprite by its position, so the
    // lowest state must come first. Each sprite has the 64 by 64 size of the image below.
    panel.AddComponent<EditModeHappinessPanel>()._sprites = {
        ui::Sprite{"EditModeHappinessLow", 64.0f, 64.0f, {}},
        ui::Sprite{"EditModeHappinessMiddle", 64.0f, 64.0f, {}},
        ui::Sprite{"EditModeHappinessHigh", 64.0f, 64.0f, {}},
    };
    AddImage(panel, EditModeHappinessPanel::kSprite, {-100.0f, 0.0f}, {64.0f, 64.0f});
    AddLabel(panel, std::string(EditModeHappinessPanel::kLabel), {50.0f, 0.0f});
}

void BuildEditorPanel(engine::GameObject& root) {
    Stretch(root);
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<EditorPanelView>();
    AddButtonAt(root, std::string(EditorPanelView::kCancelButton), {-400.0f, 850.0f}, kToolSize);
    AddButtonAt(root, std::string(EditorPanelView::kSaveButton), {400.0f, 850.0f}, kToolSize);
    AddHappiness(root);
    // The return button stays usable while the panel is see-through in photo mode.
    engine::GameObject& back =
        AddButtonAt(root, std::string(EditorPanelView::kReturnButton), {0.0f, 700.0f}, kToolSize);
    back.AddComponent<ui::CanvasGroup>().SetIgnoreParentGroups(true);
    // Starts hidden; the mediator later changes this through the view's SetReturnButtonVisible and
    // SetPhotoMode.
    back.SetActive(false);
    // The order here is the order on screen, from left to right.
    const std::string_view tools[] = {EditorPanelView::kEraseButton,     EditorPanelView::kRemoveAllButton,
                                      EditorPanelView::kAreaButton,      EditorPanelView::kPhotoButton,
                                      EditorPanelView::kBuildRoadButton, EditorPanelView::kRemoveRoadButton};
    // The step equals the width of a tool button, so the six stand edge to edge with centres at
    // -450, -270, -90, 90, 270 and 450. A seventh tool would need a start of -540 to keep the row
    // centred.
    float x = -450.0f;
    for (const std::string_view tool : tools) {
        AddButtonAt(root, std::string(tool), {x, -450.0f}, kToolSize);
        x += 180.0f;
    }
    const std::string_view filters[] = {EditorPanelView::kTownFilter, EditorPanelView::kHeavyIndustryFilter,
                                        EditorPanelView::kFarmFilter};
    // The three filters get centres at -300, 0 and 300, which leaves 120 units between neighbours.
    x = -300.0f;
    for (const std::string_view filter : filters) {
        AddButtonAt(root, std::string(filter), {x, -580.0f}, kToolSize);
        x += 300.0f;
    }
    AddStorageList(root);
    AddStorageItemTemplate(root);
    // Above everything else: takes every touch while the server works.
    engine::GameObject& overlay = root.CreateChild(std::string(EditorPanelView::kLockOverlay));
    Stretch(overlay);
    // The image is what catches the touches; unlike those made by AddImage, it is not taken out of
    // raycasts.
    overlay.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);
    // Off until the mediator locks the panel, which it does while a layout loads and when the
    // player saves or cancels.
    overlay.SetActive(false);
}

void BuildLayoutChooser(engine::GameObject& root) {
    Stretch(root);
    root.AddComponent<ui::Image>().SetColor(
        ui_colors::kBackdrop);  // a modal panel: nothing behind it is pressed
    root.AddComponent<ui::CanvasGroup>();
    root.AddComponent<LayoutEditorPanelView>();
    AddButtonAt(root, std::string(LayoutEditorPanelView::kCloseButton), {420.0f, 600.0f},
                {kButtonHeight, kButtonHeight});
    engine::GameObject& row =
        AddGroup(root, std::string(LayoutEditorPanelView::kPreviews), {0.0f, 150.0f}, {1000.0f, 260.0f});
    // Index 0 lands at -375, index 1 at -125 and index 3 at 375, so four previews fill the row of
    // 1000 evenly. A fifth would land at 625, outside the row, so another count needs another
    // start or step.
    for (int index = 0; index < LayoutEditorPanelView::kPreviewCount; ++index) {
        engine::GameObject& preview =
            AddButtonAt(row, "Preview" + std::to_string(index),
                        {-375.0f + 250.0f * static_cast<float>(index), 0.0f}, {220.0f, 220.0f});
        preview.AddComponent<LayoutPreview>();
        // Empty until the chooser's layouts arrive.
        preview.GetComponent<ui::Button>()->SetInteractable(false);
    }
    AddButton(root, std::string(LayoutEditorPanelView::kEditButton), 0);
    AddButton(root, std::string(LayoutEditorPanelView::kApplyButton), 2);
}

template <typename View>
void RegisterTemplate(assets::TemplateRegistry& registry, void (*builder)(engine::GameObject&)) {
    // The name comes from the view's type, so renaming a view class also renames its template.
    const std::string name = ioc::ShortTypeName(typeid(View));
    // A name that is already taken keeps its builder. Registering again is therefore harmless, and
    // a template registered earlier under the same name wins over the one built here.
    if (!registry.Has(name)) {
        registry.Register(name, builder);
    }
}

}  // namespace

void RegisterEditModePanelTemplates(assets::TemplateRegistry& registry) {
    RegisterTemplate<EditorPanelView>(registry, &BuildEditorPanel);
    RegisterTemplate<LayoutEditorPanelView>(registry, &BuildLayoutChooser);
}

void EditModePanelsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::CommandBinder& commands = context.GetCommandBinder();
    // What the panels dispatch and hear of the edit mode and the HUD (binding a signal twice keeps
    // its one instance, so the groups of the edit mode service and the HUD may bind them too).
    commands.BindSignal<SignalOnEditModeStateChange>();
    commands.BindSignal<SignalOnEditModeEraseStateChange>();
    commands.BindSignal<RoadConstructSetActiveSignal>();
    commands.BindSignal<SignalOnEditModeRemoveBuild>();
    commands.BindSignal<SignalOnEditModeHappinessUpdate>();
    commands.BindSignal<SignalOnEditModeStorageUpdate>();
    commands.BindSignal<OnHudButtonsIsClickableSignal>();
    commands.BindSignal<SignalBalancePanelViewChangeState>();
    commands.BindSignal<SignalOnSwipeEnd>();
    // This block and the two after it act only on what is bound at this moment. A filter, panel
    // type holder or registry bound later gets nothing from here, so their own binds must run
    // first.
    if (binder.HasBinding<UIFilter>()) {
        binder.GetInstance<UIFilter>()->DefaultOnlyVisible.insert(typeid(EditorPanelView));
    }
    // The HUD's edit button opens the layout chooser.
    if (binder.HasBinding<HudPanelTypes>()) {
        // The HUD learns the chooser only by its type; without this entry its button would not
        // lead to this panel.
        binder.GetInstance<HudPanelTypes>()->LayoutEditor = typeid(LayoutEditorPanelView);
    }
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterEditModePanelTemplates(*binder.GetInstance<assets::TemplateRegistry>());
    }
    ioc::MediationBinder& mediators = context.GetMediationBinder();
    // Both mediators are bound to the same container type, and this happens even when the context
    // has no template registry.
    mediators.Bind<UIMediatorContainer>().To<EditorPanelMediator>();
    mediators.Bind<UIMediatorContainer>().To<LayoutEditorPanelMediator>();
}

}  // namespace fd
