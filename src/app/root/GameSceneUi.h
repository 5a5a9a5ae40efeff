#pragma once

namespace fd {

namespace engine {
class GameObject;
}

class IPanelTemplates;
class PopupsManager;
class UIManager;
class UIMediatorContainer;

// The game scene's UI: a canvas that takes pointer rays, with the parents of the open, full-screen
// and cached panels, the UI manager, the popup manager and the panel mediator container.
struct GameSceneUi {
    engine::GameObject* root = nullptr;
    UIManager* uiManager = nullptr;
    PopupsManager* popupManager = nullptr;
    UIMediatorContainer* mediators = nullptr;

    // Switches the UI on: its views wake and register with the context of the nearest root above
    // them. Call it once that context has started.
    void Activate() const;
};

// Builds the UI under `parent`, switched off, so that the root can hand the managers to its
// context before the views register. Panels and popups take their templates from `templates`,
// which must outlive the scene.
GameSceneUi BuildGameSceneUi(engine::GameObject& parent, IPanelTemplates& templates);

}  // namespace fd
