#pragma once

#include <any>
#include <typeindex>

namespace fd {

// A panel mediator as the mediator container sees it.
class IUIMediator {
public:
    IUIMediator() = default;
    IUIMediator(const IUIMediator&) = default;
    IUIMediator& operator=(const IUIMediator&) = default;
    virtual ~IUIMediator() = default;

    virtual std::type_index GetViewType() const = 0;
    virtual void HandleShow(std::type_index type, const std::any& param) = 0;
    virtual void Hide(std::type_index type) = 0;
    virtual void Hide() = 0;
    // True when the view type is an IEnqueueablePanelView.
    virtual bool IsEnqueueable() const = 0;
};

}  // namespace fd
