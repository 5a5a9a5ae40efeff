#include "triggers/kinds/ProgressTriggers.h"

#include <array>
#include <cstdint>
#include <memory>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/BoosterSignals.h"
#include "player/IEnergyService.h"
#include "player/IPlayerResources.h"
#include "triggers/TriggerKinds.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/Truncation.h"

namespace fd {
namespace {

int ProgressEnergyHeld(IPlayerProfile& profile) {
    return profile.PlayerResources().EnergyCurrency();
}

// --- Energy held ---

// Holds while the energy held is at least "value_1". The energy is kept as read when the record
// was set or at the last energy update while active; activation judges the kept value.
class HaveEnergyConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jPlayerProfile)(jSignalEnergyCurrencyUpdate);
    }

protected:
    void InitServerData() override {
        m_triggerAmount = IntParam("value_1");
        m_energyAmount = ProgressEnergyHeld(*jPlayerProfile);
    }
    void OnActivate() override {
        Listen(jSignalEnergyCurrencyUpdate->AddListener([this] {
            m_energyAmount = ProgressEnergyHeld(*jPlayerProfile);
            IsCompleteOnActivate();
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_energyAmount >= m_triggerAmount) {
            PushHintTriggeredEvent();
        }
    }

private:
    IPlayerProfile* jPlayerProfile = nullptr;
    SignalEnergyCurrencyUpdate* jSignalEnergyCurrencyUpdate = nullptr;
    int m_triggerAmount = 0;
    int m_energyAmount = 0;
};

// Holds while the energy held is at most "value_1" (equal counts); the energy is kept as by
// HaveEnergyConditionTrigger.
class HaveEnergyLessThanConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jPlayerProfile)(jSignalEnergyCurrencyUpdate);
    }

    bool IsCompleted() override { return m_energyAmount <= m_triggerAmount; }

protected:
    void InitServerData() override {
        m_triggerAmount = IntParam("value_1");
        m_energyAmount = ProgressEnergyHeld(*jPlayerProfile);
    }
    void OnActivate() override {
        Listen(jSignalEnergyCurrencyUpdate->AddListener([this] {
            m_energyAmount = ProgressEnergyHeld(*jPlayerProfile);
            IsCompleteOnActivate();
        }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    IPlayerProfile* jPlayerProfile = nullptr;
    SignalEnergyCurrencyUpdate* jSignalEnergyCurrencyUpdate = nullptr;
    int m_triggerAmount = 0;
    int m_energyAmount = 0;
};

// --- Energy spent ---

// Counts "value_1" down by the falls of the energy balance. The baseline is the balance when the
// record was set, then each balance reported while active (a rise only moves it), so energy spent
// while inactive counts at the first report after activation. Fires once the amount is below 1,
// and at every later report.
class SpendEnergyConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jPlayerProfile)(jSignalOnEnergyCurrencyStateChanged);
    }

protected:
    void InitServerData() override {
        m_triggerAmount = IntParam("value_1");
        m_cacheAmount = ProgressEnergyHeld(*jPlayerProfile);
    }
    void OnActivate() override {
        Listen(jSignalOnEnergyCurrencyStateChanged->AddListener([this](int energy) {
            if (energy < m_cacheAmount) {
                const std::int64_t spent = static_cast<std::int64_t>(m_cacheAmount) - energy;
                m_triggerAmount = AddClamped(m_triggerAmount, -spent);
            }
            m_cacheAmount = energy;
            IsCompleteOnActivate();
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_triggerAmount < 1) {
            PushHintTriggeredEvent();
        }
    }

private:
    IPlayerProfile* jPlayerProfile = nullptr;
    SignalOnEnergyCurrencyStateChanged* jSignalOnEnergyCurrencyStateChanged = nullptr;
    int m_triggerAmount = 0;
    int m_cacheAmount = 0;
};

// --- Energy capacity ---

// Holds while the energy capacity (base plus bonus) is at least "value_1".
class ReachEnergyCapacityConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jEnergyService)(jSignalEnergyCapacityUpdate);
    }

    bool IsCompleted() override { return jEnergyService->Capacity() >= m_triggerAmount; }

