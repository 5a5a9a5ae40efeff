#include "data/localdata/LocalDataEntryTypes.h"

#include <map>
#include <mutex>
#include <utility>

namespace fd {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::type_index, std::string> kinds;
    std::map<std::string, std::function<std::shared_ptr<ILocalDataEntry>()>, std::less<>> makers;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void LocalDataEntryTypes::Add(std::type_index type, std::string kind,
                              std::function<std::shared_ptr<ILocalDataEntry>()> make) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.kinds.insert_or_assign(type, kind);
    registry.makers.insert_or_assign(std::move(kind), std::move(make));
}

std::optional<std::string> LocalDataEntryTypes::KindOf(const ILocalDataEntry& entry) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto it = registry.kinds.find(typeid(entry));
    if (it == registry.kinds.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::shared_ptr<ILocalDataEntry> LocalDataEntryTypes::Make(std::string_view kind) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const auto it = registry.makers.find(kind);
    return it == registry.makers.end() ? nullptr : it->second();
}

void LocalDataEntryTypes::Clear() {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.kinds.clear();
    registry.makers.clear();
}

}  // namespace fd
