#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "data/serialization/JsonConverter.h"
#include "data/serialization/TypeRelations.h"
#include "platform/ioc/TypeName.h"
#include "vocabulary/Result.h"

namespace fd {

class ConversionContext;

namespace ioc {
class InjectionBinder;
}

// The ordered registry of the game model's converters, and the rules every conversion follows:
// a JSON null keeps the constructor's value; lists and objects are replaced, never merged; type
// names inside the input are not honoured (the class comes from the declared member type and
// the converters only). The registry asks its converters in order and takes the first that
// accepts the declared type; the derived types they accept are its TypeRelations.
//
// One registry per game context, bound in its injection binder (Of): the serializer's model
// factory takes it from the binder that injects the serializer, and every conversion reaches it
// through its ConversionContext. It has one slot per converter name in a fixed order (Order());
// the slots whose model types this library holds are filled when it is made, the others by the
// units that own those models, from their registration functions (RegisterConverter).
//
// Threads: registrations are made on the main thread while the context's subsystems bind, which
// is before the context starts and so before its first conversion. The first lookup (or Seal,
// which the serializer calls on the main thread before it starts a conversion) seals the
// registry under its lock: the converters are made and their relations registered, then the
// sealed flag is set with release order. From then on the registry is read-only, and lookups
// from any thread read it without a lock (they load the flag with acquire order first); only
// FindConverter's memo of its answers takes a lock of its own. A
// registration after the seal would be lost for the conversions already under way, so it throws
// std::logic_error instead of being dropped. Reading JSON text lives in SerializationConvertersJson.h.
class SerializationConverters final {
public:
    using Factory = std::function<std::unique_ptr<JsonConverter>()>;

    // Open for registrations, with the converters of this library's model types in their slots.
    SerializationConverters();
    ~SerializationConverters();
    SerializationConverters(const SerializationConverters&) = delete;
    SerializationConverters& operator=(const SerializationConverters&) = delete;

    // The registry of the context of `binder`, bound there first if it has none yet.
    static SerializationConverters& Of(ioc::InjectionBinder& binder);
    static std::shared_ptr<SerializationConverters> SharedOf(ioc::InjectionBinder& binder);
    // This library's converters only, sealed: for conversions made without a game context.
    static const SerializationConverters& BuiltIn();

    // The converter names in registry order.
    static const std::vector<std::string_view>& Order();

    // Fills the slot `name` (one of Order()) with `factory`, replacing a registration made before
    // (a unit's converter replacing a built-in one). Refused -- returns false, logged -- for a name
    // outside Order(); throws std::logic_error once the registry is sealed.
    bool RegisterConverter(std::string_view name, Factory factory);
    // Registers Derived as a type that members read by a converter of Base may be declared as;
    // throws std::logic_error once the registry is sealed.
    template <typename Derived, typename Base>
    void RegisterRelation() {
        const std::lock_guard lock(m_mutex);
        RefuseWhenSealed("the type relation of " + ioc::TypeName<Derived>());
        m_relations.Register<Derived, Base>();
    }

    // Makes the converters and takes no registration from now on; the first lookup does it too.
    void Seal() const;
    bool Sealed() const { return m_sealed.load(std::memory_order_acquire); }

    // The sealed registry's converters, in order.
    const std::vector<std::unique_ptr<JsonConverter>>& Converters() const;
    const TypeRelations& Relations() const;
    // The first converter that accepts `declared`, or null.
    const JsonConverter* FindConverter(std::type_index declared) const;

    // Reads `json` as the declared type through the registry of `context`: a pointer adjusted to
    // `declared`, null for JSON null. Throws JsonSerializationError, with the hint about a missing
    // converter when no converter accepts the type.
    static std::shared_ptr<void> Read(const nlohmann::json& json, std::type_index declared,
                                      const std::string& declaredName, ConversionContext& context);

    // The hint that replaces the library's error for an interface without a converter.
    static std::string ProcessErrorMessage(const std::string& message);

    // Reads a flat JSON object into a map of text to text without the game's converters (the
    // server facade picks single values out of answers this way): texts as they are, numbers and
    // booleans as their JSON text, null as an empty text. Anything else (not an object, a nested
    // object or list) is an Error.
    static Result<std::map<std::string, std::string>> DeserializeObjectWithoutConverters(
        std::string_view text);

private:
    struct SealedAtOnce {};
    explicit SerializationConverters(SealedAtOnce);

    // Throws std::logic_error naming `what` once sealed. Called with m_mutex held.
    void RefuseWhenSealed(const std::string& what) const;

    // Guards the registrations and the seal; lookups after the seal take no lock.
    mutable std::mutex m_mutex;
    std::map<std::string, Factory, std::less<>> m_registrations;
    // Written under m_mutex before m_sealed is set, read-only afterwards.
    mutable TypeRelations m_relations;
    mutable std::vector<std::unique_ptr<JsonConverter>> m_converters;
    mutable std::atomic<bool> m_sealed{false};
    // FindConverter's answers once sealed, by the declared type's name (one type's name is one
    // string, so a name read twice is the same type): a conversion asks for the same few types
    // thousands of times, each asking every converter otherwise.
    mutable std::mutex m_foundMutex;
    mutable std::unordered_map<const char*, const JsonConverter*> m_found;
};

}  // namespace fd
