#pragma once

#include <memory>

#include "city/map/BusinessSectorsTypes.h"
#include "city/mapobjects/UniqIdGenerator.h"
#include "city/mapobjects/WorthType.h"

namespace fd {

// One price or reward item as the server states it ("type", "id", "amount", "level"), with the
// client's own fields: a local id unique within the run, the flag that skips the item when rewards
// are granted or shown, and the business sector it belongs to.
class WorthData {
public:
    WorthType Type = WorthType::None;
    int Id = 0;
    int Amount = 0;
    int Level = 0;
    int LocalId = UniqIdGenerator::GenerateId();
    bool IgnoreReward = false;
    BusinessSectorsTypes Sector = BusinessSectorsTypes::Town;

    WorthData() = default;
    WorthData(WorthType type, int id, int amount, int level = 0)
        : Type(type), Id(id), Amount(amount), Level(level) {}

    // A new item with the same type, id, amount and level, a fresh local id and the default flag
    // and sector.
    std::shared_ptr<WorthData> Clone() const { return std::make_shared<WorthData>(Type, Id, Amount, Level); }

    // Same type, id, level and amount; the local fields are not compared.
    bool IsEqual(const WorthData& other) const {
        return Type == other.Type && Id == other.Id && Level == other.Level && Amount == other.Amount;
    }
};

}  // namespace fd
