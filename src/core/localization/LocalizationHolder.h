#pragma once

#include "platform/engine/Object.h"

namespace fd {

class LocalizationMLS;

// The language object of one context: the LocalizationMLS that registered itself with the
// context. What the context injects reaches the language through this holder instead of looking
// for a scene object. Get() is nullptr before a language object registers and once it has been
// destroyed. Main thread only.
class LocalizationHolder {
public:
    LocalizationMLS* Get() const;
    void Register(LocalizationMLS& localization);
    // Forgets `localization` when it is the one held; another registered since stays.
    void Unregister(const LocalizationMLS& localization);

private:
    engine::ObjectRef<LocalizationMLS> m_localization;
};

}  // namespace fd
