/*
 * Loads the shop's catalogues, confirms and restores purchases, and serves boosters, energy and
 * worker data. Catalogue handlers parse the text themselves and filter it through ReadStoreList,
 * booster handlers are built by ReadBoosterAnswer, and the remaining typed loads go through
 * ReadAsync. In the catalogue and booster lists an unreadable entry is dropped alone, while an
 * answer of the wrong outer shape fails the request, and the callback does not run. Both
 * real-money purchase calls meet in Confirm, which also reports refusals to analytics.
 */
#include "server/StoreEndpoints.h"

#include <exception>
#include <map>
#include <optional>
#include <string>

#include "city/production/WorkerRecordsJson.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/server/IServerRequest.h"
#include "contracts/store/StoreProducts.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"
#include "player/BoosterDataJson.h"
#include "player/EnergyDataJson.h"
#include "server/RequestEncoding.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "store/purchases/StoreProductsJson.h"
#include "vocabulary/RewardsJson.h"

namespace fd {

void StoreEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IStoreEndpoints>().To<StoreEndpoints>().ToSingleton();
}

void StoreEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
    // Analytics is optional: the pointer stays null when nothing is bound, which is why Confirm
    // tests it before use.
    in.IfBound(jQueltAnalytics);
}

namespace {

// The boosters of an answer array; an entry that cannot be read is logged and left out, so one
// bad booster does not cost the player the others.
IStoreEndpoints::BoosterList ReadBoosterList(const nlohmann::json& json, const std::string& path) {
    // The outer shape is checked outside the per-entry try, so this exception leaves the function
    // and the answer is refused as a whole.
    if (!json.is_array()) {
        throw nlohmann::json::type_error::create(302, "the boosters are not an array", &json);
    }
    IStoreEndpoints::BoosterList boosters;
    for (const nlohmann::json& entry : json) {
        // The try sits inside the loop, and a booster is added only after from_json has returned,
        // so a half-read one never gets into the list. With the second of three entries
        // unreadable, the result holds the first and the third, in that order.
        try {
            auto booster = std::make_shared<BoosterData>();
            from_json(entry, *booster);
            boosters.push_back(std::move(booster));
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Network,
                         "[Server] A booster of " + path +
                             " cannot be read and is left out: " + AnswerFailureReason(error));
        }
    }
    return boosters;
}

// The synchronous route of the booster answers: read at once, on the main thread, inside the
// success handler; an answer that `read` refuses fails its request.
template <typename T, typename Read>
RequestCompleteDelegate ReadBoosterAnswer(std::function<void(T)> callback, Read read) {
    // Both callables are stored in the handler, which runs after this function has returned. A
    // `read` that captured a local by reference would dangle by then.
    return [callback = std::move(callback), read](const std::string& answer) {
        Result<T> value = answers::ReadAnswerNow<T>(answer, read);
        if (!value.Ok()) {
            return AnswerResult::Failed(value.Error().message);
        }
        if (callback) {
            // The value is moved out, which also lets a move-only T through; it must not be used
            // after this line.
            callback(std::move(value).Value());
        }
        return AnswerResult::Ok();
    };
}

// The entries of a store list that read; each one that does not is logged and left out alone.
// `check` names what an entry that reads still lacks, empty when it is whole.
template <typename T, typename Check>
std::vector<T> ReadStoreList(const nlohmann::json& list, const std::string& path, Check check) {
    std::vector<T> read;
    for (const nlohmann::json& entry : list) {
        // Taken before the conversion, so that the log can name an entry that does not convert.
        // dump() keeps the JSON form: 12 is logged as 12 and "a" with its quotes; an entry without
        // an id shows as ?. The contains() test is needed because operator[] on a const object
        // must not be given a missing key.
        const std::string id = entry.is_object() && entry.contains("id") ? entry["id"].dump() : "?";
        try {
            T value = entry.get<T>();
            // Runs only on entries that converted. A check that returns an empty string for
            // everything accepts each of them.
            if (const std::string missing = check(value); !missing.empty()) {
                FD_LOG_ERROR(LoggingChannel::Network, "WRONG CONFIG! No " + missing + " in the entry " + id +
                                                          " of " + path + "; it is left out.");
                continue;
            }
            read.push_back(std::move(value));
        } catch (const std::exception& error) {
            FD_LOG_ERROR(LoggingChannel::Network, "WRONG CONFIG! No readable entry " + id + " in " + path +
                                                      "; it is left out: " + AnswerFailureReason(error));
        }
    }
    return read;
}

