#pragma once

#include "tutorial/configurable/ConfigurableActionStep.h"

namespace fd {

namespace ioc {
class Injector;
}

class IDarkModeService;
class MapObjectView;

// Flies or jumps the camera to a building (the first of its type id) or to a point of a sector.
class MoveCameraActionStep : public ConfigurableActionStep {
protected:
    void AddTutorialActions() override;
};

// A pause of `Delay` seconds of real time; with `BoolValue` the player plays on meanwhile.
class WaitForSecond : public ConfigurableActionStep {
public:
    bool IsBuildingAction() const override { return true; }

protected:
    void AddTutorialActions() override;
};

// The player taps a highlighted building (waited for when it is not on the map yet).
class TapOnMapObject : public ConfigurableActionStep {
public:
    void Inject(ioc::Injector& in) override;

    IDarkModeService* jDarkModeService = nullptr;

protected:
    void AddTutorialActions() override;

private:
    void AddTap(MapObjectView& view);
};

// A speech bubble of the step's message; logged and skipped without one.
class ShowBubbleActionStep : public ConfigurableActionStep {
protected:
    void AddTutorialActions() override;
};

// Dims the map; nothing is queued.
class EnableDarkModeActionStep : public ConfigurableActionStep {
public:
    void Inject(ioc::Injector& in) override;

    IDarkModeService* jDarkModeService = nullptr;

protected:
    void AddTutorialActions() override;
};

}  // namespace fd
