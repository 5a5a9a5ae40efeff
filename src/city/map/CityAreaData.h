#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "city/map/CitySectors.h"
#include "contracts/city/map/ICitySectors.h"
#include "data/serialization/IJsonReadable.h"

namespace fd {

class ICityMapEndpoints;

// The areas and locked sectors of the whole game, loaded with the balance data from
// "/v1/game/area": {"areas": [...], "sectors": [...]}. Each area is read through the converter
// registry (a new SectorArea from the context per entry), each sector as a LockedSector; both are
// initialised as they are read, and an entry that is null is left out. The context's single
// instance is the one the answer is read into. Main thread only.
class CityAreaData final : public ICityAreaData,
                           public IJsonReadable,
                           public std::enable_shared_from_this<CityAreaData> {
public:
    const std::vector<std::shared_ptr<ISectorArea>>& Areas() const override { return m_areas; }
    const std::vector<std::shared_ptr<LockedSector>>& Sectors() const override { return m_sectors; }
    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }

    // Asks the server through its city map endpoints (LoadCityAreaData) and calls `callback` with
    // this holder once the answer is read. The loader is called back also when the areas cannot be
    // asked for (a facade without those endpoints, a holder not owned by a shared_ptr), so that
    // start-up goes on with the areas it has; an answer that cannot be read fails the request.
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;
    // LoadData through these endpoints.
    void LoadFrom(ICityMapEndpoints& endpoints, LoadedCallback callback);

    // Reads "areas" and "sectors"; either, when absent or null, becomes an empty list. When a
    // member cannot be read it throws JsonSerializationError ("Could not deserialize
    // ICityAreaData!" with the reason) and both lists keep what they had; the area request then
    // fails through the common error handling, which may send it again.
    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

private:
    std::vector<std::shared_ptr<ISectorArea>> m_areas;
    std::vector<std::shared_ptr<LockedSector>> m_sectors;
    std::string m_dataHash;
};

}  // namespace fd
