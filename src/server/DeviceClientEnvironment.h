#pragma once

#include <random>
#include <string>

#include "server/IClientEnvironment.h"

namespace fd {

// The running process's environment: system clocks and random UUIDs; the platform texts are
// fixed at construction (a headless build has no installer or device model to ask). The game hands
// in its version and, once it is known, the analytics instance id.
class DeviceClientEnvironment final : public IClientEnvironment {
public:
    struct Texts {
        std::string clientVersion = "0.0.0";
        std::string buildSource = "unknown";
        std::string deviceModel = "headless";
        // The platform this game is built for; "EDITOR" only inside the engine's editor.
        std::string deviceType = "ANDROID";
        std::string firebaseAnalyticId = "Not Initialized";
    };

    DeviceClientEnvironment();
    explicit DeviceClientEnvironment(Texts texts);

    std::string ClientVersion() const override { return m_texts.clientVersion; }
    void ClientVersion(std::string value) { m_texts.clientVersion = std::move(value); }
    std::string BuildSource() const override { return m_texts.buildSource; }
    std::string DeviceModel() const override { return m_texts.deviceModel; }
    std::string DeviceType() const override { return m_texts.deviceType; }
    std::string FirebaseAnalyticId() const override { return m_texts.firebaseAnalyticId; }
    void FirebaseAnalyticId(std::string value) { m_texts.firebaseAnalyticId = std::move(value); }
    std::int64_t UtcMilliseconds() const override;
    double MonotonicMilliseconds() const override;
    std::string NewUuid() override;

private:
    Texts m_texts;
    std::mt19937_64 m_random;
};

}  // namespace fd
