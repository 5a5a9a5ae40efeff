#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "contracts/data/conditions/ConditionData.h"
#include "vocabulary/Vector3F.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace engine {
class GameObject;
}

// What a cloud's unlock button is shown with: the world point it stands over, the price amount
// as its title ("0" for a free cloud), the price (none for a free cloud) and what a press does.
struct CloudButtonOffer {
    int CloudId = 0;
    Vector3F Position;
    std::string Title;
    std::optional<WorthData> Price;
    std::function<void()> OnClick;
};

// The unlock button over a cloud, taken from the world-space canvas's pool. Main thread only.
class ICloudWorldButton {
public:
    ICloudWorldButton() = default;
    ICloudWorldButton(const ICloudWorldButton&) = delete;
    ICloudWorldButton& operator=(const ICloudWorldButton&) = delete;
    virtual ~ICloudWorldButton() = default;

    virtual void Show(CloudButtonOffer offer) = 0;
    virtual void Hide() = 0;
    virtual void SetVisible(bool visible) = 0;
};

// One condition of a cloud as its label lists it: the condition's kind and parameters, and
// whether it has been met.
struct CloudConditionRow {
    ConditionTypes Type{};
    int Value1 = 0;  // the target level, population, character or building type
    int Value2 = 0;  // the building's level
    bool Met = false;
};

// The world-space label of a cloud whose conditions are not all met: one row per condition with
// a check mark for each met one. Made by the world-space canvas under its cloud label parent.
class ICloudLockedLabel {
public:
    ICloudLockedLabel() = default;
    ICloudLockedLabel(const ICloudLockedLabel&) = delete;
    ICloudLockedLabel& operator=(const ICloudLockedLabel&) = delete;
    virtual ~ICloudLockedLabel() = default;

    // The rows the label lists, in order; the texts are refilled.
    virtual void SetTriggers(std::vector<CloudConditionRow> rows) = 0;
    virtual void UpdateText() = 0;
    virtual void SetVisible(bool visible) = 0;
    // Places the label over a world point, turned toward the camera.
    virtual void Place(Vector3F position) = 0;
    // The row of the population condition (a prompt target); null when the label has none.
    virtual engine::GameObject* PopulationRoot() const = 0;
    // The label leaves the scene; the object is not used afterwards.
    virtual void Destroy() = 0;
};

}  // namespace fd
