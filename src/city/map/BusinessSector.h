#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>

#include "city/map/IBusinessSector.h"
#include "data/serialization/IJsonReadable.h"

namespace fd {

// A business sector record (see IBusinessSector). JSON: "id", "name"; a member that is absent or
// null keeps its value.
class BusinessSector final : public IBusinessSector, public IJsonReadable {
public:
    Id<IBusinessSector> BusinessSectorType() const override { return m_type; }
    void BusinessSectorType(Id<IBusinessSector> value) override { m_type = value; }
    const std::string& BusinessSectorName() const override { return m_name; }
    void BusinessSectorName(std::string value) override { m_name = std::move(value); }

    void ReadJson(const nlohmann::json& json, ConversionContext& context) override;

private:
    Id<IBusinessSector> m_type;
    std::string m_name;
};

}  // namespace fd
