#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Toggle;
}

namespace fd {

// One entry of a toggle filter: its toggle. Panels derive their entries and add their key (a
// sector, a trade category).
class Filter {
public:
    Filter() = default;
    explicit Filter(ui::Toggle& toggle);
    Filter(const Filter&) = default;
    Filter& operator=(const Filter&) = default;
    virtual ~Filter() = default;

    engine::ObjectRef<ui::Toggle> Toggle;
};

class BaseFilterList;
class SignalOnFilterChanged : public signals::Signal<BaseFilterList*> {};

// A list of filter toggles that reports any toggle change, on or off, as one signal with the
// list. The toggles are connected when the component wakes (entries added later with AddFilter
// are connected at once). Main thread only.
class BaseFilterList : public engine::CloneableComponent<BaseFilterList> {
public:
    BaseFilterList() = default;
    BaseFilterList(const BaseFilterList& other) : CloneableComponent(other), m_filters(other.m_filters) {}

    virtual const std::vector<Filter>& Filters() const { return m_filters; }
    void AddFilter(const Filter& filter);
    SignalOnFilterChanged& OnFilterChanged() { return m_signalOnFilterChanged; }

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Connect(const Filter& filter);

    std::vector<Filter> m_filters;
    SignalOnFilterChanged m_signalOnFilterChanged;
    signals::ConnectionGroup m_toggles;
    bool m_awake = false;
};

// The look of one filter tab: its icon (the child kIcon, with a layout element) grows by a tenth
// each way while the tab is selected, and, when IsNeedSHowFone, the unselected background
// kFoneTab and the selected kMainTab take turns. A view made under a toggle that is already on
// starts selected. Main thread only.
class FilterToggleView final : public engine::CloneableComponent<FilterToggleView> {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kFoneTab = "FoneTab";
    static constexpr std::string_view kMainTab = "MainTab";

    FilterToggleView() = default;
    FilterToggleView(const FilterToggleView& other)
        : CloneableComponent(other), IsNeedSHowFone(other.IsNeedSHowFone), m_size(other.m_size) {}

    bool IsNeedSHowFone = false;

    void SetIconSize(bool selected);
    // Bound to the toggle's value change.
    void OnStateChanged(bool state) { SetIconSize(state); }
    // The icon's base width (read once from its layout element).
    float BaseSize();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float m_size = 0.0f;
    signals::ScopedConnection m_toggle;
};

}  // namespace fd
