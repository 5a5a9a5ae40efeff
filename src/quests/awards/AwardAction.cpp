/*
 * Supplies what the award kinds share: keeping a record's parameters as text, turning them into
 * numbers on demand, and filling in description texts. ReadJson has to run first, because a kind's
 * InitServerData draws on the stored pairs through the parameter helpers. The strict helper stops
 * the kind with an exception, while the lenient one lets it choose a default.
 */
#include "quests/awards/AwardAction.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/collections/SerializebleKeyValuePairJson.h"
#include "core/localization/CompositeFormat.h"
#include "core/logging/Logging.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "vocabulary/TextForm.h"

namespace fd {

void AwardAction::Inject(ioc::Injector& in) {
    in(jAwardServices);
}

// Both calls are virtual, so a kind that overrides only AwardCount already gets its own number
// here; with the base count the text is "0".
std::optional<std::pair<AwardActionTypes, std::string>> AwardAction::GetAwardProduct() {
    return std::make_pair(AwardType(), std::to_string(AwardCount()));
}

// The answer arrives before this call returns. An empty callback is skipped, since calling an
// empty std::function throws.
void AwardAction::CanExecute(std::function<void(bool)> onResult) {
    if (onResult) {
        onResult(true);
    }
}

std::string AwardAction::GetAwardDescriptionText(IAwardActionDescription& /*description*/) {
    throw std::logic_error("GetAwardDescriptionText");
}

void AwardAction::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    ReadMember(json, "id", m_awardId);
    ReadMember(json, "action_type", m_awardType);
    ReadMember(json, "params", m_serverParams);
}

std::string AwardAction::Parameter(std::string_view name) const {
    return SerializebleKeyValuePair::GetValue(m_serverParams, std::string(name));
}

// A missing parameter reads as the empty text, which does not parse, so it throws just as "abc"
// does, with the offending text quoted in the message.
int AwardAction::StrictParameter(std::string_view name) const {
    const std::string text = Parameter(name);
    const auto value = ParseDecimalInt32(text);
    if (!value) {
        throw JsonSerializationError("the award parameter \"" + std::string(name) +
                                     "\" is not a whole number: \"" + text + "\"");
    }
    return *value;
}

std::optional<int> AwardAction::LenientParameter(std::string_view name) const {
    return ParseDecimalInt32(Parameter(name));
}

// This only writes the log; the caller still has to return by itself before it uses the null
// service.
void AwardAction::LogMissing(std::string_view kind, std::string_view service) const {
    FD_LOG_ERROR(LoggingChannel::Debug, "[Awards] " + std::string(kind) + " " + std::to_string(AwardId()) +
                                            " grants nothing: no " + std::string(service) + " in the game.");
}

std::string AwardAction::FormatDescription(const IAwardActionDescription& description, int value) {
    const FormatArg args[] = {value};
    Result<std::string> text = CompositeFormat(description.Description(), args);
    return text.Ok() ? text.Value() : description.Description();
}

// The order matters to the format: `first` is argument 0 and `second` is argument 1.
std::string AwardAction::FormatDescription(const IAwardActionDescription& description,
                                           const std::string& first, int second) {
    const FormatArg args[] = {first, second};
    Result<std::string> text = CompositeFormat(description.Description(), args);
    return text.Ok() ? text.Value() : description.Description();
}

}  // namespace fd
