#pragma once

#include <memory>

namespace fd::ioc {
class Injector;
}

namespace fd {

class ICityPopulation;
class IBuildingsUnlockService;
class IEnergyService;
class IFoodSupplyService;
class IGameManager;
class IMapObject;
class IPlayerExperience;
class IPlayerProfile;
class IPlayerResources;

// The numbers the balance panel shows, read live from the services on every call (only the city
// hall is kept once found). Main thread only.
class BalancePanelContext {
public:
    BalancePanelContext();
    ~BalancePanelContext();
    BalancePanelContext(const BalancePanelContext&) = delete;
    BalancePanelContext& operator=(const BalancePanelContext&) = delete;

    void Inject(ioc::Injector& in);

    int SoftCurrency() const;
    int HardCurrency() const;
    // The key currency.
    int GoldCurrency() const;
    int BricksCurrency() const;
    int EnergyCurrency() const;
    int EnergyCapacity() const;
    int MaxWorkersCapacity() const;
    // May be negative.
    int AvailableWorkersCapacity() const;
    float FoodSupplyAmount() const;
    // The level as shown, counted from 1.
    int CurrentLevel() const;
    // Whether the level (counted from 0) is past the level table.
    bool MaxLevelReached() const;
    int CurrentExp() const;
    // What the current level needs (the last entry's at the end of the table); 0 without a table.
    int NextExp() const;
    float MaxWarehouseCapacity() const;
    float ProductsCount() const;
    float TotalPopulation() const;
    // What the city hall houses; 0 without one.
    float MaxPopulation() const;
    // The first city hall the game manager finds, looked up on the first call only.
    std::shared_ptr<IMapObject> CityHall() const;

    IPlayerProfile* jPlayerProfile = nullptr;
    IGameManager* jGameManager = nullptr;
    IFoodSupplyService* jFoodSupplyService = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;
    IBuildingsUnlockService* jBuildingsUnlockService = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    ICityPopulation* jCityPopulation = nullptr;
    IEnergyService* jEnergyService = nullptr;

private:
    mutable std::shared_ptr<IMapObject> m_cityHall;
    mutable bool m_cityHallLooked = false;
};

}  // namespace fd
