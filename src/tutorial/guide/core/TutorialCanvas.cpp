/*
 * Keeps one panel for each of three target kinds and decides which of them are visible. LoadPanels
 * builds them once, Show maps a type to its panel, and the active and second references remember
 * what Hide must take down. Show always displaces the active panel first, even if the new one then
 * can't be shown.
 */
#include "tutorial/guide/core/TutorialCanvas.h"

#include <any>
#include <typeinfo>

#include "contracts/data/resources/ResourceSignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"

namespace fd {

TutorialCanvas::TutorialCanvas() = default;

TutorialCanvas::~TutorialCanvas() = default;

void TutorialCanvas::Inject(ioc::Injector& in) {
    in(jGameResourcesLoadedSignal);
    // The listener captures `this`, so its connection is held in a scoped member that ends with
    // the canvas.
    m_resourcesLoaded = jGameResourcesLoadedSignal->AddOnce([this] { LoadPanels(); });
}

void TutorialCanvas::LoadPanels() {
    // A direct call may come before the signal, which then has nothing left to do. PanelsLoaded
    // tests just the overlay panel, as the three are built together.
    m_resourcesLoaded.Disconnect();
    if (PanelsLoaded()) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    m_uiPanel = &BuildTutorialLookAtPanel<TutorialLookAtControllerOverlay>(root);
    m_worldSpacePanel = &BuildTutorialLookAtPanel<TutorialLookAtControllerWorldSpace>(root);
    m_mapObjectPanel = &BuildTutorialLookAtPanel<TutorialLookAtMapObject>(root);
}

TutorialLookAtPanelView* TutorialCanvas::PanelOf(std::type_index panelType) const {
    if (panelType == typeid(TutorialLookAtControllerOverlay)) {
        return m_uiPanel.Get();
    }
    if (panelType == typeid(TutorialLookAtControllerWorldSpace)) {
        return m_worldSpacePanel.Get();
    }
    if (panelType == typeid(TutorialLookAtMapObject)) {
        return m_mapObjectPanel.Get();
    }
    return nullptr;
}

void TutorialCanvas::HidePanel(TutorialLookAtPanelView& panel) {
    panel.Hide();
    panel.GetGameObject().SetActive(false);
}

void TutorialCanvas::Show(std::type_index panelType, const TutorialLookAtParameters& parameters,
                          bool multiPanel) {
    // Worked out up front to tell a wrong type, which is logged, from a valid panel that is not
    // built yet, which is passed over quietly.
    const bool known = panelType == typeid(TutorialLookAtControllerOverlay) ||
                       panelType == typeid(TutorialLookAtControllerWorldSpace) ||
                       panelType == typeid(TutorialLookAtMapObject);
    if (TutorialLookAtPanelView* active = m_activePanel.Get()) {
        if (multiPanel) {
            m_secondPanel = active;
        } else {
            HidePanel(*active);
        }
        m_activePanel = nullptr;
    }
    if (!known) {
        Logging::LogError(LoggingChannel::Debug, "Not valid panel type [" + ioc::TypeName(panelType) + "]");
        return;
    }
    TutorialLookAtPanelView* panel = PanelOf(panelType);
    if (panel == nullptr) {
        return;
    }
    m_activePanel = panel;
    // Activation comes first because the panel's OnEnable hides every pointer; after Initialize it
    // would hide the pointer just shown.
    panel->GetGameObject().SetActive(true);
    panel->Initialize(std::any(parameters));
    panel->Show();
}

void TutorialCanvas::Hide() {
    if (TutorialLookAtPanelView* active = m_activePanel.Get()) {
        HidePanel(*active);
    }
    m_activePanel = nullptr;
    if (TutorialLookAtPanelView* second = m_secondPanel.Get()) {
        HidePanel(*second);
    }
    m_secondPanel = nullptr;
}

// Reaches hidden panels too, so a lock set now still holds when one of them is shown later.
void TutorialCanvas::SetLockRaycast(bool value, bool lockValue) {
    for (TutorialLookAtPanelView* panel : {static_cast<TutorialLookAtPanelView*>(m_uiPanel.Get()),
                                           static_cast<TutorialLookAtPanelView*>(m_worldSpacePanel.Get()),
                                           static_cast<TutorialLookAtPanelView*>(m_mapObjectPanel.Get())}) {
        if (panel != nullptr) {
            panel->SetCanvasLockRaycast(value, lockValue);
        }
    }
}

}  // namespace fd
