/*
 * Carries the order, ship and souk operations to the server and reads their answers. Order
 * contents are first written as JSON text by the helpers here, then sent as plain string
 * parameters. Answers are handled in one of three ways: read on the spot by a handler that fails
 * the request if the text cannot be read, passed to ReadAsync, or accepted unread for the two
 * plain skips. The souk methods share SoukRequest, which also tells the caller of a failure; the
 * others leave failures to the common error callback.
 */
#include "server/TradeEndpoints.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "city/mapobjects/MapAnswerModelsJson.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/player/BalanceRecords.h"
#include "contracts/server/IServerRequest.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/OrderDeskDataJson.h"
#include "server/ItemCollectionText.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "trade/bazaar/BazaarModelsJson.h"
#include "trade/seaport/ShipRecordsJson.h"

namespace fd {

// A single instance serves the interface. It has to outlive the requests it queues, since the souk
// error handler keeps a pointer to it.
void TradeEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<ITradeEndpoints>().To<TradeEndpoints>().ToSingleton();
}

void TradeEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
}

namespace {

// Shared by both text builders below, so a displayed order has the same five keys in either text.
// The ordered JSON type writes keys in the order they are set here; the plain type would sort them
// by name.
nlohmann::ordered_json DisplayedOrderJson(const ItemDisplayedOrder& order) {
    nlohmann::ordered_json json;
    json["order_id"] = order.order_id;
    json["order_index"] = order.order_index;
    json["order_requirement_id"] = order.order_requirement_id;
    json["order_reward_id"] = order.order_reward_id;
    json["status"] = order.status;
    return json;
}

}  // namespace

std::string SendOrderDataText(const SendOrderData& data) {
    // Made an array explicitly: a default JSON value is null, so an empty list would otherwise be
    // written as null and not as []. The same holds for the two lists below.
    nlohmann::ordered_json buildings = nlohmann::ordered_json::array();
    for (const ItemBuildingModel& building : data.buildings) {
        nlohmann::ordered_json entry;
        entry["x"] = building.x;
        entry["y"] = building.y;
        entry["bss_id"] = building.bss_id;
        entry["building_id"] = building.building_id;
        entry["building_level"] = building.building_level;
        buildings.push_back(std::move(entry));
    }
    nlohmann::ordered_json products = nlohmann::ordered_json::array();
    for (const ItemProductModel& product : data.products) {
        nlohmann::ordered_json entry;
        entry["product_id"] = product.product_id;
        entry["count"] = product.count;
        products.push_back(std::move(entry));
    }
    nlohmann::ordered_json displayed = nlohmann::ordered_json::array();
    for (const ItemDisplayedOrder& order : data.displayedOrder) {
        displayed.push_back(DisplayedOrderJson(order));
    }
    // The key order of the text is fixed by these assignments. With three empty lists, requirement
    // 4, reward 7 and index 1 the text is
    // {"buildings":[],"products":[],"displayedOrder":[],"requirementId":4,"rewardId":7,"index":1}.
    nlohmann::ordered_json json;
    json["buildings"] = std::move(buildings);
    json["products"] = std::move(products);
    json["displayedOrder"] = std::move(displayed);
    json["requirementId"] = data.requirementId;
    json["rewardId"] = data.rewardId;
    json["index"] = data.index;
    return json.dump();
}

std::string DisplayedOrdersText(const ItemDisplayedOrders& displayed) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ItemDisplayedOrder& order : displayed.OrderLoadModel) {
        list.push_back(DisplayedOrderJson(order));
    }
    // The list is wrapped in an object under one key, so having no orders gives
    // {"OrderLoadModel":[]}.
    nlohmann::ordered_json json;
    json["OrderLoadModel"] = std::move(list);
    return json.dump();
}

