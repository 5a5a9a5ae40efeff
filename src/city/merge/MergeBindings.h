#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The merge's part of the common services: the merge service (one instance under IMergeService,
// a game service of the service list) and the merge signals no other group binds.
void MergeBinds(ioc::Context& context);

}  // namespace fd
