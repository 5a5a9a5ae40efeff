/*
 * Shows popups by kind and keeps track of which are open. A request finds a template, takes a
 * resting instance or copies a new one, and hands it the settings and callback. The bookkeeping is
 * driven by signals: the opened signal enters a view among the active popups, and the closed
 * signal moves it to the cache and reports when none is left. Both maps are keyed by the view's
 * kind, so at most one view per kind is tracked in each. Condition triggers feed the same Show
 * path for the rate-us popup.
 */
#include "ui/popups/PopupsManager.h"

#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "ui/framework/IPanelTemplates.h"
#include "ui/framework/SiblingOrder.h"
#include "ui/popups/BasePopupView.h"

namespace fd {

PopupsManager::PopupsManager() = default;

PopupsManager::~PopupsManager() = default;

void PopupsManager::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jPopupOpenedSignal)(jPopupClosedSignal);
    // A template source set beforehand wins over the bound one, and having neither is allowed:
    // then only templates placed on the manager can be found.
    if (m_templates == nullptr && in.Binder().HasBinding<IPanelTemplates>()) {
        in(m_templates);
    }
    m_opened = jPopupOpenedSignal->AddListener([this](BasePopupView* view) { OnPopupOpened(view); });
    m_closed = jPopupClosedSignal->AddListener([this](BasePopupView* view) { OnPopupClosed(view); });
    in(jConditionTriggeredSignal);
    // Connected before the triggers are created below, so a trigger that fires as soon as it is
    // activated already finds its listener.
    m_conditionTriggered = jConditionTriggeredSignal->AddListener(
        [this](const std::shared_ptr<IConditionTrigger>& trigger) { OnConditionTriggered(trigger.get()); });
    in(jTriggersService);
    CreateRateUsTriggers();
}

void PopupsManager::CreateRateUsTriggers() {
    if (!m_rateUsData || m_rateUsData->ConditionGroup.empty()) {
        return;
    }
    for (ConditionGroup& group : m_rateUsData->ConditionGroup) {
        for (ConditionData& data : group.ConditionData) {
            std::shared_ptr<IConditionTrigger> trigger =
                jTriggersService->CreateConditionTrigger(data, kRateUsPopupSource);
            if (trigger == nullptr) {
                continue;
            }
            // The ids and the stored reference are in place before Activate, so a trigger that
            // fires at once is complete and owned. Two groups with 2 and 3 conditions give up to
            // five independent triggers, fewer when the service returns null for some.
            trigger->ConditionData().CacheSourceId = m_rateUsData->Id;
            trigger->ConditionData().CacheGroupId = group.Id;
            m_rateUsTriggers.push_back(trigger);
            trigger->Activate();
        }
    }
}

void PopupsManager::OnConditionTriggered(IConditionTrigger* trigger) {
    // The signal also carries triggers that belong to other sources, so they are filtered out by
    // source before anything is touched.
    if (trigger == nullptr || trigger->ConditionData().ConditionSource != kRateUsPopupSource) {
        return;
    }
    trigger->Deactivate();
    Show(std::make_shared<RateUsPopupSettings>(), nullptr);
}

void PopupsManager::OnDestroy() {
    // Assigning an empty connection drops the old one. The listeners capture this, so they go
    // first, before the maps they work on are emptied.
    m_opened = signals::ScopedConnection();
    m_closed = signals::ScopedConnection();
    m_conditionTriggered = signals::ScopedConnection();
    m_activePopups.clear();
    m_cachedPopups.clear();
    ioc::View::OnDestroy();
}

void PopupsManager::AddPopupTemplate(const BasePopupView& popupTemplate) {
    // typeid on a reference to a polymorphic object gives the class of the actual view, so a
    // RateUsPopupView is filed under that name, the same string its settings return as PopupKind.
    // Only the address is stored.
    const std::string kind = ioc::ShortTypeName(typeid(popupTemplate));
    if (m_popupTemplates.contains(kind)) {
        engine::Log::Error("Popup template of type " + kind + " on " + popupTemplate.Name() +
                           " is registered twice; the first stays.");
        return;
    }
    m_popupTemplates.emplace(kind, &popupTemplate);
}

void PopupsManager::Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) {
    // An empty callback is passed on as an empty one; wrapping it would hide that and end in a
    // call to an empty function.
    ShowForResult(std::move(settings), onResult ? PopupResultCallback([onResult](PopupResult) { onResult(); })
                                                : PopupResultCallback());
}

void PopupsManager::ShowForResult(std::shared_ptr<PopupSettings> settings, PopupResultCallback onResult) {
    if (settings == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "A popup was asked for without settings");
        return;
    }
    const std::string kind(settings->PopupKind());
    BasePopupView* view = GetInstance(kind);
    if (view == nullptr) {
        return;
    }
    if (view->IsHiding) {
        // The cached instance still plays its hide effect: this showing gets an instance of its
        // own, so that its caller hears its result. The hiding one goes to rest when its effect
        // ends and is not used again.
        FD_LOG_WARNING(LoggingChannel::Ui,
                       "Trying to show a popup that is in the process of hiding; a new instance shows it");
        view = NewInstance(kind);
        if (view == nullptr) {
            return;
        }
    }
    // The settings go in before the view is switched on and shown, so it never appears with the
    // contents of its previous use. The view is not entered in m_activePopups here; OnPopupOpened
    // does that.
    view->Initialize(settings);
    engine::GameObject& object = view->GetGameObject();
    MoveToLastSibling(object);  // drawn above the other popups
    object.SetActive(true);
    view->Show(std::move(onResult));
}

