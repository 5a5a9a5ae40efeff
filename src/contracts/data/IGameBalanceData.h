#pragma once

#include <functional>
#include <string>

namespace fd {

class IServerCommunicator;
class ILocalDataManager;

// One piece of balance data loaded from one endpoint at start-up (and again on a balance reload).
// LoadData asks the server (an ETag-cached request) and calls `callback` with the holder once the
// answer has been read into it; a failed request goes to the common error handling and does not
// call back. Main thread only.
class IGameBalanceData {
public:
    using LoadedCallback = std::function<void(IGameBalanceData& loaded)>;

    IGameBalanceData() = default;
    IGameBalanceData(const IGameBalanceData&) = delete;
    IGameBalanceData& operator=(const IGameBalanceData&) = delete;
    virtual ~IGameBalanceData() = default;

    virtual const std::string& DataHash() const = 0;
    virtual void DataHash(std::string value) = 0;
    virtual void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                          LoadedCallback callback) = 0;
};

}  // namespace fd
