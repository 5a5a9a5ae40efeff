#pragma once

// The readers the server facade's families share. Included by the families' own .cpp files only.
#include <algorithm>
#include <cctype>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "contracts/server/IServerRequest.h"
#include "data/serialization/StringSerializerJson.h"
#include "platform/serialization/JsonParse.h"
#include "server/EndpointFamily.h"
#include "vocabulary/AnswerResult.h"
#include "vocabulary/Id.h"
#include "vocabulary/RequestData.h"
#include "vocabulary/Result.h"

namespace fd {

class IGameManager;
class IUserCity;

namespace answers {

// The members of a JSON object as texts (numbers and booleans in their JSON form, null empty).
inline std::map<std::string, std::string> FlatTexts(const nlohmann::json& object) {
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : object.items()) {
        out[key] =
            value.is_string() ? value.get<std::string>() : (value.is_null() ? std::string() : value.dump());
    }
    return out;
}

// The answer as one flat object with text values; none when it is no object.
inline std::optional<std::map<std::string, std::string>> ReadFlatObject(std::string_view text) {
    const nlohmann::json json = serialization::ParseJsonOrDiscarded(text);
    if (!json.is_object()) {
        return std::nullopt;
    }
    return FlatTexts(json);
}

// Reads an answer at once with `read` (given the parsed JSON); an answer that is no JSON or that
// `read` refuses gives the reason its request fails with.
template <typename T, typename Read>
Result<T> ReadAnswerNow(std::string_view answer, Read&& read) {
    try {
        return Result<T>(std::forward<Read>(read)(serialization::ParseJson(answer)));
    } catch (const std::exception& exception) {
        return Result<T>(Error{AnswerFailureReason(exception)});
    }
}

// "true" or "false" in any letter case, blanks around them ignored; none for any other text.
inline std::optional<bool> ReadBooleanWord(std::string_view text) {
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    return std::nullopt;
}

// The header "city-id" with the city's id.
inline RequestHeaders CityIdHeader(Id<IUserCity> userCityId) {
    return RequestHeaders{{"city-id", std::to_string(userCityId.Value())}};
}

// The id of the city played now, as a construction sends it: the game manager's current city when
// one is given, else `userCity`; "0" (logged) when there is neither.
std::string CurrentCityId(IGameManager* gameManager, IUserCity* userCity);

// The answer text of a request made only for its effect: no reading.
inline RequestCompleteDelegate CallWithoutArguments(std::function<void()> callback) {
    return [callback = std::move(callback)](const std::string&) {
        if (callback) {
            callback();
        }
    };
}

}  // namespace answers

// The asynchronous model route: the answer is converted on a worker and the callback gets the
// model at a later frame. An answer that cannot be converted fails its request as any unreadable
// answer does: the callback is not called and the error goes to the common error callback. The
// queue hears how the reading ended (IServerRequest::TakeAnswerReadReport), so that a cached
// answer is kept only once it has been read.
template <typename T>
RequestCompleteDelegate EndpointFamily::ReadAsync(std::function<void(T)> callback, std::string path) {
    // Takes the answer over: the text moves on to the conversion, and is kept (shared, not
    // copied) for the report of an answer that cannot be read.
    return [this, callback = std::move(callback), path = std::move(path)](std::string&& answer) {
        auto text = std::make_shared<const std::string>(std::move(answer));
        std::function<void(bool)> report = jServerRequest->TakeAnswerReadReport();
        if (!report) {
            jStringSerializer->DeserializeAnswer<T>(text, callback, UnreadableAnswerHandler(path, text),
                                                    path);
            return;
        }
        IStringSerializer::FailureCallback unreadable = UnreadableAnswerHandler(path, text);
        jStringSerializer->DeserializeAnswer<T>(
            text,
            [callback, report](T value) {
                report(true);
                if (callback) {
                    callback(std::move(value));
                }
            },
            [report, unreadable = std::move(unreadable)](const DeserializationFailure& failure) {
                report(false);
                unreadable(failure);
            },
            path);
    };
}

}  // namespace fd
