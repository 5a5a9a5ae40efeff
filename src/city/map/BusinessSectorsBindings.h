#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The business sector records: a new IBusinessSector per request.
void BusinessSectorsBinds(ioc::Context& context);

}  // namespace fd
