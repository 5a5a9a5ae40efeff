#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "city/map/IUserCity.h"
#include "data/serialization/IJsonReadable.h"

namespace fd {

// The player's city (see IUserCity). JSON: "name", "id", "happiness"; a member that is absent or
// null keeps its value.
class MUserCity final : public IUserCity, public IJsonReadable {
public:
    const std::string& CityName() const override { return m_cityName; }
    void CityName(std::string value) override { m_cityName = std::move(value); }
    fd::Id<IUserCity> Id() const override { return m_id; }
    void Id(fd::Id<IUserCity> value) override { m_id = value; }
    int Happiness() const override { return m_happiness; }
    void Happiness(int value) override { m_happiness = value; }

    void ReadJson(const nlohmann::json& json) override;

private:
    std::string m_cityName;
    fd::Id<IUserCity> m_id;
    int m_happiness = 0;
};

}  // namespace fd
