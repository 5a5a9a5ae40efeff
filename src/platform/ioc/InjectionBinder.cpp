#include "platform/ioc/InjectionBinder.h"

#include <algorithm>

namespace fd::ioc {
namespace {

// Deeper than this, per-request objects are asking for each other in a cycle.
constexpr int kMaxResolveDepth = 64;

std::string Describe(std::type_index key, const BindingName& name) {
    std::string text = "'" + TypeName(key) + "'";
    if (!name.IsEmpty()) {
        text += " named " + name.ToString();
    }
    return text;
}

thread_local bool t_singletonCreationRefused = false;

}  // namespace

InjectionBinder::SingletonCreationRefused::SingletonCreationRefused()
    : m_previous(t_singletonCreationRefused) {
    t_singletonCreationRefused = true;
}

InjectionBinder::SingletonCreationRefused::~SingletonCreationRefused() {
    t_singletonCreationRefused = m_previous;
}

InjectionBinder::~InjectionBinder() {
    Dispose();
}

void InjectionBinder::Register(std::type_index key, const BindingName& name, detail::KeyEntry entry) {
    const std::lock_guard lock(m_mutex);
    m_bindings.insert_or_assign(detail::Key{key, name}, std::move(entry));
}

void InjectionBinder::Unregister(std::type_index key, const BindingName& name,
                                 const detail::BindingCore* core) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_bindings.find(detail::Key{key, name});
    if (it != m_bindings.end() && it->second.core.get() == core) {
        m_bindings.erase(it);
    }
}

void InjectionBinder::Unbind(std::type_index key, const BindingName& name) {
    const std::lock_guard lock(m_mutex);
    m_bindings.erase(detail::Key{key, name});
}

bool InjectionBinder::HasBinding(std::type_index key, const BindingName& name) const {
    const std::lock_guard lock(m_mutex);
    return m_bindings.contains(detail::Key{key, name});
}

bool InjectionBinder::IsContainerOwned(std::type_index key, const BindingName& name) const {
    const std::lock_guard lock(m_mutex);
    const auto it = m_bindings.find(detail::Key{key, name});
    return it != m_bindings.end() && it->second.core->kind != detail::BindingKind::PerRequest;
}

std::shared_ptr<void> InjectionBinder::GetInstance(std::type_index key, const BindingName& name) {
    return GetInstance(key, name, nullptr);
}

std::shared_ptr<void> InjectionBinder::GetInstance(std::type_index key, const BindingName& name,
                                                   const ArgumentFrame* args) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_bindings.find(detail::Key{key, name});
    if (it == m_bindings.end()) {
        throw BindingError("no binding for type " + Describe(key, name));
    }
    // Copy: resolving may add bindings and rehash the table.
    const detail::KeyEntry entry = it->second;
    return Resolve(entry, key, args);
}

std::shared_ptr<void> InjectionBinder::Resolve(const detail::KeyEntry& entry, std::type_index key,
                                               const ArgumentFrame* args) {
    detail::BindingCore& core = *entry.core;
    const auto adjust = [&entry](const std::shared_ptr<void>& object) {
        return std::shared_ptr<void>(object, entry.cast(object.get()));
    };
    if (core.kind == detail::BindingKind::Value ||
        (core.kind == detail::BindingKind::Singleton && core.instance)) {
        return adjust(core.instance);
    }
    if (!core.create) {
        throw BindingError("the binding of " + Describe(key, {}) + " has no class to create");
    }
    if (core.kind == detail::BindingKind::Singleton && t_singletonCreationRefused) {
        throw BindingError("the single instance of " + Describe(key, {}) +
                           " does not exist yet and is not made on this thread");
    }
    if (m_depth >= kMaxResolveDepth) {
        throw BindingError("cyclic dependency while creating " + Describe(key, {}) + " (" +
                           TypeName(core.target) + ")");
    }
    ++m_depth;
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{m_depth};

    std::shared_ptr<void> object = core.create();
    if (core.kind == detail::BindingKind::Singleton) {
        // Registered before it is injected, so that single instances that need each other resolve.
        core.instance = object;
        try {
            core.inject(object.get(), *this, args);
        } catch (...) {
            core.instance.reset();
            throw;
        }
        m_completed.push_back(object);
    } else {
        core.inject(object.get(), *this, args);
    }
    return adjust(object);
}

void InjectionBinder::WhenDisposed(std::function<void()> callback) {
    const std::lock_guard lock(m_mutex);
    m_whenDisposed.push_back(std::move(callback));
}

void InjectionBinder::Dispose() {
    std::vector<std::function<void()>> whenDisposed;
    {
        const std::lock_guard lock(m_mutex);
        whenDisposed.swap(m_whenDisposed);
    }
    for (const std::function<void()>& callback : whenDisposed) {
        callback();
    }
    std::vector<std::shared_ptr<void>> completed;
    std::unordered_map<detail::Key, detail::KeyEntry, detail::KeyHash> bindings;
    {
        const std::lock_guard lock(m_mutex);
        completed.swap(m_completed);
        bindings.swap(m_bindings);
        for (auto& [key, entry] : bindings) {
            entry.core->instance.reset();
        }
    }
    // Outside the lock: a destructor may still ask the (now empty) binder for something.
    while (!completed.empty()) {
        completed.pop_back();
    }
    bindings.clear();
}

}  // namespace fd::ioc
