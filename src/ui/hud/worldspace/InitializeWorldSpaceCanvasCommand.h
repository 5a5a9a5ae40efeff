#pragma once

#include "core/types/AGameCommand.h"

namespace fd {

namespace ioc {
class Injector;
}

class WorldSpaceCanvas;

// Run at each start of a city map's initialisation: the world-space canvas makes its pools the
// first time (it is made then, if nothing asked for it before); later runs do nothing.
class InitializeWorldSpaceCanvasCommand final : public AGameCommand {
public:
    void Inject(ioc::Injector& in);
    void Execute() override;

    WorldSpaceCanvas* jWorldSpaceCanvas = nullptr;  // not owned
};

}  // namespace fd
