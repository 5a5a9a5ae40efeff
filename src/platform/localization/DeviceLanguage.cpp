/*
 * Keeps the two device language strings in one function-local static, which starts with its
 * defaults on first use.
 */
#include "platform/localization/DeviceLanguage.h"

namespace fd::localization {

namespace {

struct State {
    std::string systemLanguage = "English";
    std::string uiCultureName = "en";
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

const std::string& DeviceLanguage::SystemLanguage() {
    return Current().systemLanguage;
}

const std::string& DeviceLanguage::UiCultureName() {
    return Current().uiCultureName;
}

// Both texts are copied, so the caller's views may end afterwards; references returned earlier
// show the new values.
void DeviceLanguage::Set(std::string_view systemLanguage, std::string_view uiCultureName) {
    Current().systemLanguage = std::string(systemLanguage);
    Current().uiCultureName = std::string(uiCultureName);
}

// The defaults come from the member initialisers of State.
void DeviceLanguage::Reset() {
    Current() = State{};
}

}  // namespace fd::localization
