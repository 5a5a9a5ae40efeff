#pragma once

#include <any>
#include <vector>

#include "city/map/EditModeRecords.h"
#include "city/map/editmode/LayoutEditorPanelView.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"

namespace fd {

class IEditModeService;
class SignalOnEditModeStateChange;

// The layout chooser's mediator: opened with ShowWindowSignal for LayoutEditorPanelView and no
// argument, it asks for the player's layouts and fills the previews with them in the server's
// order (layouts beyond the previews are not offered). Selecting a preview enables edit, and apply
// when the layout is the active one; edit opens the editor panel with the selected layout, apply
// applies it without a picture, with the edit mode on while the server works, and closes the
// chooser when the answer came. Main thread only.
class LayoutEditorPanelMediator final : public UIMediator<LayoutEditorPanelView> {
public:
    void Inject(ioc::Injector& in) override;

    IEditModeService* jEditModeService = nullptr;
    SignalOnEditModeStateChange* jSignalOnEditModeStateChange = nullptr;

    const std::vector<EditModeLayout>& EditModeLayouts() const { return _editModeLayouts; }

protected:
    void Show(const std::any& param) override;
    void OnShown() override;
    void OnHidden() override;

private:
    void FillPreviews();
    void SelectLayout(int layoutId);
    void Edit();
    void Apply();

    // NOLINTNEXTLINE(readability-identifier-naming): the name the game uses
    std::vector<EditModeLayout> _editModeLayouts;
    signals::ConnectionGroup m_shown;
};

}  // namespace fd
