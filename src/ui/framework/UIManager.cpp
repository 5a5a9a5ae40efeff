/*
 * Keeps UI views in two stores keyed by type, an ordered active list and a cache of closed
 * instances, and moves them between the two by re-parenting instead of destroying them. GetView
 * fills the active list from the cache or from a template copy, and CloseView takes a view back to
 * the cache. Hiding a panel runs panel code that can call back into this class, so the methods
 * copy handles or lists before they hide something and resolve the handles again afterwards. The
 * end of the active list decides which background is shown.
 */
#include "ui/framework/UIManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/tutorial/configurable/IPanelActionStep.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "ui/framework/IEnqueueablePanelView.h"
#include "ui/framework/IPanelTemplates.h"
#include "ui/framework/IUiBackground.h"
#include "ui/framework/SiblingOrder.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

namespace {

// The class name without namespaces or template arguments.
std::string ShortName(std::type_index type) {
    // Template arguments are cut first because they may contain "::" themselves:
    // "fd::Foo<fd::Bar>" becomes "fd::Foo" and then "Foo", while searching for the last "::" at
    // once would leave "Bar>".
    std::string name = ioc::TypeName(type);
    if (const auto angle = name.find('<'); angle != std::string::npos) {
        name.erase(angle);
    }
    if (const auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

// The view of exactly class `type` on `object`.
UIView* ViewOfType(const engine::GameObject& object, std::type_index type) {
    // A view also matches through its PanelKey(), so it can be found under a key other than its
    // dynamic class.
    for (UIView* view : object.GetComponents<UIView>()) {
        if (std::type_index(typeid(*view)) == type || view->PanelKey() == type) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace

UIManager::UIManager() = default;

UIManager::~UIManager() = default;

void UIManager::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jUIFilter);
    in.IfBound(jGeneralTutorial);
    // A template source set earlier through SetTemplates takes precedence over the bound one, and
    // a context without a binding is accepted.
    if (m_templates == nullptr && in.Binder().HasBinding<IPanelTemplates>()) {
        in(m_templates);
    }
}

// At most one of the two fields is filled: a scene object goes into the handle, anything else into
// the raw pointer. Passing null clears both.
void UIManager::SetBackground(IUiBackground* background) {
    const auto* object = dynamic_cast<const engine::Object*>(background);
    m_background = object != nullptr ? nullptr : background;
    m_backgroundObject = object != nullptr ? engine::ObjectRef<IUiBackground>(object, background)
                                           : engine::ObjectRef<IUiBackground>();
}

IUiBackground* UIManager::Background() const {
    return m_background != nullptr ? m_background : m_backgroundObject.Get();
}

// The returned reference is to one shared snapshot that is rebuilt on every call. A caller that
// hides or closes views while iterating must copy it first, as HideLastActivePanel does.
const std::vector<IUIManager::ActiveEntry>& UIManager::ActiveUi() const {
    m_activeSnapshot.clear();
    for (const auto& [type, view] : m_active) {
        if (UIView* live = view.Get()) {
            m_activeSnapshot.emplace_back(type, live);
        }
    }
    return m_activeSnapshot;
}

UIView* UIManager::GetView(std::type_index type) {
    UIView* result = GetActiveView(type);
    if (result == nullptr) {
        if (const auto cached = m_cachedUi.find(type);
            cached != m_cachedUi.end() && cached->second.Get() != nullptr) {
            UIView* view = cached->second.Get();
            // The rule runs before the view joins the active list, so HideAll does not pick it up
            // as one of the panels to close.
            UseOpenRuleFor(*view);
            // Erased by key, not through the iterator found above: the open rule can hide panels,
            // and a CloseView on the way inserts into this map, which may invalidate iterators.
            m_cachedUi.erase(type);
            m_active.emplace_back(type, engine::ObjectRef<UIView>(view));
            view->GetGameObject().SetParent(ParentFor(*view), false);
            view->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            result = view;
        } else {
            // Drops an entry whose view has been destroyed; does nothing when there is no entry.
            m_cachedUi.erase(type);
            const UIView* viewTemplate = FindTemplate(type);
            if (viewTemplate == nullptr) {
                return nullptr;
            }
            UIView* copy = Copy(*viewTemplate, type, ParentFor(*viewTemplate));
            if (copy == nullptr) {
                return nullptr;
            }
            UseOpenRuleFor(*copy);
            m_active.emplace_back(type, engine::ObjectRef<UIView>(copy));
            result = copy;
        }
    }
    // Also reached for a view that was already active: it becomes the last active one but keeps
    // its place in the active list. Setting it after the open rule lets Displace still see the
    // view shown before.
    SetLastActive(type, *result);
    UpdateBackground();
    return result;
}

void UIManager::CloseView(std::type_index type) {
    const auto found = std::find_if(m_active.begin(), m_active.end(),
                                    [&](const auto& entry) { return entry.first == type; });
    if (found != m_active.end()) {
        // The handle is copied because erasing the entry invalidates what the iterator refers to.
        // The entry goes before the hide below, so a nested CloseView for the same type finds
        // nothing active and just refreshes the background.
        const engine::ObjectRef<UIView> view = found->second;
        m_active.erase(found);
        if (UIView* live = view.Get()) {
            m_cachedUi[type] = view;
            live->GetGameObject().SetParent(m_parents.cachedUi, false);
            live->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        UpdateBackground();
        // A panel closed from outside its own hide still runs that hide, at once: its own clean-up
        // and its mediator's close step (OnHidden, WindowClosedSignal) are not skipped, and the
        // cached panel is not left marked visible for its next show.
        auto* panel = dynamic_cast<UIPanelView*>(view.Get());
        if (panel != nullptr && panel->Visible()) {
            // Hide runs panel code that may destroy the view, so the handle is checked before the
            // panel is touched again.
            const engine::ObjectRef<UIView> held = view;
            panel->Hide();
            if (held.Get() != nullptr && panel->IsHideAnimationPlaying()) {
                panel->FinalizeHideSpecialEffect();
            }
        }
        return;
    }
    UpdateBackground();
}

UIView* UIManager::GetActiveView(std::type_index type) const {
    for (const auto& [key, view] : m_active) {
        if (key == type) {
            return view.Get();
        }
    }
    return nullptr;
}

UIView* UIManager::GetCachedView(std::type_index type) const {
    const auto found = m_cachedUi.find(type);
    return found != m_cachedUi.end() ? found->second.Get() : nullptr;
}

const UIView* UIManager::GetActiveOrPrefabView(std::type_index type) {
    if (UIView* active = GetActiveView(type)) {
        return active;
    }
    return FindTemplate(type);
}

// Looked up by short class name in the template source, so no view has to exist; without a source
// the priority is 0.
int UIManager::GetPriority(std::type_index type) {
    return m_templates != nullptr ? m_templates->GetPriority(ShortName(type)) : 0;
}

void UIManager::HideAll(bool isHardClose) {
    // Works on a copy, since hiding a panel can change the active list during the loop.
    std::vector<std::pair<std::type_index, engine::ObjectRef<UIView>>> collected;
    for (const auto& entry : m_active) {
        if (!IsDefaultOnly(entry.first)) {
            collected.push_back(entry);
        }
    }
    // A soft close leaves open the panel that the current tutorial step works on; a hard close
    // does not ask the tutorial.
    std::optional<std::type_index> spared;
    if (!isHardClose && jGeneralTutorial != nullptr) {
        const std::shared_ptr<ActionStep> step = jGeneralTutorial->GetCurrentStepAction();
        if (const auto* panelStep = dynamic_cast<const IPanelActionStep*>(step.get())) {
            spared = panelStep->CurrentViewType();
        }
    }
    // Goes from the newest view to the oldest and resolves each handle just before use, because an
    // earlier hide may have destroyed a later entry.
    for (auto it = collected.rbegin(); it != collected.rend(); ++it) {
        UIView* view = it->second.Get();
        if (view == nullptr) {
            continue;
        }
        if (isHardClose) {
            HardClose(view);
        } else if (!spared || *spared != std::type_index(typeid(*view))) {
            SoftClose(view);
        }
    }
}

bool UIManager::IsNotDefaultViewVisible() const {
    return std::any_of(m_active.begin(), m_active.end(),
                       [&](const auto& entry) { return !IsDefaultOnly(entry.first); });
}

bool UIManager::IsFullScreenViewVisible() const {
    return jUIFilter != nullptr && std::any_of(m_active.begin(), m_active.end(), [&](const auto& entry) {
               return jUIFilter->IsFullScreen(entry.first);
           });
}

bool UIManager::IsViewVisible(std::type_index type) const {
    return GetActiveView(type) != nullptr;
}

// The predicate runs while the shared snapshot is being walked, so it must not call ActiveUi() or
// a method that rebuilds it.
bool UIManager::IsAnyActiveView(const std::function<bool(const UIView&)>& match) const {
    for (const auto& entry : ActiveUi()) {
        if (match(*entry.second)) {
            return true;
        }
    }
    return false;
}

// Prepares an instance in the cache without applying the open rule or touching the background; the
// next GetView for the type then takes the cached path.
void UIManager::LoadView(std::type_index type) {
    if (GetActiveView(type) != nullptr || GetCachedView(type) != nullptr) {
        return;  // one instance per type
    }
    const UIView* viewTemplate = FindTemplate(type);
    if (viewTemplate == nullptr) {
        return;
    }
    if (UIView* copy = Copy(*viewTemplate, type, m_parents.cachedUi)) {
        m_cachedUi[type] = engine::ObjectRef<UIView>(copy);
    }
}

void UIManager::SetViewLastSibling(std::type_index type) {
    UIView* view = GetActiveView(type);
    if (view == nullptr) {
        engine::Log::Warning("You try to SetLastSibling for view that not contains in active views list.");
        return;
    }
    // Changes the drawing order alone. The active list keeps its order, and the background goes on
    // following the end of that list.
    MoveToLastSibling(view->GetGameObject());
    UpdateBackground();
}

// Hides one panel at most. With a default-only panel, an auto-closing A and a non-closing B active
// in that order, B is skipped, A is hidden and the search ends.
void UIManager::HideLastActivePanel() {
    const std::vector<ActiveEntry> active = ActiveUi();
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        auto* panel = dynamic_cast<UIPanelView*>(it->second);
        if (panel != nullptr && panel->IsAutoClosing && !IsDefaultOnly(it->first)) {
            panel->Hide();
            return;
        }
    }
    UpdateBackground();
}

void UIManager::ResetBackground() {
    if (IUiBackground* background = Background()) {
        background->ResetBackground();
    }
}

void UIManager::OnDestroy() {
    m_active.clear();
    m_cachedUi.clear();
    m_lastActive.Reset();
    ioc::View::OnDestroy();
}

const UIView* UIManager::FindTemplate(std::type_index type) {
    for (const UIPanelView* panel : m_panelViews) {
        if (std::type_index(typeid(*panel)) == type) {
            return panel;
        }
    }
    const std::string name = ShortName(type);
    if (m_templates == nullptr) {
        engine::Log::Error("ViewPrefab of type " + name + " not found in PrefabsLinks.");
        return nullptr;
    }
    // When the source has no such template, null is returned without a message from here.
    const engine::GameObject* object = m_templates->FindTemplate(name);
    if (object == nullptr) {
        return nullptr;
    }
    const UIView* view = ViewOfType(*object, type);
    if (view == nullptr) {
        engine::Log::Error("The template " + name + " carries no view of its type.");
    }
    return view;
}

engine::GameObject* UIManager::ParentFor(const UIView& view) const {
    if (dynamic_cast<const IEnqueueablePanelView*>(&view) != nullptr) {
        return m_parents.fullscreenUi;
    }
    for (const auto& [matches, parent] : m_parentRules) {
        if (matches(view)) {
            return parent;
        }
    }
    return m_parents.activeUi;
}

UIView* UIManager::Copy(const UIView& viewTemplate, std::type_index type, engine::GameObject* parent) {
    engine::GameObject* clone = engine::Instantiate(viewTemplate.GetGameObject(), parent);
    if (clone == nullptr) {
        return nullptr;
    }
    UIView* view = ViewOfType(*clone, type);
    if (view == nullptr) {
        engine::Log::Error("The copy of " + ShortName(type) + " carries no view of its type.");
        // Removes the useless clone, which would otherwise stay under the parent with nothing
        // referring to it.
        engine::Destroy(clone);
    }
    return view;
}

void UIManager::UseOpenRuleFor(UIView& view) {
    // Closing other panels may destroy this view as well, so the handle is tested before the
    // view's mode is read again.
    const engine::ObjectRef<UIView> held(&view);
    if (HasFlag(view.OpenMode(), PanelOpenMode::Solo)) {
        HideAll(false);
    }
    if (held.Get() != nullptr && HasFlag(view.OpenMode(), PanelOpenMode::Displace)) {
        SoftClose(m_lastActive.Get());
    }
    if (held.Get() != nullptr && HasFlag(view.OpenMode(), PanelOpenMode::Reopen)) {
        SoftClose(&view);
    }
}

void UIManager::SoftClose(UIView* view) {
    if (auto* panel = dynamic_cast<UIPanelView*>(view)) {
        panel->Hide();
    }
}

void UIManager::HardClose(UIView* view) {
    auto* panel = dynamic_cast<UIPanelView*>(view);
    if (panel == nullptr) {
        return;
    }
    if (jUIFilter != nullptr && jUIFilter->NeverHardClosed.contains(typeid(*panel))) {
        return;
    }
    panel->SetVisible(true);
    panel->Hide();
}

// Without a filter nothing is recorded, so Displace then has no view to close.
void UIManager::SetLastActive(std::type_index type, UIView& view) {
    if (jUIFilter != nullptr && !IsDefaultOnly(type)) {
        m_lastActive = engine::ObjectRef<UIView>(&view);
    }
}

// An empty active list leaves the background as it is. With a HUD and then a panel active, the
// panel's settings apply; once the panel is closed the HUD is last, and the background is reset if
// its type is in BackgroundResetting.
void UIManager::UpdateBackground() {
    IUiBackground* background = Background();
    const std::vector<ActiveEntry>& active = ActiveUi();
    if (active.empty() || background == nullptr) {
        return;
    }
    const auto& [type, view] = active.back();
    auto* panel = dynamic_cast<UIPanelView*>(view);
    const bool resets = jUIFilter != nullptr && jUIFilter->BackgroundResetting.contains(type);
    if (panel != nullptr && !resets) {
        background->SetBackground(panel->BackgroundSettings());
    } else {
        background->ResetBackground();
    }
}

// Without a filter no type counts as default-only, so HideAll then covers all active views.
bool UIManager::IsDefaultOnly(std::type_index type) const {
    return jUIFilter != nullptr && jUIFilter->IsDefaultOnlyVisible(type);
}

}  // namespace fd
