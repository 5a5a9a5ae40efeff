#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The language records the localization reads a language file into: a new one per request.
void LanguageDataBinds(ioc::Context& context);

}  // namespace fd
