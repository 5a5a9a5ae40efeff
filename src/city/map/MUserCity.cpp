#include "city/map/MUserCity.h"

#include "data/serialization/ValueReadersJson.h"

namespace fd {

void MUserCity::ReadJson(const nlohmann::json& json) {
    ReadMember(json, "name", m_cityName);
    ReadMember(json, "id", m_id);
    ReadMember(json, "happiness", m_happiness);
}

}  // namespace fd
