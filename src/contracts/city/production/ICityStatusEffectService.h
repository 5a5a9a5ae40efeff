#pragma once

#include <functional>

namespace fd {

// The timed effects the server grants the whole city. Declared as far as the code built so far
// uses it.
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
};

}  // namespace fd
