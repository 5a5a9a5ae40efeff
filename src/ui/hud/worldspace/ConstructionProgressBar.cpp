/*
 * Shows a building's remaining construction time, with the building held by the MapObjectLooker on
 * the same object and not by the bar itself. StartTiming sets that target and the name, Show
 * resets the display, and Update then redraws from the building's model. The skip button takes the
 * place of the name while it is on. FreeObject ends a use, through the canvas's action when one is
 * set and otherwise through Restore. Child objects are found by name at each use, and a missing
 * one is skipped.
 */
#include "ui/hud/worldspace/ConstructionProgressBar.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/roads/IRoadConstructorContext.h"
#include "contracts/ui/framework/IUIManager.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/widgets/MapObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void ConstructionProgressBar::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    // Any of these four may stay null, which is why their uses below are checked first.
    in.IfBound(jConstructionController)
        .IfBound(jRoadConstructorContext)
        .IfBound(jUIManager)
        .IfBound(jAttentionsController);
}

MapObjectLooker* ConstructionProgressBar::Looker() const {
    return GetGameObject().GetComponent<MapObjectLooker>();
}

// Null both when there is no looker and when the looker follows nothing.
MapObjectView* ConstructionProgressBar::Target() const {
    const MapObjectLooker* looker = Looker();
    return looker != nullptr ? looker->Target() : nullptr;
}

engine::GameObject* ConstructionProgressBar::SpeedUpButton() const {
    return ui::FindDescendant(GetGameObject(), kSpeedUpButton);
}

void ConstructionProgressBar::StartTiming(MapObjectView& view) {
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(&view);
    }
    if (engine::GameObject* name = ui::FindDescendant(GetGameObject(), kNameLabel)) {
        if (auto* label = name->GetComponent<ui::Label>()) {
            const std::shared_ptr<IMapObject> model = view.MapObjectModel();
            // The name is read once per StartTiming. A view without a model clears the text, so a
            // pooled bar does not show the name of its last building.
            label->SetText(model != nullptr ? model->GetName() : std::string());
        }
    }
}

void ConstructionProgressBar::Update() {
    const MapObjectView* target = Target();
    const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
    if (model == nullptr) {
        return;
    }
    // A time that has run below zero counts as 0, which also keeps it apart from the -1 that marks
    // "nothing shown yet".
    const int left = std::max(0, model->CurrentConstructTime());
    // Most frames end here: the lookups and the formatting below run once per changed second.
    if (left == m_shownSecondsLeft) {
        return;
    }
    m_shownSecondsLeft = left;
    if (engine::GameObject* time = ui::FindDescendant(GetGameObject(), kTimeLabel)) {
        if (auto* label = time->GetComponent<ui::Label>()) {
            label->SetText(UiUtilities::GetFormattedTimeFromSecondsShorted(left));
        }
    }
    const std::shared_ptr<ITimer> timer = model->BuildTimer();
    const float total = timer != nullptr ? timer->TimeoutDuration() : 0.0f;
    // Without a timer, or with a duration of 0, the fill stays as it is; this also keeps the
    // division below off zero.
    if (engine::GameObject* fill = ui::FindDescendant(GetGameObject(), kFillImage);
        fill != nullptr && total > 0.0f) {
        if (auto* image = fill->GetComponent<ui::Image>()) {
            // With 65 s left of 260 s the fill is 1 - 0.25 = 0.75. The clamp holds it at 0 when
            // more time is left than the timer's duration.
            image->SetFillAmount(std::clamp(1.0f - static_cast<float>(left) / total, 0.0f, 1.0f));
        }
    }
}

void ConstructionProgressBar::Show() {
    m_shown = true;
    // Forces the next Update to draw, even if the new building has exactly as many seconds left as
    // the last one shown.
    m_shownSecondsLeft = -1;
    GetGameObject().SetActive(true);
    if (engine::GameObject* fill = ui::FindDescendant(GetGameObject(), kFillImage)) {
        if (auto* image = fill->GetComponent<ui::Image>()) {
            // Empties the fill of an earlier use, which would otherwise be seen until the next
            // Update.
            image->SetFillAmount(0.0f);
        }
    }
}

// Button and name label swap places, and the buildings' attentions are switched off while the
// button is on. A call with false brings the name and the attentions back and hides the button.
void ConstructionProgressBar::TurnSpeedUpButton(bool enable) {
    if (engine::GameObject* button = SpeedUpButton()) {
        button->SetActive(enable);
    }
    if (engine::GameObject* name = ui::FindDescendant(GetGameObject(), kNameLabel)) {
        name->SetActive(!enable);
    }
    if (jAttentionsController != nullptr) {
        jAttentionsController->SetActiveAttentions(!enable);
    }
    if (enable) {
        const MapObjectView* target = Target();
        const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
        FD_LOG(LoggingChannel::Ui,
               "[ConstructionProgressBar] Skip button shown over map object " +
                   (model != nullptr ? std::to_string(model->MapID().Value()) : std::string("-")));
        // In front of the other bars.
        GetGameObject().SetSiblingIndex(
            GetGameObject().Parent() != nullptr ? GetGameObject().Parent()->ChildCount() : 0);
    }
}

