/*
 * Stores the city's name, id, statistics, happiness, sector maps and global map behind getter and
 * setter pairs, and declares the lookups that run over the sector maps.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "contracts/city/map/CityRecords.h"
#include "contracts/city/map/IUserCity.h"
#include "data/serialization/IJsonReadable.h"

namespace fd {

// The player's city (see IUserCity). JSON: "name", "id", "stat" (the statistics, read over the
// current ones member by member), "happiness"; a member that is absent or null keeps its value.
class MUserCity final : public IUserCity, public IJsonReadable {
public:
    const std::string& CityName() const override { return m_cityName; }
    void CityName(std::string value) override { m_cityName = std::move(value); }
    // The template needs its fd:: prefix in this class, because the member functions named Id hide
    // it.
    fd::Id<IUserCity> Id() const override { return m_id; }
    void Id(fd::Id<IUserCity> value) override { m_id = value; }
    // Hands out the stored record itself, so changes made through the reference take effect at
    // once, without a setter.
    fd::CityStatistics& CityStatistics() override { return m_statistics; }
    const fd::CityStatistics& CityStatistics() const override { return m_statistics; }
    int Happiness() const override { return m_happiness; }
    void Happiness(int value) override { m_happiness = value; }
    CityMapList& CityMaps() override { return m_cityMaps; }
    const CityMapList& CityMaps() const override { return m_cityMaps; }
    // Replaces the whole list; references to the old list's elements do not survive this.
    void CityMaps(CityMapList value) override { m_cityMaps = std::move(value); }
    const std::shared_ptr<IGlobalCityMap>& GlobalCityMap() const override { return m_globalCityMap; }
    void GlobalCityMap(std::shared_ptr<IGlobalCityMap> value) override { m_globalCityMap = std::move(value); }

    std::shared_ptr<ICityMap> GetBusinessSectorById(int id) const override;
    std::shared_ptr<IMapObject> GetMapObjectInCityByID(Id_IMapObject mapObjectId) const override;
    std::shared_ptr<IMapObject> GetMapObjectInCityByType(MapObjectintTypes kind) const override;

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

private:
    std::string m_cityName;
    fd::Id<IUserCity> m_id;
    fd::CityStatistics m_statistics;
    int m_happiness = 0;
    CityMapList m_cityMaps;
    // Null until the setter is called, as reading JSON does not create it.
    std::shared_ptr<IGlobalCityMap> m_globalCityMap;
};

}  // namespace fd
