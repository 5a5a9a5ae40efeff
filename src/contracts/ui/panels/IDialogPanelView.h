#pragma once

#include "platform/signals/Signal.h"

namespace fd {

// The key of the dialog panel, opened through ShowWindowSignal with a DialogData
// (data/tutorial/DialogData.h) as its argument, one line a showing, and closed through
// HideWindowSignal with this key.
class IDialogPanelView {
public:
    IDialogPanelView() = default;
    IDialogPanelView& operator=(const IDialogPanelView&) = delete;
    virtual ~IDialogPanelView() = default;

protected:
    // A panel's view is cloned from its template.
    IDialogPanelView(const IDialogPanelView&) = default;
};

// Dispatched when a tutorial action completes: a dialog line that does not close on a touch closes
// on it (the first one while the text still prints shows it whole).
class SignalHideDialogPanel : public signals::Signal<> {};

}  // namespace fd
