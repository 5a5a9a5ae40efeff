#pragma once

#include <string>
#include <vector>

#include "player/IOrderDeskData.h"

namespace fd {

namespace ioc {
class Injector;
}

class IOrderDeskService;

// The order desk slots of the balance. LoadData asks for "/v1/game/orders" (ETag-cached); the
// answer is stored as a copy, the loader is called back, then the list goes to the order desk.
class OrderDeskData final : public IOrderDeskData {
public:
    OrderDeskData();
    ~OrderDeskData() override;

    void Inject(ioc::Injector& in);

    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;
    std::vector<OrderDeskSlotData> GetSlotDataList() const override;

    // Optional until the order desk is bound: without it the slots are only kept.
    IOrderDeskService* jOrderDeskService = nullptr;

private:
    std::string m_dataHash;
    std::vector<OrderDeskSlotData> m_slots;
};

}  // namespace fd
