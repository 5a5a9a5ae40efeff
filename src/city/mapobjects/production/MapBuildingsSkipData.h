#pragma once

#include <memory>
#include <string>

#include "city/mapobjects/IMapBuildingsSkipData.h"
#include "contracts/data/IGameBalanceData.h"

namespace fd {

// The skip prices of the map buildings (see IMapBuildingsSkipData) as a balance data set: LoadData
// asks the store endpoints, which call back at once with the model, and takes over what they hand
// back. Main thread only.
class MapBuildingsSkipData final : public IMapBuildingsSkipData,
                                   public IGameBalanceData,
                                   public std::enable_shared_from_this<MapBuildingsSkipData> {
public:
    const SkipEntries& SkipData() const override { return m_entries; }
    void SkipData(SkipEntries entries) override { m_entries = std::move(entries); }
    int GetNearesSkipPrice(int seconds) const override;

    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

private:
    SkipEntries m_entries;
    std::string m_dataHash;
};

}  // namespace fd
