#pragma once

#include <functional>
#include <map>
#include <string>

namespace fd::vendor {

// One push message as the messaging service hands it over.
struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

// Firebase Cloud Messaging: registration tokens and incoming messages. The service produces them
// on a thread of its own; the handlers are always called on the main thread. Main thread only.
class IPushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    IPushMessaging() = default;
    IPushMessaging(const IPushMessaging&) = delete;
    IPushMessaging& operator=(const IPushMessaging&) = delete;
    virtual ~IPushMessaging() = default;

    // Replaces the handlers; empty ones drop what arrives.
    virtual void SetHandlers(TokenHandler onToken, MessageHandler onMessage) = 0;
};

}  // namespace fd::vendor
