/*
 * Drives the edit mode screen by looking up its child objects by path on each call instead of
 * caching them, so an absent part makes a call do nothing or return null. Enabling connects the
 * buttons to the view's signals, and disabling drops those connections as one group. The list
 * methods share one container, prepared on first use. ShowFirstPage sizes the content from that
 * container's item count, so it belongs after the items were added or cleared.
 */
#include "city/map/editmode/EditorPanelView.h"

#include <algorithm>
#include <array>
#include <utility>

#include "city/map/editmode/EditModeHappinessPanel.h"
#include "city/map/editmode/StorageItem.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/ItemContainer.h"

namespace fd {
namespace {

// The wiring in OnEnable and the interactable setters both walk this table, so a sector added here
// gets its click event and its enabling together.
constexpr std::array<std::pair<BusinessSectorsTypes, std::string_view>, 3> kFilters{{
    {BusinessSectorsTypes::Town, EditorPanelView::kTownFilter},
    {BusinessSectorsTypes::HeavyIndustry, EditorPanelView::kHeavyIndustryFilter},
    {BusinessSectorsTypes::Farm, EditorPanelView::kFarmFilter},
}};

template <typename T>
T* Part(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

ui::Button* EditorPanelView::FindButton(std::string_view path) const {
    return Part<ui::Button>(GetGameObject(), path);
}

// The listener holds the signal by reference, so the signal must outlive the connection; the ones
// passed here are members of this view, and OnDisable disconnects the group.
void EditorPanelView::Wire(std::string_view path, signals::Signal<>& event) {
    if (ui::Button* button = FindButton(path)) {
        m_buttons += button->OnClick().AddListener([&event]() { event.Dispatch(); });
    }
}

void EditorPanelView::OnEnable() {
    UIPanelView::OnEnable();
    // Without this, a second enable with connections still in place would make one click dispatch
    // its event twice.
    m_buttons.DisconnectAll();
    Wire(kEraseButton, m_erase);
    Wire(kRemoveAllButton, m_removeAll);
    Wire(kSaveButton, m_save);
    Wire(kCancelButton, m_cancel);
    Wire(kBuildRoadButton, m_buildRoad);
    Wire(kRemoveRoadButton, m_removeRoad);
    if (ui::Button* photo = FindButton(kPhotoButton)) {
        m_buttons += photo->OnClick().AddListener([this]() { SetPhotoMode(true, true); });
    }
    if (ui::Button* back = FindButton(kReturnButton)) {
        m_buttons += back->OnClick().AddListener([this]() {
            // Photo mode ends before the event goes out, so listeners of ReturnClicked already
            // read IsPhotoMode() as false.
            SetPhotoMode(false, true);
            m_return.Dispatch();
        });
    }
    for (const auto& [sector, path] : kFilters) {
        if (ui::Button* filter = FindButton(path)) {
            m_buttons +=
                filter->OnClick().AddListener([this, sector = sector]() { m_filter.Dispatch(sector); });
        }
    }
}

void EditorPanelView::OnDisable() {
    m_buttons.DisconnectAll();
    UIPanelView::OnDisable();
}

void EditorPanelView::SetLockOverlay(bool locked) {
    if (engine::GameObject* overlay = ui::FindDescendant(GetGameObject(), kLockOverlay)) {
        overlay->SetActive(locked);
    }
}

// The overlay's own active flag is the only record of the lock, so a panel without an overlay
// reads as unlocked even after SetLockOverlay(true).
bool EditorPanelView::IsLocked() const {
    engine::GameObject* overlay = ui::FindDescendant(GetGameObject(), kLockOverlay);
    return overlay != nullptr && overlay->ActiveSelf();
}

void EditorPanelView::SetPhotoMode(bool on, bool showReturnButton) {
    m_photoMode = on;
    // The panel's game object stays active and just its canvas group changes, so the button
    // connections made in OnEnable survive and the return button can still end photo mode.
    if (auto* group = GetGameObject().GetComponent<ui::CanvasGroup>()) {
        group->SetAlpha(on ? 0.0f : 1.0f);
        group->SetBlocksRaycasts(!on);
    }
    SetReturnButtonVisible(showReturnButton);
}

void EditorPanelView::SetReturnButtonVisible(bool visible) {
    if (ui::Button* back = FindButton(kReturnButton)) {
        back->GetGameObject().SetActive(visible);
        back->SetInteractable(visible);
    }
}

void EditorPanelView::SetEraseText(std::string_view text) {
    if (auto* label = Part<ui::Label>(GetGameObject(), kEraseText)) {
        label->SetText(text);
    }
}

void EditorPanelView::SetSaveInteractable(bool interactable) {
    if (ui::Button* save = FindButton(kSaveButton)) {
        save->SetInteractable(interactable);
    }
}

void EditorPanelView::SetFilterInteractable(BusinessSectorsTypes sector, bool interactable) {
    for (const auto& [filterSector, path] : kFilters) {
        if (filterSector == sector) {
            if (ui::Button* filter = FindButton(path)) {
                filter->SetInteractable(interactable);
            }
        }
    }
}

void EditorPanelView::SetFiltersInteractable(bool interactable) {
    for (const auto& filter : kFilters) {
        SetFilterInteractable(filter.first, interactable);
    }
}

EditModeHappinessPanel* EditorPanelView::Happiness() const {
    return Part<EditModeHappinessPanel>(GetGameObject(), kHappiness);
}

ui::ScrollRect* EditorPanelView::ScrollList() const {
    return Part<ui::ScrollRect>(GetGameObject(), kScrollList);
}

ItemContainer* EditorPanelView::BuildingsContainer() {
    auto* container = Part<ItemContainer>(GetGameObject(), kListContent);
    auto* itemTemplate = Part<StorageItem>(GetGameObject(), kItemTemplate);
    if (container == nullptr || itemTemplate == nullptr) {
        return nullptr;
    }
    // AddItem, ClearItems and ShowFirstPage all come through here, so whichever runs first
    // prepares the container; the check keeps later calls from preparing it again.
    if (!container->IsInstantiateed()) {
        container->SetContainer(&container->GetGameObject());
        container->InstaniteContainer(itemTemplate, 0);
    }
    return container;
}

StorageItem* EditorPanelView::AddItem() {
    ItemContainer* container = BuildingsContainer();
    return container != nullptr ? dynamic_cast<StorageItem*>(container->AddItem()) : nullptr;
}

void EditorPanelView::ClearItems() {
    if (ItemContainer* container = BuildingsContainer()) {
        container->ClearCurrentItems();
    }
}

void EditorPanelView::ShowFirstPage() {
    // The content is as wide as its items, and at least as wide as the list.
    ui::ScrollRect* scroll = ScrollList();
    auto* content = Part<ui::RectTransform>(GetGameObject(), kListContent);
    auto* layout = Part<ui::HorizontalLayoutGroup>(GetGameObject(), kListContent);
    auto* itemTemplate = Part<ui::RectTransform>(GetGameObject(), kItemTemplate);
    ItemContainer* container = BuildingsContainer();
    if (scroll != nullptr && content != nullptr && layout != nullptr && itemTemplate != nullptr &&
        container != nullptr && scroll->Viewport() != nullptr) {
        const auto count = static_cast<float>(container->Count());
        // Three items 100 wide with a spacing of 10 need 3 * 100 + 2 * 10 = 320, so in a viewport
        // 400 wide the content becomes 400; five need 540 and the list can scroll. The inner max
        // keeps an empty list from counting -1 gaps.
        const float itemsWidth =
            count * itemTemplate->SizeDelta().x + std::max(0.0f, count - 1.0f) * layout->Spacing();
        const float width = std::max(scroll->Viewport()->Width(), itemsWidth);
        content->SetSizeDelta({width, content->SizeDelta().y});
    }
    // The rebuild follows the resize so that the items are placed in the new width, and the scroll
    // position comes last because a normalized position is relative to the content's size.
    if (layout != nullptr) {
        layout->Rebuild();
    }
    if (scroll != nullptr) {
        scroll->SetHorizontalNormalizedPosition(0.0f);
    }
}

}  // namespace fd
