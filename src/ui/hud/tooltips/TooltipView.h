#pragma once

#include <memory>
#include <string_view>

#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "ui/framework/TooltipPositionProviders.h"

namespace fd {

class IProductService;
class IUIManager;

// The base of the tooltips: a request (TooltipData) is shown until it is hidden. Show stores the
// request, marks the tooltip visible, lets the kind fill itself (OnShow), activates the tooltip's
// object and runs the request's show action; a second Show replaces the request without running
// the first one's hide action. Hide of a hidden tooltip logs "Not expected Hide tooltip call." and
// does nothing else; otherwise it marks the tooltip hidden, lets the kind react (OnHide),
// deactivates the object, runs the request's hide action and forgets the request. A panel may hold
// a tooltip of its own in its layout and show and hide it directly. A view of the context: the
// context that registers it injects it. Main thread only.
class TooltipView : public ioc::View {
public:
    static constexpr std::string_view kUnexpectedHide = "Not expected Hide tooltip call.";

    TooltipView() = default;
    TooltipView(const TooltipView& other) : ioc::View(other) {}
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
// message, and the tooltip stands over the object the request points at: where that object's
// CustomTooltipPositionProvider says, else its rectangle's pivot raised by half its height (an
// object without a rectangle: its position). While shown it follows the object after every frame's
// updates (while _updateEveryFrame), and a tooltip with a rectangle is kept inside the overlay
// canvas of the UI manager: a pivot off the canvas is first clamped onto it, then a tooltip whose
// two bottom (or else two top) corners lie off the canvas is moved vertically onto it, and one
// whose two left (or else two right) corners lie off it horizontally.
class SimpleTooltip : public engine::CloneableComponent<SimpleTooltip, TooltipView> {
public:
    static constexpr std::string_view kText = "Text";

    SimpleTooltip() = default;
    SimpleTooltip(const SimpleTooltip& other)
        : CloneableComponent(other), _updateEveryFrame(other._updateEveryFrame) {}
    ~SimpleTooltip() override;

    void Inject(ioc::Injector& in) override;
    // Injected: its overlay canvas is the screen the tooltip keeps to (a tooltip made outside a
    // context is not kept to it).
    IUIManager* jUiManager = nullptr;

    bool _updateEveryFrame = true;

    virtual void Init(const TooltipData& data);
    // Takes what the tooltip stands over from `target` (none: it stays where it is).
    void SetTarget(engine::GameObject* target);
    // Moves the tooltip to the target's tooltip position and keeps it on the screen.
    void UpdatePosition();
    void ConstrainToScreen();

protected:
    void OnShow(const TooltipData& data) override;
    void OnHide() override;
    void LateUpdate() override;

private:
    engine::ObjectRef<engine::GameObject> m_target;
    engine::ObjectRef<CustomTooltipPositionProvider> m_customProvider;
    std::unique_ptr<RelativeTooltipPositionProvider> m_relativeProvider;
};

// The tooltip of a product without buttons: its name ("Text") and where it comes from
// ("Description"), both from the product service (empty for a product the catalogue lacks); the
// request's message is not shown. It stands where it was shown and does not follow its object.
class SimpleTooltipWithDescription final
    : public engine::CloneableComponent<SimpleTooltipWithDescription, SimpleTooltip> {
public:
    static constexpr std::string_view kDescription = "Description";

    SimpleTooltipWithDescription() = default;
    SimpleTooltipWithDescription(const SimpleTooltipWithDescription& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IProductService* jProductService = nullptr;

    void Init(const TooltipData& data) override;
};

}  // namespace fd
