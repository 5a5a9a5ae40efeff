#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "contracts/player/IPlayerProfile.h"
#include "data/serialization/IJsonReadable.h"
#include "player/IPlayerResources.h"

namespace fd {

namespace ioc {
class Injector;
}

class IGameConfigData;
class ITimer;
class ITimerManager;

// The player's record (see IPlayerProfile), one per context. ReadJson fills it from the answer of
// GET "/v1/user" in place: a member that is absent or null keeps its value; maps, lists, the
// energy record and the city's fields are replaced as a whole. It may run on a worker (its lines go
// through the conversion log). A stock entry or ad counter that is no number is logged and left
// out; the rest is read.
//
// The daily bonus timing runs on a server-time timer of the game clock: it lasts
// DailyBonusInterval - DailyBonusCollectedAt seconds (a zero or negative duration ends at the
// first tick); each tick sets DailyBonusTime; its end sets the streak to 0 and starts the next
// interval as ResetDailyBonusTimer does.
class PlayerProfile final : public IPlayerProfile, public IJsonReadable {
public:
    // The interval when no game configuration is bound.
    static constexpr int kDefaultDailyBonusInterval = 86400;
    static constexpr int kMaxDailyBonusDay = 29;

    ~PlayerProfile() override;

    void Inject(ioc::Injector& in);
    void PostConstruct();

    std::map<AdTypePanel, AdStructData>& AdData() override { return m_adData; }
    IPlayerExperience& CurrentLevelData() override { return *jPlayerExperience; }
    IPlayerResources& PlayerResources() override { return *jPlayerResources; }
    fd::Id<IPlayerProfile> Id() const override { return m_id; }
    void Id(fd::Id<IPlayerProfile> value) override { m_id = value; }
    int DailyBonusDay() const override { return m_dailyBonusDay; }
    void DailyBonusDay(int value) override { m_dailyBonusDay = value > kMaxDailyBonusDay ? 0 : value; }
    int CurrentLevel() const override { return m_currentLevel; }
    void CurrentLevel(int value) override { m_currentLevel = value; }
    int CurrentExp() const override { return m_currentExp; }
    void CurrentExp(int value) override { m_currentExp = value; }
    int MaxWorkers() const override { return m_maxWorkers; }
    void MaxWorkers(int value) override { m_maxWorkers = value; }
    bool IsPremiumUser() const override { return m_isPremiumUser; }
    void IsPremiumUser(bool value) override { m_isPremiumUser = value; }
    bool IsDailyBonusCollectedToday() const override;
    int TutorialStep() const override { return m_tutorialStep; }
    void TutorialStep(int value) override { m_tutorialStep = value; }
    const std::shared_ptr<IUserCity>& UserCity() const override { return m_userCity; }
    void UserCity(std::shared_ptr<IUserCity> value) override { m_userCity = std::move(value); }
    std::map<std::string, std::string>& SocialAccounts() override { return m_socialAccounts; }
    double SecondsSinceRegistration() const override { return m_secondsSinceRegistration; }
    void SecondsSinceRegistration(double value) override { m_secondsSinceRegistration = value; }
    const fd::Energy& Energy() const override { return m_energy; }
    void Energy(const fd::Energy& value) override { m_energy = value; }

    void Init() override;
    void ResetDailyBonusTimer() override;
    // Hands the balances and the stock to the wallet again (no signal).
    void UpdateUser();

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    int QueltCoins() const { return m_queltCoins; }
    void QueltCoins(int value) { m_queltCoins = value; }
    int PremiumCoins() const { return m_premiumCoins; }
    void PremiumCoins(int value) { m_premiumCoins = value; }
    int Gold() const { return m_gold; }
    void Gold(int value) { m_gold = value; }
    int QueltGems() const { return m_queltGems; }
    void QueltGems(int value) { m_queltGems = value; }
    int Bricks() const { return m_bricks; }
    void Bricks(int value) { m_bricks = value; }
    const std::vector<WorkerData>& DataWorkers() const { return m_dataWorkers; }
    void DataWorkers(std::vector<WorkerData> value) { m_dataWorkers = std::move(value); }
    int AvailableTradeSlots() const { return m_availableTradeSlots; }
    void AvailableTradeSlots(int value) { m_availableTradeSlots = value; }
    int DailyBonusCollectedAt() const { return m_dailyBonusCollectedAt; }
    void DailyBonusCollectedAt(int value) { m_dailyBonusCollectedAt = value; }
    float DailyBonusTime() const { return m_dailyBonusTime; }
    void DailyBonusTime(float value) { m_dailyBonusTime = value; }
    const IPlayerResources::ProductMap& WarehouseProducts() const { return m_warehouseProducts; }
    // The duration the daily bonus timer was last started with.
    float StartDailyBonusTime() const { return m_startDailyBonusTime; }

    // The wallet, which the profile's balances are handed to.
    IPlayerResources* jPlayerResources = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IGameConfigData* jGameConfigData = nullptr;
    // The context's city, which the answer's "city" fills.
    std::shared_ptr<IUserCity> jUserCity;

private:
    void HandBalancesToWallet();
    int DailyBonusInterval() const;
    void StartDailyBonusTiming();
    void CancelDailyBonusTimer();
    void OnDailyBonusIntervalEnd();

    fd::Id<IPlayerProfile> m_id;
    int m_currentLevel = 0;
    int m_currentExp = 0;
    int m_queltCoins = 0;
    int m_premiumCoins = 0;
    int m_gold = 0;
    int m_queltGems = 0;
    int m_bricks = 0;
    int m_maxWorkers = 0;
    std::vector<WorkerData> m_dataWorkers;
    int m_availableTradeSlots = 0;
    IPlayerResources::ProductMap m_warehouseProducts;
    int m_tutorialStep = 0;
    std::shared_ptr<IUserCity> m_userCity;
    double m_secondsSinceRegistration = 0.0;
    std::map<std::string, std::string> m_socialAccounts;
    std::map<AdTypePanel, AdStructData> m_adData;
    int m_dailyBonusCollectedAt = 0;
    fd::Energy m_energy;
    int m_dailyBonusDay = 0;
    bool m_isPremiumUser = false;

    float m_dailyBonusTime = 0.0f;
    float m_startDailyBonusTime = 0.0f;
    std::shared_ptr<ITimer> m_dailyBonusTimer;
};

}  // namespace fd
