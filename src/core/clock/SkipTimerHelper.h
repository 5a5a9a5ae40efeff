#pragma once

#include <memory>

#include "core/clock/ISkipTimerHelper.h"

namespace fd {

namespace ioc {
class Injector;
}

class IGameConfigData;
class IGeneralTutorial;

// Looks the skip price up in the game configuration's table: the first row, in table order,
// whose TimeFrom <= seconds <= TimeTo (rows may overlap; the earlier wins). While the general
// tutorial runs a SkipTimerActionStep (or a kind derived from it) the price is 0. A time no row
// covers is logged on the Mechanics channel and has no price.
class SkipTimerHelper final : public ISkipTimerHelper {
public:
    void Inject(ioc::Injector& in);

    std::shared_ptr<WorthData> GetWorthDataForTime(int timeInSeconds) const override;
    std::shared_ptr<WorthData> GetWorthDataForTime(float timeInSeconds) const override;

    IGameConfigData* jGameConfigData = nullptr;
    // When bound.
    IGeneralTutorial* jGeneralTutorial = nullptr;
};

}  // namespace fd
