#pragma once

// The interfaces of the map object kinds that add little or nothing to a building: the container
// binds each to its class, and the map object converter asks for the one its kind names.

#include <functional>
#include <memory>
#include <optional>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectViewModel.h"
#include "platform/engine/Vector3.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Vector3F.h"

namespace fd {

// A one-cell filler of the map (kind GroundBlock).
class IGroundBlock : public virtual IMapObject {};

// Pieces the road system lays on the grid.
class IRoad : public virtual IMapBuilding {};
// Tiles and walls: the building service sends them with the adornment request.
class IAdornment : public virtual IMapBuilding {};
class IIntercityRoad : public virtual IMapBuilding {};

class ITradingShopBuilding : public virtual IMapBuilding {};
class ITradingMarketBuilding : public virtual IMapBuilding {};

// The model of scenery that looks like a building and takes no part in the game: what its view
// reads and nothing more. It is no map object, so no map, catalogue or kind lookup holds one.
class INonPlayableBuilding : public virtual IMapObjectViewModel {};

// The product a crop field yields when harvested: "product_id" and "amount".
struct CurrentProducingGood {
    int ProductId = 0;
    int Amount = 0;
};

// A crop field: merged into its next level while it grows, harvested by a tap at its last level.
// A building view runs its tap handler even while the building is not functional (as the reward
// chest's, IRewardMapObject.h). The defaults serve doubles that are crops by kind only.
class ICropBuilding : public virtual IMapBuilding {
public:
    // The product the field yields; none for a field without one (a tap then does nothing).
    virtual std::optional<CurrentProducingGood> Reward() const { return std::nullopt; }
    // Whether the catalogue holds the field's next level (then a tap does not harvest it).
    virtual bool IsNextLevelExist() const { return false; }
    // The tap on the field's view.
    virtual void OnBuildingTap() {}
};

// A dwelling house: it adds population, grants energy at its levels and grows to its next level once
// its required buildings or its deposit have been delivered and its upgrade timer has run.
class IDwellingHouseMapObject : public virtual IMapBuilding {
public:
    // Claims the rewards that wait on the house (HasUnclaimedRewards).
    virtual void TryClaimReward() = 0;
    // Makes the open dwelling panel show this house.
    virtual void UpdateUiPiece() = 0;
    // The energy granted when the house reaches its level ("user_energy_for_up"). The defaults of
    // these members serve the doubles that are dwellings by kind only.
    virtual int EnergyUp() const { return 0; }
    // The deposit paid so far and the deposit its upgrade needs (0: it takes no deposit).
    virtual int DepositActualAmount() const { return 0; }
    virtual int DepositTotalAmount() const { return 0; }
    // Whether a requirement of the house names the building's type and level, delivered or not.
    virtual bool ContainRequirement(const IMapBuilding& /*building*/) const { return false; }
    // Takes away the highlight the house's panel put on the last building it showed.
    virtual void RemoveLastHighlight() {}
};

// A decoration: it faces one of four directions (0 to 3; one with a single sprite only 0 and 1).
class IDecorationMapObject : public virtual IMapBuilding {
public:
    // The direction its view shows: 0 and 1 the front sprite, 2 and 3 the back one, an odd one
    // mirrored.
    virtual int Direction() const = 0;
    // The direction a preview of it faces; an odd one mirrors the sprite (and its offset).
    virtual int PreviewDirection() const = 0;
    // Makes the open decorations panel show this decoration.
    virtual void UpdateUiPiece() = 0;
    // Turns it to the next direction where it stands, when the cells it turns onto are free
    // (else a hint says so and nothing changes). Nothing is sent: SyncRotation does that.
    virtual void Rotate() = 0;
    // Sends the direction shown now to the server, once, when it differs from the server's (the
    // decorations panel calls it as it hides); nothing for a decoration removed to storage.
    virtual void SyncRotation() = 0;
    // Stores it back in the shop and takes it off the map once the server agrees (`onSuccess`, which
    // may be empty, runs then); a refusal leaves it on the map and takes the shop copy back.
    virtual void Remove(std::function<void()> onSuccess) = 0;
    // Draws the reward of the merge that made it (from the pool of the level merged) and registers
    // its building rewards with the server.
    virtual void InitRewardsAfterMerge() = 0;
    // Offers the rewards still to claim on the map (or notes that none are left).
    virtual void ShowRewards() = 0;
};

// Kinds whose models come with their own issues, declared as far as the attention policies name
// them; until their models land no map object is of these kinds.
// What the views of debris and gems ask of their models. The defaults serve the doubles that are
// of the kind only.
class ICollectableBuilding : public virtual IMapBuilding {
public:
    // Whether the object can be collected now (its view lights its completion effect).
    virtual bool IsCollectable() const { return false; }
    // The tap on the object's view at the view's world position.
    virtual void OnBuildingTap(Vector3F /*position*/) {}
};
// Debris: delivered whole to the consumer that requires it (a map object provider).
class IDebrisBuilding : public virtual ICollectableBuilding {};
// A gem lying on the map: collected for its rewards, merged with an equal one.
class IGemBuilding : public virtual ICollectableBuilding {};
// A ruin: repaired by bringing its requirements, then by its upgrade timer, into the next level of
// its type (perhaps a ruin again) or, at its last level, a building drawn from its reward pool.
class IRuinMapObject : public virtual IMapBuilding {
public:
    // A copy of the catalogue record of what the repair makes; null when there is none (the
    // default, for the doubles that are ruins by kind only).
    virtual std::shared_ptr<IMapObject> BuildingToUnlock() { return nullptr; }
};
// A flora building whose character grows seeds.
class IFloraBuilding : public virtual IMapBuilding {
public:
    // Collects the grown seeds, the buildings flying in from `position`. The default serves the
    // doubles that are of the kind only.
    virtual void CollectAtBuildings(engine::Vector3 /*position*/) {}
};
// A generator house whose character's wishes spawn goods. The defaults serve the doubles that are of
// the kind only.
class IGeneratorHouseMapObject : public virtual IMapBuilding {
public:
    // Claims the ripe wishes, the buildings flying in from `position`.
    virtual void CollectAtBuildings(engine::Vector3 /*position*/) {}
    // Whether a tap offers the character's booster: no booster is active and the character's
    // booster may be shown.
    virtual bool CanOfferBooster() const { return false; }
    // Opens the booster panel with the house.
    virtual void OpenBoosterMenu() {}
};

// The food supply centre whose feeding slots the food supply service runs.
class IFoodSupplyBuilding : public virtual IMapBuilding {};

// The building whose quests the quest panel shows.
class IQuestsBuilding : public virtual IMapBuilding {
public:
    virtual BusinessSectorsTypes QuestsSectorType() const = 0;
    virtual int AchievedQuestsCount() const = 0;
    virtual int ActiveQuestsCount() const = 0;
    virtual int FirstAchievedQuestGiftBoxType() const = 0;
};

// The warehouse: the product capacity of the player's warehouse.
class IWarehouseMapObject : public virtual IMapBuilding {
public:
    virtual int MaxCapacity() const = 0;  // "max_capacity"
    // The number of products in the player's warehouse.
    virtual int CurrentCapacity() const = 0;
};

// A school, hospital, police station and the like: raises the population limit of its kind.
class IServiceBuildingMapObject : public virtual IMapBuilding {
public:
    virtual int PopulationLimited() const = 0;  // "max_population"
    virtual void PopulationLimited(int value) = 0;
};

}  // namespace fd
