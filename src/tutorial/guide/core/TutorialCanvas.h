#pragma once

#include <typeindex>

#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

class GameResourcesLoadedSignal;
class TutorialLookAtControllerOverlay;
class TutorialLookAtControllerWorldSpace;
class TutorialLookAtMapObject;
class TutorialLookAtPanelView;
struct TutorialLookAtParameters;

// The scene view that holds the three highlight panels, drawn above the HUD and the panels and
// below the dialog panel and the popups. It makes its panels once the game's resources are loaded
// (before that Show finds none and shows nothing). At most two panels are visible: the active one
// and, after a multi-panel Show, the one before it. Main thread only.
class TutorialCanvas final : public ioc::View {
public:
    TutorialCanvas();
    ~TutorialCanvas() override;

    void Inject(ioc::Injector& in) override;
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;

    // Shows the panel of the class `panelType` with `parameters` (a TutorialLookAtParameters);
    // with `multiPanel` the active panel stays visible as the second one, otherwise it is hidden.
    // A class other than the three panels' is logged and shows nothing.
    void Show(std::type_index panelType, const TutorialLookAtParameters& parameters, bool multiPanel);
    void Hide();
    void SetLockRaycast(bool value, bool lockValue);

    TutorialLookAtPanelView* ActivePanel() const { return m_activePanel.Get(); }
    TutorialLookAtPanelView* SecondPanel() const { return m_secondPanel.Get(); }
    // Makes the three panels now, if they are not made yet.
    void LoadPanels();
    bool PanelsLoaded() const { return m_uiPanel.Get() != nullptr; }

private:
    TutorialLookAtPanelView* PanelOf(std::type_index panelType) const;
    static void HidePanel(TutorialLookAtPanelView& panel);

    engine::ObjectRef<TutorialLookAtControllerOverlay> m_uiPanel;
    engine::ObjectRef<TutorialLookAtControllerWorldSpace> m_worldSpacePanel;
    engine::ObjectRef<TutorialLookAtMapObject> m_mapObjectPanel;
    engine::ObjectRef<TutorialLookAtPanelView> m_activePanel;
    engine::ObjectRef<TutorialLookAtPanelView> m_secondPanel;
    signals::ScopedConnection m_resourcesLoaded;
};

}  // namespace fd
