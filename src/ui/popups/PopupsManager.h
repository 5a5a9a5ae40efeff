#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/ui/popups/IPopupManager.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "ui/popups/RateUsPopupSettings.h"

namespace fd {

class BasePopupView;
class IConditionTrigger;
class ConditionTriggeredSignal;
class IPanelTemplates;
class ITriggersService;
class PopupClosedSignal;
class PopupOpenedSignal;

// The popup manager: a scene object (a context view) bound as the value behind IPopupManager.
// Popup kinds are the short class names of their views; their templates come from the templates
// placed on the manager, else from the template source by that name (loaded once). Each kind keeps
// at most one closed instance for reuse; shown instances are children of the manager's object,
// drawn above the other popups.
//
// Show: takes the cached instance or copies the template, refuses an instance that is still
// hiding (warning "Trying to show a popup that is in the process of hiding", no callback),
// initialises it with the settings, moves it on top, switches it on and shows it. A kind without
// a template is the logged error "No popup template for <kind>" and the request is dropped without
// callback. On a popup's close its instance is switched off (after its hide effect), cached when
// its kind has no cached instance, and leaves the shown popups; AllPopupsClosed is raised when the
// last shown popup goes. The result callback runs after that.
//
// Rate-us: when injected with rate-us data (scene content) and a triggers service, every condition
// of every group becomes an active trigger of the source kRateUsPopupSource; the trigger that fires
// is deactivated and shows the rate-us popup, and the others stay active. Main thread only.
class PopupsManager final : public ioc::View, public IPopupManager {
public:
    PopupsManager();
    ~PopupsManager() override;

    // The owner number of the rate-us condition triggers.
    static constexpr ConditionSource kRateUsPopupSource = static_cast<ConditionSource>(10);

    void Inject(ioc::Injector& in) override;
    PopupOpenedSignal* jPopupOpenedSignal = nullptr;
    PopupClosedSignal* jPopupClosedSignal = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;
    ITriggersService* jTriggersService = nullptr;

    // Scene content, set before the manager is injected; without it no rate-us trigger is made.
    void SetRateUsData(std::optional<RateUsData> data) { m_rateUsData = std::move(data); }

    // Scene content: a template placed on the manager (a second template of one kind is an error
    // and the first stays), and the template source. Templates found are kept for the life of the
    // manager, so both must outlive it.
    void AddPopupTemplate(const BasePopupView& popupTemplate);
    void SetTemplates(IPanelTemplates* templates) { m_templates = templates; }

    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override;
    void ShowForResult(std::shared_ptr<PopupSettings> settings, PopupResultCallback onResult) override;
    void ForceClosePopup(std::string_view popupKind) override;
    void ForceCloseAllActivePopups() override;
    bool IsPopupActive(std::string_view popupKind) const override;
    bool HasNoActivePopup() const override;
    // The shown popup of the kind; nullptr, with the error "Popup view with type [<kind>] not
    // found", when none is shown.
    BasePopupView* GetActivePopupByType(std::string_view popupKind) const;

    signals::Signal<> AllPopupsClosed;

protected:
    void OnDestroy() override;

private:
    BasePopupView* GetInstance(const std::string& kind);
    // A new instance of the kind's template under the manager; null when there is no template.
    BasePopupView* NewInstance(const std::string& kind);
    const BasePopupView* FindTemplate(const std::string& kind);
    void OnPopupOpened(BasePopupView* view);
    void OnPopupClosed(BasePopupView* view);
    void CreateRateUsTriggers();
    void OnConditionTriggered(IConditionTrigger* trigger);

    IPanelTemplates* m_templates = nullptr;
    std::map<std::string, const BasePopupView*, std::less<>> m_popupTemplates;
    std::map<std::string, engine::ObjectRef<BasePopupView>, std::less<>> m_activePopups;
    std::map<std::string, engine::ObjectRef<BasePopupView>, std::less<>> m_cachedPopups;
    signals::ScopedConnection m_opened;
    signals::ScopedConnection m_closed;
    signals::ScopedConnection m_conditionTriggered;
    std::optional<RateUsData> m_rateUsData;
    std::vector<std::shared_ptr<IConditionTrigger>> m_rateUsTriggers;
};

}  // namespace fd
