/*
 * Shows requirements as rows of icon, count, marks and buttons, inside one of two kinds of panel.
 * A panel's SetItems first clears, then hands each row and its index to the caller's onSpawn,
 * which fills it through the row's setters, and activates the row last. RequirementsPanel makes
 * rows from Preview and recycles them through a pool, while PlatformRequirementsPanel reuses the
 * fixed rows of its template and logs what does not fit. Presses travel back from a row's buttons
 * through its stored handlers, which receive the row's Model. Rows and panels hold references into
 * their own object tree, so a copy has to move them over in OnCloned.
 */
#include "ui/framework/widgets/RequirementPanels.h"

#include <utility>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/popups/TutorialTipsPopupSettings.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PanelTemplateParts.h"

namespace fd {

namespace {

// Accepts null, so the setters below work on a row whose template leaves a part out.
void ShowObject(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// `raycast` decides whether the picture catches presses; decorative pictures pass false so that
// they do not take them from a button.
ui::Image& Picture(engine::GameObject& object, engine::Color color, bool raycast) {
    auto& image = object.AddComponent<ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

// The label is not a raycast target, so a press on a button's text reaches the button. It is a
// rich text label because SetCount writes colour tags into it.
ui::Label& Caption(engine::GameObject& parent, std::string_view name, engine::Vector2 size) {
    engine::GameObject& text = PanelRect(parent, name, {}, size);
    auto& label = text.AddComponent<ui::RichTextLabel>();
    label.SetRaycastTarget(false);
    return label;
}

// The picture has to be a raycast target here, since it is the surface that receives the press; it
// is also the graphic the button tints or changes for its states.
ui::Button& Pressable(engine::GameObject& object, engine::Color color) {
    ui::Image& image = Picture(object, color, true);
    auto& button = object.AddComponent<ui::Button>();
    button.SetTargetGraphic(&image);
    return button;
}

}  // namespace

// --- Rows ------------------------------------------------------------------------------------------

RequirementMapObjectView::RequirementMapObjectView(const RequirementMapObjectView& other)
    : CloneableComponent(other),
      Image(other.Image),
      IconParent(other.IconParent),
      ProductCanvasGroup(other.ProductCanvasGroup),
      IconButton(other.IconButton),
      MainButton(other.MainButton),
      MainButtonText(other.MainButtonText),
      FakeButtonText(other.FakeButtonText),
      LockObjects(other.LockObjects),
      Tooltip(other.Tooltip),
      TooltipText(other.TooltipText),
      TextCountGo(other.TextCountGo),
      TextCount(other.TextCount),
      TextGreenCountGo(other.TextGreenCountGo),
      TextGreenCount(other.TextGreenCount),
      Selection(other.Selection),
      Checkbox(other.Checkbox),
      CheckMark(other.CheckMark),
      Notification(other.Notification),
      MainButtonGo(other.MainButtonGo),
      FakeInactiveButton(other.FakeInactiveButton),
      Model(other.Model),
      OnIconButtonClicked(other.OnIconButtonClicked),
      OnMainButtonClicked(other.OnMainButtonClicked),
      m_spawnedIcon(other.m_spawnedIcon) {}

// The copy constructor took over the original's references; each one is exchanged here for its
// counterpart in the copied tree. A new reference member needs a line both there and here, or the
// copy would go on changing the original's part.
void RequirementMapObjectView::OnCloned(const engine::CloneMap& clones) {
    View::OnCloned(clones);
    Image = clones.Remap(Image);
    IconParent = clones.Remap(IconParent);
    ProductCanvasGroup = clones.Remap(ProductCanvasGroup);
    IconButton = clones.Remap(IconButton);
    MainButton = clones.Remap(MainButton);
    MainButtonText = clones.Remap(MainButtonText);
    FakeButtonText = clones.Remap(FakeButtonText);
    for (engine::GameObject*& lock : LockObjects) {
        lock = clones.Remap(lock);
    }
    Tooltip = clones.Remap(Tooltip);
    TooltipText = clones.Remap(TooltipText);
    TextCountGo = clones.Remap(TextCountGo);
    TextCount = clones.Remap(TextCount);
    TextGreenCountGo = clones.Remap(TextGreenCountGo);
    TextGreenCount = clones.Remap(TextGreenCount);
    Selection = clones.Remap(Selection);
    Checkbox = clones.Remap(Checkbox);
    CheckMark = clones.Remap(CheckMark);
    Notification = clones.Remap(Notification);
    MainButtonGo = clones.Remap(MainButtonGo);
    FakeInactiveButton = clones.Remap(FakeInactiveButton);
    // An icon outside the copied tree belongs to the original.
    engine::GameObject* icon = clones.Remap(m_spawnedIcon);
    // Remap hands back the same pointer for an object that was not copied. Keeping it would let
    // SetIcon on the copy destroy the icon the original still shows.
    m_spawnedIcon = icon != m_spawnedIcon ? icon : nullptr;
}

void RequirementMapObjectView::OnEnable() {
    View::OnEnable();
    // Dropping the old connections first keeps it at one listener per button, however often the
    // row is enabled; a second listener would run the handler twice for one press.
    m_buttons.DisconnectAll();
    if (IconButton != nullptr) {
        m_buttons += IconButton->OnClick().AddListener([this] { OnClick(); });
    }
    if (MainButton != nullptr) {
        m_buttons += MainButton->OnClick().AddListener([this] { OnMainButtonClick(); });
    }
}

// The listeners capture `this` and are connected only while the row is enabled; a row waiting in a
// pool has none, and OnEnable connects them again.
void RequirementMapObjectView::OnDisable() {
    m_buttons.DisconnectAll();
    View::OnDisable();
}

// Polls for the press that closes the tooltip. m_tooltipPointer doubles as the "tooltip is open"
// flag: ShowTooltip sets it and hiding clears it, so a row without an open tooltip returns at
// once.
void RequirementMapObjectView::Update() {
    if (m_tooltipPointer == nullptr) {
        return;
    }
    // The press that showed the tooltip is not the one that hides it.
    if (m_tooltipFrames++ == 0) {
        return;
    }
    if (m_tooltipPointer->GetMouseButton(input::MouseButton::Left) ||
        m_tooltipPointer->GetMouseButton(input::MouseButton::Right) || m_tooltipPointer->TouchCount() > 0) {
        ShowObject(Tooltip, false);
        m_tooltipPointer = nullptr;
    }
}

// Replaces the spawned icon with an instance of `icon`. Null removes the icon and brings the flat
// image back, as does a row without an IconParent, where nothing can be spawned.
void RequirementMapObjectView::SetIcon(const engine::GameObject* icon) {
    if (m_spawnedIcon != nullptr) {
        engine::Destroy(m_spawnedIcon);
        m_spawnedIcon = nullptr;
    }
    if (icon != nullptr && IconParent != nullptr) {
        m_spawnedIcon = engine::Instantiate(*icon, IconParent);
    }
    if (Image != nullptr) {
        // Only the image component is switched off, not its object: in BuildRequirementRow that
        // object is also IconParent, and deactivating it would hide the spawned icon with it.
        Image->SetEnabled(m_spawnedIcon == nullptr);
    }
}

// Changes the flat image only; an icon spawned by SetIcon keeps its own material.
void RequirementMapObjectView::UpdateIconMaterial(bool isDefault) {
    if (Image != nullptr) {
        Image->SetMaterialName(std::string(isDefault ? kMaterialDefault : kMaterialInactive));
    }
}

void RequirementMapObjectView::SetIsLocked(bool locked) {
    for (engine::GameObject* lock : LockObjects) {
        ShowObject(lock, locked);
    }
}

void RequirementMapObjectView::SetProductOpacity(float alpha) {
    if (ProductCanvasGroup != nullptr) {
        ProductCanvasGroup->SetAlpha(alpha);
    }
}

// The pointer is kept without ownership and read each frame until the tooltip closes, so it must
// live that long. With a null pointer the tooltip opens but Update never closes it. Calling this
// again while it is open replaces the text and restarts the one-frame wait.
void RequirementMapObjectView::ShowTooltip(std::string_view text, const input::PointerInput* pointer) {
    if (TooltipText != nullptr) {
        TooltipText->SetText(text);
    }
    if (Tooltip == nullptr) {
        return;
    }
    Tooltip->SetActive(true);
    m_tooltipPointer = pointer;
    m_tooltipFrames = 0;
}

// Writes both labels and shows one of them. For 3 of 5 the red one appears, with only the "3"
// coloured and "/5" plain; 5 of 5 and 7 of 5 show the green one, as does 0 of 0, because reaching
// the maximum counts as met.
void RequirementMapObjectView::SetCount(int currentCount, int maxCount) {
    const std::string total = "/" + std::to_string(maxCount);
    if (TextCount != nullptr) {
        TextCount->SetText("<color=red>" + std::to_string(currentCount) + "</color>" + total);
    }
    if (TextGreenCount != nullptr) {
        TextGreenCount->SetText(std::to_string(currentCount) + total);
    }
    ShowObject(TextCountGo, currentCount < maxCount);
    ShowObject(TextGreenCountGo, currentCount >= maxCount);
}

// The sense is inverted: the checkbox belongs to rows that are not required, so `true` hides it.
void RequirementMapObjectView::SetIsRequired(bool required) {
    ShowObject(Checkbox, !required);
}

void RequirementMapObjectView::ActiveNotification(bool active) {
    ShowObject(Notification, active);
}

void RequirementMapObjectView::ActiveCheckMark(bool active) {
    ShowObject(CheckMark, active);
}

void RequirementMapObjectView::ShowMainButton(ClickHandler callback) {
    OnMainButtonClicked = std::move(callback);
    ShowObject(MainButtonGo, true);
    ShowObject(FakeInactiveButton, false);
}

void RequirementMapObjectView::ShowMainButton(std::string_view label, ClickHandler callback) {
    if (MainButtonText != nullptr) {
        MainButtonText->SetText(label);
    }
    ShowMainButton(std::move(callback));
}

// Hides the real button but leaves its handler stored; HideMainButton is the call that also drops
// it.
void RequirementMapObjectView::ShowFakeInactiveButton() {
    ShowObject(MainButtonGo, false);
    ShowObject(FakeInactiveButton, true);
}

void RequirementMapObjectView::ShowFakeInactiveButton(std::string_view label) {
    if (FakeButtonText != nullptr) {
        FakeButtonText->SetText(label);
    }
    ShowFakeInactiveButton();
}

void RequirementMapObjectView::HideFakeInactiveButton() {
    ShowObject(FakeInactiveButton, false);
}

void RequirementMapObjectView::HideMainButton() {
    OnMainButtonClicked = nullptr;
    ShowObject(MainButtonGo, false);
}

// The handler is looked up at the time of the press, so it may be set or replaced while the row is
// already enabled; without one the press does nothing.
void RequirementMapObjectView::OnClick() {
    if (OnIconButtonClicked) {
        OnIconButtonClicked(Model);
    }
}

void RequirementMapObjectView::OnMainButtonClick() {
    if (OnMainButtonClicked) {
        OnMainButtonClicked(Model);
    }
}

// Shows the selection mark. It does not activate the row's object, which the panels do through
// GetGameObject().SetActive.
void RequirementMapObjectView::SetActive() {
    ShowObject(Selection, true);
}

// Resets the selection and the checkbox only. Icon, counts, locks, buttons and handlers stay from
// the last use, so the onSpawn that fills a recycled row has to set each of them it depends on.
void RequirementMapObjectView::Restore() {
    ShowObject(Selection, false);
    ShowObject(Checkbox, false);
}

// Builds the row's parts in code and wires them to its fields. References to components stay valid
// while more are added, since an object holds its components through unique_ptr.
RequirementMapObjectView& BuildRequirementRow(engine::GameObject& root) {
    using Row = RequirementMapObjectView;
    // A caller that has already given the object a rectangle keeps its own size; the default
    // applies only to a bare object.
    if (root.GetComponent<ui::RectTransform>() == nullptr) {
        root.AddComponent<ui::RectTransform>().SetSizeDelta({200.0f, 260.0f});
    }
    Picture(root, ui_colors::kPanel, false);
    auto& row = root.AddComponent<Row>();
    row.ProductCanvasGroup = &root.AddComponent<ui::CanvasGroup>();
    engine::GameObject& iconButton = PanelRect(root, Row::kIconButton, {0.0f, 40.0f}, {140.0f, 140.0f});
    row.IconButton = &Pressable(iconButton, ui_colors::kToggle);
    engine::GameObject& icon = PanelRect(iconButton, "Icon", {}, {120.0f, 120.0f});
    // One object serves as the parent of spawned icons and as the holder of the flat image that
    // stands in for them.
    row.IconParent = &icon;
    row.Image = &Picture(icon, ui_colors::kToggle, false);
    row.UpdateIconMaterial(true);
    row.Selection = &PanelRect(root, "Selection", {}, {200.0f, 260.0f});
    Picture(*row.Selection, ui_colors::kDropTarget, false);
    row.Checkbox = &PanelRect(root, "Checkbox", {70.0f, 110.0f}, {40.0f, 40.0f});
    Picture(*row.Checkbox, ui_colors::kToggle, false);
    row.CheckMark = &PanelRect(root, Row::kCheckMark, {70.0f, 110.0f}, {40.0f, 40.0f});
    Picture(*row.CheckMark, ui_colors::kCheckmark, false);
    row.Notification = &PanelRect(root, Row::kNotification, {-70.0f, 110.0f}, {40.0f, 40.0f});
    Picture(*row.Notification, ui_colors::kBadge, false);
    engine::GameObject& lock = PanelRect(root, Row::kLock, {0.0f, 40.0f}, {60.0f, 60.0f});
    Picture(lock, ui_colors::kButtonDisabled, false);
    row.LockObjects.push_back(&lock);
    row.TextCountGo = &PanelRect(root, Row::kCount, {0.0f, -50.0f}, {200.0f, 40.0f});
    row.TextCount = &Caption(*row.TextCountGo, "Text", {200.0f, 40.0f});
    row.TextGreenCountGo = &PanelRect(root, Row::kGreenCount, {0.0f, -50.0f}, {200.0f, 40.0f});
    row.TextGreenCount = &Caption(*row.TextGreenCountGo, "Text", {200.0f, 40.0f});
    row.MainButtonGo = &PanelRect(root, Row::kMainButton, {0.0f, -105.0f}, {180.0f, 50.0f});
    row.MainButton = &Pressable(*row.MainButtonGo, ui_colors::kButton);
    row.MainButtonText = &Caption(*row.MainButtonGo, "Text", {180.0f, 50.0f});
    row.FakeInactiveButton = &PanelRect(root, Row::kFakeButton, {0.0f, -105.0f}, {180.0f, 50.0f});
    Picture(*row.FakeInactiveButton, ui_colors::kButtonDisabled, false);
    row.FakeButtonText = &Caption(*row.FakeInactiveButton, "Text", {180.0f, 50.0f});
    row.Tooltip = &PanelRect(root, Row::kTooltip, {0.0f, 190.0f}, {360.0f, 100.0f});
    Picture(*row.Tooltip, ui_colors::kPanel, false);
    row.TooltipText = &Caption(*row.Tooltip, "Text", {340.0f, 90.0f});
    // The listed parts start hidden and appear through the row's setters, so a new row shows no
    // lock, mark, button or tooltip that nobody asked for.
    for (engine::GameObject* part :
         {row.Selection, row.Checkbox, row.CheckMark, row.Notification, &lock, row.TextCountGo,
          row.MainButtonGo, row.FakeInactiveButton, row.Tooltip}) {
        part->SetActive(false);
    }
    return row;
}

// --- Panels ----------------------------------------------------------------------------------------

void IRequirementsPanel::SetActiveRequirement(
    const std::function<bool(const RequirementMapObjectView&)>& predicate) const {
    // Only adds marks: a row the predicate rejects keeps the selection it already has, so moving a
    // selection means clearing the old one with Restore first.
    for (RequirementMapObjectView* item : SpawnedItems()) {
        if (item != nullptr && predicate(*item)) {
            item->SetActive();
        }
    }
}

// Only the row template is taken over. The rows in use and in the pool stay with the original, so
// two panels never recycle the same row.
RequirementsPanel::RequirementsPanel(const RequirementsPanel& other)
    : CloneableComponent(other), Preview(other.Preview) {}

RequirementsPanel::~RequirementsPanel() = default;

// Prefers a pooled row, the one returned last, and otherwise makes a new one under this panel.
// Null means that there is no template or that the template has no row component.
RequirementMapObjectView* RequirementsPanel::Take() {
    if (!m_pool.empty()) {
        RequirementMapObjectView* item = m_pool.back();
        m_pool.pop_back();
        return item;
    }
    if (Preview == nullptr) {
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(*Preview, &GetGameObject());
    return made != nullptr ? made->GetComponent<RequirementMapObjectView>() : nullptr;
}

// Rows are returned to the pool rather than destroyed. No null check is needed, because SetItems
// adds only rows that Take really delivered.
void RequirementsPanel::ClearItems() {
    for (RequirementMapObjectView* item : m_items) {
        item->Restore();
        item->GetGameObject().SetActive(false);
        m_pool.push_back(item);
    }
    m_items.clear();
}

// Rows are not tied to an index. After three rows A, B, C, a call with 2 clears them into the pool
// in that order and takes C for index 0 and B for index 1, while A stays hidden in the pool. A
// count of 0 just empties the panel.
void RequirementsPanel::SetItems(int count,
                                 const std::function<void(RequirementMapObjectView&, int)>& onSpawn) {
    ClearItems();
    for (int i = 0; i < count; ++i) {
        RequirementMapObjectView* item = Take();
        if (item == nullptr) {
            // Without a template each further Take would fail as well, so the panel keeps the rows
            // it has so far.
            return;
        }
        // Filling comes before activation, so a recycled row does not appear with its former
        // content.
        if (onSpawn) {
            onSpawn(*item, i);
        }
        item->GetGameObject().SetActive(true);
        m_items.push_back(item);
    }
}

// The rows and the button are copied as references to the original's parts until OnCloned remaps
// them; the popup manager is not copied and comes to the copy through Inject.
PlatformRequirementsPanel::PlatformRequirementsPanel(const PlatformRequirementsPanel& other)
    : CloneableComponent(other),
      IRequirementsPanel(other),
      Items(other.Items),
      InfoButton(other.InfoButton) {}

void PlatformRequirementsPanel::Inject(ioc::Injector& in) {
    View::Inject(in);
    in(jPopupManager);
}

void PlatformRequirementsPanel::OnCloned(const engine::CloneMap& clones) {
    View::OnCloned(clones);
    for (RequirementMapObjectView*& item : Items) {
        item = clones.Remap(item);
    }
    InfoButton = clones.Remap(InfoButton);
}

void PlatformRequirementsPanel::Show() {
    GetGameObject().SetActive(true);
    if (InfoButton != nullptr) {
        // Show may be called repeatedly; without this each call would add another listener and one
        // press would open several popups. It also removes listeners that others put on this
        // button.
        InfoButton->OnClick().RemoveAllListeners();
        m_info = InfoButton->OnClick().AddListener([this] { ShowInfoPopup(); });
    }
}

void PlatformRequirementsPanel::Hide() {
    GetGameObject().SetActive(false);
}

void PlatformRequirementsPanel::ShowInfoPopup() {
    // The manager is set by Inject, so a press on a panel that was not injected ends in a log
    // entry instead of a null call.
    if (jPopupManager == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "[PlatformRequirementsPanel] No popup manager for the platforms tip");
        return;
    }
    jPopupManager->Show(std::make_shared<TutorialTipsPopupSettings>(TutorialTipType::PlatformsDeco), {});
}

// The rows are part of the template, so they are hidden but stay in Items at their index for the
// next SetItems.
void PlatformRequirementsPanel::ClearItems() {
    for (RequirementMapObjectView* item : Items) {
        if (item != nullptr) {
            item->GetGameObject().SetActive(false);
        }
    }
}

// Unlike in the pooled panel, index i gets the row at Items[i] each time. With 4 rows and a count
// of 6, indexes 0 to 3 are filled and shown, while 4 and 5 are logged one by one and onSpawn is
// not called for them.
void PlatformRequirementsPanel::SetItems(int count,
                                         const std::function<void(RequirementMapObjectView&, int)>& onSpawn) {
    ClearItems();
    for (int i = 0; i < count; ++i) {
        // The size check has to precede the indexing; a null entry is treated like a missing row
        // and ends in the warning.
        if (i < static_cast<int>(Items.size()) && Items[static_cast<std::size_t>(i)] != nullptr) {
            RequirementMapObjectView& item = *Items[static_cast<std::size_t>(i)];
            if (onSpawn) {
                onSpawn(item, i);
            }
            item.GetGameObject().SetActive(true);
            continue;
        }
        // The model is held weakly and may be gone by now, in which case the message names "none"
        // as the platform.
        const std::shared_ptr<IMapObject> model = m_model.lock();
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "Too many requirements Maximum 4 items. Requirement " + std::to_string(i) +
                           ". Platform " +
                           (model != nullptr ? std::to_string(model->MapID().Value()) : "none") + ". Group " +
                           std::to_string(i));
    }
}

void RegisterPlatformRequirementsPanelTemplate(assets::TemplateRegistry& registry) {
    const std::string name(PlatformRequirementsPanel::kTemplateName);
    // A repeated call keeps the first registration.
    if (registry.Has(name)) {
        return;
    }
    // The builder captures nothing, so it does not depend on anything from this call when the
    // registry runs it later.
    registry.Register(name, [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>().SetSizeDelta({960.0f, 300.0f});
        auto& panel = root.AddComponent<PlatformRequirementsPanel>();
        engine::GameObject& rows = PanelRect(root, "Rows", {-40.0f, 0.0f}, {880.0f, 280.0f});
        rows.AddComponent<ui::HorizontalLayoutGroup>();
        for (int i = 0; i < PlatformRequirementsPanel::kFixedRows; ++i) {
            engine::GameObject& item = PanelRect(rows, "Item" + std::to_string(i), {}, {200.0f, 260.0f});
            RequirementMapObjectView& row = BuildRequirementRow(item);
            // The fixed rows start hidden; SetItems shows as many as there are requirements.
            item.SetActive(false);
            panel.Items.push_back(&row);
        }
        engine::GameObject& info =
            PanelRect(root, PlatformRequirementsPanel::kInfoButton, {450.0f, 110.0f}, {60.0f, 60.0f});
        panel.InfoButton = &Pressable(info, ui_colors::kButton);
        Caption(info, "Text", {60.0f, 60.0f}).SetText("?");
    });
}

}  // namespace fd
