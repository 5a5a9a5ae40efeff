/*
 * Turns toggle changes into a list-wide signal and a tab's look. The list listens to its entries'
 * toggles and dispatches itself on a change; the tab view listens to a parent toggle and resizes
 * its icon. Both connect in Awake and must disconnect in OnDestroy, because their listeners
 * capture this.
 */
#include "ui/framework/widgets/FilterToggles.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Toggle.h"

namespace fd {

Filter::Filter(ui::Toggle& toggle) : Toggle(&toggle) {}

void BaseFilterList::OnCloned(const engine::CloneMap& clones) {
    for (Filter& filter : m_filters) {
        // A copied entry still refers to the source's toggle until the clone map exchanges it.
        filter.Toggle = clones.Remap(filter.Toggle);
    }
}

void BaseFilterList::Awake() {
    m_awake = true;
    for (const Filter& filter : Filters()) {
        Connect(filter);
    }
}

void BaseFilterList::OnDestroy() {
    m_toggles.DisconnectAll();
}

void BaseFilterList::AddFilter(const Filter& filter) {
    m_filters.push_back(filter);
    // Before Awake the entry is only stored, as Awake connects the whole list; connecting here too
    // would signal twice.
    if (m_awake) {
        Connect(filter);
    }
}

void BaseFilterList::Connect(const Filter& filter) {
    if (ui::Toggle* toggle = filter.Toggle.Get()) {
        m_toggles +=
            toggle->OnValueChanged().AddListener([this](bool) { m_signalOnFilterChanged.Dispatch(this); });
    }
}

float FilterToggleView::BaseSize() {
    // Zero means not read yet. Caching keeps the growth from compounding: 40 becomes 44, while
    // rereading would give 48.4.
    if (m_size == 0.0f) {
        engine::GameObject* icon = GetGameObject().FindInChildren(kIcon);
        const auto* element = icon != nullptr ? icon->GetComponent<ui::LayoutElement>() : nullptr;
        if (element != nullptr) {
            m_size = element->PreferredWidth();
        }
    }
    return m_size;
}

void FilterToggleView::SetIconSize(bool selected) {
    const float size = BaseSize();
    engine::GameObject* icon = GetGameObject().FindInChildren(kIcon);
    if (auto* element = icon != nullptr ? icon->GetComponent<ui::LayoutElement>() : nullptr) {
        const float shown = selected ? size + size * 0.1f : size;
        element->SetPreferredWidth(shown);
        element->SetPreferredHeight(shown);
    }
    if (IsNeedSHowFone) {
        if (engine::GameObject* fone = GetGameObject().FindInChildren(kFoneTab)) {
            fone->SetActive(!selected);
        }
        if (engine::GameObject* main = GetGameObject().FindInChildren(kMainTab)) {
            main->SetActive(selected);
        }
    }
}

void FilterToggleView::Awake() {
    if (auto* toggle = GetGameObject().GetComponentInParent<ui::Toggle>(true)) {
        m_toggle = toggle->OnValueChanged().AddListener([this](bool on) { OnStateChanged(on); });
        // The listener hears changes only, so a toggle already on is applied here.
        if (toggle->IsOn()) {
            SetIconSize(true);
        }
    }
}

void FilterToggleView::OnDestroy() {
    m_toggle.Disconnect();
}

}  // namespace fd
