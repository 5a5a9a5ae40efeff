#pragma once

namespace fd {

// A building whose model decides what a tap on it does (the animal farm opens its panel). Main
// thread only.
class IClickableBuilding {
public:
    IClickableBuilding() = default;
    IClickableBuilding(const IClickableBuilding&) = delete;
    IClickableBuilding& operator=(const IClickableBuilding&) = delete;
    virtual ~IClickableBuilding() = default;

    virtual void OnBuildingTap() = 0;
};

}  // namespace fd
