#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPanelView.h"

namespace fd::ui {
class Button;
}

namespace fd {

// One preview button of the layout chooser: a button with the label "Text", showing its layout's
// id (or "Active" while its layout is the selected one) and reporting the id on a click. Empty (id
// -1) it shows nothing and reports nothing.
class LayoutPreview final : public engine::CloneableComponent<LayoutPreview> {
public:
    static constexpr std::string_view kText = "Text";
    static constexpr std::string_view kActiveText = "Active";

    LayoutPreview() = default;
    LayoutPreview(const LayoutPreview& other) : CloneableComponent(other) {}

    std::function<void(int)> SelectLayoutClicked;

    int LayoutId() const { return _index; }
    void Fill(int layoutId, std::function<void(int)> onSelect);
    void Empty();
    void ShowSelected(int selectedLayoutId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText(std::string_view text);

    // NOLINTNEXTLINE(readability-identifier-naming): the name the game uses
    int _index = -1;
    signals::ScopedConnection m_click;
};

// The layout chooser: a row of previews of the player's saved layouts, an edit button that opens
// the selected one in the editor, an apply button that applies it at once, and a close button.
// Opened by its mediator (LayoutEditorPanelMediator) without an argument. Its parts, found by name:
// the constants below, and the previews "Previews/Preview<n>" (n from 0). Shown, the edit and apply
// buttons are not interactable until a layout is selected; hidden, every preview is emptied.
// `SelectedLayoutIndex` (the selected layout's id) outlives a closing.
class LayoutEditorPanelView final : public engine::CloneableComponent<LayoutEditorPanelView, UIPanelView> {
public:
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kEditButton = "EditButton";
    static constexpr std::string_view kApplyButton = "ApplyButton";
    static constexpr std::string_view kPreviews = "Previews";
    static constexpr int kPreviewCount = 4;

    LayoutEditorPanelView() = default;
    LayoutEditorPanelView(const LayoutEditorPanelView& other) : CloneableComponent(other) {}

    int SelectedLayoutIndex = -1;

    signals::Signal<>& EditClicked() { return m_edit; }
    ui::Button* ApplyButton() const;
    ui::Button* EditButton() const;
    // The previews in their order.
    std::vector<LayoutPreview*> Previews() const;
    // Marks the layout as the selected one and lets it be edited; `applicable`: it may be applied.
    void Select(int layoutId, bool applicable);

    void Show() override;
    void Hide() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::Signal<> m_edit;
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
