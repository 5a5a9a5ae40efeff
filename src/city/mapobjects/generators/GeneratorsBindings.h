#pragma once

namespace fd {

namespace ioc {
class Context;
}

// The generator kinds (generator houses, map characters, flora) and the signals they dispatch.
void GeneratorsBinds(ioc::Context& context);

}  // namespace fd
