#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Object.h"
#include "tutorial/guide/actions/TutorialAction.h"

namespace fd {

namespace ui {
class Button;
}

class DraggableBoosterItem;
class GeneratorBoosterPanelView;
class ICropBuilding;
class ITimer;

// The kinds of the server-configured general tutorial that the step builders create. They hold
// what the builders give them and do nothing more yet: the general tutorial's service gives them
// their behaviour. A step that runs one waits at it.

class TutorialActionWaitShowPanel final : public TutorialAction {
public:
    std::string ClassName() const override { return "TutorialActionWaitShowPanel"; }
    std::optional<std::type_index> TargetPanelType;
    engine::ObjectRef<fd::MapObjectView> TargetBuilding;
    engine::ObjectRef<ui::Button> Button;
};

class ClickToCollectTutorialAction final : public TutorialAction {
public:
    std::string ClassName() const override { return "ClickToCollectTutorialAction"; }
};

class TutorialActionDelayToBuildBuildingWithoutHint final : public TutorialAction {
public:
    std::string ClassName() const override { return "TutorialActionDelayToBuildBuildingWithoutHint"; }
    void InitConstructionData(float delay, int buildingTypeId, std::function<void()> callback) {
        DelaySeconds = delay;
        BuildingTypeId = buildingTypeId;
        Callback = std::move(callback);
    }
    float DelaySeconds = 0.0f;
    int BuildingTypeId = 0;
    std::function<void()> Callback;
};

class StartFarmProductionTutorialAction final : public TutorialAction {
public:
    std::string ClassName() const override { return "StartFarmProductionTutorialAction"; }
    void SetBuildingModel(std::vector<std::shared_ptr<ICropBuilding>> fields, int productId) {
        Fields = std::move(fields);
        ProductId = productId;
    }
    std::vector<std::shared_ptr<ICropBuilding>> Fields;
    int ProductId = 0;
};

class TutorialActionActivateBooster final : public TutorialAction {
public:
    std::string ClassName() const override { return "TutorialActionActivateBooster"; }
    engine::ObjectRef<GeneratorBoosterPanelView> Panel;
    // The panel's card of the booster; none when the panel has no such card.
    engine::ObjectRef<DraggableBoosterItem> ProductItem;
};

class WaitTimerFinishAction final : public TutorialAction {
public:
    std::string ClassName() const override { return "WaitTimerFinishAction"; }
    std::shared_ptr<ITimer> Timer;
};

class RestoreIAPRequestAction final : public TutorialAction {
public:
    std::string ClassName() const override { return "RestoreIAPRequestAction"; }
};

}  // namespace fd
