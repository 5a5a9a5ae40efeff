#pragma once

#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class IGeneralTutorial;
class IHardTutorial;
class IHintTutorial;
class IUIManager;

// The overlay behind popups: a press on its button (a "Button" component on its own object) hides
// the top auto-closing panel (IUIManager::HideLastActivePanel). With CancelIfTutorial (the
// default) a press does nothing while a general-tutorial step runs, the opening tutorial is not
// completed or a hint tutorial is active. It listens only while switched on. The tutorials are
// taken when bound.
class OverlayPopupPanel final : public engine::CloneableComponent<OverlayPopupPanel, ioc::View> {
public:
    OverlayPopupPanel() = default;
    OverlayPopupPanel(const OverlayPopupPanel& other)
        : engine::CloneableComponent<OverlayPopupPanel, ioc::View>(other),
          CancelIfTutorial(other.CancelIfTutorial) {}

    void Inject(ioc::Injector& in) override;
    IUIManager* jUIManager = nullptr;
    IHardTutorial* jHardTutorial = nullptr;
    IHintTutorial* jHintTutorial = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;

    bool CancelIfTutorial = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOverlayClick();

    signals::ScopedConnection m_click;
};

}  // namespace fd
