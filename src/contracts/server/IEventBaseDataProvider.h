#pragma once

#include <functional>
#include <memory>

namespace fd {

struct BaseEventData;

// The live event's base data from the game server (GET "/v1/event"). An answer without a running
// event ("[]") or with invalid data calls `onError` (invalid data is logged); a failed request goes
// to the central request-error handler and calls neither. Callbacks run on the main thread.
class IEventBaseDataProvider {
public:
    IEventBaseDataProvider() = default;
    IEventBaseDataProvider(const IEventBaseDataProvider&) = delete;
    IEventBaseDataProvider& operator=(const IEventBaseDataProvider&) = delete;
    virtual ~IEventBaseDataProvider() = default;

    virtual void GetEventBaseData(std::function<void(std::shared_ptr<BaseEventData>)> onSuccess,
                                  std::function<void()> onError) = 0;
};

}  // namespace fd
