#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "data/serialization/JsonConverter.h"
#include "vocabulary/Result.h"

namespace fd {

class ConversionContext;

// The ordered registry of the game model's converters, and the rules every conversion follows:
// a JSON null keeps the constructor's value; lists and objects are replaced, never merged; type
// names inside the input are not honoured (the class comes from the declared member type and
// the converters only). The registry asks its converters in order and takes the first that
// accepts the declared type.
//
// The registry has one slot per converter name in a fixed order (kOrder). Slots whose model
// types exist are filled at the first use; the others stay empty until the code that owns those
// models registers its converter with RegisterConverter -- before the first conversion. The
// build happens once per process under a lock; afterwards the registry is only read, from any
// thread. Reading JSON text lives in SerializationConvertersJson.h.
class SerializationConverters final {
public:
    using Factory = std::function<std::unique_ptr<JsonConverter>()>;

    // The converter names in registry order.
    static const std::vector<std::string_view>& Order();

    // Fills the slot `name` (one of Order()) with `factory`, replacing a registration made before
    // (a later issue's converter replacing a built-in one). Refused -- returns false, logged --
    // for a name outside Order() or once the registry is built.
    static bool RegisterConverter(std::string_view name, Factory factory);
    // The same for a converter that the program registers while it starts: a Reset keeps it.
    static bool RegisterStartupConverter(std::string_view name, Factory factory);

    // The built registry, in order; builds it on first use.
    static const std::vector<std::unique_ptr<JsonConverter>>& Converters();

    // The first converter that accepts `declared`, or null.
    static const JsonConverter* FindConverter(std::type_index declared);

    // Reads `json` as the declared type through the registry, within the conversion's `context`:
    // a pointer adjusted to `declared`, null for JSON null. Throws JsonSerializationError, with the
    // hint about a missing converter when no converter accepts the type.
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

    // Drops the registry and every registration but the program's start-up ones, so that the next
    // use builds it again (tests).
    static void Reset();
};

}  // namespace fd
