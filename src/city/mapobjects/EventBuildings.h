#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/store/EventBuildingSignals.h"
#include "platform/signals/Signal.h"

namespace fd {

class ITimer;

// The live event's building (kind EventBuilding) on the global map: upgraded once per event day,
// each level completing one building stage. Its upgrade goes through the global map. A server
// copy that clears "can_upgrade" switches the attention icon over it off. Main thread only.
class EventBuilding final : public MapBuilding, public IEventBuilding {
public:
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::EventBuilding; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}

    bool ReadyToUpgrade() const override { return m_readyToUpgrade; }
    void ReadyToUpgrade(bool value) override { m_readyToUpgrade = value; }
    int BricksPrice() const override { return m_bricksPrice; }
    void BricksPrice(int value) override { m_bricksPrice = value; }
    float SecondsToNextEventDay() const override { return m_secondsToNextDay; }
    void SecondsToNextEventDay(float value) override { m_secondsToNextDay = value; }

    // Asks the global map to upgrade this building by its map id.
    void UpgradeWithProducts() override;
    using MapBuilding::SyncServerModel;
    void SyncServerModel(IMapBuilding* model) override;
    void CopyMembersTo(IMapObject& target) const override;
    std::shared_ptr<IMapObject> Clone() override;

private:
    bool m_readyToUpgrade = false;  // "can_upgrade"
    int m_bricksPrice = 0;          // "slot_skip_price"
    float m_secondsToNextDay = 0.0f;
};

// The live event's trophy (kind EventBuildingReward): a building with status effects that asks
// for the available citizen gifts whenever its server-given next gift time is reached. Main
// thread only.
class EventBuildingReward final : public MapBuilding, public IEventBuildingReward {
public:
    EventBuildingReward();
    ~EventBuildingReward() override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    MapObjectintTypes MapObjectType() const override { return MapObjectintTypes::EventBuildingReward; }
    void MapObjectType(MapObjectintTypes /*value*/) override {}

    std::int64_t NextRewardTime() const override { return m_nextRewardTime; }
    void NextRewardTime(std::int64_t value) override { m_nextRewardTime = value; }
    int TaxBonus() const override;
    const std::vector<EventStatusEffect>& Effects() const override { return m_effects; }
    void Effects(std::vector<EventStatusEffect> value) override { m_effects = std::move(value); }

    void OnInitOnMap(IMapObject& prototype) override;
    void RemoveMapObject() override;
    // The base step; the effects and the gift time are not copied.
    std::shared_ptr<IMapObject> Clone() override;
    void BuildFinishVerified(const SyncBuildingResponse& answer) override;

    // A synchronised reward building: its gift time always, its effects only while this one has
    // none, then the gift timer restarted. Other models are ignored.
    void OnSync(const std::shared_ptr<IMapObject>& model);
    // Restarts the gift timer for the seconds from the device's clock to Unix time `time`.
    void StartTimerToUpdateGifts(std::int64_t time);

private:
    void OnTimerFinish();
    void LoadGifts();

    std::int64_t m_nextRewardTime = 0;         // "next_reward_time"
    std::vector<EventStatusEffect> m_effects;  // "status_effects"
    std::shared_ptr<ITimer> m_timer;
    signals::ScopedConnection m_synced;
};

}  // namespace fd
