#pragma once

namespace fd::ui {

// What turns the pointer state into the event system's events: the event system asks its module
// once per frame (see EventSystem::ProcessInput), in this order: UpdateModule; while it is not
// active, IsModuleSupported and ShouldActivateModule, then ActivateModule; Process while active.
class IInputModule {
public:
    IInputModule() = default;
    IInputModule(const IInputModule&) = delete;
    IInputModule& operator=(const IInputModule&) = delete;
    virtual ~IInputModule() = default;

    virtual void Process() = 0;
    virtual bool ShouldActivateModule() const = 0;
    virtual void DeactivateModule() = 0;
    virtual void ActivateModule() = 0;
    virtual void UpdateModule() = 0;
    virtual bool IsModuleSupported() const = 0;
    // Whether this module feeds the pointer (a finger id, or the mouse's id) to the UI at all.
    virtual bool ServesPointer(int pointerId) const = 0;
};

}  // namespace fd::ui
