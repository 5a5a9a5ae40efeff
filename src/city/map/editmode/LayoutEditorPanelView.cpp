/*
 * Shows the layout chooser and keeps its buttons in step with the selection. A preview holds a
 * layout id and a callback set by Fill; a click hands the id to that callback, whose owner is
 * expected to call Select, which relabels the previews and sets the buttons. The edit click is
 * passed on as a signal, while the apply button is handed out for others to listen to directly.
 * Hide empties the previews, so they need filling again for the next showing.
 */
#include "city/map/editmode/LayoutEditorPanelView.h"

#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"

namespace fd {
namespace {

ui::Button* FindButton(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = ui::FindDescendant(root, path);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

void SetInteractable(ui::Button* button, bool interactable) {
    if (button != nullptr) {
        button->SetInteractable(interactable);
    }
}

}  // namespace

// The id must not be -1, the mark of an empty preview: clicks and ShowSelected ignore such a
// preview.
void LayoutPreview::Fill(int layoutId, std::function<void(int)> onSelect) {
    _index = layoutId;
    SelectLayoutClicked = std::move(onSelect);
    SetText(std::to_string(layoutId));
    SetInteractable(GetGameObject().GetComponent<ui::Button>(), true);
}

// An empty preview selects nothing, so its button takes no presses until a layout fills it.
void LayoutPreview::Empty() {
    _index = -1;
    SelectLayoutClicked = nullptr;
    SetText("");
    SetInteractable(GetGameObject().GetComponent<ui::Button>(), false);
}

void LayoutPreview::ShowSelected(int selectedLayoutId) {
    if (_index == -1) {
        return;
    }
    // For previews 1, 2 and 3 with 2 selected the labels read 1, Active, 3; an earlier selection
    // goes back to its number because Select runs this on each preview.
    SetText(_index == selectedLayoutId ? std::string(kActiveText) : std::to_string(_index));
}

void LayoutPreview::OnEnable() {
    m_click.Disconnect();
    if (ui::Button* button = GetGameObject().GetComponent<ui::Button>()) {
        m_click = button->OnClick().AddListener([this]() {
            if (_index != -1 && SelectLayoutClicked) {
                // The callback may empty this preview.
                const std::function<void(int)> callback = SelectLayoutClicked;
                // Calling the member directly would destroy the running callable if Empty set it
                // to null halfway.
                callback(_index);
            }
        });
    }
}

void LayoutPreview::OnDisable() {
    m_click.Disconnect();
}

void LayoutPreview::SetText(std::string_view text) {
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), kText)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

ui::Button* LayoutEditorPanelView::ApplyButton() const {
    return FindButton(GetGameObject(), kApplyButton);
}

ui::Button* LayoutEditorPanelView::EditButton() const {
    return FindButton(GetGameObject(), kEditButton);
}

std::vector<LayoutPreview*> LayoutEditorPanelView::Previews() const {
    std::vector<LayoutPreview*> previews;
    if (engine::GameObject* row = ui::FindDescendant(GetGameObject(), kPreviews)) {
        for (LayoutPreview* preview : row->GetComponentsInChildren<LayoutPreview>(true)) {
            previews.push_back(preview);
        }
    }
    return previews;
}

void LayoutEditorPanelView::Select(int layoutId, bool applicable) {
    for (LayoutPreview* preview : Previews()) {
        preview->ShowSelected(layoutId);
    }
    SelectedLayoutIndex = layoutId;
    SetInteractable(EditButton(), true);
    SetInteractable(ApplyButton(), applicable);
}

void LayoutEditorPanelView::Show() {
    UIPanelView::Show();
    // SelectedLayoutIndex still holds the id from the last showing, so both buttons stay off until
    // Select stores a fresh one.
    SetInteractable(EditButton(), false);
    SetInteractable(ApplyButton(), false);
}

void LayoutEditorPanelView::Hide() {
    for (LayoutPreview* preview : Previews()) {
        // Emptying also drops the callback, so the preview no longer refers to whoever filled it.
        preview->Empty();
    }
    SetInteractable(EditButton(), false);
    UIPanelView::Hide();
}

void LayoutEditorPanelView::OnEnable() {
    UIPanelView::OnEnable();
    m_buttons.DisconnectAll();
    if (ui::Button* close = FindButton(GetGameObject(), kCloseButton)) {
        m_buttons += close->OnClick().AddListener([this]() { Hide(); });
    }
    if (ui::Button* edit = EditButton()) {
        m_buttons += edit->OnClick().AddListener([this]() {
            // The connection follows enabling, not showing, so visibility is checked at the click.
            if (Visible()) {
                m_edit.Dispatch();
            }
        });
    }
}

void LayoutEditorPanelView::OnDisable() {
    m_buttons.DisconnectAll();
    UIPanelView::OnDisable();
}

}  // namespace fd
