#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "contracts/data/IGameConfigData.h"
#include "data/config/GameConfigRecords.h"
#include "data/serialization/IJsonReadable.h"

namespace fd {

// The context's one game configuration. LoadData asks the balance endpoints for
// "/v1/game/config"; the answer is read through the converter registry into this very instance,
// so every holder of IGameConfigData sees the new values. A configuration that cannot be read
// leaves every member as it was and fails its request through the common error handling. The
// edit-mode layouts ("layout") are carried as their JSON text; nothing reads them. Main thread
// only, except ReadJson, which runs on the conversion worker while the load waits for it.
class GameConfigData final : public IGameConfigData, public IGameBalanceData, public IJsonReadable {
public:
    static constexpr int kDailyBonusInterval = 86400;

    const std::vector<std::pair<MapObjectintTypes, int>>& ServiceCapLimit() const override {
        return m_values.serviceCapLimit;
    }
    void ServiceCapLimit(std::vector<std::pair<MapObjectintTypes, int>> value) {
        m_values.serviceCapLimit = std::move(value);
    }
    float CollectedCoinsToShow() const override { return m_values.collectedCoinsToShow; }
    const fd::SoukConfig& SoukConfig() const override { return m_values.souk; }
    int DailyBonusInterval() const override { return kDailyBonusInterval; }
    const fd::FoodSupplyConfig& FoodSupplyConfig() const override { return m_values.foodSupply; }
    const fd::TutorialConfigDate& TutorialConfigDate() const override { return m_values.tutorial; }
    const std::vector<fd::ProductionBoostConfig>& ProductionBoostConfig() const override {
        return m_values.productionBoost;
    }
    const BoostRange& HappinessBoostRange() const override { return m_values.happinessBoostRange; }
    int HappinessUnlockLevel() const override { return m_values.happinessUnlockLevel; }
    const std::vector<TimerConfig>* TimerConfigs() const override {
        return m_values.timerConfigs ? &*m_values.timerConfigs : nullptr;
    }
    int AdsLimit() const override { return m_values.adsLimit; }
    // The edit-mode layouts, one JSON text per layout.
    const std::vector<std::string>& EditModeData() const { return m_values.editModeData; }

    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

    // Reads the whole configuration; a member that cannot be read (a number outside its field's
    // range, a list that is none) throws and leaves this configuration unchanged.
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

private:
    struct Values {
        std::vector<std::pair<MapObjectintTypes, int>> serviceCapLimit;
        float collectedCoinsToShow = 0.0f;
        fd::FoodSupplyConfig foodSupply;
        int adsLimit = 0;
        std::optional<std::vector<TimerConfig>> timerConfigs;
        fd::SoukConfig souk;
        fd::TutorialConfigDate tutorial;
        std::vector<std::string> editModeData;
        std::vector<fd::ProductionBoostConfig> productionBoost;
        BoostRange happinessBoostRange;
        int happinessUnlockLevel = 0;
    };

    Values m_values;
    std::string m_dataHash;
};

}  // namespace fd
