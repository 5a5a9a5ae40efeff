/*
 * Sends the city-life requests (characters, rewards, cars, prompts, orbs, droplets, discovery) and
 * hands their answers back as typed values. Each operation builds a path and, for the posts, text
 * parameters, then passes one request to jServerRequest, which must be set before the first call.
 * Except for the prompt completion, the success handler comes from ReadAsync, which gets the same
 * path as the request and turns the answer into the type the callback takes. Failures go to the
 * common error callback, so a caller hears about success alone. The static text builders write the
 * JSON that some posts carry inside a single parameter.
 */
#include "server/CityLifeEndpoints.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "city/mapobjects/MapAnswerModelsJson.h"
#include "citylife/bubbles/BubbleData.h"
#include "citylife/bubbles/BubbleDataJson.h"
#include "citylife/discovery/DiscoveryData.h"
#include "citylife/discovery/DiscoveryDataJson.h"
#include "citylife/orbs/OrbModels.h"
#include "citylife/orbs/OrbModelsJson.h"
#include "contracts/data/conditions/ConditionData.h"
#include "contracts/roads/CarsData.h"
#include "contracts/server/IServerRequest.h"
#include "data/conditions/ConditionDataJson.h"
#include "data/traffic/CarsDataJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/SelectRewardDataJson.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "triggers/prompts/PromptData.h"
#include "triggers/prompts/PromptDataJson.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

void CityLifeEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<ICityLifeEndpoints>().To<CityLifeEndpoints>().ToSingleton();
}

// This family has no dependencies of its own; what the operations use comes from the shared base.
void CityLifeEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

std::string CityLifeEndpoints::ClaimedWishesText(const std::vector<ClaimedWishData>& claimedWishDatas) {
    // An ordered_json keeps members in the order they are added, while plain json would sort them
    // by name and put "building_id" first. Starting from array() makes an empty list of wishes
    // come out as "[]"; a default value would be written as "null".
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ClaimedWishData& wish : claimedWishDatas) {
        nlohmann::ordered_json entry;
        entry["id"] = wish.Id;
        entry["x"] = wish.X;
        entry["y"] = wish.Y;
        entry["building_id"] = wish.BuildingId;
        entry["level"] = wish.Level;
        list.push_back(std::move(entry));
    }
    // The 4 is the indent width, so the text spans several lines, with line breaks inside the
    // parameter value.
    return list.dump(4);
}

// All the wishes of one character travel in a single request, the list as JSON text in "points".
// The callback is passed on as given, without the replacement for an empty one that most of the
// reads below make.
void CityLifeEndpoints::ClaimGenerator(int characterId, const std::vector<ClaimedWishData>& claimedWishDatas,
                                       std::function<void(CollectBuildingsResponse)> onComplete) {
    constexpr const char* kPath = "/v1/character/claim";
    jServerRequest->SendRequest(RequestMethod::POST,
                                RequestParameters{{"character_id", std::to_string(characterId)},
                                                  {"points", ClaimedWishesText(claimedWishDatas)}},
                                kPath, ReadAsync(std::move(onComplete), kPath), CommonErrorCallback());
}

void CityLifeEndpoints::GetSingleCharacterData(int characterId,
                                               std::function<void(std::vector<MapCharacterData>)> callback) {
    // The id is part of the path and no parameters are sent: character 12 is asked for at
    // "/v1/character/12".
    const std::string path = "/v1/character/" + std::to_string(characterId);
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, path, ReadAsync(std::move(callback), path),
                                CommonErrorCallback());
}

