#pragma once

#include <string>
#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "data/shop/IBuildingSlotsData.h"

namespace fd {

// The context's slot configuration. LoadData asks the balance endpoints for
// "/v1/game/factory-slots" and keeps the list it answers; an answer that cannot be read fails its
// request through the common error handling and keeps the list loaded before. Main thread only.
class BuildingSlotsData final : public IBuildingSlotsData, public IGameBalanceData {
public:
    const std::vector<BuildingSlotData>& BuildingSlotsDataList() const override { return m_list; }

    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

private:
    std::vector<BuildingSlotData> m_list;
    std::string m_dataHash;
};

}  // namespace fd
