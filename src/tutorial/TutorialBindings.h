#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The tutorial binding group of the game context: the tutorial and trigger signals that have
// classes so far (a condition met).
void TutorialBinds(ioc::Context& context);

}  // namespace fd
