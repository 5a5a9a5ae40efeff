#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// The building whose quests the quest panel shows: those of its sector. Its kind is always Quests.
class MQuestsBuilding final : public MapBuilding, public IQuestsBuilding {
public:
    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Quests; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}

    // The type of the sector it stands in; in the Global sector, the first other sector it may
    // stand in (Global when there is none).
    BusinessSectorsTypes QuestsSectorType() const override;
    int AchievedQuestsCount() const override { return 0; }
    int ActiveQuestsCount() const override { return 0; }
    int FirstAchievedQuestGiftBoxType() const override { return 0; }

    std::shared_ptr<IMapObject> Clone() override;
};

// The city hall: the city's population limit at its level, and its level's tax limit.
class ICityHall : public virtual IMapBuilding {
public:
    virtual int MaxTimeToGenerateTaxes() const = 0;  // "max_taxes", carried as the catalogue has it
    virtual int LimitOfPopulation() const = 0;       // "limit_dwelling"
    // The limit of the level it stands at; while it is being upgraded, the previous level's.
    virtual int MaxPopulation() const = 0;
    // The city population's total and capacity; 0 without a city population.
    virtual int TotalPopulation() const = 0;
    virtual int PopulationCapacity() const = 0;
    // Whether `amount` more people fit under the limit beside the population capacity.
    virtual bool CanFitMorePeople(int amount) const = 0;
};

// The city hall's model: the population limit and the tax limit of its catalogue level. Bound
// under ICityHall; no kind of the map object converter makes it (the CityHall kind is the castle's).
class MCityHall final : public MapBuilding, public ICityHall {
public:
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::CityHall; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}

    int MaxTimeToGenerateTaxes() const override { return m_maxTimeToGenerateTaxes; }
    int LimitOfPopulation() const override { return m_limitOfPopulation; }
    int MaxPopulation() const override;
    int TotalPopulation() const override;
    int PopulationCapacity() const override;
    bool CanFitMorePeople(int amount) const override;

    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;
    std::shared_ptr<IMapObject> Clone() override;

    // For models filled in code (the catalogue's JSON sets both otherwise).
    void SetLimits(int maxTimeToGenerateTaxes, int limitOfPopulation) {
        m_maxTimeToGenerateTaxes = maxTimeToGenerateTaxes;
        m_limitOfPopulation = limitOfPopulation;
    }

private:
    int m_maxTimeToGenerateTaxes = 0;  // "max_taxes"
    int m_limitOfPopulation = 0;       // "limit_dwelling"
};

// The warehouse: the capacity of the player's warehouse is that of the warehouse's catalogue
// level, pushed to the wallet each time the building takes its level's data. Its upgrade is paid
// on the spot and reported to the server. Its kind is always Warehouse.
class WarehouseMapObject final : public MapBuilding, public IWarehouseMapObject {
public:
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::Warehouse; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}

    int MaxCapacity() const override { return m_maxCapacity; }
    // The number of products the player holds; 0 without a wallet.
    int CurrentCapacity() const override;

    // Takes the prototype's capacity and sets the wallet's to it.
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;
    std::shared_ptr<IMapObject> Clone() override;
    // Without a next catalogue level nothing happens. Otherwise the next level's price is charged
    // first; only when the charge went through is the upgrade sent to the server and its timer
    // started. A refused charge (or a missing service to price, charge or send it) does nothing.
    void UpgradeMapObject() override;
    // The warehouse counts its level itself: one up, then the building's step.
    void LocalUpdateBuilding(bool addRewardAfterServerCallback) override;

private:
    int m_maxCapacity = 0;  // "max_capacity"
};

}  // namespace fd