void CityLifeEndpoints::GetRandomReward(
    std::function<void(std::vector<std::shared_ptr<SelectRewardData>>)> callback) {
    constexpr const char* kPath = "/v1/game/building/reward";
    // An empty callback is replaced by one that does nothing, so ReadAsync receives something
    // callable and the answer is still read and checked when nobody wants the rewards.
    if (!callback) {
        callback = [](const std::vector<std::shared_ptr<SelectRewardData>>& /*entries*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(std::move(callback), kPath), CommonErrorCallback());
}

void CityLifeEndpoints::GetCarsData(std::function<void(CarsData)> callback) {
    constexpr const char* kPath = "/v1/game/car";
    // Same replacement as in GetRandomReward: without a callback the cars are read and dropped.
    if (!callback) {
        callback = [](const CarsData& /*cars*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(std::move(callback), kPath), CommonErrorCallback());
}

void CityLifeEndpoints::GetPrompts(std::function<void(PromptsAnswer)> callback) {
    constexpr const char* kPath = "/v1/user/prompt";
    // A missing callback does not cancel the request; the prompts are fetched, read and then
    // discarded.
    if (!callback) {
        callback = [](const PromptsAnswer& /*answer*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(std::move(callback), kPath), CommonErrorCallback());
}

// The prompt is named by the path alone, so id 8 is a PUT to "/v1/user/prompt/8" with no
// parameters. The handler wraps an empty function, and the caller gets no sign of when, or
// whether, the completion arrived.
void CityLifeEndpoints::SendPromptCompleted(int id) {
    jServerRequest->SendRequest(RequestMethod::PUT, std::nullopt, "/v1/user/prompt/" + std::to_string(id),
                                answers::CallWithoutArguments({}), CommonErrorCallback());
}

namespace {

// A GET without parameters whose answer is read on a worker; a missing callback reads and drops.
template <typename T>
std::function<void(T)> OrDrop(std::function<void(T)> callback) {
    // Calling an empty std::function throws, so a no-op of the same signature takes its place. It
    // keeps the check for a missing callback out of the operations below, which wrap their
    // callback in this helper before ReadAsync.
    if (!callback) {
        return [](const T& /*answer*/) {};
    }
    return callback;
}

}  // namespace

// The orb reads share one shape and differ in path and answer type; the type of the callback
// decides what ReadAsync reads the answer into.
void CityLifeEndpoints::GetOrbBatches(std::function<void(OrbBatchesAnswer)> callback) {
    constexpr const char* kPath = "/v1/user/orb/batches";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(OrDrop(std::move(callback)), kPath), CommonErrorCallback());
}

void CityLifeEndpoints::GetOrbLists(std::function<void(OrbListsAnswer)> callback) {
    constexpr const char* kPath = "/v1/user/orb/lists";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(OrDrop(std::move(callback)), kPath), CommonErrorCallback());
}

void CityLifeEndpoints::GetOrbConditions(std::function<void(std::vector<ConditionData>)> callback) {
    constexpr const char* kPath = "/v1/user/orb/conditions";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(OrDrop(std::move(callback)), kPath), CommonErrorCallback());
}

void CityLifeEndpoints::GetOrbData(std::function<void(OrbDataAnswer)> callback) {
    constexpr const char* kPath = "/v1/user/orb";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(OrDrop(std::move(callback)), kPath), CommonErrorCallback());
}

// Written by hand because a JSON library would not put a space before the colon of "level" and
// "building_id" while leaving none before that of "x" and "y". The array holds exactly one point,
// so one call claims one cell.
std::string CityLifeEndpoints::OrbClaimPointsText(engine::Vector2Int cell, int level, int buildingId) {
    // The server reads this exact spacing.
    return "[{\"x\": " + std::to_string(cell.x) + ", \"y\": " + std::to_string(cell.y) +
           ", \"level\" : " + std::to_string(level) + ", \"building_id\" : " + std::to_string(buildingId) +
           "}]";
}

// The orb and its batch are plain parameters, while the cell, level and building go together as
// JSON text in "points". The answer is a list of map buildings, even though a single cell is
// claimed.
void CityLifeEndpoints::ClaimOrbMapBuildings(
    int orbId, int batchId, engine::Vector2Int cell, int level, int buildingId,
    std::function<void(std::vector<MapBuildingResponse>)> onComplete) {
    constexpr const char* kPath = "/v1/user/orb/claim";
    jServerRequest->SendRequest(RequestMethod::POST,
                                RequestParameters{{"orb_id", std::to_string(orbId)},
                                                  {"batch_id", std::to_string(batchId)},
                                                  {"points", OrbClaimPointsText(cell, level, buildingId)}},
                                kPath, ReadAsync(OrDrop(std::move(onComplete)), kPath),
                                CommonErrorCallback());
}

