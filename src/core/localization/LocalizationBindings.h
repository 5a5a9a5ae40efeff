#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The localization binding group of the game context: the holder of the context's language
// object.
void LocalizationBinds(ioc::Context& context);

}  // namespace fd
