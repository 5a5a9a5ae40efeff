#include "platform/engine/InternedName.h"

#include <mutex>
#include <unordered_set>

namespace fd::engine {

namespace {

struct NameTable {
    std::mutex mutex;
    std::unordered_set<std::string> names;  // nodes never move: their addresses are the names
};

NameTable& Table() {
    // Never destroyed: objects that outlive the statics (a renderer of a template kept to the end)
    // still read their names.
    static NameTable* const table = new NameTable();
    return *table;
}

}  // namespace

InternedName::InternedName(std::string_view name) {
    if (name.empty()) {
        return;
    }
    NameTable& table = Table();
    const std::scoped_lock lock(table.mutex);
    m_name = &*table.names.emplace(name).first;
}

const std::string& InternedName::Str() const {
    static const std::string none;
    return m_name != nullptr ? *m_name : none;
}

}  // namespace fd::engine
