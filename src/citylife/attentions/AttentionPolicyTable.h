#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "citylife/attentions/BuildingAttentionPolicy.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

// Which policy judges which model: keyed by the model's exact run-time class (a class derived from
// a listed one is not matched), with a default for every other class. Each policy class is bound to
// itself in the injection binder, a new instance per request.
class AttentionPolicyTable {
public:
    using Factory = std::function<std::shared_ptr<BuildingAttentionPolicy>(ioc::InjectionBinder&)>;

    // Models of class `Model` get a `Policy`.
    template <typename Model, typename Policy>
    void Add() {
        m_entries[std::type_index(typeid(Model))] = Entry{MakeFactory<Policy>(), BindStep<Policy>()};
    }

    // Every class the table does not list gets a `Policy`.
    template <typename Policy>
    void SetDefault() {
        m_default = Entry{MakeFactory<Policy>(), BindStep<Policy>()};
    }

    // Binds every policy class of the table, and the default one, to itself (not as a single
    // instance). Binding a class twice keeps one binding.
    void BindPolicies(ioc::InjectionBinder& binder) const {
        for (const auto& [modelClass, entry] : m_entries) {
            entry.bind(binder);
        }
        if (m_default.bind) {
            m_default.bind(binder);
        }
    }

    // A new policy for `modelClass`; null only when the table has neither an entry nor a default.
    std::shared_ptr<BuildingAttentionPolicy> Make(std::type_index modelClass,
                                                  ioc::InjectionBinder& binder) const {
        const auto found = m_entries.find(modelClass);
        const Entry& entry = found != m_entries.end() ? found->second : m_default;
        return entry.make ? entry.make(binder) : nullptr;
    }

    bool Contains(std::type_index modelClass) const { return m_entries.count(modelClass) != 0U; }
    std::size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        Factory make;
        std::function<void(ioc::InjectionBinder&)> bind;
    };

    template <typename Policy>
    static Factory MakeFactory() {
        return [](ioc::InjectionBinder& binder) -> std::shared_ptr<BuildingAttentionPolicy> {
            return binder.GetInstance<Policy>();
        };
    }

    template <typename Policy>
    static std::function<void(ioc::InjectionBinder&)> BindStep() {
        return [](ioc::InjectionBinder& binder) {
            if (!binder.template HasBinding<Policy>()) {
                binder.Bind<Policy>().template To<Policy>();
            }
        };
    }

    std::unordered_map<std::type_index, Entry> m_entries;
    Entry m_default;
};

// The game's table: every map object kind that has a policy of its own, and the default policy.
AttentionPolicyTable MakeAttentionPolicyTable();

}  // namespace fd
