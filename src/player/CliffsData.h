#pragma once

#include <string>
#include <vector>

#include "player/ICliffsData.h"

namespace fd {

namespace ioc {
class Injector;
}

class IBlockService;

// The cliff sectors of the balance. LoadData asks for "/v1/game/cliffs" (ETag-cached); the answer
// is stored as a copy, handed to the block service, then the loader is called back.
class CliffsData final : public ICliffsData {
public:
    CliffsData();
    ~CliffsData() override;

    void Inject(ioc::Injector& in);

    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;
    std::vector<CliffSectorData> GetCliffsDataList() const override;

    // Optional until the city map's block service is bound: without it the cliffs are only kept.
    IBlockService* jBlockService = nullptr;

private:
    std::string m_dataHash;
    std::vector<CliffSectorData> m_cliffs;
};

}  // namespace fd
