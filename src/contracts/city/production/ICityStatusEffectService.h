#pragma once

#include <functional>
#include <vector>

#include "contracts/city/production/CityServiceRecords.h"

namespace fd {

// The timed effects the server grants the whole city: the catalogue, read once, and the list of
// active effects, reloaded whenever something may have changed it. Main thread only.
class ICityStatusEffectService {
public:
    ICityStatusEffectService() = default;
    ICityStatusEffectService(const ICityStatusEffectService&) = delete;
    ICityStatusEffectService& operator=(const ICityStatusEffectService&) = delete;
    virtual ~ICityStatusEffectService() = default;

    // Adds a listener of StatusEffectsChanged (a list of active effects was received); the handle
    // removes it.
    virtual int AddStatusEffectsChangedListener(std::function<void()> listener) = 0;
    virtual void RemoveStatusEffectsChangedListener(int handle) = 0;

    // The last list the server reported; empty before the first answer. Answered by the service of
    // the running game; the default (none) serves the doubles that do not ask it.
    virtual std::vector<CityStatusEffect> ActiveStatusEffects() const { return {}; }
    // The catalogue entry of `effectId`, or null (logged as a warning) when the catalogue has none.
    virtual const CityStatusEffectSettings* GetStatusEffectSettings(int /*effectId*/) const {
        return nullptr;
    }
    // Asks the server for the active effects; `onComplete` (may be empty) runs after the answer is
    // stored and StatusEffectsChanged was raised, never on failure.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void LoadActiveStatusEffects(std::function<void()> /*onComplete*/) {}
};

}  // namespace fd
