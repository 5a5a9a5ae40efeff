#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "city/mapobjects/MapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"

namespace fd {

// A school, hospital, police station and the like: once constructed and connected to the main
// road it raises the population limit of its kind by PopulationLimited. The service buildings
// service adds the limits up again when the server confirms its construction or a move.
class ServiceBuildingMapObject final : public MapBuilding, public IServiceBuildingMapObject {
public:
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

    int PopulationLimited() const override { return m_populationLimited; }
    void PopulationLimited(int value) override { m_populationLimited = value; }

    bool IsNeedRoad() const override { return true; }
    // Only once the construction was finished and its time cleared, not while a timer runs.
    bool IsConstructed() const override { return CurrentConstructTime() < 0; }
    void InitFromPrototype(IMapObject* prototype) override;
    void CopyMembersTo(IMapObject& target) const override;
    // The upgrade to the next level, timed by that level's entry; the level is counted once the
    // upgrade has started. At the last level nothing happens.
    void UpgradeWithProducts() override;
    void BuildFinishVerified(const SyncBuildingResponse& answer) override;
    void MoveMapObjectVerificated(const MoveMapObjectResponce& answer) override;
    std::shared_ptr<IMapObject> Clone() override;

private:
    void RecalculateLimits();

    int m_populationLimited = 0;  // "max_population"
};

}  // namespace fd
