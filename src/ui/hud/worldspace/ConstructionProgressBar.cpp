#include "ui/hud/worldspace/ConstructionProgressBar.h"

#include <string>
#include <utility>

#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/roads/IRoadConstructorContext.h"
#include "contracts/ui/framework/IUIManager.h"
#include "core/logging/Logging.h"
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
    in.IfBound(jConstructionController)
        .IfBound(jRoadConstructorContext)
        .IfBound(jUIManager)
        .IfBound(jAttentionsController);
}

MapObjectLooker* ConstructionProgressBar::Looker() const {
    return GetGameObject().GetComponent<MapObjectLooker>();
}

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
            label->SetText(model != nullptr ? model->GetName() : std::string());
        }
    }
}

void ConstructionProgressBar::Show() {
    m_shown = true;
    GetGameObject().SetActive(true);
    if (engine::GameObject* fill = ui::FindDescendant(GetGameObject(), kFillImage)) {
        if (auto* image = fill->GetComponent<ui::Image>()) {
            image->SetFillAmount(0.0f);
        }
    }
}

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
        free(*this);
    } else {
        Restore();
    }
}

void ConstructionProgressBar::Retain() {
    m_retained = true;
    GetGameObject().SetActive(true);
}

void ConstructionProgressBar::Release() {
    m_retained = false;
}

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
        root.AddComponent<ui::RectTransform>();
        root.AddComponent<ConstructionProgressBar>();
        root.AddComponent<MapObjectLooker>();
        engine::GameObject& name = root.CreateChild(ConstructionProgressBar::kNameLabel);
        name.AddComponent<ui::RectTransform>();
        name.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        engine::GameObject& fill = root.CreateChild(ConstructionProgressBar::kFillImage);
        fill.AddComponent<ui::RectTransform>();
        auto& image = fill.AddComponent<ui::Image>();
        image.SetType(ui::ImageType::Filled);
        image.SetFillAmount(0.0f);
        image.SetRaycastTarget(false);
        engine::GameObject& button = root.CreateChild(ConstructionProgressBar::kSpeedUpButton);
        button.AddComponent<ui::RectTransform>();
        button.AddComponent<ui::Image>();
        button.AddComponent<ui::Button>();
        button.SetActive(false);
    });
}

}  // namespace fd
