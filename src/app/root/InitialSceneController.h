#pragma once

#include "platform/engine/Component.h"

namespace fd {

class PlatformServices;

// The first scene's controller. When it starts it reports the "loading" step "start_application",
// initialises the Firebase services (crash reporting, push messaging, the analytics instance id,
// which the device environment then carries to the server) and, once that has finished -- also
// when Firebase is unavailable -- loads the game scene (build index 1), replacing the first
// scene. Without platform services it loads the game scene at once.
class InitialSceneController final : public engine::Component {
public:
    static constexpr int kGameSceneIndex = 1;
    static constexpr const char* kStartStep = "start_application";

    explicit InitialSceneController(PlatformServices* platform = nullptr) : m_platform(platform) {}

protected:
    void Start() override;

private:
    PlatformServices* m_platform;
};

}  // namespace fd
