/*
 * Gives the tutorial one access point to its canvas: it looks the canvas up in the scene on first
 * use and passes requests on to it. Without a canvas the commands do nothing and the queries
 * answer as if no panel were active.
 */
#include "tutorial/guide/core/TutorialPanelsProvider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"

namespace fd {

void TutorialPanelsProvider::Inject(ioc::Injector& in) {
    in(jEngine);
}

// The reference reads null once the canvas is destroyed, so the next call searches again and picks
// up a new one. While none is found, each call repeats the search.
fd::TutorialCanvas* TutorialPanelsProvider::Cached() const {
    if (m_tutorialCanvas.Get() == nullptr && jEngine != nullptr) {
        m_tutorialCanvas = jEngine->FindObjectOfType<fd::TutorialCanvas>(true);
    }
    return m_tutorialCanvas.Get();
}

fd::TutorialCanvas* TutorialPanelsProvider::TutorialCanvas() {
    return Cached();
}

void TutorialPanelsProvider::Show(std::type_index panelType, const TutorialLookAtParameters& parameters,
                                  bool multiCanvas) {
    if (fd::TutorialCanvas* canvas = Cached()) {
        canvas->Show(panelType, parameters, multiCanvas);
    }
}

void TutorialPanelsProvider::Hide() {
    if (fd::TutorialCanvas* canvas = Cached()) {
        canvas->Hide();
    }
}

void TutorialPanelsProvider::SetLockRayCast(bool value, bool lockValue) {
    if (fd::TutorialCanvas* canvas = Cached()) {
        canvas->SetLockRaycast(value, lockValue);
    }
}

bool TutorialPanelsProvider::IsTarget(const engine::GameObject& object) const {
    const fd::TutorialCanvas* canvas = Cached();
    const TutorialLookAtPanelView* panel = canvas != nullptr ? canvas->ActivePanel() : nullptr;
    return panel != nullptr && panel->IsTarget(object);
}

// An empty result means no canvas or no active panel, which keeps that case apart from every real
// canvas type.
std::optional<TutorialCanvasType> TutorialPanelsProvider::ActivePanelType() const {
    const fd::TutorialCanvas* canvas = Cached();
    const TutorialLookAtPanelView* panel = canvas != nullptr ? canvas->ActivePanel() : nullptr;
    if (panel == nullptr) {
        return std::nullopt;
    }
    return panel->CanvasType();
}

}  // namespace fd
