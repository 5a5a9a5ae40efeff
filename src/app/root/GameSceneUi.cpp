#include "app/root/GameSceneUi.h"

#include <string>

#include "contracts/ui/panels/IDialogPanelView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/guide/core/TutorialCanvas.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/UIPieceManager.h"
#include "ui/framework/UiBackground.h"
#include "ui/hud/tooltips/TooltipsManager.h"
#include "ui/popups/PopupsManager.h"

namespace fd {
namespace {

// A child that fills its parent.
engine::GameObject& FullChild(engine::GameObject& parent, std::string name) {
    engine::GameObject& child = parent.CreateChild(std::move(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return child;
}

}  // namespace

void GameSceneUi::Activate() const {
    if (root != nullptr) {
        root->SetActive(true);
    }
}

GameSceneUi BuildGameSceneUi(engine::Engine& engine, IPanelTemplates& templates) {
    GameSceneUi ui;
    engine::GameObject& canvas = engine.CreateGameObject("Canvas");
    canvas.SetActive(false);
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::GraphicRaycaster>();
    ui.root = &canvas;

    // First, so that it is drawn behind the HUD and the panels. Its resting look is a new look.
    ui.background = &FullChild(canvas, "UiBackground").AddComponent<UiBackground>();
    BackgroundMoveState resting;
    resting.isImplemented = true;
    ui.background->SetDefaultState(resting);

    engine::GameObject& active = FullChild(canvas, "ActiveUI");
    // The pieces lent to the open building panel lie over the panels.
    UIPieceManager& pieces = FullChild(canvas, "UIPieceManager").AddComponent<UIPieceManager>();
    pieces.SetTemplates(&templates);
    // The tutorial's highlight panels lie over the HUD and the panels, and under the enqueued
    // panels (the level-up panel), a step's dialog (DialogUI below) and the popups.
    FullChild(canvas, "TutorialCanvas").AddComponent<TutorialCanvas>();
    engine::GameObject& fullscreen = FullChild(canvas, "FullscreenUI");
    engine::GameObject& cached = FullChild(canvas, "CachedUI");
    // Cached panels stay alive far off screen.
    cached.GetComponent<ui::RectTransform>()->SetAnchoredPosition({-100000.0f, -100000.0f});

    ui.uiManager = &FullChild(canvas, "UIManager").AddComponent<UIManager>();
    ui.uiManager->SetParents({&active, &fullscreen, &cached});
    ui.uiManager->SetTemplates(&templates);
    ui.uiManager->SetBackground(ui.background);

    ui.mediators = &canvas.CreateChild("UIMediatorContainer").AddComponent<UIMediatorContainer>();

    // The dialog panel lies over the tutorial's veil.
    engine::GameObject& dialogs = FullChild(canvas, "DialogUI");
    ui.uiManager->AddParentRule<IDialogPanelView>(&dialogs);

    // The shared tooltips lie over the panels and under the popups.
    FullChild(canvas, "Tooltips").AddComponent<TooltipsManager>();

    // Drawn above the panels.
    ui.popupManager = &FullChild(canvas, "Popups").AddComponent<PopupsManager>();
    ui.popupManager->SetTemplates(&templates);
    return ui;
}

}  // namespace fd