// The "offers" list of a catalogue answer; none when the answer has none.
const nlohmann::json* OffersOf(const nlohmann::json& answer) {
    // Text that did not parse arrives as a discarded value, which is no object, so it ends like an
    // answer without the list. The pointer returned points into `answer`, which has to outlive it.
    if (!answer.is_object()) {
        return nullptr;
    }
    const auto offers = answer.find("offers");
    return offers != answer.end() && offers->is_array() ? &*offers : nullptr;
}

// An offer sold for in-game currency is useless without its price, so it is reported as lacking
// "in_game_price". Offers of the other kind pass whether or not that price is empty.
std::string WholeOffer(const InAppShopOffer& offer) {
    return offer.IsInGameOffer() && offer.InGamePrice.empty() ? "\"in_game_price\"" : std::string();
}

}  // namespace

void StoreEndpoints::LoadInAppShopData(std::function<void(InAppShopData)> callback) {
    // Static, so the handler can use it without a capture after this function has returned; an
    // ordinary local would be gone by then.
    static const std::string kPath = "/v1/purchase/offer/common";
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, kPath,
        [callback = std::move(callback)](const std::string& answer) {
            // Kept in a named local because `offers` points into it until the list has been read.
            const nlohmann::json json = serialization::ParseJsonOrDiscarded(answer);
            const nlohmann::json* offers = OffersOf(json);
            if (offers == nullptr) {
                return AnswerResult::Failed("the packs' answer has no \"offers\" list");
            }
            InAppShopData data;
            for (InAppShopProduct& pack : ReadStoreList<InAppShopProduct>(
                     *offers, kPath, [](const InAppShopProduct&) { return std::string(); })) {
                // Packs of another store are dropped without a log line, since they are valid
                // entries. If none is left, the callback still runs, with an empty Products, and
                // the request succeeds.
                if (pack.StoreName == kPlatformStoreName) {
                    data.Products.push_back(std::move(pack));
                }
            }
            if (callback) {
                callback(std::move(data));
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void StoreEndpoints::LoadInAppShopOfferData(std::function<void(InAppShopOffersData)> callback) {
    static const std::string kPath = "/v1/purchase/offer/special";
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, kPath,
        [callback = std::move(callback)](const std::string& answer) {
            const nlohmann::json json = serialization::ParseJsonOrDiscarded(answer);
            const nlohmann::json* offers = OffersOf(json);
            if (offers == nullptr) {
                return AnswerResult::Failed("the offers' answer has no \"offers\" list");
            }
            InAppShopOffersData data;
            // Offers without their in-game price are left out by WholeOffer, so the caller can get
            // fewer offers than the server sent, even none.
            data.Products = ReadStoreList<InAppShopOffer>(*offers, kPath, &WholeOffer);
            if (callback) {
                callback(std::move(data));
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

// Sends the purchase token and order id to `url` and turns the answer into a PurchaseAnswer. The
// product id is not among the parameters; it is captured and copied into the result, so the caller
// can match the answer to its product.
void StoreEndpoints::Confirm(int productId, const std::string& token, const std::string& orderId,
                             const std::string& url, PurchaseCallback callback) {
    RequestParameters parameters{{"token", token}, {"orderId", orderId}, {"debug", "0"}};
    jServerRequest->SendRequest(
        RequestMethod::POST, std::move(parameters), url,
        [this, productId, orderId, callback = std::move(callback)](const std::string& answer) {
            const std::optional<std::map<std::string, std::string>> object = answers::ReadFlatObject(answer);
            if (!object) {
                return AnswerResult::Failed("the purchase answer is no JSON object");
            }
            const auto status = object->find("status");
            // Without a status the outcome is unknown, so the request fails and the callback does
            // not report a refusal.
            if (status == object->end()) {
                return AnswerResult::Failed("the purchase answer has no \"status\"");
            }
            PurchaseAnswer read;
            read.productId = productId;
            // Only the exact text "success" counts; any other status is a refusal.
            read.success = status->second == "success";
            const auto before = object->find("credited_before");
            // Meaningful only for a success: "success" with "1" gives true, while a refused
            // purchase gives false even if the answer holds "1".
            read.creditedBefore = read.success && before != object->end() && before->second == "1";
            // A refusal with a message is a complete answer: analytics hears of it, the callback
            // gets success == false and the request ends Ok. A refusal without a message fails the
            // request before either is called.
            if (!read.success) {
                const auto message = object->find("message");
                if (message == object->end()) {
                    return AnswerResult::Failed("the refused purchase's answer has no \"message\"");
                }
                if (jQueltAnalytics != nullptr) {
                    // The order id is a secret: analytics gets its MD5 only.
                    jQueltAnalytics->OnInAppPurchaseFail(RequestEncoding::Md5Sum(orderId), message->second);
                }
            }
            if (callback) {
                callback(read);
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void StoreEndpoints::BuyInAppProduct(int productId, const std::string& orderId, const std::string& token,
                                     PurchaseCallback callback) {
    // This function takes the order id before the token, while Confirm and BuyEventBuilding take
    // the token first. All of them are strings, so the compiler does not notice a swap.
    Confirm(productId, token, orderId, "/v1/purchase/offer/buy/" + std::to_string(productId),
            std::move(callback));
}

void StoreEndpoints::BuyEventBuilding(int productId, const std::string& token, const std::string& orderId,
                                      PurchaseCallback callback) {
    // The path names no product, so here the product id serves only to mark the answer handed to
    // the callback.
    Confirm(productId, token, orderId, "/v1/event/buy", std::move(callback));
}

void StoreEndpoints::LoadSoftCurrencyBundles(std::function<void(std::vector<SoftCurrencyProduct>)> callback) {
    static const std::string kPath = "/v1/game/coin-package";
    jServerRequest->SendRequestHash(
        RequestMethod::GET, std::nullopt, kPath,
        [callback = std::move(callback)](const std::string& answer) {
            const nlohmann::json json = serialization::ParseJsonOrDiscarded(answer);
            // This answer is a bare list, with no "offers" object around it. A discarded value
            // from unparsable text is no array either, so this one test covers both cases.
            if (!json.is_array()) {
                return AnswerResult::Failed("the coin packages are no JSON list");
            }
            std::vector<SoftCurrencyProduct> bundles = ReadStoreList<SoftCurrencyProduct>(
                json, kPath, [](const SoftCurrencyProduct&) { return std::string(); });
            if (callback) {
                callback(std::move(bundles));
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void StoreEndpoints::PurchaseSoftCurrencyBundle(const std::string& bundleId, std::function<void()> callback) {
    // The bundle id goes out twice, as the "id" parameter and as the end of the path. The handler
    // does not parse the answer: once it is called, the purchase counts as done and the callback
    // runs without a value.
    jServerRequest->SendRequest(
        RequestMethod::PUT, RequestParameters{{"id", bundleId}, {"type", "1"}},
        "/v1/user/coin-package/" + bundleId,
        [this, callback = std::move(callback)](const std::string& answer) {
            DebugLog("PurchaseSoftCurrencyBundle: " + answer);
            if (callback) {
                callback();
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback());
}

void StoreEndpoints::RestoreIAP(std::function<void(std::vector<WorthList>)> onSuccessCallback, bool claim) {
    RequestParameters parameters;
    // A restore without a claim sends an empty parameter list.
    if (claim) {
        parameters.emplace_back("push_reward", "1");
    }
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), "/v1/purchase/offer/restore",
                                ReadAsync(std::move(onSuccessCallback), "/v1/purchase/offer/restore"),
                                CommonErrorCallback());
}

void StoreEndpoints::IndicationWatchCategory(int categoryId) {
    // Prepared for a report the server does not take yet: nothing is sent.
    const RequestParameters parameters{{"category_id", std::to_string(categoryId)}};
    static_cast<void>(parameters);
}

void StoreEndpoints::IndicationWatchBuilding(int buildingId) {
    const RequestParameters parameters{{"building_id", std::to_string(buildingId)}};
    static_cast<void>(parameters);
}

void StoreEndpoints::LoadMapBuildingsPremiumSkipData(
    std::shared_ptr<IMapBuildingsSkipData> data,
    std::function<void(std::shared_ptr<IMapBuildingsSkipData>)> callback) {
    // No request is made: the callback gets the same object back before this function returns.
    if (callback) {
        callback(std::move(data));
    }
}

void StoreEndpoints::GetBoosters(std::function<void(BoosterList)> onComplete) {
    static const std::string kPath = "/v1/user/booster";
    jServerRequest->SendRequest(
        RequestMethod::GET, RequestParameters{}, kPath,
        ReadBoosterAnswer(std::move(onComplete),
                          [](const nlohmann::json& json) { return ReadBoosterList(json, kPath); }),
        CommonErrorCallback());
}

void StoreEndpoints::UseBooster(int characterId, int boosterId,
                                std::function<void(UseSeedBoosterResponse)> onComplete) {
    RequestParameters parameters{{"booster_id", std::to_string(boosterId)},
                                 {"character_id", std::to_string(characterId)}};
    jServerRequest->SendRequest(RequestMethod::POST, std::move(parameters), "/v1/character/boost",
                                ReadBoosterAnswer(std::move(onComplete),
                                                  [](const nlohmann::json& json) {
                                                      // Checked before the conversion, so a list or a
                                                      // plain text is refused with a clear reason. This
                                                      // answer is a single record, so there is no entry to
                                                      // skip: a conversion that throws fails the request.
                                                      if (!json.is_object()) {
                                                          throw nlohmann::json::type_error::create(
                                                              302, "the boost answer is not an object",
                                                              &json);
                                                      }
                                                      return json.get<UseSeedBoosterResponse>();
                                                  }),
                                CommonErrorCallback());
}

// The answer is read as a booster list, just as in GetBoosters, so an entry that cannot be read is
// missing from the result although the purchase itself succeeded.
void StoreEndpoints::BuyBooster(int boosterId, std::function<void(BoosterList)> onComplete) {
    static const std::string kPath = "/v1/user/booster/buy";
    jServerRequest->SendRequest(
        RequestMethod::POST, RequestParameters{{"booster_id", std::to_string(boosterId)}}, kPath,
        ReadBoosterAnswer(std::move(onComplete),
                          [](const nlohmann::json& json) { return ReadBoosterList(json, kPath); }),
        CommonErrorCallback());
}

void StoreEndpoints::GetEnergyConfig(std::function<void(EnergyConfig)> callback) {
    // The path is written twice, once for the queue and once for ReadAsync, so the two have to be
    // changed together. The same holds for the loads below.
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/user/energy",
                                ReadAsync(std::move(callback), "/v1/user/energy"), CommonErrorCallback());
}

void StoreEndpoints::GetEnergyShopOffers(std::function<void(EnergyShopData)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/purchase/offer/energy",
                                ReadAsync(std::move(callback), "/v1/purchase/offer/energy"),
                                CommonErrorCallback());
}

void StoreEndpoints::GetWorkerShopOffers(std::function<void(WorkerShopData)> callback) {
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/purchase/offer/workers",
                                ReadAsync(std::move(callback), "/v1/purchase/offer/workers"),
                                CommonErrorCallback());
}

void StoreEndpoints::GetBaseWorkerData(std::function<void(std::vector<BaseWorkerData>)> callback) {
    // The parameter type of the callback decides what the answer is read as, here a vector of
    // BaseWorkerData; changing that type changes the expected JSON.
    jServerRequest->SendRequest(RequestMethod::GET, RequestParameters{}, "/v1/game/workers",
                                ReadAsync(std::move(callback), "/v1/game/workers"), CommonErrorCallback());
}

}  // namespace fd