// Does nothing while build mode is on or road tiles are being drawn; a controller that was not
// bound counts as not active. Otherwise the UI manager's HideAll runs before the button appears.
void ConstructionProgressBar::TrySetActiveSkipButton() {
    const bool building = jConstructionController != nullptr && jConstructionController->IsBuildModeEnabled();
    const bool roads = jRoadConstructorContext != nullptr && jRoadConstructorContext->AreWeDrawingTiles();
    if (building || roads) {
        return;
    }
    if (jUIManager != nullptr) {
        jUIManager->HideAll(false);
    }
    TurnSpeedUpButton(true);
}

bool ConstructionProgressBar::IsSpeedUpButtonActive() const {
    const engine::GameObject* button = SpeedUpButton();
    return button != nullptr && button->ActiveSelf();
}

void ConstructionProgressBar::FreeObject() {
    if (m_free) {
        // The action may drop itself (a pool's way back); keep it for the call.
        const std::function<void(ConstructionProgressBar&)> free = m_free;
        // Nothing of the bar is touched after this call, as it may be back in its pool by then.
        free(*this);
    } else {
        // A bar that no canvas gave a free action resets itself and stays where it is.
        Restore();
    }
}

// Switches the object on but does not mark it as shown; IsShown turns true only with Show.
void ConstructionProgressBar::Retain() {
    m_retained = true;
    GetGameObject().SetActive(true);
}

// Drops the mark alone. Hiding the bar and letting go of the building is Restore's part.
void ConstructionProgressBar::Release() {
    m_retained = false;
}

// With the looker's target cleared, Update finds no model and returns early. The free action and
// the retained mark are left as they are.
void ConstructionProgressBar::Restore() {
    m_shown = false;
    if (engine::GameObject* button = SpeedUpButton()) {
        button->SetActive(false);
    }
    if (MapObjectLooker* looker = Looker()) {
        looker->SetTarget(nullptr);
    }
    GetGameObject().SetActive(false);
}

void RegisterConstructionProgressBarTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(ConstructionProgressBar::kTemplateName)) {
        return;
    }
    registry.Register(ConstructionProgressBar::kTemplateName, [](engine::GameObject& root) {
        root.AddComponent<ui::RectTransform>().SetSizeDelta({240.0f, 72.0f});
        root.AddComponent<ConstructionProgressBar>();
        root.AddComponent<MapObjectLooker>();
        // The children are made from back to front: the fill is drawn over the background and the
        // time over both.
        engine::GameObject& background = root.CreateChild(ConstructionProgressBar::kBackgroundImage);
        auto& backRect = background.AddComponent<ui::RectTransform>();
        backRect.SetSizeDelta({240.0f, 34.0f});
        backRect.SetAnchoredPosition({0.0f, -16.0f});
        auto& back = background.AddComponent<ui::Image>();
        back.SetColor({0.12f, 0.14f, 0.18f, 0.9f});
        back.SetRaycastTarget(false);
        engine::GameObject& fill = root.CreateChild(ConstructionProgressBar::kFillImage);
        auto& fillRect = fill.AddComponent<ui::RectTransform>();
        // The fill is 8 units narrower and lower than the background and shares its centre, which
        // leaves a border of 4 units on each side.
        fillRect.SetSizeDelta({232.0f, 26.0f});
        fillRect.SetAnchoredPosition({0.0f, -16.0f});
        auto& image = fill.AddComponent<ui::Image>();
        image.SetType(ui::ImageType::Filled);
        image.SetFillMethod(ui::FillMethod::Horizontal);
        image.SetFillAmount(0.0f);
        image.SetColor({0.3f, 0.72f, 0.3f, 1.0f});
        image.SetRaycastTarget(false);
        engine::GameObject& time = root.CreateChild(ConstructionProgressBar::kTimeLabel);
        auto& timeRect = time.AddComponent<ui::RectTransform>();
        timeRect.SetSizeDelta({232.0f, 30.0f});
        timeRect.SetAnchoredPosition({0.0f, -16.0f});
        auto& timeLabel = time.AddComponent<ui::TextLabel>();
        timeLabel.SetRaycastTarget(false);
        engine::GameObject& name = root.CreateChild(ConstructionProgressBar::kNameLabel);
        auto& nameRect = name.AddComponent<ui::RectTransform>();
        nameRect.SetSizeDelta({240.0f, 34.0f});
        // Centred at 20 and 34 high, the name spans 3 to 37; the background, centred at -16, spans
        // -33 to 1, so the two do not overlap.
        nameRect.SetAnchoredPosition({0.0f, 20.0f});
        name.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        engine::GameObject& button = root.CreateChild(ConstructionProgressBar::kSpeedUpButton);
        button.AddComponent<ui::RectTransform>().SetSizeDelta({140.0f, 56.0f});
        // This image keeps its raycasts, unlike the others here, because the button needs them to
        // receive taps.
        button.AddComponent<ui::Image>();
        button.AddComponent<ui::Button>();
        button.SetActive(false);
    });
}

}  // namespace fd
