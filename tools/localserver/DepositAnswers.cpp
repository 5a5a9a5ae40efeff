/*
 * Handles using one object on another: a deposit for a locked sector or a building, a delivery for
 * a building's requirement, or the filling of a platform slot. Handle finds the used object, then
 * branches on "target_type" and checks that the target accepts it. It stores the change through
 * the callbacks of Sources before it takes the used object away, so a refused request costs the
 * player nothing. Records are JSON texts, and what a record lacks is looked up in the building
 * catalogue by type and level.
 */
#include "localserver/DepositAnswers.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "localserver/AnswerHelpers.h"
#include "localserver/Numbers.h"

namespace fd::localserver {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kPrefix = "/v1/user/building/";

// A target whose record the city cannot change (one built through the server keeps no deliveries).
RouteAnswer KeepsNothing(int target) {
    return ErrorAnswer(409, "building " + std::to_string(target) + " keeps no deliveries");
}

// Only whole numbers count: a missing member, a text or a fraction such as 2.5 gives the fallback.
int IntMember(const Json& object, const char* key, int fallback = 0) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// The catalogue entry of a type at a level, or null.
Json CatalogueEntry(const std::string& catalogue, int typeId, int level) {
    const Json parsed = Json::parse(catalogue, nullptr, false);
    const Json* list = parsed.is_object() && parsed.contains("buildings") ? &parsed["buildings"] : &parsed;
    if (!list->is_array()) {
        return nullptr;
    }
    for (const Json& entry : *list) {
        if (entry.is_object() && IntMember(entry, "building_id", -1) == typeId &&
            IntMember(entry, "building_level", -1) == level) {
            return entry;
        }
    }
    return nullptr;
}

// A member of a record, or of its catalogue entry when the record lacks it.
int RecordOrCatalogue(const Json& record, const std::string& catalogue, const char* key) {
    if (const auto it = record.find(key); it != record.end() && it->is_number_integer()) {
        return it->get<int>();
    }
    const Json entry = CatalogueEntry(catalogue, IntMember(record, "building_id", -1),
                                      IntMember(record, "building_level", -1));
    return entry.is_object() ? IntMember(entry, key) : 0;
}

// A list member of a record, or of its catalogue entry when the record lacks it (a record keeps
// its own copy once a delivery changed it); null when neither has it.
Json ListOfRecordOrCatalogue(const Json& record, const std::string& catalogue, const char* key) {
    if (const auto it = record.find(key); it != record.end() && !it->is_null()) {
        return *it;
    }
    const Json entry = CatalogueEntry(catalogue, IntMember(record, "building_id", -1),
                                      IntMember(record, "building_level", -1));
    return entry.is_object() && entry.contains(key) ? entry[key] : Json();
}

}  // namespace

// findBuilding, removeBuilding and setMember are called without a check, so they must be set. The
// debris lookup, catalogue, sector deposit and credit callbacks may be left empty; removeDebris is
// needed once findDebris is given.
void DepositAnswers::Register(Routes& routes, Sources sources) {
    m_sources = std::move(sources);
    routes.Add([this](const RouteRequest& request) { return Handle(request); });
}

