#pragma once

#include <string_view>

#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/Component.h"

namespace fd {

// The base of the tooltips: a request (TooltipData) is shown until it is hidden. Show stores the
// request, marks the tooltip visible, lets the kind fill itself (OnShow), activates the tooltip's
// object and runs the request's show action; a second Show replaces the request without running
// the first one's hide action. Hide of a hidden tooltip logs "Not expected Hide tooltip call." and
// does nothing else; otherwise it marks the tooltip hidden, lets the kind react (OnHide),
// deactivates the object, runs the request's hide action and forgets the request. A panel may hold
// a tooltip of its own in its layout and show and hide it directly. Main thread only.
class TooltipView : public engine::Component {
public:
    static constexpr std::string_view kUnexpectedHide = "Not expected Hide tooltip call.";

    TooltipView() = default;
    TooltipView(const TooltipView& other) : engine::Component(other) {}
    TooltipView& operator=(const TooltipView&) = delete;
    ~TooltipView() override = default;

    void Show(TooltipData data);
    void Hide();
    bool IsVisible() const { return m_visible; }
    const TooltipData& Data() const { return m_data; }

protected:
    virtual void OnShow(const TooltipData& data) = 0;
    virtual void OnHide() = 0;

private:
    TooltipData m_data;
    bool m_visible = false;
};

// The tooltip of a short message: its label ("Text" below the tooltip's object) shows the request's
// message, and the tooltip stands over the object the request points at (its rectangle's pivot
// raised by half its height; an object without a rectangle, its position).
class SimpleTooltip final : public engine::CloneableComponent<SimpleTooltip, TooltipView> {
public:
    static constexpr std::string_view kText = "Text";

    SimpleTooltip() = default;
    SimpleTooltip(const SimpleTooltip& other) : CloneableComponent(other) {}

protected:
    void OnShow(const TooltipData& data) override;
    void OnHide() override {}
};

}  // namespace fd
