#pragma once

#include <string>
#include <vector>

#include "player/ISwapData.h"

namespace fd {

// The building swaps of the balance. LoadData asks for "/v1/game/swap" (ETag-cached); the answer
// is stored as a copy and the loader is called back. The building service reads the list.
class SwapData final : public ISwapData {
public:
    SwapData();
    ~SwapData() override;

    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;
    std::vector<SwapGameBuildingsData> GetSwapDataList() const override;

private:
    std::string m_dataHash;
    std::vector<SwapGameBuildingsData> m_swaps;
};

}  // namespace fd