std::optional<RouteAnswer> DepositAnswers::Handle(const RouteRequest& request) {
    // Requests with another action or target type are left unanswered here, not refused, as the
    // path prefix alone does not make them a delivery.
    if (request.method != "PUT" || !request.path.starts_with(kPrefix) ||
        Param(request.parameters, "action") != "use") {
        return std::nullopt;
    }
    const std::string targetType = Param(request.parameters, "target_type");
    if (targetType != "1" && targetType != "2" && targetType != "3" && targetType != "4") {
        return std::nullopt;
    }
    const std::optional<int> used = Int32(request.path.substr(kPrefix.size()));
    const std::optional<int> target = Int32(Param(request.parameters, "target_id"));
    if (!used || !target) {
        return ErrorAnswer(400, "the used object's map id and \"target_id\" must be numbers");
    }
    // The used object: a map's building, else debris of the debris answers.
    bool isDebris = false;
    std::optional<std::string> usedText = m_sources.findBuilding(*used);
    if (!usedText && m_sources.findDebris) {
        usedText = m_sources.findDebris(*used);
        isDebris = usedText.has_value();
    }
    if (!usedText) {
        return ErrorAnswer(404, "no object " + std::to_string(*used) + " to use");
    }
    const Json usedRecord = Json::parse(*usedText, nullptr, false);
    // Called only after the target's change has been stored. It must use the list the object was
    // found in, since buildings and debris are removed by different callbacks.
    const auto takeUsedOff = [&] {
        if (isDebris) {
            m_sources.removeDebris(*used);
        } else {
            m_sources.removeBuilding(*used);
        }
    };
    const std::string catalogue = m_sources.catalogue ? m_sources.catalogue() : std::string();

    // Handled before the building lookup below, because here "target_id" is a locked sector's id,
    // not a map id.
    if (targetType == "1") {
        const int amount = RecordOrCatalogue(usedRecord, catalogue, "deposit_value");
        if (amount < 1) {
            return ErrorAnswer(409, "object " + std::to_string(*used) + " gives no deposit");
        }
        // This call makes the deposit as well as testing for the sector, so nothing after it may
        // refuse the request.
        if (!m_sources.addLockedSectorDeposit || !m_sources.addLockedSectorDeposit(*target, amount)) {
            return ErrorAnswer(404, "no locked sector " + std::to_string(*target));
        }
        takeUsedOff();
        return RouteAnswer{200, "{}"};
    }

    const std::optional<std::string> targetText = m_sources.findBuilding(*target);
    if (!targetText) {
        return ErrorAnswer(404, "no building " + std::to_string(*target) + " to deliver to");
    }
    const Json targetRecord = Json::parse(*targetText, nullptr, false);

    if (targetType == "3") {
        const int amount = RecordOrCatalogue(usedRecord, catalogue, "deposit_value");
        const int total = RecordOrCatalogue(targetRecord, catalogue, "deposit_total_amount");
        const int paid = IntMember(targetRecord, "deposit_actual_amount");
        // A target without a total has 0 and is refused here, as is one already paid in full.
        if (amount < 1 || paid >= total) {
            return ErrorAnswer(409, "building " + std::to_string(*target) + " takes no deposit from " +
                                        std::to_string(*used));
        }
        // The payment stops at the total: with 80 of 100 paid, an object worth 50 brings it to
        // 100, and the other 30 are lost with the object.
        if (!m_sources.setMember(*target, "deposit_actual_amount",
                                 std::to_string(std::min(total, paid + amount)))) {
            return KeepsNothing(*target);
        }
        takeUsedOff();
        return RouteAnswer{200, "{}"};
    }

    const int typeId = IntMember(usedRecord, "building_id", -1);
    const int level = IntMember(usedRecord, "building_level", -1);
    if (targetType == "2") {
        Json requirements = ListOfRecordOrCatalogue(targetRecord, catalogue, "requirements");
        if (!requirements.is_array()) {
            return ErrorAnswer(409, "building " + std::to_string(*target) + " requires nothing");
        }
        // Takes the first entry of the same type and level that is still open; a missing "status"
        // counts as open. When a building asks for the same object twice, each delivery closes one
        // of the two entries.
        const auto open = std::find_if(requirements.begin(), requirements.end(), [&](const Json& entry) {
            return entry.is_object() && IntMember(entry, "building_id", -1) == typeId &&
                   IntMember(entry, "building_level", -1) == level && IntMember(entry, "status") == 0;
        });
        if (open == requirements.end()) {
            return ErrorAnswer(409, "building " + std::to_string(*target) + " has no open requirement for " +
                                        std::to_string(*used));
        }
        (*open)["status"] = 1;
        // Stores the full list, closed entries included, so that earlier deliveries stay recorded.
        if (!m_sources.setMember(*target, "requirements", requirements.dump())) {
            return KeepsNothing(*target);
        }
        takeUsedOff();
        return RouteAnswer{200, "{}"};
    }

    // "4": the slot of the platform.
    const std::optional<int> slotId = Int32(Param(request.parameters, "requirement_id"));
    if (!slotId) {
        return ErrorAnswer(400, "\"requirement_id\" must be a number");
    }
    Json slots = ListOfRecordOrCatalogue(targetRecord, catalogue, "platform_requirements");
    if (!slots.is_array()) {
        return ErrorAnswer(409, "building " + std::to_string(*target) + " has no slots");
    }
    // The slot is found by id alone and its fit is checked afterwards, so an unknown slot, a
    // filled one and a wrong object all get the same 409.
    const auto slot = std::find_if(slots.begin(), slots.end(), [&](const Json& entry) {
        return entry.is_object() && IntMember(entry, "id", -1) == *slotId;
    });
    // The end test must come first, since the other conditions read through the iterator. A slot
    // is open only with status 0 and no "source_building_id", where a null one counts as none.
    if (slot == slots.end() || IntMember(*slot, "status") != 0 ||
        (slot->contains("source_building_id") && !(*slot)["source_building_id"].is_null()) ||
        IntMember(*slot, "building_id", -1) != typeId || IntMember(*slot, "building_level", -1) != level) {
        return ErrorAnswer(409, "slot " + std::to_string(*slotId) + " of building " +
                                    std::to_string(*target) + " does not take " + std::to_string(*used));
    }
    (*slot)["status"] = 1;
    (*slot)["source_building_id"] = *used;
    // Unlike the other targets, the used object is not taken off: it keeps its place, and the slot
    // holds its map id.
    if (!m_sources.setMember(*target, "platform_requirements", slots.dump())) {
        return KeepsNothing(*target);
    }
    // The slot's reward, as the player sees it fly from the platform.
    if (const auto reward = slot->find("reward");
        reward != slot->end() && reward->is_array() && m_sources.credit) {
        m_sources.credit(reward->dump());
    }
    return RouteAnswer{200, "{}"};
}

}  // namespace fd::localserver
