/*
 * Connects the layout chooser's view to the edit mode service. Show requests the layouts and the
 * answer fills the previews; a preview's click comes back through SelectLayout, which searches the
 * stored list and sets the buttons; Edit and Apply then read the selected id from the view. Both
 * requests hold the mediator by ObjectRef, since an answer can come after it is gone.
 */
#include "city/map/editmode/LayoutEditorPanelMediator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "city/map/editmode/EditorPanelView.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IEditModeService.h"
#include "core/logging/Logging.h"
#include "platform/ui/Button.h"

namespace fd {

void LayoutEditorPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jEditModeService)(jSignalOnEditModeStateChange);
}

void LayoutEditorPanelMediator::Show(const std::any& param) {
    UIMediator::Show(param);
    const engine::ObjectRef<LayoutEditorPanelMediator> self(this);
    jEditModeService->GetLayouts([self](std::vector<EditModeLayout> layouts) {
        if (LayoutEditorPanelMediator* mediator = self.Get()) {
            mediator->_editModeLayouts = std::move(layouts);
            mediator->FillPreviews();
        }
    });
}

void LayoutEditorPanelMediator::OnShown() {
    // Showing twice without a hide in between would otherwise leave two listeners, and one press
    // would apply the layout twice.
    m_shown.DisconnectAll();
    LayoutEditorPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    m_shown += view->EditClicked().AddListener([this]() { Edit(); });
    if (ui::Button* apply = view->ApplyButton()) {
        m_shown += apply->OnClick().AddListener([this]() { Apply(); });
    }
}

void LayoutEditorPanelMediator::OnHidden() {
    m_shown.DisconnectAll();
    UIMediator::OnHidden();
}

void LayoutEditorPanelMediator::FillPreviews() {
    LayoutEditorPanelView* view = View();
    // A list that arrives after the chooser closed is kept for the next showing's answer only.
    if (view == nullptr || !view->Visible()) {
        return;
    }
    const std::vector<LayoutPreview*> previews = view->Previews();
    // With 4 previews and 6 layouts the first 4 layouts are offered; with 2 layouts the last 2
    // previews stay as they were, which is empty after the view's Hide.
    const std::size_t count = std::min(previews.size(), _editModeLayouts.size());
    for (std::size_t index = 0; index < count; ++index) {
        previews[index]->Fill(_editModeLayouts[index].LayoutId,
                              [this](int layoutId) { SelectLayout(layoutId); });
    }
}

void LayoutEditorPanelMediator::SelectLayout(int layoutId) {
    LayoutEditorPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    const auto layout =
        std::find_if(_editModeLayouts.begin(), _editModeLayouts.end(),
                     [layoutId](const EditModeLayout& each) { return each.LayoutId == layoutId; });
    // An id that is not in the list still becomes the selected one but cannot be applied; the end
    // check comes first because end() must not be dereferenced.
    view->Select(layoutId, layout != _editModeLayouts.end() && layout->IsLayoutActive);
}

void LayoutEditorPanelMediator::Edit() {
    LayoutEditorPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // The id travels as an int inside std::any, so the receiver has to cast to exactly int.
    jShowWindowSignal->Dispatch(typeid(EditorPanelView), std::any(view->SelectedLayoutIndex));
    Hide();
}

void LayoutEditorPanelMediator::Apply() {
    LayoutEditorPanelView* view = View();
    if (view == nullptr) {
        return;
    }
    // Raised before the request, so that the false sent with the answer comes after it even if the
    // service answers at once.
    jSignalOnEditModeStateChange->Dispatch(true);
    const engine::ObjectRef<LayoutEditorPanelMediator> self(this);
    jEditModeService->ApplyLayout(
        [self](bool applied) {
            // A layout the server applied is no cause for a warning; one it did not apply is.
            const std::string line = std::string("Apply layout ") + (applied ? "True" : "False");
            if (applied) {
                FD_LOG(LoggingChannel::Debug, line);
            } else {
                FD_LOG_WARNING(LoggingChannel::Debug, line);
            }
            if (LayoutEditorPanelMediator* mediator = self.Get()) {
                mediator->jSignalOnEditModeStateChange->Dispatch(false);
                mediator->Hide();
            }
        },
        view->SelectedLayoutIndex);
}

}  // namespace fd
