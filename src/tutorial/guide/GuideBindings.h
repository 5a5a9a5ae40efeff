#pragma once

namespace fd {

namespace ioc {
class Context;
}

// Binds the tutorial's flow settings (an empty asset when the root gave none), its signals, the
// panels provider, every tutorial action kind (each request a new action) and the scene's map
// markers (when the scene has them), and gives the highlight panels their mediators.
void TutorialGuideBinds(ioc::Context& context);

}  // namespace fd
