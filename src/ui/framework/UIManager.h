#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "contracts/ui/framework/IUIManager.h"
#include "platform/engine/Object.h"
#include "ui/framework/UIView.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class IGeneralTutorial;
class IPanelTemplates;
class IUiBackground;
class UIFilter;
class UIPanelView;

// The UI manager (see IUIManager): a scene object of the UI scene, bound in the context as the
// value behind IUIManager and injected when it registers.
//
// Getting a view: an active instance is returned as it is (no open rule, no move); a cached one
// gets the open rule, leaves the cache, is appended to the active list and moves under its parent
// with scale 1; otherwise the template (first the templates placed on the manager, then the
// template source by the class's short name) is copied under its parent, gets the open rule and is
// appended. Then it becomes the last active view (unless default-only) and the background follows
// the top panel.
//
// Open rule, each flag read again: Solo soft-closes every other non-default panel (HideAll), Displace
// soft-closes the last active view, Reopen soft-closes the view itself. Soft close: a panel's Hide.
// Hard close: a panel (not a never-hard-closed type) is marked visible and hidden, so that it
// reaches the cache even when it was not visible.
//
// The cache parent must keep its children out of sight (off screen): cached views stay switched on.
// Scene content (parents, background, templates) is set before the first show; none is owned.
class UIManager final : public ioc::View, public IUIManager {
public:
    struct Parents {
        engine::GameObject* activeUi = nullptr;
        engine::GameObject* fullscreenUi = nullptr;  // enqueueable panels
        engine::GameObject* cachedUi = nullptr;
    };

    UIManager();
    ~UIManager() override;

    void Inject(ioc::Injector& in) override;
    UIFilter* jUIFilter = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;  // when bound

    // Scene content.
    void SetParents(const Parents& parents) { m_parents = parents; }
    // A parent for the views that are a T (tested after the enqueueable rule, in the order added).
    template <typename T>
    void AddParentRule(engine::GameObject* parent) {
        m_parentRules.emplace_back(
            [](const UIView& view) { return dynamic_cast<const T*>(&view) != nullptr; }, parent);
    }
    // The full-screen background; one that is a scene object is no longer used once it is destroyed.
    void SetBackground(IUiBackground* background);
    IUiBackground* Background() const;
    void SetTemplates(IPanelTemplates* templates) { m_templates = templates; }
    // A template placed on the manager; searched before the template source by its exact class.
    void AddPanelTemplate(const UIPanelView& panelTemplate) { m_panelViews.push_back(&panelTemplate); }
    void SetOverlayCanvasTransform(ui::RectTransform* overlay) { m_overlay = overlay; }

    using IUIManager::CloseView;
    using IUIManager::GetActiveView;
    using IUIManager::GetView;
    using IUIManager::SetViewLastSibling;

    const std::vector<ActiveEntry>& ActiveUi() const override;
    ui::RectTransform* OverlayCanvasTransform() const override { return m_overlay; }
    UIView* GetView(std::type_index type) override;
    void CloseView(std::type_index type) override;
    UIView* GetActiveView(std::type_index type) const override;
    const UIView* GetActiveOrPrefabView(std::type_index type) override;
    int GetPriority(std::type_index type) override;
    void HideAll(bool isHardClose) override;
    bool IsNotDefaultViewVisible() const override;
    bool IsFullScreenViewVisible() const override;
    bool IsViewVisible(std::type_index type) const override;
    bool IsAnyActiveView(const std::function<bool(const UIView&)>& match) const override;
    void LoadView(std::type_index type) override;
    void SetViewLastSibling(std::type_index type) override;
    void HideLastActivePanel() override;
    void ResetBackground() override;

    // Closed instances kept for reuse.
    UIView* GetCachedView(std::type_index type) const;

protected:
    void OnDestroy() override;

private:
    const UIView* FindTemplate(std::type_index type);
    engine::GameObject* ParentFor(const UIView& view) const;
    void UseOpenRuleFor(UIView& view);
    void SoftClose(UIView* view);
    void HardClose(UIView* view);
    void SetLastActive(std::type_index type, UIView& view);
    void UpdateBackground();
    bool IsDefaultOnly(std::type_index type) const;
    // A copy of the template under `parent` (local placement kept); nullptr when it has no view.
    UIView* Copy(const UIView& viewTemplate, std::type_index type, engine::GameObject* parent);

    Parents m_parents;
    std::vector<std::pair<std::function<bool(const UIView&)>, engine::GameObject*>> m_parentRules;
    // A background that is no scene object; one that is, through a handle that reads as empty once
    // it is gone.
    IUiBackground* m_background = nullptr;
    engine::ObjectRef<IUiBackground> m_backgroundObject;
    IPanelTemplates* m_templates = nullptr;
    ui::RectTransform* m_overlay = nullptr;
    std::vector<const UIPanelView*> m_panelViews;
    // The active views in show order; destroyed ones read as empty and are skipped.
    std::vector<std::pair<std::type_index, engine::ObjectRef<UIView>>> m_active;
    mutable std::vector<ActiveEntry> m_activeSnapshot;
    std::unordered_map<std::type_index, engine::ObjectRef<UIView>> m_cachedUi;
    engine::ObjectRef<UIView> m_lastActive;
};

}  // namespace fd
