#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/View.h"
#include "ui/framework/UIView.h"

namespace fd {

// A part of a panel with a view of its own; it opens Solo like every view.
class UiSubPanelView : public UIView {};

// Switches one part of a panel on and off.
class UiSubPanelController : public engine::Component {
public:
    bool IsActive = false;

    virtual void Show() {
        IsActive = true;
        GetGameObject().SetActive(true);
    }
    virtual void Hide() {
        IsActive = false;
        GetGameObject().SetActive(false);
    }
};

// A mediator whose view the context injects (`TView* jView`); for HUD parts that are not panels.
template <typename TView>
class AMediator : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override {
        ioc::Mediator::Inject(in);
        in(View);
    }
    TView* View = nullptr;
};

}  // namespace fd
