#pragma once

namespace fd {
namespace ioc {
class Context;
}

// The crop field: its model under ICropBuilding (a new one per request), read from JSON for kind
// AgriculturalField, and the signals it dispatches (where it stands, the pick button over it).
void CropBinds(ioc::Context& context);

}  // namespace fd
