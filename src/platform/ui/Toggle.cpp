/*
 * Keeps a toggle's state, its checkmark and its group in step. A change asked of a toggle is first
 * checked against its enabled group, which may refuse it or turn the other toggles off; then the
 * state is stored, shown and reported. Toggle and group refer to each other, so joining, leaving,
 * cloning and destruction go through Register() and Unregister() to keep both sides matched.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace fd::ui {

// The group reference is copied without registering; the copy joins only in OnCloned(). Listeners
// are not copied.
Toggle::Toggle(const Toggle& other)
    : CloneableComponent(other),
      IPointerClickHandler(other),
      m_group(other.m_group),
      m_checkmark(other.m_checkmark),
      m_isOn(other.m_isOn) {}

Toggle::~Toggle() {
    if (ToggleGroup* group = m_group.Get()) {
        group->Unregister(*this);
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (m_isOn == on) {
        return;
    }
    ToggleGroup* group = m_group.Get();
    if (group != nullptr && group->IsEnabled()) {
        if (!on && !group->AllowSwitchOff() &&
            !std::ranges::any_of(group->Toggles(),
                                 [this](const Toggle* t) { return t != this && t->IsOn(); })) {
            return;  // the last toggle that is on stays on
        }
        // The others go off before this toggle's state changes, so with A on, turning B on reports
        // A's false first and B's true after it.
        if (on) {
            group->NotifyToggleOn(*this, notify);
        }
    }
    m_isOn = on;
    ShowState();
    if (notify) {
        m_onValueChanged.Dispatch(m_isOn);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) {
        old->Unregister(*this);
    }
    // Registered before the others are told, so the group already lists this toggle when their
    // listeners run. Setting the same group again moves the toggle to the end of its order.
    m_group = engine::ObjectRef<ToggleGroup>(group);
    if (group != nullptr) {
        group->Register(*this);
        if (m_isOn) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::SetCheckmark(Graphic* graphic) {
    m_checkmark = engine::ObjectRef<Graphic>(graphic);
    ShowState();
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    // In an enabled group that does not allow switching off, clicking the only toggle that is on
    // changes nothing and reports nothing.
    SetIsOn(!m_isOn);
}

void Toggle::OnCloned(const engine::CloneMap& clones) {
    Selectable::OnCloned(clones);
    m_checkmark = clones.Remap(m_checkmark);
    ToggleGroup* group = clones.Remap(m_group).Get();
    // The copied reference names a group this clone never joined, so it is dropped before
    // SetGroup() would try to leave it. A clone that is on and joins the original's group turns
    // the original off.
    m_group.Reset();
    SetGroup(group);
}

void Toggle::ShowState() {
    if (Graphic* checkmark = m_checkmark.Get()) {
        checkmark->SetRenderAlpha(m_isOn ? 1.0f : 0.0f);
    }
}

ToggleGroup::ToggleGroup(const ToggleGroup& other)
    : CloneableComponent(other), m_allowSwitchOff(other.m_allowSwitchOff) {}

// Returns a fresh list, so callers can loop over it while listeners make toggles join or leave the
// group.
std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> toggles;
    for (const engine::ObjectRef<Toggle>& toggle : m_toggles) {
        if (Toggle* live = toggle.Get()) {
            toggles.push_back(live);
        }
    }
    return toggles;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on = Toggles();
    std::erase_if(on, [](const Toggle* toggle) { return !toggle->IsOn(); });
    return on;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = m_allowSwitchOff;
    // Lifted for the loop, since SetIsOn() would otherwise refuse to turn off the last toggle that
    // is on; the caller's setting is put back afterwards.
    m_allowSwitchOff = true;
    for (Toggle* toggle : Toggles()) {
        toggle->SetIsOn(false, notify);
    }
    m_allowSwitchOff = allow;
}

void ToggleGroup::Register(Toggle& toggle) {
    // References to destroyed toggles are cleared out here and in Unregister(), which keeps the
    // list from growing with dead entries.
    std::erase_if(m_toggles, [](const engine::ObjectRef<Toggle>& t) { return t.Get() == nullptr; });
    if (std::ranges::none_of(m_toggles, [&toggle](const auto& t) { return t.Get() == &toggle; })) {
        m_toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase_if(m_toggles, [&toggle](const engine::ObjectRef<Toggle>& t) {
        return t.Get() == nullptr || t.Get() == &toggle;
    });
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
    for (Toggle* other : Toggles()) {
        if (other != &toggle && other->IsOn()) {
            // Written directly, not through SetIsOn(): the toggle being turned on still reads as
            // off at this point, so a group that does not allow switching off would refuse.
            other->m_isOn = false;
            other->ShowState();
            if (notify) {
                other->m_onValueChanged.Dispatch(false);
            }
        }
    }
}

}  // namespace fd::ui