protected:
    void InitServerData() override { m_triggerAmount = IntParam("value_1"); }
    void OnActivate() override {
        Listen(jSignalEnergyCapacityUpdate->AddListener([this] { IsCompleteOnActivate(); }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    IEnergyService* jEnergyService = nullptr;
    SignalEnergyCapacityUpdate* jSignalEnergyCapacityUpdate = nullptr;
    int m_triggerAmount = 0;
};

// --- Generators ---

// Holds while the generator house of building id "value_2" has goods ready to collect. Each
// activation looks the generator up again: the first generator house of that building id on the
// city's maps, map by map in the city's order. Without one, activation and IsCompleted count as
// not satisfied; a ready report for the building id still fires.
class ReachGeneratorCapacityTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jGameManager)(jSignalGeneratorReadyToCollect);
    }

    bool IsCompleted() override {
        const std::shared_ptr<IGeneratorHouseMapObject> generator = m_targetGenerator.lock();
        return generator != nullptr && generator->CollectReady();
    }

protected:
    void InitServerData() override { m_generatorId = IntParam("value_2"); }
    void OnActivate() override {
        m_targetGenerator = FindGenerator();
        Listen(jSignalGeneratorReadyToCollect->AddListener([this](bool ready, int buildingId) {
            if (ready && buildingId == m_generatorId) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

private:
    std::shared_ptr<IGeneratorHouseMapObject> FindGenerator() const {
        const IUserCity* city = jGameManager->CurrentUserCity();
        if (city == nullptr) {
            return nullptr;
        }
        for (const std::shared_ptr<ICityMap>& map : city->CityMaps()) {
            if (map == nullptr) {
                continue;
            }
            const IGameManager::MapObjects* objects =
                jGameManager->FindAllMapObjectsOnMapByType(map->BusinessSector(), m_generatorId);
            if (objects == nullptr) {
                continue;
            }
            for (const std::shared_ptr<IMapObject>& object : *objects) {
                if (auto generator = std::dynamic_pointer_cast<IGeneratorHouseMapObject>(object)) {
                    return generator;
                }
            }
        }
        return nullptr;
    }

    IGameManager* jGameManager = nullptr;
    SignalGeneratorReadyToCollect* jSignalGeneratorReadyToCollect = nullptr;
    int m_generatorId = 0;
    // Held weakly: the generator may leave the map while the trigger waits.
    std::weak_ptr<IGeneratorHouseMapObject> m_targetGenerator;
};

// --- Counting kinds ---

// The counting kinds add matching events up from the trigger's creation (deactivation keeps the
// count), fire at each matching event once the count reaches the amount, and at activation only
// when the amount is below 1.

// Claims at the generator of character "value_2", one each, up to "value_1".
class CollectSeedsTimesConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnSeedCollected);
    }

protected:
    void InitServerData() override {
        m_triggerAmount = IntParam("value_1");
        m_characterId = IntParam("value_2");
    }
    void OnActivate() override {
        Listen(jSignalOnSeedCollected->AddListener([this](int /*objects*/, int characterId) {
            if (characterId != m_characterId) {
                return;
            }
            m_currentNumber = AddClamped(m_currentNumber, 1);
            if (m_currentNumber >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_triggerAmount < 1) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalOnSeedCollected* jSignalOnSeedCollected = nullptr;
    int m_triggerAmount = 0;
    int m_characterId = 0;
    int m_currentNumber = 0;
};

// The objects spawned at the generator of character "value_2", summed up to "value_1".
class GenerateSeedsTimesConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalOnSeedCollected);
    }

protected:
    void InitServerData() override {
        m_triggerAmount = IntParam("value_1");
        m_characterId = IntParam("value_2");
    }
    void OnActivate() override {
        Listen(jSignalOnSeedCollected->AddListener([this](int objects, int characterId) {
            if (characterId != m_characterId) {
                return;
            }
            m_currentNumber = AddClamped(m_currentNumber, objects);
            if (m_currentNumber >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_triggerAmount < 1) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalOnSeedCollected* jSignalOnSeedCollected = nullptr;
    int m_triggerAmount = 0;
    int m_characterId = 0;
    int m_currentNumber = 0;
};

// Applications of booster "value_1" (any booster when 0), counted up to "value_2".
class UseCoffeeTimesConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jSignalUseCoffee);
    }

protected:
    void InitServerData() override {
        m_idBooster = IntParam("value_1");
        m_triggerAmount = IntParam("value_2");
    }
    void OnActivate() override {
        Listen(jSignalUseCoffee->AddListener([this](int boosterId) {
            if (m_idBooster != 0 && boosterId != m_idBooster) {
                return;
            }
            m_currentNumber = AddClamped(m_currentNumber, 1);
            if (m_currentNumber >= m_triggerAmount) {
                PushHintTriggeredEvent();
            }
        }));
    }
    void IsCompleteOnActivate() override {
        if (m_triggerAmount < 1) {
            PushHintTriggeredEvent();
        }
    }

private:
    SignalUseCoffee* jSignalUseCoffee = nullptr;
    int m_idBooster = 0;
    int m_triggerAmount = 0;
    int m_currentNumber = 0;
};

// --- Deposits ---

// Holds while the deposit points of its target reach "value_2": the target is the locked area
// "value_1" on the map of business sector "value_3", else the building whose map id is "value_1";
// its points are its total deposit less what remains, truncated. A target that is gone at
// activation counts as complete; one whose model takes no deposits gives no points, so the kind
// neither fires nor fails for it. Deposits count only when they are dropped onto the target itself.
class ReachValueDepositsPointsConditionTrigger final : public ConditionTrigger {
public:
    void Inject(ioc::Injector& in) {
        ConditionTrigger::Inject(in);
        in(jGameManager)(jSignalOnDepositAdded);
    }

    bool IsCompleted() override { return m_currentCapacity >= m_triggerAmount; }

protected:
    void InitServerData() override {
        m_id = IntParam("value_1");
        m_triggerAmount = IntParam("value_2");
        m_sectorsType = static_cast<BusinessSectorsTypes>(IntParam("value_3"));
    }
    void OnActivate() override {
        Listen(jSignalOnDepositAdded->AddListener([this](IMapObjectView* view) {
            MapObjectView* target = TargetView();
            if (view == nullptr || target == nullptr || view != static_cast<IMapObjectView*>(target)) {
                return;
            }
            TakePointsOf(*target);
        }));
    }
    void IsCompleteOnActivate() override {
        MapObjectView* target = TargetView();
        if (target == nullptr || target->MapObjectModel() == nullptr) {
            m_currentCapacity = m_triggerAmount;
            PushHintTriggeredEvent();
            return;
        }
        TakePointsOf(*target);
    }

private:
    MapObjectView* TargetView() const {
        if (MapObjectView* area = jGameManager->GetLockedSectorView(m_sectorsType, m_id)) {
            return area;
        }
        return jGameManager->FindMapObjectOnMapByObjectTypeAndId(IGameManager::ObjectType::Building, m_id);
    }

    // Keeps the points of the view's consumer and fires when they reach the amount; nothing for a
    // model that takes no deposits.
    void TakePointsOf(const MapObjectView& view) {
        const std::shared_ptr<IMapObject> model = view.MapObjectModel();
        const auto* consumer = dynamic_cast<const IDepositConsumer*>(model.get());
        if (consumer == nullptr) {
            return;
        }
        m_currentCapacity = DepositPoints(*consumer);
        if (IsCompleted()) {
            PushHintTriggeredEvent();
        }
    }

    static int DepositPoints(const IDepositConsumer& consumer) {
        return TruncateToInt(consumer.TotalDeposit() - consumer.RemainingDeposit());
    }

    IGameManager* jGameManager = nullptr;
    SignalOnDepositAdded* jSignalOnDepositAdded = nullptr;
    int m_id = 0;
    int m_triggerAmount = 0;
    BusinessSectorsTypes m_sectorsType = BusinessSectorsTypes::Global;
    int m_currentCapacity = 0;
};

constexpr std::array kProgressTriggerKinds{
    TriggerKind{ConditionTypes{1}, "UserLevelUpConditionTrigger", &MakeTrigger<UserLevelUpConditionTrigger>},
    TriggerKind{ConditionTypes{9}, "ReachPopulationConditionTrigger",
                &MakeTrigger<ReachPopulationConditionTrigger>},
    TriggerKind{ConditionTypes{85}, "GenerateSeedsTimesConditionTrigger",
                &MakeTrigger<GenerateSeedsTimesConditionTrigger>},
    TriggerKind{ConditionTypes{86}, "CollectSeedsTimesConditionTrigger",
                &MakeTrigger<CollectSeedsTimesConditionTrigger>},
    TriggerKind{ConditionTypes{102}, "UseCoffeeTimesConditionTrigger",
                &MakeTrigger<UseCoffeeTimesConditionTrigger>},
    TriggerKind{ConditionTypes{107}, "ReachGeneratorCapacityTrigger",
                &MakeTrigger<ReachGeneratorCapacityTrigger>},
    TriggerKind{ConditionTypes{110}, "SpendEnergyConditionTrigger",
                &MakeTrigger<SpendEnergyConditionTrigger>},
    TriggerKind{ConditionTypes{114}, "HaveEnergyConditionTrigger", &MakeTrigger<HaveEnergyConditionTrigger>},
    TriggerKind{ConditionTypes{116}, "HaveEnergyLessThanConditionTrigger",
                &MakeTrigger<HaveEnergyLessThanConditionTrigger>},
    TriggerKind{ConditionTypes{117}, "ReachEnergyCapacityConditionTrigger",
                &MakeTrigger<ReachEnergyCapacityConditionTrigger>},
    TriggerKind{ConditionTypes{119}, "ReachValueDepositsPointsConditionTrigger",
                &MakeTrigger<ReachValueDepositsPointsConditionTrigger>},
};

}  // namespace

// --- Player level ---

void UserLevelUpConditionTrigger::Inject(ioc::Injector& in) {
    ConditionTrigger::Inject(in);
    in(jPlayerProfile);
}

bool UserLevelUpConditionTrigger::IsCompleted() {
    return jPlayerProfile->CurrentLevelData().CurrentLevel() >= m_triggerUserLevel;
}

void UserLevelUpConditionTrigger::InitServerData() {
    m_triggerUserLevel = IntParam("value_1");
}

void UserLevelUpConditionTrigger::OnActivate() {
    Listen(jPlayerProfile->CurrentLevelData().LevelUpAnimationFinished().AddListener(
        [this] { IsCompleteOnActivate(); }));
}

void UserLevelUpConditionTrigger::IsCompleteOnActivate() {
    if (IsCompleted()) {
        PushHintTriggeredEvent();
    }
}

// --- Population ---

void ReachPopulationConditionTrigger::Inject(ioc::Injector& in) {
    ConditionTrigger::Inject(in);
    in(jCityPopulation)(jSignalPopulationUpdate);
}

void ReachPopulationConditionTrigger::InitServerData() {
    m_triggerReachPopulation = IntParam("value_1");
}

void ReachPopulationConditionTrigger::OnActivate() {
    Listen(jSignalPopulationUpdate->AddListener([this] { IsCompleteOnActivate(); }));
}

void ReachPopulationConditionTrigger::IsCompleteOnActivate() {
    if (jCityPopulation->HasPopulation(m_triggerReachPopulation)) {
        PushHintTriggeredEvent();
    }
}

std::span<const TriggerKind> ProgressTriggerKinds() {
    return kProgressTriggerKinds;
}

}  // namespace fd