void TradeEndpoints::GetPlayerOrders(std::function<void(std::vector<OrderStatusData>)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, std::nullopt, "/v1/user/orders",
        [callback = std::move(callback)](const std::string& answer) {
            // The answer is read before the callback is looked at, so an unreadable answer fails
            // the request even when nobody is waiting for the list.
            auto history = answers::ReadAnswerNow<std::vector<OrderStatusData>>(
                answer, [](const nlohmann::json& json) { return ReadOrderHistory(json); });
            if (!history.Ok()) {
                return AnswerResult::Failed(history.Error().message);
            }
            // The callback runs inside the success handler, before the request is reported as
            // done, and takes the list over by move.
            if (callback) {
                callback(std::move(history).Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void TradeEndpoints::SendOrder(int orderId, const SendOrderData& removedObjects,
                               const ItemDisplayedOrders& displayed,
                               const std::vector<UsedReward>& spawnedBuildings,
                               std::function<void(std::vector<MapBuildingResponse>)> onComplete) {
    constexpr const char* kPath = "/v1/user/orders/send";
    // An empty callback is replaced with one that does nothing, so that ReadAsync always has
    // something to call and the answer is still read.
    if (!onComplete) {
        onComplete = [](std::vector<MapBuildingResponse> /*made*/) {};
    }
    // Order id 0 marks a report of the displayed orders and not a real send. Only `displayed` is
    // used then; the removed objects and the rewards are ignored. For any other id it is the
    // reverse, and `displayed` is not sent.
    if (orderId == 0) {
        // What the slots show: the answer is read as every send's is, and not used.
        jServerRequest->SendRequest(RequestMethod::POST,
                                    RequestParameters{{"displayed_order", DisplayedOrdersText(displayed)}},
                                    kPath, ReadAsync(std::move(onComplete), kPath), CommonErrorCallback());
        return;
    }
    // The requirement, reward and index values travel twice, inside the item_collection text and
    // as parameters of their own. Both come from removedObjects, so they agree. With no spawned
    // buildings the reward is the four-letter text "null", not an empty list.
    RequestParameters parameters{
        {"order_id", std::to_string(orderId)},
        {"item_collection", SendOrderDataText(removedObjects)},
        {"reward", spawnedBuildings.empty() ? std::string("null") : UsedRewardsText(spawnedBuildings)},
        {"order_requirement_id", std::to_string(removedObjects.requirementId)},
        {"order_reward_id", std::to_string(removedObjects.rewardId)},
        {"order_index", std::to_string(removedObjects.index)}};
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), kPath,
                                ReadAsync(std::move(onComplete), kPath), CommonErrorCallback());
}

// The separate order id is not used; the id sent is the one in `status`, together with the
// requirement, reward and slot index that belong to it. Any answer counts as success, as its text
// is not read.
void TradeEndpoints::SkipOrder(int /*orderId*/, const ItemDisplayedOrder& status) {
    jServerRequest->SendRequest(
        RequestMethod::POST,
        RequestParameters{{"order_id", std::to_string(status.order_id)},
                          {"order_requirement_id", std::to_string(status.order_requirement_id)},
                          {"order_reward_id", std::to_string(status.order_reward_id)},
                          {"order_index", std::to_string(status.order_index)}},
        "/v1/user/orders/skip", [](const std::string&) { return AnswerResult::Ok(); }, CommonErrorCallback());
}

void TradeEndpoints::GetShips(std::function<void(std::vector<std::shared_ptr<ShipData>>)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, std::nullopt, "/v1/game/ship",
        [callback = std::move(callback)](const std::string& answer) {
            // Same pattern as GetPlayerOrders: an unreadable answer returns Failed with the
            // reader's message and the callback is not called.
            auto ships = answers::ReadAnswerNow<std::vector<std::shared_ptr<ShipData>>>(
                answer, [](const nlohmann::json& json) { return ReadShips(json); });
            if (!ships.Ok()) {
                return AnswerResult::Failed(ships.Error().message);
            }
            if (callback) {
                callback(std::move(ships).Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void TradeEndpoints::GetPlayerShips(std::function<void(std::vector<ShipLastOrderData>)> callback) {
    jServerRequest->SendRequest(
        RequestMethod::GET, std::nullopt, "/v1/user/ship",
        [callback = std::move(callback)](const std::string& answer) {
            // This reads the player's last ship orders from the user path, while GetShips reads
            // ShipData from the game path; the two answers have different readers and cannot be
            // swapped.
            auto last = answers::ReadAnswerNow<std::vector<ShipLastOrderData>>(
                answer, [](const nlohmann::json& json) { return ReadShipLastOrders(json); });
            if (!last.Ok()) {
                return AnswerResult::Failed(last.Error().message);
            }
            if (callback) {
                callback(std::move(last).Value());
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void TradeEndpoints::SendShipOrder(int orderId, const SendOrderData& removedObjects,
                                   const std::vector<UsedReward>& spawnedBuildings,
                                   std::function<void(std::vector<MapBuildingResponse>)> onComplete) {
    constexpr const char* kPath = "/v1/user/ship/send";
    // The contents use the same text as SendOrder, but the id goes under "ship_order_id". The
    // reward text is built by UsedRewardsText even for an empty list, without the "null" case of
    // SendOrder.
    RequestParameters parameters{{"ship_order_id", std::to_string(orderId)},
                                 {"item_collection", SendOrderDataText(removedObjects)},
                                 {"reward", UsedRewardsText(spawnedBuildings)}};
    if (!onComplete) {
        onComplete = [](std::vector<MapBuildingResponse> /*made*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), kPath,
                                ReadAsync(std::move(onComplete), kPath), CommonErrorCallback());
}

void TradeEndpoints::SkipShipOrder(int orderId) {
    // The answer's text is ignored, so there is no callback to tell the caller that the skip went
    // through.
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"ship_order_id", std::to_string(orderId)}},
        "/v1/user/ship/skip", [](const std::string&) { return AnswerResult::Ok(); }, CommonErrorCallback());
}

void TradeEndpoints::ConfirmSkipShuffleOrder(int orderId, bool adsSkip,
                                             std::function<void(SkipAnswer)> resultCallback) {
    // Kept as a named constant because the same call uses it twice, for the request and for
    // ReadAsync. Moving it into either one could leave the other with an empty path, as the order
    // in which arguments are evaluated is not fixed. Order 7 skipped by an ad posts id "7" and
    // type "1" to "/v1/user/seaport/skip-wait/7".
    const std::string path = "/v1/user/seaport/skip-wait/" + std::to_string(orderId);
    RequestParameters parameters{{"id", std::to_string(orderId)}, {"type", adsSkip ? "1" : "0"}};
    if (!resultCallback) {
        resultCallback = [](SkipAnswer /*answer*/) {};
    }
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), path,
                                ReadAsync(std::move(resultCallback), path), CommonErrorCallback());
}

// Common route of the souk operations, each of which is answered with a whole SoukData. The caller
// chooses the verb and the full path.
void TradeEndpoints::SoukRequest(RequestMethod method, std::string path, SoukCallback callback,
                                 std::function<void()> onError) {
    // A failure never calls `callback`; the parameter map is empty for the verbs that send one.
    std::optional<RequestParameters> parameters;
    // GET leaves the optional empty, so LoadSouk sends no parameters at all, while POST and PUT
    // carry a map with no entries.
    if (method != RequestMethod::GET) {
        parameters = RequestParameters{};
    }
    jServerRequest->SendRequest(
        method, std::move(parameters), path,
        [callback = std::move(callback)](const std::string& answer) {
            auto data = answers::ReadAnswerNow<std::shared_ptr<SoukData>>(
                answer, [](const nlohmann::json& json) { return ReadSoukData(json); });
            if (!data.Ok()) {
                return AnswerResult::Failed(data.Error().message);
            }
            if (callback) {
                callback(std::move(data).Value());
            }
            return AnswerResult::Ok();
        },
        [this, onError = std::move(onError)](const std::shared_ptr<IErrorData>& error) {
            ReportError(error);
            if (onError) {
                onError();
            }
        });
}

void TradeEndpoints::LoadSouk(SoukCallback callback, std::function<void()> onError) {
    SoukRequest(RequestMethod::GET, "/v1/user/souk", std::move(callback), std::move(onError));
}

void TradeEndpoints::ShuffleSouk(SoukCallback callback, std::function<void()> onError) {
    SoukRequest(RequestMethod::POST, "/v1/user/souk/shuffle", std::move(callback), std::move(onError));
}

void TradeEndpoints::SkipSoukShuffleTime(SoukCallback callback, std::function<void()> onError) {
    SoukRequest(RequestMethod::POST, "/v1/user/souk/skip", std::move(callback), std::move(onError));
}

// Unlocking a slot is a POST and buying one is a PUT, for the top and the bottom row alike. The
// slot goes into the path and nothing else is sent: buying top slot 2 is a PUT to
// "/v1/user/souk/buy-top-slot/2".
void TradeEndpoints::UnlockTopSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) {
    SoukRequest(RequestMethod::POST, "/v1/user/souk/unlock-top-slot/" + std::to_string(slotId),
                std::move(callback), std::move(onError));
}

void TradeEndpoints::BuyTopSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) {
    SoukRequest(RequestMethod::PUT, "/v1/user/souk/buy-top-slot/" + std::to_string(slotId),
                std::move(callback), std::move(onError));
}

void TradeEndpoints::UnlockBottomSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) {
    SoukRequest(RequestMethod::POST, "/v1/user/souk/unlock-bottom-slot/" + std::to_string(slotId),
                std::move(callback), std::move(onError));
}

void TradeEndpoints::BuyBottomSoukSlot(int slotId, SoukCallback callback, std::function<void()> onError) {
    SoukRequest(RequestMethod::PUT, "/v1/user/souk/buy-bottom-slot/" + std::to_string(slotId),
                std::move(callback), std::move(onError));
}

// The box type takes the place of the slot number at the end of the path, and the answer is again
// the whole souk, not just the contents of the box.
void TradeEndpoints::BuySoukLootbox(int boxType, SoukCallback onSuccessCallback,
                                    std::function<void()> onError) {
    SoukRequest(RequestMethod::PUT, "/v1/user/souk/buy-lootbox/" + std::to_string(boxType),
                std::move(onSuccessCallback), std::move(onError));
}

}  // namespace fd