void PopupsManager::ForceClosePopup(std::string_view popupKind) {
    const auto found = m_activePopups.find(popupKind);
    if (found == m_activePopups.end()) {
        return;
    }
    if (BasePopupView* view = found->second.Get()) {
        view->Hide();
    }
}

void PopupsManager::ForceCloseAllActivePopups() {
    // Works on a copy because hiding a view can lead to OnPopupClosed, which erases from
    // m_activePopups and would invalidate the iterator of a loop over the map. The references also
    // let a view that was destroyed meanwhile be skipped.
    std::vector<engine::ObjectRef<BasePopupView>> shown;
    for (const auto& [kind, view] : m_activePopups) {
        shown.push_back(view);
    }
    for (const auto& view : shown) {
        if (BasePopupView* live = view.Get()) {
            live->Hide();
        }
    }
}

bool PopupsManager::IsPopupActive(std::string_view popupKind) const {
    return m_activePopups.contains(popupKind);
}

bool PopupsManager::HasNoActivePopup() const {
    return m_activePopups.empty();
}

BasePopupView* PopupsManager::GetActivePopupByType(std::string_view popupKind) const {
    const auto found = m_activePopups.find(popupKind);
    // An entry whose object no longer exists is treated like a missing one.
    if (found == m_activePopups.end() || found->second.Get() == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "Popup view with type [" + std::string(popupKind) + "] not found");
        return nullptr;
    }
    return found->second.Get();
}

// Looks among the known templates first, then asks the source and remembers a hit. A miss is not
// remembered, so each later request for that kind asks again and logs again.
const BasePopupView* PopupsManager::FindTemplate(const std::string& kind) {
    if (const auto found = m_popupTemplates.find(kind); found != m_popupTemplates.end()) {
        return found->second;
    }
    const engine::GameObject* object = m_templates != nullptr ? m_templates->FindTemplate(kind) : nullptr;
    const BasePopupView* view = object != nullptr ? object->GetComponent<BasePopupView>() : nullptr;
    if (view == nullptr) {
        engine::Log::Error("No popup template for " + kind + ": the popup list has no template for it.");
        return nullptr;
    }
    m_popupTemplates.emplace(kind, view);
    return view;
}

BasePopupView* PopupsManager::GetInstance(const std::string& kind) {
    const BasePopupView* popupTemplate = FindTemplate(kind);
    if (popupTemplate == nullptr) {
        return nullptr;
    }
    if (const auto cached = m_cachedPopups.find(kind); cached != m_cachedPopups.end()) {
        BasePopupView* view = cached->second.Get();
        // Taking an instance also removes it from the cache, so it cannot be handed out twice;
        // OnPopupClosed puts it back. A cached reference whose object is gone falls through to a
        // new copy.
        m_cachedPopups.erase(cached);
        if (view != nullptr) {
            return view;
        }
    }
    return NewInstance(kind);
}

BasePopupView* PopupsManager::NewInstance(const std::string& kind) {
    const BasePopupView* popupTemplate = FindTemplate(kind);
    if (popupTemplate == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(popupTemplate->GetGameObject(), &GetGameObject());
    BasePopupView* view = copy != nullptr ? copy->GetComponent<BasePopupView>() : nullptr;
    if (view == nullptr) {
        return nullptr;
    }
    // The kind must be set before the view is shown, because the opened and closed handlers use it
    // as their map key.
    view->SetKind(kind);
    return view;
}

void PopupsManager::OnPopupOpened(BasePopupView* view) {
    if (view == nullptr) {
        return;
    }
    // The first view of a kind keeps its entry. A popup shown while its predecessor is still
    // hiding normally passes this check, since closing removes the predecessor's entry without
    // waiting for the hide effect.
    if (m_activePopups.contains(view->Kind())) {
        FD_LOG_WARNING(LoggingChannel::Ui, "Popup of type " + view->Kind() + " already visible.");
        return;
    }
    m_activePopups.emplace(view->Kind(), engine::ObjectRef<BasePopupView>(view));
    view->GetGameObject().SetActive(true);
}

void PopupsManager::OnPopupClosed(BasePopupView* view) {
    if (view == nullptr) {
        return;
    }
    if (view->IsHideAnimationPlaying()) {
        view->IsHiding = true;
        // The effect may outlast the view, so the listener holds a reference that can turn null
        // instead of the raw pointer.
        const engine::ObjectRef<BasePopupView> held(view);
        // A plain connection: it goes with the view's signal, after its one call.
        static_cast<void>(view->OnHide().AddOnce([held](UIPanelView*) {
            if (BasePopupView* live = held.Get()) {
                live->IsHiding = false;
                live->GetGameObject().SetActive(false);
            }
        }));
    } else {
        view->GetGameObject().SetActive(false);
    }
    // Example: A is cached while still hiding, and a new request takes it out and shows B instead.
    // When B closes the slot is free, so B becomes the cached instance.
    if (!m_cachedPopups.contains(view->Kind())) {
        m_cachedPopups.emplace(view->Kind(), engine::ObjectRef<BasePopupView>(view));
    }
    const auto active = m_activePopups.find(view->Kind());
    if (active == m_activePopups.end()) {
        FD_LOG_WARNING(LoggingChannel::Ui, "Can't remove closed popup. Its not found in active popups list.");
        return;
    }
    // Erased before the dispatch, so listeners of AllPopupsClosed already see HasNoActivePopup
    // return true.
    m_activePopups.erase(active);
    if (m_activePopups.empty()) {
        AllPopupsClosed.Dispatch();
    }
}

}  // namespace fd
