#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPanelView.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd::ui {
class Button;
class ScrollRect;
}  // namespace fd::ui

namespace fd {

class EditModeHappinessPanel;
class ItemContainer;
class StorageItem;

// The screen of the edit mode: the storage list of the layout being edited with its sector
// filters, the tools (erase, clear, roads, photo mode), the happiness widget, save and cancel, and
// a lock overlay that takes every touch while the server works. A panel, opened by its mediator
// (EditorPanelMediator) with the layout id. Its parts, found by name, are the constants below; the
// list's items are copies of the item template, made by the list's ItemContainer (the container is
// prepared from the template once). The view wires the photo button to photo mode on and the
// return button to photo mode off; every other button raises its event for the mediator.
//
// Photo mode on: the panel is transparent and lets touches through (the return button, when shown,
// still takes them); off: opaque and blocking.
class EditorPanelView final : public engine::CloneableComponent<EditorPanelView, UIPanelView> {
public:
    static constexpr std::string_view kEraseButton = "EraseButton";
    static constexpr std::string_view kEraseText = "EraseButton/Text";
    static constexpr std::string_view kRemoveAllButton = "RemoveAllButton";
    static constexpr std::string_view kAreaButton = "AreaButton";
    static constexpr std::string_view kPhotoButton = "PhotoButton";
    static constexpr std::string_view kSaveButton = "SaveButton";
    static constexpr std::string_view kCancelButton = "CancelButton";
    static constexpr std::string_view kReturnButton = "ReturnButton";
    static constexpr std::string_view kBuildRoadButton = "BuildRoadButton";
    static constexpr std::string_view kRemoveRoadButton = "RemoveRoadButton";
    static constexpr std::string_view kTownFilter = "TownFilterButton";
    static constexpr std::string_view kHeavyIndustryFilter = "HeavyIndustryFilterButton";
    static constexpr std::string_view kFarmFilter = "FarmFilterButton";
    static constexpr std::string_view kHappiness = "HappinessPanel";
    static constexpr std::string_view kScrollList = "StorageList";
    static constexpr std::string_view kListContent = "StorageList/Content";
    static constexpr std::string_view kItemTemplate = "StorageItemTemplate";
    static constexpr std::string_view kLockOverlay = "LockOverlay";

    EditorPanelView() = default;
    EditorPanelView(const EditorPanelView& other) : CloneableComponent(other) {}

    signals::Signal<>& EraseClicked() { return m_erase; }
    signals::Signal<>& RemoveAllClicked() { return m_removeAll; }
    signals::Signal<>& SaveClicked() { return m_save; }
    signals::Signal<>& CancelClicked() { return m_cancel; }
    signals::Signal<>& ReturnClicked() { return m_return; }
    signals::Signal<>& BuildRoadClicked() { return m_buildRoad; }
    signals::Signal<>& RemoveRoadClicked() { return m_removeRoad; }
    signals::Signal<BusinessSectorsTypes>& FilterClicked() { return m_filter; }

    void SetLockOverlay(bool locked);
    bool IsLocked() const;
    void SetPhotoMode(bool on, bool showReturnButton);
    void SetReturnButtonVisible(bool visible);
    bool IsPhotoMode() const { return m_photoMode; }
    void SetEraseText(std::string_view text);
    void SetSaveInteractable(bool interactable);
    void SetFilterInteractable(BusinessSectorsTypes sector, bool interactable);
    void SetFiltersInteractable(bool interactable);

    EditModeHappinessPanel* Happiness() const;
    ui::ScrollRect* ScrollList() const;
    // The list of items, prepared from the item template on first use; null without its parts.
    ItemContainer* BuildingsContainer();
    // A new item at the end of the list; null without the list's parts.
    StorageItem* AddItem();
    // Returns every item to the pool.
    void ClearItems();
    // Lays the items out again and shows the list's first page.
    void ShowFirstPage();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ui::Button* FindButton(std::string_view path) const;
    void Wire(std::string_view path, signals::Signal<>& event);

    signals::Signal<> m_erase;
    signals::Signal<> m_removeAll;
    signals::Signal<> m_save;
    signals::Signal<> m_cancel;
    signals::Signal<> m_return;
    signals::Signal<> m_buildRoad;
    signals::Signal<> m_removeRoad;
    signals::Signal<BusinessSectorsTypes> m_filter;
    signals::ConnectionGroup m_buttons;
    bool m_photoMode = false;
};

}  // namespace fd
