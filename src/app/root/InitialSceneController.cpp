#include "app/root/InitialSceneController.h"

#include "platform/engine/Engine.h"

namespace fd {

void InitialSceneController::Start() {
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->Scenes().LoadScene(kGameSceneIndex);
    }
}

}  // namespace fd
