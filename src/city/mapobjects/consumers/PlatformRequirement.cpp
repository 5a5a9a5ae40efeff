/*
 * Builds platform slots from JSON, copies them and works out whether one is locked. Each array
 * element becomes one slot, added only once fully read, so a half-read slot never reaches the
 * list. A slot names its parent by id, not by pointer, so IsLocked searches the owner's list on
 * every call and follows the parent's MapId as it changes.
 */
#include "city/mapobjects/consumers/PlatformRequirement.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

bool PlatformRequirement::IsLocked(const MapObjectRequirements& owner) const {
    if (!ParentRequirementId) {
        return false;
    }
    // Looks one level up only: if slot 3 waits for 2 and 2 waits for 1, a filled 2 unlocks 3 even
    // while 1 is open. Null entries are passed over.
    for (const std::shared_ptr<IMapObjectRequirement>& requirement : owner) {
        if (requirement != nullptr && requirement->Id() == *ParentRequirementId) {
            const auto* parent = dynamic_cast<const PlatformRequirement*>(requirement.get());
            return parent != nullptr && !parent->MapId.has_value();
        }
    }
    return false;
}

std::shared_ptr<IMapObjectRequirement> PlatformRequirement::Copy() const {
    // Fields are copied one by one, so a new field must be added here or copies lose it. Setting
    // MapId on one slot afterwards leaves the other open.
    auto copy = std::make_shared<PlatformRequirement>();
    copy->m_id = m_id;
    copy->ParentRequirementId = ParentRequirementId;
    copy->Index = Index;
    copy->m_buildingId = m_buildingId;
    copy->m_buildingLevel = m_buildingLevel;
    copy->MapId = MapId;
    copy->RequirementStatus = RequirementStatus;
    copy->Rewards = Rewards;
    return copy;
}

MapObjectRequirements PlatformRequirementConverter::ReadJson(const nlohmann::json& json,
                                                             ConversionContext& context) {
    MapObjectRequirements read;
    if (json.is_null()) {
        return read;
    }
    if (!json.is_array()) {
        throw JsonSerializationError(std::string("platform requirements cannot be read from a JSON ") +
                                     json.type_name());
    }
    for (const nlohmann::json& element : json) {
        auto slot = std::make_shared<PlatformRequirement>();
        // The try sits inside the loop, so a bad element costs only its own slot. Slots that name
        // the dropped one as parent then find no match in IsLocked and count as unlocked.
        try {
            if (!element.is_object()) {
                throw JsonSerializationError(std::string("a slot is no object but ") + element.type_name());
            }
            int value = 0;
            ReadMember(element, "id", value);
            slot->Id(value);
            if (const auto parent = element.find("parent_id");
                parent != element.end() && !parent->is_null()) {
                int parentId = 0;
                ReadValue(*parent, parentId);
                slot->ParentRequirementId = parentId;
            }
            ReadMember(element, "index", slot->Index);
            // The variable is shared by several members and goes back to 0 before each read, so an
            // id of 12 cannot pass as the building id if the read leaves it untouched.
            value = 0;
            ReadMember(element, "building_id", value);
            slot->BuildingId(value);
            value = 0;
            ReadMember(element, "building_level", value);
            slot->BuildingLevel(value);
            // Absent or null leaves MapId empty, which means open; an id of 0 is a value and
            // counts as filled.
            if (const auto mapId = element.find("source_building_id");
                mapId != element.end() && !mapId->is_null()) {
                int id = 0;
                ReadValue(*mapId, id);
                slot->MapId = id;
            }
            value = 0;
            ReadMember(element, "status", value);
            slot->Status(value);
            ReadMember(element, "reward", slot->Rewards);
        } catch (const JsonSerializationError& error) {
            context.Log(ConversionLog::Level::Error, LoggingChannel::Debug,
                        "WRONG CONFIG! The platform slot " + SecretMask::MaskedDump(element, kMaxQuotedJson) +
                            " is left out: " + error.what());
            continue;
        }
        read.push_back(std::move(slot));
    }
    return read;
}

void PlatformRequirementConverter::WriteJson(const MapObjectRequirements& /*requirements*/) {
    throw JsonSerializationError("WriteJson is not implemented");
}

}  // namespace fd
