/*
 * Builds the requests for production slots, crop fields and product purchases, and turns their
 * answers into callback values. Ids given as a TextSource are read when the queue builds the
 * request, while numbers, positions, product lists and city headers become text at the call. Where
 * a lazy request's path ends in a slash, the id source is passed along as the path suffix. The
 * answer handlers differ in strictness: some fail the request on an unreadable answer, others fall
 * back to 0 or false, and the field check skips the callback. Inject fills the game manager and
 * city that the production skip reads.
 */
#include "server/ProductionEndpoints.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "city/mapobjects/MapAnswerModelsJson.h"
#include "city/production/CityServiceRecordsJson.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IUserCity.h"
#include "contracts/server/IErrorData.h"
#include "contracts/server/IServerRequest.h"
#include "platform/ioc/InjectionBinder.h"
#include "server/ServerCommunicator.h"
#include "server/ServerResponseCodes.h"
#include "server/internal/ServerCommunicatorJson.h"
#include "vocabulary/TextForm.h"

namespace fd {

namespace {

constexpr const char* kProduction = "/v1/factory/production";

LazyParameter<std::string> Fixed(std::string value) {
    return LazyParameter<std::string>(std::move(value));
}

// Keeps the function instead of its result: the queue asks for the text while it builds the
// request, so an id that changes during the wait is sent in its newer form. A producer that throws
// fails the request.
LazyParameter<std::string> Later(std::function<std::string()> producer) {
    return LazyParameter<std::string>(std::move(producer));
}

RequestHeaders CityHeader(int cityId) {
    return RequestHeaders{{"city-id", std::to_string(cityId)}};
}

// The integer of a flat object's member; none when it is absent or no integer.
std::optional<int> IntegerMember(const std::map<std::string, std::string>& object, const std::string& key) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return std::nullopt;
    }
    return ParseDecimalInt32(found->second);
}

// Reads the answer's `key` as an integer, 0 when the answer has none; a value that is present but
// no integer fails the request.
RequestCompleteDelegate SingleValue(std::string key, std::function<void(int)> onSuccess) {
    return [key = std::move(key), onSuccess = std::move(onSuccess)](const std::string& answer) {
        // Absence and bad text are told apart here. For the key "skip_price", the value 12 gives
        // onSuccess(12), a missing key gives onSuccess(0), and the value abc returns Failed
        // without calling back.
        const std::optional<std::string> value = ServerCommunicator::GetResponseValue(answer, key);
        int number = 0;
        if (value) {
            const std::optional<int> parsed = ParseDecimalInt32(*value);
            if (!parsed) {
                return AnswerResult::Failed("\"" + key + "\" of the answer is no integer");
            }
            number = *parsed;
        }
        if (onSuccess) {
            onSuccess(number);
        }
        return AnswerResult::Ok();
    };
}

// The whole answer read as an integer, 0 when it is not one.
RequestCompleteDelegate PlainInteger(std::function<void(int)> onSuccess) {
    return [onSuccess = std::move(onSuccess)](const std::string& answer) {
        if (onSuccess) {
            // Unlike SingleValue, text that is no integer still completes the request: 25 gives
            // 25, while abc gives 0, so the caller cannot tell such an answer from a real 0.
            onSuccess(ParseDecimalInt32(answer).value_or(0));
        }
        return AnswerResult::Ok();
    };
}

}  // namespace

void ProductionEndpoints::Register(ioc::InjectionBinder& binder) {
    binder.Bind<IProductionEndpoints>().To<ProductionEndpoints>().ToSingleton();
}

void ProductionEndpoints::Inject(ioc::Injector& in) {
    EndpointFamily::Inject(in);
    in(jGameManager);
    in(jUserCity);
}

// Writes the counts as a JSON object by hand, in the iteration order of `products`. Two entries, 3
// with count 2 and 7 with count 1, build {"3":2,"7":1, in the loop; the last comma is dropped and
// the brace added, giving {"3":2,"7":1}. The ids are quoted because JSON member names must be
// strings.
std::string ProductionEndpoints::ProductsText(const ProductCounts& products) {
    std::string text = "{";
    for (const auto& [productId, count] : products) {
        text += "\"" + std::to_string(productId) + "\":" + std::to_string(count) + ",";
    }
    // With no products the text is just the opening brace, so nothing is removed and the result is
    // {}. back() has a character to read because the text starts with that brace.
    if (text.back() == ',') {
        text.pop_back();
    }
    return text + "}";
}

