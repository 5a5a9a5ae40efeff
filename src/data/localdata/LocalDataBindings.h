#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The local data file's manager, and the entry kinds of data's own that it stores.
void LocalDataBinds(ioc::Context& context);

}  // namespace fd
