#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace fd::ui {

class ToggleGroup;

// An on/off widget. A click flips it when it is active, enabled and interactable. Its checkmark
// graphic shows the state through its render alpha (1 on, 0 off).
//
// In an enabled group, at most one toggle is on: turning one on turns the others off first (each reports
// its change), and when the group does not allow switching off, the toggle that is on stays on
// when asked to go off while no other is on.
//
// Cloning keeps the group: a clone joins the clone of its group when the group was cloned with it,
// else the same group as the original; OnValueChanged of a clone starts empty.
class Toggle final : public engine::CloneableComponent<Toggle, Selectable>, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool IsOn() const { return m_isOn; }
    // Sets the state under the group's rules; reports on OnValueChanged when the state changed and
    // `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    ToggleGroup* Group() const { return m_group.Get(); }
    // Leaves the old group and joins `group` (nullptr: none); a toggle that is on turns the others
    // of its new group off.
    void SetGroup(ToggleGroup* group);

    Graphic* Checkmark() const { return m_checkmark.Get(); }
    void SetCheckmark(Graphic* graphic);

    signals::Signal<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    friend class ToggleGroup;

    void ShowState();

    engine::ObjectRef<ToggleGroup> m_group;
    engine::ObjectRef<Graphic> m_checkmark;
    signals::Signal<bool> m_onValueChanged;
    bool m_isOn = false;
};

// Makes its toggles exclusive (see Toggle). Toggles join through Toggle::SetGroup.
class ToggleGroup final : public engine::CloneableComponent<ToggleGroup> {
public:
    ToggleGroup() = default;
    // A copy starts without toggles: cloned toggles join it themselves.
    ToggleGroup(const ToggleGroup& other);

    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

    // The live toggles of the group, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;  // those that are on
    bool AnyTogglesOn() const;
    // Turns every toggle off, also when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;

    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(const Toggle& toggle, bool notify);

    std::vector<engine::ObjectRef<Toggle>> m_toggles;
    bool m_allowSwitchOff = false;
};

}  // namespace fd::ui
