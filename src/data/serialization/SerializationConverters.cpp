/*
 * Holds a registry of named converters and finds the one that reads a declared type. Factories can
 * be replaced by name until Seal runs them in the sequence of Order(); from then on the converters
 * and their type relations stay fixed, which lets threads read them without a lock. Read asks
 * FindConverter, which takes the first converter that accepts the type and remembers the answer.
 * The helpers at the end check, fill and cast the objects that converters make, and strip left-out
 * values from a JSON tree.
 */
#include "data/serialization/SerializationConverters.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "core/logging/Logging.h"
#include "data/prefs/SecretMask.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/IJsonReadable.h"
#include "data/serialization/JsonCreationConverter.h"
#include "data/serialization/JsonSerializationError.h"
#include "data/serialization/SerializationConvertersJson.h"
#include "data/serialization/internal/BuiltInConverters.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/serialization/JsonParse.h"

namespace fd {
namespace {

// Doubles as the marker that ProcessErrorMessage searches for, so an error meant to carry the hint
// must contain this text unchanged.
constexpr std::string_view kAbstractMessage =
    "Type is an interface or abstract class and cannot be instantated.";
constexpr std::string_view kHint =
    "Looks like you forgot to write a converter for the interface named below in the SerializationConverters "
    "class.\n You should create nested converter class inherited from "
    "JsonCreationConverter<InterfaceNamedFromBelow> in the SerializationConverters class. \n\n";
// Checks against the same list that Seal walks, so a name accepted here is one that Seal will
// reach.
bool IsKnownName(std::string_view name) {
    for (const std::string_view known : SerializationConverters::Order()) {
        if (known == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Starts from the built-in factories; a later registration under the same name replaces the
// built-in one.
SerializationConverters::SerializationConverters()
    : m_registrations(serialization_internal::BuiltInConverterFactories()) {}

// Delegates first, so the built-in factories are in place before Seal turns them into converters.
SerializationConverters::SerializationConverters(SealedAtOnce) : SerializationConverters() {
    Seal();
}

SerializationConverters::~SerializationConverters() = default;

// The reference does not keep the registry alive; a caller that may outlast the binder takes
// SharedOf instead, as ModelFactory does.
SerializationConverters& SerializationConverters::Of(ioc::InjectionBinder& binder) {
    return *SharedOf(binder);
}

// The first call for a binder binds a new registry and later calls get that same one. Check and
// bind are separate steps with no lock around them, so first calls for one binder must not
// overlap.
std::shared_ptr<SerializationConverters> SerializationConverters::SharedOf(ioc::InjectionBinder& binder) {
    if (!binder.HasBinding<SerializationConverters>()) {
        binder.Bind<SerializationConverters>().ToValue(std::make_shared<SerializationConverters>());
    }
    return binder.GetInstance<SerializationConverters>();
}

const SerializationConverters& SerializationConverters::BuiltIn() {
    // Made sealed, under the guard of a function-local static's initialisation: never written after.
    static const SerializationConverters builtIn{SealedAtOnce{}};
    return builtIn;
}

// The sequence is a priority: when two converters accept the same type, the earlier name wins in
// FindConverter. It is also the full set of names that RegisterConverter accepts, so a new
// converter needs an entry here.
const std::vector<std::string_view>& SerializationConverters::Order() {
    static const std::vector<std::string_view> order = {
        "ProfileConverter",
        "ConverterIMapObject",
        "MapObjectsDataConverter",
        "ProductsDataContainerConverter",
        "BusinessSectorsDataConverter",
        "CityMapConverter",
        "GlobalCityMapConverter",
        "CitiesDataConverter",
        "ProducingGoodConverter",
        "ProduceSlotConverter",
        "ProductsForRepairItemConverter",
        "ProductForUpgradeConverter",
        "ProductsForRepairConverter",
        "ConditionConverter",
        "AwardActionsConverter",
        "QuestDataConverter",
        "DailyBonusBalanceDataConverter",
        "QuestConverter",
        "UserQuestDataConverter",
        "QuestBalanceDataConverter",
        "SoftCurrencyBundlesDataConverter",
        "AchievementsDataConverter",
        "UserAchievementConverter",
        "UserAchievementsDataConverter",
        "BoolConverter",
        "PriceTypeConverter",
        "GameConfigDataContainerConverter",
        "CityAreaDataContainerConverter",
        "SectorAreaContainerConverter",
        "MarketplaceBaseItemConverter",
        "MarketplaceCategoryConverter",
        "MarketplaceDataConverter",
        "MarketplaceItemConverter",
        "MarketplaceUserDataConverter",
    };
    return order;
}

void SerializationConverters::RefuseWhenSealed(const std::string& what) const {
    // A relaxed load is enough because the caller holds m_mutex, the lock under which Seal sets
    // the flag.
    if (m_sealed.load(std::memory_order_relaxed)) {
        const std::string refusal =
            what + " was registered after the first conversion; register it while the subsystems bind";
        FD_LOG_ERROR(LoggingChannel::Core, refusal);
        throw std::logic_error(refusal);
    }
}

bool SerializationConverters::RegisterConverter(std::string_view name, Factory factory) {
    {
        const std::lock_guard lock(m_mutex);
        // Tested before the name, so after sealing even an unknown name throws instead of
        // returning false.
        RefuseWhenSealed("The converter " + std::string(name));
        if (IsKnownName(name)) {
            // The last registration for a name wins. An empty factory is stored too, and Seal then
            // skips that name, which leaves the converter out.
            m_registrations.insert_or_assign(std::string(name), std::move(factory));
            return true;
        }
    }
    FD_LOG_ERROR(LoggingChannel::Core, "Detected an invalid json converter " + std::string(name));
    return false;
}

void SerializationConverters::Seal() const {
    // Fast path without the lock: the acquire pairs with the release store at the end, so a thread
    // that sees true also sees the finished converters and relations.
    if (m_sealed.load(std::memory_order_acquire)) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    // Another thread may have sealed while this one waited for the lock; without the second check
    // the converters would be added twice.
    if (m_sealed.load(std::memory_order_relaxed)) {
        return;
    }
    for (const std::string_view name : Order()) {
        const auto it = m_registrations.find(name);
        if (it != m_registrations.end() && it->second) {
            std::unique_ptr<JsonConverter> converter = it->second();
            converter->RegisterRelations(m_relations);
            m_converters.push_back(std::move(converter));
        }
    }
    // Set last, since readers that see the flag go on to use both containers without a lock.
    m_sealed.store(true, std::memory_order_release);
}

const std::vector<std::unique_ptr<JsonConverter>>& SerializationConverters::Converters() const {
    Seal();
    return m_converters;
}

const TypeRelations& SerializationConverters::Relations() const {
    Seal();
    return m_relations;
}

const JsonConverter* SerializationConverters::FindConverter(std::type_index declared) const {
    Seal();
    const char* const name = declared.name();
    {
        const std::lock_guard lock(m_foundMutex);
        if (const auto found = m_found.find(name); found != m_found.end()) {
            return found->second;
        }
    }
    // The search runs outside m_foundMutex, as the sealed converters no longer change. Two threads
    // may look for the same type at once; both reach the same answer and emplace keeps the first.
    const JsonConverter* found = nullptr;
    for (const std::unique_ptr<JsonConverter>& converter : m_converters) {
        if (converter->CanConvert(declared, m_relations)) {
            found = converter.get();
            break;
        }
    }
    const std::lock_guard lock(m_foundMutex);
    // A null result is stored as well, so later lookups of a type without a converter skip the
    // search.
    m_found.emplace(name, found);
    return found;
}

std::shared_ptr<void> SerializationConverters::Read(const nlohmann::json& json, std::type_index declared,
                                                    const std::string& declaredName,
                                                    ConversionContext& context) {
    // Comes before the lookup, so null reads as a null pointer even for a type that has no
    // converter.
    if (json.is_null()) {
        return nullptr;
    }
    // Uses the registry that travels with the conversion, so nested reads stay with the converters
    // of their own context.
    const JsonConverter* converter = context.Converters().FindConverter(declared);
    if (converter == nullptr) {
        throw JsonSerializationError(ProcessErrorMessage(
            "Could not create an instance of type " + declaredName + ". " + std::string(kAbstractMessage)));
    }
    return converter->Read(json, declared, context);
}

std::string SerializationConverters::ProcessErrorMessage(const std::string& message) {
    // The second test keeps a message that passes through here twice from getting the hint twice.
    if (message.find(kAbstractMessage) != std::string::npos && message.find(kHint) == std::string::npos) {
        return std::string(kHint) + message;
    }
    return message;
}

Result<std::map<std::string, std::string>> SerializationConverters::DeserializeObjectWithoutConverters(
    std::string_view text) {
    const nlohmann::json json = serialization::ParseJsonOrDiscarded(text);
    if (json.is_discarded()) {
        return Error{"not valid JSON"};
    }
    if (!json.is_object()) {
        return Error{ProcessErrorMessage("expected a JSON object of texts")};
    }
    std::map<std::string, std::string> values;
    // The order of the tests matters: a string's dump would keep its quotes, and null also counts
    // as primitive and would become the text "null". {"a":"x","b":null,"c":5,"d":true} gives "x",
    // "", "5" and "true"; one nested object or array fails the whole read.
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (value.is_null()) {
            values.emplace(key, std::string());
        } else if (value.is_primitive()) {
            values.emplace(key, value.dump());
        } else {
            return Error{ProcessErrorMessage("the member '" + key + "' is not a text")};
        }
    }
    return values;
}

namespace creation_converter_detail {

bool IsNull(const nlohmann::json& json) {
    return json.is_null();
}

void RequireObject(const nlohmann::json& json, std::string_view typeName) {
    if (!json.is_object()) {
        throw JsonSerializationError("Error reading " + std::string(typeName) +
                                     ": expected a JSON object, got " + std::string(json.type_name()));
    }
}

void Fill(IJsonReadable* target, const nlohmann::json& json, std::string_view typeName,
          ConversionContext& context) {
    try {
        // Thrown inside the try, so a null target is reported with the type name and masked JSON
        // like a failed read.
        if (target == nullptr) {
            throw JsonSerializationError("the object made for " + std::string(typeName) +
                                         " cannot be filled from JSON");
        }
        // When this fills nested objects through Fill again, each level wraps the error of the one
        // below, so the message runs from the outermost type to the cause.
        target->ReadJson(json, context);
    } catch (const std::exception& error) {
        throw JsonSerializationError("Can't parse json for object [" + std::string(typeName) + " json:[" +
                                     SecretMask::MaskedDump(json, kMaxQuotedJson) +
                                     "].\nException:" + error.what());
    }
}

// A member holding null counts as present.
bool HasMember(const nlohmann::json& json, std::string_view name) {
    return json.is_object() && json.contains(name);
}

// A void pointer carries no type, so `base` has to name the type that `object` really points to;
// the caster for the pair of types is chosen by it.
std::shared_ptr<void> CastTo(std::shared_ptr<void> object, std::type_index declared, std::type_index base,
                             std::string_view typeName, ConversionContext& context) {
    if (declared == base) {
        return object;
    }
    const TypeRelations::Caster caster = context.Converters().Relations().CasterFor(declared, base);
    // A missing caster and a caster that yields null end in the same error below.
    std::shared_ptr<void> cast = caster ? caster(object) : nullptr;
    if (cast == nullptr) {
        throw JsonSerializationError("Unable to cast the object made for " + std::string(typeName) + " to " +
                                     ioc::TypeName(declared));
    }
    return cast;
}

}  // namespace creation_converter_detail

namespace serialization_detail {

void ThrowNotAnArray(const nlohmann::json& json) {
    throw JsonSerializationError(std::string("type must be array, but is ") + json.type_name());
}

// Removes discarded values at any depth below the root: an object with "a": 1, a discarded "b" and
// "c": [discarded, 2] becomes {"a":1,"c":[2]}. A container emptied this way stays as {} or [], and
// a root that is itself discarded is left as it is.
void DropLeftOut(nlohmann::json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end();) {
            if (it->is_discarded()) {
                // erase returns the iterator after the removed member, so the loop advances by
                // itself only when a member is kept.
                it = json.erase(it);
            } else {
                DropLeftOut(*it);
                ++it;
            }
        }
    } else if (json.is_array()) {
        for (auto it = json.begin(); it != json.end();) {
            if (it->is_discarded()) {
                it = json.erase(it);
            } else {
                DropLeftOut(*it);
                ++it;
            }
        }
    }
}

}  // namespace serialization_detail

}  // namespace fd
