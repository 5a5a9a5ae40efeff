#pragma once

#include "platform/ioc/View.h"

namespace fd {

// Base of scene objects that are their own mediator (the UI manager, the text system, the global
// city map view, the camera view...). OnRegister runs exactly once, at the first of these moments
// at which the context has registered the view: right after Awake's own registration, at Start,
// or at a TryRegister call. PreRegister runs in Awake before the registration (so before
// injection); OnRemove runs when the object is destroyed, before the view leaves the context.
class AViewMediator : public ioc::View {
public:
    // Runs OnRegister when the view is registered and OnRegister has not run yet.
    void TryRegister();
    bool IsMediatorRegistered() const { return m_isRegistered; }

protected:
    virtual void PreRegister() = 0;
    virtual void OnRegister() = 0;
    virtual void OnRemove() = 0;

    // A subclass that overrides these calls the base first.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool m_isRegistered = false;
};

}  // namespace fd
