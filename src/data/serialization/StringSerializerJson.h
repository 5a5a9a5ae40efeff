#pragma once

// The template operations of IStringSerializer. Only .cpp files include this header.

#include <memory>
#include <optional>
#include <utility>

#include "data/serialization/IStringSerializer.h"
#include "data/serialization/SerializationConvertersJson.h"

namespace fd {

template <typename T>
Result<std::string> IStringSerializer::Serialize(const T& value) {
    std::optional<Result<std::string>> result;
    RunExclusive([&] {
        try {
            result.emplace(SerializeObject(value));
        } catch (const std::exception& error) {
            result.emplace(Error{error.what()});
        }
    });
    return std::move(*result);
}

template <typename T>
Result<T> IStringSerializer::Deserialize(std::string_view text) {
    std::optional<Result<T>> result;
    RunExclusive([&] { result.emplace(DeserializeObject<T>(text)); });
    return std::move(*result);
}

template <typename T>
void IStringSerializer::DeserializeAsync(std::string text, std::function<void(T)> onSuccess,
                                         FailureCallback onFailure, std::string path) {
    StartConversion(
        [text = std::move(text), onSuccess = std::move(onSuccess), path]() mutable -> Outcome {
            Result<T> result = DeserializeObject<T>(text);
            Outcome outcome;
            if (!result.Ok()) {
                outcome.failed = true;
                outcome.failure = DeserializationFailure{path, result.Error().message};
                // The callback goes to the main thread as well, so that what it holds is released there.
                outcome.deliver = [discarded = std::move(onSuccess)] {};
                return outcome;
            }
            auto value = std::make_shared<T>(std::move(result).Value());
            outcome.deliver = [value, onSuccess = std::move(onSuccess)] {
                if (onSuccess) {
                    onSuccess(*value);
                }
            };
            return outcome;
        },
        path, std::move(onFailure));
}

}  // namespace fd
