/*
 * Remembers the language object registered last; if A registers and then B, a late Unregister(A)
 * leaves B in place.
 */
#include "core/localization/LocalizationHolder.h"

#include "core/localization/LocalizationMLS.h"

namespace fd {

LocalizationMLS* LocalizationHolder::Get() const {
    return m_localization.Get();
}

void LocalizationHolder::Register(LocalizationMLS& localization) {
    m_localization = &localization;
}

void LocalizationHolder::Unregister(const LocalizationMLS& localization) {
    if (m_localization.Get() == &localization) {
        m_localization = nullptr;
    }
}

}  // namespace fd
