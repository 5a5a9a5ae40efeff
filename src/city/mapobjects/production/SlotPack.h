#pragma once

#include <memory>
#include <vector>

namespace fd {

class IProduceSlot;

// A holder of one list of slots, bound for the panels; the models do not use it.
class ISlotPack {
public:
    ISlotPack() = default;
    ISlotPack(const ISlotPack&) = delete;
    ISlotPack& operator=(const ISlotPack&) = delete;
    virtual ~ISlotPack() = default;

    virtual std::vector<std::shared_ptr<IProduceSlot>>& Slots() = 0;
};

class SlotPack final : public ISlotPack {
public:
    std::vector<std::shared_ptr<IProduceSlot>>& Slots() override { return m_slots; }

private:
    std::vector<std::shared_ptr<IProduceSlot>> m_slots;
};

}  // namespace fd