RequestErrorCallback ProductionEndpoints::DropWarehouseFull() {
    return [this](const std::shared_ptr<IErrorData>& error) {
        // The test for null comes first because the code is read through the pointer; a null error
        // goes on to ReportError. A full warehouse ends here with no report, and the caller's
        // onSuccess is not called for either kind of failure.
        if (error && error->HttpErrorCode() == ServerResponseCodes::NotEnoughSpaceInWarehouse) {
            return;
        }
        ReportError(error);
    };
}

void ProductionEndpoints::PurchaseProduct(int userCityId, int productId, int count,
                                          std::function<void()> onSuccess) {
    // The product id goes out twice, in the path and as a parameter: product 5 with count 3 is a
    // PUT to /v1/purchase/product/5 with id 5 and amount 3.
    jServerRequest->SendRequest(
        RequestMethod::PUT,
        RequestParameters{{"id", std::to_string(productId)}, {"amount", std::to_string(count)}},
        "/v1/purchase/product/" + std::to_string(productId),
        answers::CallWithoutArguments(std::move(onSuccess)), CommonErrorCallback(), CityHeader(userCityId));
}

void ProductionEndpoints::PurchaseProducts(int userCityId, const ProductCounts& products,
                                           std::function<void()> onSuccess) {
    // ProductsText runs now, so the reference to `products` is not needed after this call and
    // later changes to the map do not reach the queued request.
    jServerRequest->SendRequest(RequestMethod::POST, RequestParameters{{"products", ProductsText(products)}},
                                "/v1/purchase/product", answers::CallWithoutArguments(std::move(onSuccess)),
                                CommonErrorCallback(), CityHeader(userCityId));
}

