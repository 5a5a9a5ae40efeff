#pragma once

namespace fd {

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class IPanelTemplates;
class PopupsManager;
class UiBackground;
class UIManager;
class UIMediatorContainer;

// The game scene's UI: a canvas that takes pointer rays, with the full-screen background behind
// everything (moved by the UI manager to the look of the top panel), the parents of the open,
// full-screen and cached panels, the UI manager, the popup manager and the panel mediator
// container.
struct GameSceneUi {
    engine::GameObject* root = nullptr;
    UiBackground* background = nullptr;
    UIManager* uiManager = nullptr;
    PopupsManager* popupManager = nullptr;
    UIMediatorContainer* mediators = nullptr;

    // Switches the UI on: its views wake and register with the context of the nearest root above
    // them. Call it once that context has started.
    void Activate() const;
};

// Builds the UI as a root object of the active scene, switched off, so that the game root can hand
// the managers to its context before the views register (they find the context as the current
// one once the root has started it and switched the UI on). Build it before the game root: the scene's roots
// go in the order they were made, so the UI goes while the context it uses still exists. Panels and popups
// take their templates from `templates`, which must outlive the scene.
GameSceneUi BuildGameSceneUi(engine::Engine& engine, IPanelTemplates& templates);

}  // namespace fd
