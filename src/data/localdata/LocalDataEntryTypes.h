#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "data/localdata/ILocalDataEntry.h"

namespace fd {

namespace ioc {
class InjectionBinder;
}

// The entry types the local data file of one game context can store, by kind name. The binding
// groups that own a kind register it in their context's table (Of) before the file is loaded; a
// type not registered there is not storable in that context. Guarded; any thread.
class LocalDataEntryTypes final {
public:
    // The table of the context of `binder`, bound there (as a value) first if it has none yet.
    static LocalDataEntryTypes& Of(ioc::InjectionBinder& binder);

    template <typename T>
    void Register(std::string kind) {
        static_assert(std::is_base_of_v<ILocalDataEntry, T>,
                      "local data entries derive from ILocalDataEntry");
        Add(typeid(T), std::move(kind),
            [] { return std::static_pointer_cast<ILocalDataEntry>(std::make_shared<T>()); });
    }

    // The kind of an object's dynamic type; none when not registered.
    std::optional<std::string> KindOf(const ILocalDataEntry& entry) const;
    // A new empty entry of `kind`; null when unknown.
    std::shared_ptr<ILocalDataEntry> Make(std::string_view kind) const;

private:
    void Add(std::type_index type, std::string kind, std::function<std::shared_ptr<ILocalDataEntry>()> make);

    mutable std::mutex m_mutex;
    std::map<std::type_index, std::string> m_kinds;
    std::map<std::string, std::function<std::shared_ptr<ILocalDataEntry>()>, std::less<>> m_makers;
};

}  // namespace fd