void ProductionEndpoints::StartProduceGood(TextSource mapObjectId, int slotId, int productId,
                                           std::function<void(int id, int timeLeft)> onSuccess) {
    LazyRequestParameters parameters;
    parameters.emplace_back("building_id", Later(std::move(mapObjectId)));
    parameters.emplace_back("slot_id", Fixed(std::to_string(slotId)));
    parameters.emplace_back("product_id", Fixed(std::to_string(productId)));
    jServerRequest->SendRequest(
        RequestMethod::POST, kProduction, std::move(parameters),
        [onSuccess = std::move(onSuccess)](const std::string& answer) {
            // A null answer would leave the slot waiting for ever: it counts as unreadable.
            const auto object = answers::ReadFlatObject(answer);
            if (!object) {
                return AnswerResult::Failed("the production start answer is no JSON object");
            }
            const std::optional<int> id = IntegerMember(*object, "id");
            const std::optional<int> timeLeft = IntegerMember(*object, "time_left");
            // This tests presence, not value, so a time left of 0 passes. Both numbers are needed
            // before the callback runs: {"id":17,"time_left":60} gives onSuccess(17, 60), while an
            // answer with just the id fails the request.
            if (!id || !timeLeft) {
                return AnswerResult::Failed(
                    "the production start answer lacks an integer \"id\" or \"time_left\"");
            }
            if (onSuccess) {
                onSuccess(*id, *timeLeft);
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback(), std::nullopt, {});
}

void ProductionEndpoints::VerifyProduceGood(TextSource productionId,
                                            std::function<void(int timeLeft)> onSuccess) {
    LazyRequestParameters parameters;
    parameters.emplace_back("id", Later(std::move(productionId)));
    jServerRequest->SendRequest(
        RequestMethod::GET, kProduction, std::move(parameters),
        [onSuccess = std::move(onSuccess)](const std::string& answer) {
            const auto object = answers::ReadFlatObject(answer);
            if (!object) {
                return AnswerResult::Failed("the production check answer is no JSON object");
            }
            const std::optional<int> timeLeft = IntegerMember(*object, "time_left");
            if (!timeLeft) {
                return AnswerResult::Failed("the production check answer lacks an integer \"time_left\"");
            }
            if (onSuccess) {
                onSuccess(*timeLeft);
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback(), std::nullopt, {});
}

void ProductionEndpoints::ShipProductFromFactory(TextSource productionId, std::function<void()> onSuccess) {
    // The empty parameter list picks the overload that takes a suffix source, which puts the
    // production id at the end of the path once the request is built. An id of 31 gives
    // /v1/factory/warehouse/31.
    jServerRequest->SendRequest(RequestMethod::PUT, "/v1/factory/warehouse/", LazyRequestParameters{},
                                answers::CallWithoutArguments(std::move(onSuccess)), DropWarehouseFull(),
                                std::nullopt, std::move(productionId));
}

void ProductionEndpoints::UnlockFactorySlot(TextSource mapObjectId, std::function<void(int)> onSuccess) {
    jServerRequest->SendRequest(RequestMethod::PUT, "/v1/user/product/", LazyRequestParameters{},
                                PlainInteger(std::move(onSuccess)), DropWarehouseFull(), std::nullopt,
                                std::move(mapObjectId));
}

void ProductionEndpoints::SkipFactoryProduction(TextSource mapId, TextSource slotId,
                                                std::function<void(SkipAnswer)> callback) {
    // The city is the one played at the call; the ids are read at send.
    RequestHeaders headers{{"city-id", answers::CurrentCityId(jGameManager, jUserCity)}};
    LazyRequestParameters parameters;
    parameters.emplace_back("slot", Later(std::move(slotId)));
    // `mapId` is copied here because it is moved into the path suffix below; moving it twice would
    // leave the suffix with an unspecified source. The source is therefore read for both places
    // and has to give the same id when called again.
    parameters.emplace_back("id", Later(mapId));
    constexpr const char* kPath = "/v1/factory/production-skip/extra/";
    jServerRequest->SendRequest(RequestMethod::GET, kPath, std::move(parameters),
                                ReadAsync(std::move(callback), kPath), CommonErrorCallback(),
                                std::move(headers), std::move(mapId));
}

void ProductionEndpoints::GetProductionSlots(
    std::function<void(std::vector<BuildingProductionInfo>)> activeProductionSlots) {
    constexpr const char* kPath = "/v1/user/status-effects/production";
    jServerRequest->SendRequest(RequestMethod::GET, std::nullopt, kPath,
                                ReadAsync(std::move(activeProductionSlots), kPath), CommonErrorCallback());
}

// The field id is sent as a parameter, so `path` carries no trailing slash; VerifyGrowingAt
// instead appends the id to its path.
void ProductionEndpoints::StartGrowingAt(const std::string& path, TextSource mapObjectId, int productId,
                                         std::function<void()> onSuccess) {
    LazyRequestParameters parameters;
    parameters.emplace_back("building_id", Later(std::move(mapObjectId)));
    parameters.emplace_back("product_id", Fixed(std::to_string(productId)));
    jServerRequest->SendRequest(RequestMethod::POST, path, std::move(parameters),
                                answers::CallWithoutArguments(std::move(onSuccess)), CommonErrorCallback(),
                                std::nullopt, {});
}

void ProductionEndpoints::StartGrowing(TextSource mapObjectId, int productId,
                                       std::function<void()> onSuccess) {
    StartGrowingAt("/v1/factory/agricultural-field", std::move(mapObjectId), productId, std::move(onSuccess));
}

void ProductionEndpoints::StartTutorialGrowing(TextSource mapObjectId, int productId,
                                               std::function<void()> onSuccess) {
    StartGrowingAt("/v1/tutorial/agricultural-field", std::move(mapObjectId), productId,
                   std::move(onSuccess));
}

void ProductionEndpoints::VerifyGrowingAt(const std::string& path, TextSource mapObjectId,
                                          std::function<void(int)> onSuccess) {
    // The id source becomes the path suffix, so `path` has to end in a slash:
    // /v1/factory/agricultural-field/ with id 8 asks for /v1/factory/agricultural-field/8.
    jServerRequest->SendRequest(
        RequestMethod::GET, path, LazyRequestParameters{},
        [onSuccess = std::move(onSuccess)](const std::string& answer) {
            // Only an integer answer calls back.
            const std::optional<int> value = ParseDecimalInt32(answer);
            // Other text still returns Ok, so the request completes and the queue moves on while
            // the caller hears nothing. VerifyProduceGood is stricter and fails the request in
            // that case.
            if (value && onSuccess) {
                onSuccess(*value);
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback(), std::nullopt, std::move(mapObjectId));
}

void ProductionEndpoints::VerifyGrowing(TextSource mapObjectId, std::function<void(int)> onSuccess) {
    VerifyGrowingAt("/v1/factory/agricultural-field/", std::move(mapObjectId), std::move(onSuccess));
}

void ProductionEndpoints::VerifyTutorialGrowing(TextSource mapObjectId, std::function<void(int)> onSuccess) {
    VerifyGrowingAt("/v1/tutorial/agricultural-field/", std::move(mapObjectId), std::move(onSuccess));
}

void ProductionEndpoints::Harvesting(TextSource mapObjectId, Vector2F position, int userCityId,
                                     std::function<void(int)> onSuccess) {
    LazyRequestParameters parameters;
    // Copied, not moved, as the same source also supplies the path suffix. The position is turned
    // into text now, so it stays that of the call even if the request waits.
    parameters.emplace_back("id", Later(mapObjectId));
    parameters.emplace_back("x", Fixed(FloatToText(position.X)));
    parameters.emplace_back("y", Fixed(FloatToText(position.Y)));
    jServerRequest->SendRequest(RequestMethod::PUT, "/v1/factory/agricultural-field/", std::move(parameters),
                                SingleValue("quelt_gems", std::move(onSuccess)), CommonErrorCallback(),
                                CityHeader(userCityId), std::move(mapObjectId));
}

void ProductionEndpoints::TutorialHarvesting(TextSource mapObjectId, int userCityId,
                                             std::function<void(int)> onSuccess) {
    LazyRequestParameters parameters;
    parameters.emplace_back("id", Later(mapObjectId));
    jServerRequest->SendRequest(RequestMethod::PUT, "/v1/tutorial/agricultural-field/", std::move(parameters),
                                SingleValue("quelt_gems", std::move(onSuccess)), CommonErrorCallback(),
                                CityHeader(userCityId), std::move(mapObjectId));
}

void ProductionEndpoints::SkipGrowingAt(const std::string& path, int cityId, TextSource mapId,
                                        std::function<void(int)> onSuccess) {
    jServerRequest->SendRequest(RequestMethod::GET, path, LazyRequestParameters{},
                                SingleValue("skip_price", std::move(onSuccess)), CommonErrorCallback(),
                                CityHeader(cityId), std::move(mapId));
}

void ProductionEndpoints::SkipAgriculturalGrowing(int cityId, TextSource mapId,
                                                  std::function<void(int)> onSuccess) {
    SkipGrowingAt("/v1/factory/agricultural-skip/extra/", cityId, std::move(mapId), std::move(onSuccess));
}

void ProductionEndpoints::SkipTutorialAgriculturalGrowing(int cityId, TextSource mapId,
                                                          std::function<void(int)> onSuccess) {
    SkipGrowingAt("/v1/tutorial/agricultural-skip/extra/", cityId, std::move(mapId), std::move(onSuccess));
}

void ProductionEndpoints::FreeSkipAgriculturalGrowing(int cityId, TextSource mapId,
                                                      std::function<void(bool)> onSuccess) {
    LazyRequestParameters parameters;
    // This parameter is what sets the request apart from SkipAgriculturalGrowing, which uses the
    // same path; the answer is then read as a true or false word instead of a price.
    parameters.emplace_back("free", Fixed("1"));
    jServerRequest->SendRequest(
        RequestMethod::GET, "/v1/factory/agricultural-skip/extra/", std::move(parameters),
        [onSuccess = std::move(onSuccess)](const std::string& answer) {
            if (onSuccess) {
                // A body that cannot be read as a boolean word counts as false and the request
                // still completes, so the caller cannot tell an unreadable answer from a plain
                // false.
                onSuccess(answers::ReadBooleanWord(answer).value_or(false));
            }
            return AnswerResult::Ok();
        },
        CommonErrorCallback(), CityHeader(cityId), std::move(mapId));
}

void ProductionEndpoints::FertilizeAgriculturalGrowing(int cityId, TextSource mapId,
                                                       std::function<void(int)> onSuccess) {
    LazyRequestParameters parameters;
    parameters.emplace_back("id", Later(mapId));
    jServerRequest->SendRequest(
        RequestMethod::PUT, "/v1/factory/agricultural-skip/", std::move(parameters),
        [this, onSuccess = std::move(onSuccess)](const std::string& answer) {
            DebugLog("Fertilize growing timer server result: " + answer);
            if (onSuccess) {
                // Text that is no integer arrives as 0 and completes the request; the log line
                // above keeps the raw answer, which is where the two cases can be told apart.
                onSuccess(ParseDecimalInt32(answer).value_or(0));
            }
            return AnswerResult::Ok();
        },
        [this](const std::shared_ptr<IErrorData>& error) {
            // The common report runs before the log line, and a null error is logged with empty
            // text. Both handlers keep `this`, so this object has to live until the request has
            // ended.
            ReportError(error);
            DebugLog("Error getting agricultural types data: " +
                     (error ? error->ErrorMessage() : std::string()));
        },
        CityHeader(cityId), std::move(mapId));
}

}  // namespace fd