// Asks the game-wide path; GetUserBubbleData asks the user's path and reads the same answer type,
// so the two are easy to mix up at a call site.
void CityLifeEndpoints::GetBubbleData(std::function<void(BubbleDatasAnswer)> callback) {
    constexpr const char* kPath = "/v1/game/droplet";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(OrDrop(std::move(callback)), kPath), CommonErrorCallback());
}

void CityLifeEndpoints::GetUserBubbleData(std::function<void(BubbleDatasAnswer)> callback) {
    constexpr const char* kPath = "/v1/user/droplet";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(OrDrop(std::move(callback)), kPath), CommonErrorCallback());
}

// Builds the array text by hand to keep its spacing. Two gifts, building 5 at level 1 and building
// 6 at level 2, both in sector 1, give [{ "building_id": 5, "level": 1, "bss_id": 1},{
// "building_id": 6, "level": 2, "bss_id": 1}]; no gifts give "[]".
std::string CityLifeEndpoints::BubbleGiftsText(const std::vector<BubbleBuildingData>& gifts) {
    std::string text = "[";
    for (std::size_t index = 0; index < gifts.size(); ++index) {
        const BubbleBuildingData& gift = gifts[index];
        // The comma goes before every gift but the first, so none trails at the end. The
        // std::string around the next piece is needed because two character pointers cannot be
        // added. The sector is written as its enum number, so renumbering that enum would change
        // what is sent.
        text += (index > 0 ? "," : "") + std::string("{ \"building_id\": ") + std::to_string(gift.Id) +
                ", \"level\": " + std::to_string(gift.Level) +
                ", \"bss_id\": " + std::to_string(static_cast<int>(gift.Sector)) + "}";
    }
    return text + "]";
}

// The whole list goes in one request under "buildings", and the answer is a single BubbleData, not
// one per gift.
void CityLifeEndpoints::BubbleAddItems(const std::vector<BubbleBuildingData>& gifts,
                                       std::function<void(BubbleData)> callback) {
    constexpr const char* kPath = "/v1/user/droplet/add-item";
    jServerRequest->SendRequest(RequestMethod::POST, RequestParameters{{"buildings", BubbleGiftsText(gifts)}},
                                kPath, ReadAsync(OrDrop(std::move(callback)), kPath), CommonErrorCallback());
}

// Places one gift on a cell. Unlike the add-item request, the gift's fields are separate
// parameters here and not JSON text. The flag is sent as the capitalised word "True" or "False",
// which differs from the lowercase JSON booleans.
void CityLifeEndpoints::BubbleUseItem(const BubbleBuildingData& gift, engine::Vector2Int cell, int dropletId,
                                      bool withXp, std::function<void(SimpleMapIdResponse)> callback) {
    constexpr const char* kPath = "/v1/user/droplet/use-item";
    jServerRequest->SendRequest(RequestMethod::POST,
                                RequestParameters{{"building_id", std::to_string(gift.Id)},
                                                  {"level", std::to_string(gift.Level)},
                                                  {"bss_id", std::to_string(static_cast<int>(gift.Sector))},
                                                  {"x", std::to_string(cell.x)},
                                                  {"y", std::to_string(cell.y)},
                                                  {"droplet_id", std::to_string(dropletId)},
                                                  {"with_xp", withXp ? "True" : "False"}},
                                kPath, ReadAsync(OrDrop(std::move(callback)), kPath), CommonErrorCallback());
}

// The discovery answer comes from a path under "quest", although the operation belongs to this
// family.
void CityLifeEndpoints::GetDiscoveryData(std::function<void(DiscoveryAnswer)> callback) {
    constexpr const char* kPath = "/v1/quest/player-building-available";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(OrDrop(std::move(callback)), kPath), CommonErrorCallback());
}

}  // namespace fd
