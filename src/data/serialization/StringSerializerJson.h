/*
 * Runs conversions between C++ values and JSON text under the serializer's control, either at once
 * with a returned Result or as a queued object with callbacks. The direct calls do their work
 * inside RunExclusive and carry the outcome out through an optional. The callback forms wrap text
 * and callbacks in a TypedConversion and hand it to StartConversion, with a flag that says whether
 * it may run inline. Convert must come before Deliver, since it leaves the value, or the failure,
 * that is reported later.
 */
#pragma once

// The template operations of IStringSerializer. Only .cpp files include this header.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "data/serialization/IStringSerializer.h"
#include "data/serialization/SerializationConvertersJson.h"

namespace fd {

template <typename T>
Result<std::string> IStringSerializer::Serialize(const T& value) {
    std::optional<Result<std::string>> result;
    // The context goes unused because SerializeObject makes its own write context.
    RunExclusive([&](ConversionContext& /*context*/) {
        try {
            result.emplace(SerializeObject(value));
        } catch (const std::exception& error) {
            // Turned into a Result here because SerializeObject throws, for instance for an
            // abstract model that has no JSON writer.
            result.emplace(Error{error.what()});
        }
    });
    // Dereferencing relies on RunExclusive having called the lambda before it returns; the
    // optional is empty otherwise.
    return std::move(*result);
}

template <typename T>
Result<T> IStringSerializer::Deserialize(std::string_view text) {
    std::optional<Result<T>> result;
    // No try block is needed as in Serialize: DeserializeObject already returns a std::exception
    // as an Error.
    RunExclusive([&](ConversionContext& context) { result.emplace(DeserializeObject<T>(text, context)); });
    return std::move(*result);
}

template <typename T>
Result<T> IStringSerializer::DeserializeParsed(const nlohmann::json& json) {
    std::optional<Result<T>> result;
    // The fd:: prefix picks the free function; inside this class the bare name would find the
    // member template instead.
    RunExclusive(
        [&](ConversionContext& context) { result.emplace(fd::DeserializeParsed<T>(json, context)); });
    return std::move(*result);
}

namespace detail {

// The conversion of one text into a T: the text is owned (std::string) or shared
// (std::shared_ptr<const std::string>), and let go of as soon as it has been read.
template <typename T, typename Text>
class TypedConversion final : public IStringSerializer::Conversion {
public:
    TypedConversion(Text text, std::function<void(T)> onSuccess,
                    IStringSerializer::FailureCallback failureCallback, std::string answerPath)
        : Conversion(std::move(failureCallback), std::move(answerPath)),
          m_text(std::move(text)),
          m_onSuccess(std::move(onSuccess)) {}

    void Convert(ConversionContext& context) override {
        Result<T> result = Read(context);
        // Frees the text, or this object's share of it, on success and failure alike, before the
        // value waits for Deliver. A second Convert would therefore read an empty text.
        m_text = Text();
        if (!result.Ok()) {
            failed = true;
            failure = DeserializationFailure{path, result.Error().message};
            return;
        }
        m_value.emplace(std::move(result).Value());
    }

    void Deliver() override {
        // After a failed Convert m_value is empty, so the success callback isn't called. The value
        // is moved out, so Deliver is meant to run once.
        if (m_onSuccess && m_value) {
            m_onSuccess(std::move(*m_value));
        }
    }

private:
    Result<T> Read(ConversionContext& context) const {
        if constexpr (std::is_same_v<Text, std::string>) {
            return DeserializeObject<T>(m_text, context);
        } else {
            // A null shared text is read as an empty one instead of being dereferenced.
            return m_text ? DeserializeObject<T>(*m_text, context)
                          : DeserializeObject<T>(std::string_view(), context);
        }
    }

    Text m_text;
    std::function<void(T)> m_onSuccess;
    std::optional<T> m_value;
};

}  // namespace detail

template <typename T, typename Text>
void IStringSerializer::StartTypedConversion(Text text, std::function<void(T)> onSuccess,
                                             FailureCallback onFailure, std::string path,
                                             bool inlineAllowed) {
    StartConversion(std::make_unique<detail::TypedConversion<T, Text>>(std::move(text), std::move(onSuccess),
                                                                       std::move(onFailure), std::move(path)),
                    inlineAllowed);
}

template <typename T>
void IStringSerializer::DeserializeAsync(std::string text, std::function<void(T)> onSuccess,
                                         FailureCallback onFailure, std::string path) {
    StartTypedConversion<T>(std::move(text), std::move(onSuccess), std::move(onFailure), std::move(path),
                            false);
}

template <typename T>
void IStringSerializer::DeserializeAnswer(std::string text, std::function<void(T)> onSuccess,
                                          FailureCallback onFailure, std::string path) {
    // Measured before the move below, which may leave the text empty. A text of exactly
    // kInlineAnswerBytes still counts as small.
    const bool small = text.size() <= kInlineAnswerBytes;
    StartTypedConversion<T>(std::move(text), std::move(onSuccess), std::move(onFailure), std::move(path),
                            small);
}

template <typename T>
void IStringSerializer::DeserializeAnswer(std::shared_ptr<const std::string> text,
                                          std::function<void(T)> onSuccess, FailureCallback onFailure,
                                          std::string path) {
    // A null text has nothing to parse, so it may run inline too.
    const bool small = !text || text->size() <= kInlineAnswerBytes;
    StartTypedConversion<T>(std::move(text), std::move(onSuccess), std::move(onFailure), std::move(path),
                            small);
}

}  // namespace fd
