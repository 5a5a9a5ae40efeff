/*
 * Copies shop records field by field in two ways: the Clone methods build new records, while Copy
 * overwrites an existing one. A field added to either struct is carried over only if it is also
 * listed here.
 */
#include "contracts/data/shop/BuildingItemData.h"

namespace fd {

std::shared_ptr<BuildingInstanceData> BuildingInstanceData::Clone() const {
    auto clone = std::make_shared<BuildingInstanceData>();
    clone->Index = Index;
    clone->Price = Price;
    clone->ConstructionTime = ConstructionTime;
    clone->Experience = Experience;
    clone->Population = Population;
    clone->Happiness = Happiness;
    clone->Size = Size;
    clone->Products = Products;
    clone->UnlockLevel = UnlockLevel;
    clone->BuildingLevel = BuildingLevel;
    return clone;
}

std::shared_ptr<BuildingItemData> BuildingItemData::Clone() const {
    auto clone = std::make_shared<BuildingItemData>();
    clone->Id = Id;
    clone->ArtId = ArtId;
    clone->IsAvailable = IsAvailable;
    clone->Limit = Limit;
    clone->Discoverable = Discoverable;
    // An item may have no instance; the test keeps Clone from being called through a null pointer,
    // and the new item's instance stays null too.
    clone->Instance = Instance ? Instance->Clone() : nullptr;
    return clone;
}

// Members not assigned here, such as IsNew, FreeBuildingsList and the cached types, keep the
// values the target already had.
void BuildingItemData::Copy(const BuildingItemData& newData) {
    Id = newData.Id;
    ArtId = newData.ArtId;
    // Copies the pointer, so a later price change through one item shows in the other. The
    // target's former instance is freed if nothing else holds it.
    Instance = newData.Instance;
    IsAvailable = newData.IsAvailable;
    Limit = newData.Limit;
    Discoverable = newData.Discoverable;
}

}  // namespace fd
