#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "contracts/city/mapobjects/IMapObjectFacet.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/data/conditions/ConditionData.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

// What the catalogue says of the object's type at its level: its kind, names, art, discovery,
// sectors and categories, unlock conditions and what it grants.
//
// Lists and records taken from a prototype (sector ids, categories, rules, experience, merge
// rewards, used rewards) are shared between the prototype and its clones: they are held by
// shared_ptr, and whoever needs a list of its own sets a new one.
class IMapObjectCatalogue : public virtual IMapObjectFacet {
public:
    // None when the object has no art.
    virtual std::shared_ptr<const ArtLevelData> Art() const = 0;  // "art_level"
    virtual void Art(std::shared_ptr<const ArtLevelData> value) = 0;
    virtual MapObjectintTypes MapObjectType() const = 0;  // "building_logic_type"
    virtual void MapObjectType(MapObjectintTypes value) = 0;
    virtual std::string BalanceName() const = 0;  // "building_name"
    virtual void BalanceName(std::string value) = 0;
    // "Building/OBJECT_BUILDING_<type id>" translated.
    virtual std::string Name() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string Description() const = 0;
    virtual bool IsDiscovered() const = 0;  // "is_discovered"
    virtual void IsDiscovered(bool value) = 0;
    virtual bool ShowOnDiscover() const = 0;  // "show_on_discover"
    virtual void ShowOnDiscover(bool value) = 0;
    virtual bool GiveDiscoverXp() const = 0;  // "give_discover_xp"
    virtual void GiveDiscoverXp(bool value) = 0;
    virtual std::shared_ptr<std::vector<BusinessSectorsTypes>> SectorIds() const = 0;  // "sector_ids"
    virtual void SectorIds(std::shared_ptr<std::vector<BusinessSectorsTypes>> value) = 0;
    virtual std::shared_ptr<std::vector<BuildingsCategories>> Categories() const = 0;  // "categories"
    virtual void Categories(std::shared_ptr<std::vector<BuildingsCategories>> value) = 0;
    virtual BuildingSubCategories SubCategory() const = 0;  // "building_subcategory_id"
    virtual void SubCategory(BuildingSubCategories value) = 0;
    // The unlock conditions of a catalogue entry: the object becomes available once every
    // condition of any one group is met. The list is the entry's own, so whoever tracks the
    // conditions may shorten it.
    virtual std::vector<fd::ConditionGroup>& ConditionGroup() = 0;  // "condition_groups"
    virtual int ConstructionOffset() const = 0;                     // "offset"
    virtual void ConstructionOffset(int value) = 0;
    virtual std::shared_ptr<std::vector<ExperienceData>> ExperienceSource() const = 0;  // "experience"
    virtual void ExperienceSource(std::shared_ptr<std::vector<ExperienceData>> value) = 0;
    virtual std::shared_ptr<std::vector<MergeRewardData>> MergeRewards() const = 0;  // "merge_reward"
    virtual void MergeRewards(std::shared_ptr<std::vector<MergeRewardData>> value) = 0;
    virtual std::shared_ptr<std::vector<UsedReward>> UsedRewards() const = 0;  // "used_rewards"
    virtual void UsedRewards(std::shared_ptr<std::vector<UsedReward>> value) = 0;
    virtual std::string OpenPopupSound() const = 0;  // "open_popup_sound"
    virtual void OpenPopupSound(std::string value) = 0;
    // Kind-specific rules (an untyped JSON value); null when the object has none.
    virtual std::shared_ptr<const nlohmann::json> Rules() const = 0;  // "rules"
    virtual void Rules(std::shared_ptr<const nlohmann::json> value) = 0;
};

}  // namespace fd
