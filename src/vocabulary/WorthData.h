#pragma once

#include <memory>
#include <string>

#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/PriceType.h"
#include "vocabulary/UniqIdGenerator.h"
#include "vocabulary/WorthType.h"

namespace fd {

class Price;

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
    // The item of a single-kind price: Soft, Hard, Key, Brick and Energy give their amount,
    // Resources the id and amount of the first product (0 and 0 when it has none); any other kind,
    // combined flags and Workers included, gives None with amount 0.
    explicit WorthData(const Price& price);

    // A new item with the same type, id, amount and level, a fresh local id and the default flag
    // and sector.
    std::shared_ptr<WorthData> Clone() const { return std::make_shared<WorthData>(Type, Id, Amount, Level); }

    // Same type, id, level and amount; the local fields are not compared.
    bool IsEqual(const WorthData& other) const {
        return Type == other.Type && Id == other.Id && Level == other.Level && Amount == other.Amount;
    }

    // The price kind of workers, which has no single flag of its own.
    static constexpr PriceType kWorkersPriceType = static_cast<PriceType>(65);

    // The price kind of this item's type; None for kinds that are no price.
    PriceType GetPriceType() const;
    // The item type of a single price flag; None for any other value.
    static WorthType GetWorthType(PriceType priceType);

    void ChangeAmount(int amount) { Amount = amount; }
    void OverrideLocalId(int id) { LocalId = id; }

    // "WorthData: Type=Products, Id=7, Amount=3, Level=0, LocalId=12".
    std::string ToString() const;
};

}  // namespace fd
