/*
 * Models the quests building, the city hall and the warehouse on top of MapBuilding. Each takes
 * its level's limits from JSON or from a catalogue prototype and looks up the game's services at
 * the moment of use, falling back to a neutral answer when one is not there. The warehouse also
 * writes to the game: it sets the product limit of the player's wallet, and its upgrade charges
 * the wallet before it tells the server.
 */
#include "city/mapobjects/CityBuildings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "core/logging/Logging.h"
#include "data/serialization/ValueReadersJson.h"
#include "player/IPlayerResources.h"
#include "vocabulary/Price.h"

namespace fd {

// The quests building.

BusinessSectorsTypes MQuestsBuilding::QuestsSectorType() const {
    // The sector ID is the numeric value of the sector type, so the cast gives the type it stands
    // in; the list of allowed sectors matters only when that is Global.
    const auto own = static_cast<BusinessSectorsTypes>(SectorId().Value());
    if (own != BusinessSectorsTypes::Global) {
        return own;
    }
    if (const auto sectors = SectorIds()) {
        for (const BusinessSectorsTypes sector : *sectors) {
            if (sector != BusinessSectorsTypes::Global) {
                return sector;
            }
        }
    }
    return BusinessSectorsTypes::Global;
}

std::shared_ptr<IMapObject> MQuestsBuilding::Clone() {
    return CloneAs<IQuestsBuilding>();
}

// The city hall.

void MCityHall::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    ReadMember(json, "max_taxes", m_maxTimeToGenerateTaxes);
    ReadMember(json, "limit_dwelling", m_limitOfPopulation);
}

int MCityHall::MaxPopulation() const {
    if (!IsUpgradingNow()) {
        return m_limitOfPopulation;
    }
    // The previous level's entry comes from the catalogue. Without a catalogue or such an entry
    // the model's own limit applies, so an upgrade never leaves the hall without one.
    auto* catalogue = Service<IMapObjectsData>();
    const auto previous =
        catalogue != nullptr ? catalogue->GetPreviousBuildingLevelData<ICityHall>(*this) : nullptr;
    return previous != nullptr ? previous->LimitOfPopulation() : m_limitOfPopulation;
}

int MCityHall::TotalPopulation() const {
    const auto* population = Service<ICityPopulation>();
    return population != nullptr ? population->GetTotalCityPopulation() : 0;
}

int MCityHall::PopulationCapacity() const {
    const auto* population = Service<ICityPopulation>();
    return population != nullptr ? population->GetPopulationCapacity() : 0;
}

bool MCityHall::CanFitMorePeople(int amount) const {
    // Measured against the capacity, not the people living there: with a limit of 100 and a
    // capacity of 90, 10 more fit and 11 do not.
    return MaxPopulation() >= amount + PopulationCapacity();
}

void MCityHall::InitFromPrototype(IMapObject* prototype) {
    MapBuilding::InitFromPrototype(prototype);
    // The cast is to the interface, so any city hall model can serve as prototype; another kind
    // leaves both limits as they are.
    if (const auto* hall = dynamic_cast<const ICityHall*>(prototype)) {
        m_maxTimeToGenerateTaxes = hall->MaxTimeToGenerateTaxes();
        m_limitOfPopulation = hall->LimitOfPopulation();
    }
}

void MCityHall::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    if (auto* hall = dynamic_cast<MCityHall*>(&target)) {
        hall->m_maxTimeToGenerateTaxes = m_maxTimeToGenerateTaxes;
        hall->m_limitOfPopulation = m_limitOfPopulation;
    }
}

std::shared_ptr<IMapObject> MCityHall::Clone() {
    return CloneAs<ICityHall>();
}

// The warehouse.

void WarehouseMapObject::ReadJson(const nlohmann::json& json, ConversionContext& context) {
    MapBuilding::ReadJson(json, context);
    ReadMember(json, "max_capacity", m_maxCapacity);
}

int WarehouseMapObject::CurrentCapacity() const {
    auto* wallet = Service<IPlayerResources>();
    return wallet != nullptr ? wallet->ProductsCount() : 0;
}

void WarehouseMapObject::InitFromPrototype(IMapObject* prototype) {
    MapBuilding::InitFromPrototype(prototype);
    const auto* warehouse = dynamic_cast<const IWarehouseMapObject*>(prototype);
    if (warehouse == nullptr) {
        return;
    }
    m_maxCapacity = warehouse->MaxCapacity();
    // The wallet is told only here. ReadJson and CopyMembersTo set just the member, so reading or
    // cloning a catalogue entry does not change the player's capacity.
    if (auto* wallet = Service<IPlayerResources>()) {
        wallet->InitProducts(std::nullopt, m_maxCapacity);
    }
}

void WarehouseMapObject::CopyMembersTo(IMapObject& target) const {
    MapBuilding::CopyMembersTo(target);
    if (auto* warehouse = dynamic_cast<WarehouseMapObject*>(&target)) {
        warehouse->m_maxCapacity = m_maxCapacity;
    }
}

std::shared_ptr<IMapObject> WarehouseMapObject::Clone() {
    return CloneAs<IWarehouseMapObject>();
}

void WarehouseMapObject::UpgradeMapObject() {
    // Read before anything is charged or started; the price asked for below is that of this level
    // plus one.
    const int level = Level();
    auto* catalogue = Service<IMapObjectsData>();
    if (catalogue == nullptr || catalogue->GetNextBuildingLevelData<IMapBuilding>(*this) == nullptr) {
        return;
    }
    auto* unlock = Service<IBuildingsUnlockService>();
    auto* endpoints = Service<IBuildingEndpoints>();
    auto* wallet = Service<IPlayerResources>();
    // All three services are checked before the charge, so the player cannot pay for an upgrade
    // that could not be sent.
    if (unlock == nullptr || endpoints == nullptr || wallet == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Buildings,
                       "[Warehouse] The upgrade of " + GetMapIDString() +
                           " cannot be priced, paid or sent in this game; nothing is done.");
        return;
    }
    const std::optional<Price> price =
        unlock->GetUnlockBuildingPrice(ObjectTypeID().Value(), level + 1, InstanceIndex());
    // No price means no charge, and the upgrade goes on; a refused charge ends it before the
    // server or the timer is involved.
    if (price && !wallet->RemoveCurrencyOrProduct(&*price)) {
        FD_LOG(LoggingChannel::Buildings,
               "[Warehouse] The upgrade of " + GetMapIDString() + " is not paid; nothing is sent.");
        return;
    }
    // The request can outlast the building, so the callback holds it weakly and does nothing once
    // it is gone.
    const std::weak_ptr<IMapObject> weak = weak_from_this();
    endpoints->UpgradeMapObject(MapID().Value(), [weak] {
        if (const auto self = std::dynamic_pointer_cast<IMapBuilding>(weak.lock())) {
            self->OnUpgradeMapObjectSuccess();
        }
    });
    MapBuilding::UpgradeMapObject();
}

void WarehouseMapObject::LocalUpdateBuilding(bool /*addRewardAfterServerCallback*/) {
    // The level goes up before the base's step, so that step already sees the new one. The base is
    // passed false whatever the caller asked for.
    Level(Level() + 1);
    MapBuilding::LocalUpdateBuilding(false);
}

}  // namespace fd
