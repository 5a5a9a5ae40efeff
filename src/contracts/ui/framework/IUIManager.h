#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace fd::ui {
class RectTransform;
}

namespace fd {

class UIView;

// Owns every panel instance: one per view type, either active (on screen, in show order, the last
// on top) or cached (closed, kept for reuse). Panels are opened through ShowWindowSignal and their
// mediators, which take their view with GetView and hand it back with CloseView. Main thread only.
class IUIManager {
public:
    using ActiveEntry = std::pair<std::type_index, UIView*>;

    IUIManager() = default;
    IUIManager(const IUIManager&) = delete;
    IUIManager& operator=(const IUIManager&) = delete;
    virtual ~IUIManager() = default;

    virtual const std::vector<ActiveEntry>& ActiveUi() const = 0;
    virtual ui::RectTransform* OverlayCanvasTransform() const = 0;

    // The instance of the type, made active (open rule, active list, parent); nullptr, logged,
    // when the type has no template.
    virtual UIView* GetView(std::type_index type) = 0;
    // Moves the instance of the type to the cache; the background follows the new top panel.
    virtual void CloseView(std::type_index type) = 0;
    virtual UIView* GetActiveView(std::type_index type) const = 0;
    // The active instance, else the template; nullptr when there is neither.
    virtual const UIView* GetActiveOrPrefabView(std::type_index type) = 0;
    virtual int GetPriority(std::type_index type) = 0;
    virtual void HideAll(bool isHardClose) = 0;
    virtual bool IsNotDefaultViewVisible() const = 0;
    virtual bool IsFullScreenViewVisible() const = 0;
    virtual bool IsViewVisible(std::type_index type) const = 0;
    // True when an active view matches (IsSubClassViewVisible<T> tests strict subclasses).
    virtual bool IsAnyActiveView(const std::function<bool(const UIView&)>& match) const = 0;
    // Preloads an instance into the cache.
    virtual void LoadView(std::type_index type) = 0;
    virtual void SetViewLastSibling(std::type_index type) = 0;
    virtual void HideLastActivePanel() = 0;
    virtual void ResetBackground() = 0;

    // The instance of T. A type without a template throws std::runtime_error, an instance of
    // another class std::bad_cast: the panel protocol logs both and the show ends there.
    template <typename T>
    T& GetView() {
        return GetView<T>(typeid(T));
    }
    template <typename T>
    T& GetView(std::type_index type) {
        UIView* view = GetView(type);
        if (view == nullptr) {
            throw std::runtime_error("No panel template for the view type");
        }
        T* typed = dynamic_cast<T*>(view);
        if (typed == nullptr) {
            throw std::bad_cast();
        }
        return *typed;
    }
    template <typename T>
    void CloseView() {
        CloseView(typeid(T));
    }
    template <typename T>
    T* GetActiveView() const {
        return dynamic_cast<T*>(GetActiveView(typeid(T)));
    }
    template <typename T>
    void SetViewLastSibling() {
        SetViewLastSibling(typeid(T));
    }
    template <typename T>
    bool IsSubClassViewVisible() const {
        // A generic lambda, so that UIView needs to be complete only where this is used.
        return IsAnyActiveView([](const auto& view) {
            return dynamic_cast<const T*>(&view) != nullptr && std::type_index(typeid(view)) != typeid(T);
        });
    }
};

}  // namespace fd
