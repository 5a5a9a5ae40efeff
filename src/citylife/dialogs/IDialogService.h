#pragma once

namespace fd {

class IMapObject;

// The speech dialogs shown over buildings and characters. Declared as far as the code built so far
// uses it. Main thread only.
class IDialogService {
public:
    IDialogService() = default;
    IDialogService(const IDialogService&) = delete;
    IDialogService& operator=(const IDialogService&) = delete;
    virtual ~IDialogService() = default;

    // Whether a dialog is active over that map object now.
    virtual bool HasActiveDialog(const IMapObject& mapObject) const = 0;
    // Hides and removes the active driver of the dialog of that number; nothing when none runs.
    virtual void RemoveDriver(int /*dialogId*/) {}
};

}  // namespace fd
