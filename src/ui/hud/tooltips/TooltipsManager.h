#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class GameResourcesLoadedSignal;
class IHardTutorial;
class IProductService;
class SignalOnNeedToDisableTooltip;
class SignalOnNeedToHideTooltip;
class SignalOnNeedToShowTooltip;
class SimpleTooltip;
class SimpleTooltipWithDescription;
class SpecialItemsTooltip;
class TooltipView;
struct TooltipData;

// The one owner of the shared tooltips, a view of the game's UI: it answers the three tooltip
// signals. A request shows one kind: a Simple request the message tooltip; a ProductItems request
// the name-and-description tooltip when it asks for the short form or the product service knows no
// way to the product, else the tooltip with buttons. A second request of the shown kind refills
// it. While tooltips are locked, or before the opening tutorial is completed, a request only runs
// its own hide action. Hiding hides every visible tooltip, in the order message, description,
// buttons. The three tooltips are built under the manager once the game's resources are loaded;
// requests before that find none and are dropped. Main thread only.
class TooltipsManager final : public engine::CloneableComponent<TooltipsManager, ioc::View> {
public:
    static constexpr std::string_view kCannotShow = "Can't show tooltip. ";

    TooltipsManager();
    TooltipsManager(const TooltipsManager& other);
    ~TooltipsManager() override;

    void Inject(ioc::Injector& in) override;
    SignalOnNeedToShowTooltip* jSignalOnNeedToShowTooltip = nullptr;
    SignalOnNeedToHideTooltip* jSignalOnNeedToHideTooltip = nullptr;
    SignalOnNeedToDisableTooltip* jSignalOnNeedToDisableTooltip = nullptr;
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;
    IProductService* jProductService = nullptr;
    // When bound; without it the opening tutorial counts as completed.
    IHardTutorial* jHardTutorial = nullptr;

    // Raised with the tooltip that was shown or hidden.
    signals::Signal<TooltipView*> ShowTooltip;
    signals::Signal<TooltipView*> HideTooltip;

    void OnShowTooltip(const TooltipData& data);
    void OnHideTooltip();
    void ChangeShowEnable(bool locked);
    // Builds the three tooltips (once); the resources-loaded signal runs it.
    void LoadTooltips();

    bool IsLocked() const { return _lockTooltipShow; }
    SimpleTooltip* Simple() const { return m_simple.Get(); }
    SimpleTooltipWithDescription* WithDescription() const { return m_withDescription.Get(); }
    SpecialItemsTooltip* Special() const { return m_special.Get(); }

protected:
    void OnDestroy() override;

private:
    bool _lockTooltipShow = false;
    engine::ObjectRef<SimpleTooltip> m_simple;
    engine::ObjectRef<SimpleTooltipWithDescription> m_withDescription;
    engine::ObjectRef<SpecialItemsTooltip> m_special;
    signals::ConnectionGroup m_listeners;
    signals::ScopedConnection m_resourcesLoaded;
};

// The three tooltips' layouts, built in code: a message tooltip with its "Text"; a product
// tooltip with "Text" and "Description"; the tooltip with buttons (its parts: SpecialItemsTooltip).
SimpleTooltip& BuildSimpleTooltip(engine::GameObject& root);
SimpleTooltipWithDescription& BuildSimpleTooltipWithDescription(engine::GameObject& root);
SpecialItemsTooltip& BuildSpecialItemsTooltip(engine::GameObject& root);
// A text form of a request for the logs: its type, product id, amount and message.
std::string TooltipDataText(const TooltipData& data);

}  // namespace fd
