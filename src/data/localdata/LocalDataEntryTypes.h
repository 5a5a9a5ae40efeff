#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "data/localdata/ILocalDataEntry.h"

namespace fd {

// The entry types the local data file can store, by kind name. Register each at start (before
// the file is loaded); a type not registered is not storable. Guarded; any thread.
class LocalDataEntryTypes final {
public:
    template <typename T>
    static void Register(std::string kind) {
        static_assert(std::is_base_of_v<ILocalDataEntry, T>,
                      "local data entries derive from ILocalDataEntry");
        Add(typeid(T), std::move(kind),
            [] { return std::static_pointer_cast<ILocalDataEntry>(std::make_shared<T>()); });
    }

    // The kind of an object's dynamic type; none when not registered.
    static std::optional<std::string> KindOf(const ILocalDataEntry& entry);
    // A new empty entry of `kind`; null when unknown.
    static std::shared_ptr<ILocalDataEntry> Make(std::string_view kind);
    // Forgets every registration (tests).
    static void Clear();

private:
    static void Add(std::type_index type, std::string kind,
                    std::function<std::shared_ptr<ILocalDataEntry>()> make);
};

}  // namespace fd
