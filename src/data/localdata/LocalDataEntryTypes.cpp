/*
 * Keeps two maps under one lock, from C++ type to kind name for saving and from kind name to
 * factory for loading, and shares one such table per binder.
 */
#include "data/localdata/LocalDataEntryTypes.h"

#include <utility>

#include "platform/ioc/InjectionBinder.h"

namespace fd {

LocalDataEntryTypes& LocalDataEntryTypes::Of(ioc::InjectionBinder& binder) {
    if (!binder.HasBinding<LocalDataEntryTypes>()) {
        binder.Bind<LocalDataEntryTypes>().ToValue(std::make_shared<LocalDataEntryTypes>());
    }
    return binder.Get<LocalDataEntryTypes>();
}

void LocalDataEntryTypes::Add(std::type_index type, std::string kind,
                              std::function<std::shared_ptr<ILocalDataEntry>()> make) {
    const std::lock_guard lock(m_mutex);
    // The name is copied here because the next line moves it away.
    m_kinds.insert_or_assign(type, kind);
    m_makers.insert_or_assign(std::move(kind), std::move(make));
}

std::optional<std::string> LocalDataEntryTypes::KindOf(const ILocalDataEntry& entry) const {
    const std::lock_guard lock(m_mutex);
    // Looks up the exact dynamic type, so a subclass of a registered type is not found.
    const auto it = m_kinds.find(typeid(entry));
    if (it == m_kinds.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::shared_ptr<ILocalDataEntry> LocalDataEntryTypes::Make(std::string_view kind) const {
    const std::lock_guard lock(m_mutex);
    const auto it = m_makers.find(kind);
    // The factory runs with the lock held, so an entry's constructor must not call back into this
    // table.
    return it == m_makers.end() ? nullptr : it->second();
}

}  // namespace fd
