#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ioc/BindingError.h"
#include "platform/ioc/BindingName.h"
#include "platform/ioc/TypeName.h"

namespace fd::ioc {

class InjectionBinder;
class Injector;

// A class takes part in injection by listing its injected members in one function:
//
//     void Inject(ioc::Injector& in) { Base::Inject(in); in(jGameManager)(jServer, "main"); }
//
// and may finish its set-up, once everything is injected, in `void PostConstruct()`.
template <typename T>
concept Injectable = requires(T& object, Injector& injector) {
    object.Inject(injector);
};

template <typename T>
concept PostConstructible = requires(T& object) {
    object.PostConstruct();
};

// Dispatch arguments that commands may ask for by type while they are injected.
class ArgumentFrame {
public:
    void Add(std::type_index type, const void* value) { m_values.push_back({type, value}); }
    const void* Find(std::type_index type) const {
        for (const auto& entry : m_values) {
            if (entry.type == type) {
                return entry.value;
            }
        }
        return nullptr;
    }
    bool Empty() const { return m_values.empty(); }

private:
    struct Entry {
        std::type_index type;
        const void* value;
    };
    std::vector<Entry> m_values;
};

// Anything that hands out instances by type and name.
class IInstanceProvider {
public:
    IInstanceProvider() = default;
    IInstanceProvider(const IInstanceProvider&) = delete;
    IInstanceProvider& operator=(const IInstanceProvider&) = delete;
    virtual ~IInstanceProvider() = default;

    // A pointer to the instance, already adjusted to `key`; throws BindingError when unbound.
    virtual std::shared_ptr<void> GetInstance(std::type_index key, const BindingName& name) = 0;

    template <typename T>
    std::shared_ptr<T> GetInstance(const BindingName& name = {}) {
        return std::static_pointer_cast<T>(GetInstance(std::type_index(typeid(T)), name));
    }
};

namespace detail {

enum class BindingKind { PerRequest, Singleton, Value };

// What one binding makes, shared by every key it serves.
struct BindingCore {
    BindingKind kind = BindingKind::PerRequest;
    std::type_index target = typeid(void);
    // Creates the target object; the pointer is to the target class itself.
    std::function<std::shared_ptr<void>()> create;
    // Injects the members of a target object, then runs its post-construct step.
    std::function<void(void* target, InjectionBinder& binder, const ArgumentFrame* args)> inject;
    // The single instance or the value, pointing to the target class.
    std::shared_ptr<void> instance;
    bool hasTarget = false;
};

struct KeyEntry {
    std::shared_ptr<BindingCore> core;
    void* (*cast)(void*) = nullptr;  // target class pointer to key pointer
};

struct Key {
    std::type_index type = typeid(void);
    BindingName name;
    friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const { return key.type.hash_code() ^ (key.name.Hash() << 1); }
};

template <typename From, typename To>
void* CastTo(void* object) {
    return static_cast<To*>(static_cast<From*>(object));
}

template <typename T>
void InjectAndConstruct(void* object, InjectionBinder& binder, const ArgumentFrame* args);

}  // namespace detail

// Fluent form of one binding: `binder.Bind<IGameManager>().To<GameManager>().ToSingleton();`.
// Nothing is registered until a target, a name, the single-instance mark or a value is given, so a
// bare `binder.Bind<T>();` would do nothing: the builder is [[nodiscard]] and the warnings-as-errors
// build refuses that statement.
template <typename... Keys>
class [[nodiscard]] BindingBuilder {
    static_assert(sizeof...(Keys) >= 1, "a binding needs at least one key type");

public:
    explicit BindingBuilder(InjectionBinder& binder) : m_binder(binder) {}

    // Each request yields a new, injected `Target` (until ToSingleton is given).
    template <typename Target>
    BindingBuilder& To();

    // One instance for the life of the context, created and injected at the first request. Without
    // To<>() the single key is bound to itself.
    BindingBuilder& ToSingleton();

    // Every request yields this object unchanged; the container never injects into it. The shared
    // form keeps the object alive with the binding, the reference form does not own it.
    template <typename Value>
    BindingBuilder& ToValue(std::shared_ptr<Value> value);
    template <typename Value>
    BindingBuilder& ToValue(Value& value);

    // Serves only requests that give this name.
    BindingBuilder& ToName(BindingName name);

private:
    void Commit();

    InjectionBinder& m_binder;
    std::shared_ptr<detail::BindingCore> m_core;
    std::vector<std::pair<std::type_index, void* (*)(void*)>> m_casts;
    BindingName m_name;
    bool m_committed = false;
};

// Binds key types to what requests for them yield, and injects objects. Thread-safe: resolution
// may run on worker threads (one recursive lock guards the table and the creation of single
// instances; do not wait for another thread while holding a resolved object's post-construct).
class InjectionBinder final : public IInstanceProvider {
public:
    InjectionBinder() = default;
    ~InjectionBinder() override;

    template <typename... Keys>
    BindingBuilder<Keys...> Bind() {
        return BindingBuilder<Keys...>(*this);
    }

    // Removes every binding of `key` with `name`.
    void Unbind(std::type_index key, const BindingName& name = {});
    template <typename T>
    void Unbind(const BindingName& name = {}) {
        Unbind(typeid(T), name);
    }

    bool HasBinding(std::type_index key, const BindingName& name = {}) const;
    template <typename T>
    bool HasBinding(const BindingName& name = {}) const {
        return HasBinding(typeid(T), name);
    }

    using IInstanceProvider::GetInstance;
    std::shared_ptr<void> GetInstance(std::type_index key, const BindingName& name) override;

    // True when a request for the key would be answered by an object the container keeps (a single
    // instance or a value), which non-owning members may point to.
    bool IsContainerOwned(std::type_index key, const BindingName& name = {}) const;

    // Injects the members of an object made elsewhere, then runs its post-construct step.
    template <typename T>
    void InjectInto(T& object, const ArgumentFrame* args = nullptr) {
        detail::InjectAndConstruct<T>(&object, *this, args);
    }

    // A request with dispatch arguments visible to the injected object (commands use it).
    std::shared_ptr<void> GetInstance(std::type_index key, const BindingName& name,
                                      const ArgumentFrame* args);

    // Tears the single instances down, the last completed first, and drops every binding. The
    // callbacks given to WhenDisposed run first, in the order they were given, outside the lock.
    void Dispose();

    // Runs `callback` once, when the binder is disposed (the context's end); for objects that may
    // outlive the context and must stop using it then.
    void WhenDisposed(std::function<void()> callback);

    // While one lives on a thread, a request on that thread that would create a single instance
    // fails with a BindingError instead; single instances that exist are served as always. Worker
    // threads that make models hold one, so that no single instance is ever first made there.
    class [[nodiscard]] SingletonCreationRefused {
    public:
        SingletonCreationRefused();
        ~SingletonCreationRefused();
        SingletonCreationRefused(const SingletonCreationRefused&) = delete;
        SingletonCreationRefused& operator=(const SingletonCreationRefused&) = delete;

    private:
        bool m_previous;
    };

private:
    template <typename... Keys>
    friend class BindingBuilder;
    friend class Injector;

    void Register(std::type_index key, const BindingName& name, detail::KeyEntry entry);
    void Unregister(std::type_index key, const BindingName& name, const detail::BindingCore* core);
    std::shared_ptr<void> Resolve(const detail::KeyEntry& entry, std::type_index key,
                                  const ArgumentFrame* args);

    mutable std::recursive_mutex m_mutex;
    std::unordered_map<detail::Key, detail::KeyEntry, detail::KeyHash> m_bindings;
    // Single instances in the order their set-up completed; torn down in reverse.
    std::vector<std::shared_ptr<void>> m_completed;
    std::vector<std::function<void()>> m_whenDisposed;
    int m_depth = 0;
};

// Handed to a class's `Inject` function; each call fills one member.
//  - `T*` member: a single instance or value bound to T (a per-request binding cannot be held by
//    a non-owning pointer and is refused), or a dispatch argument of type `T*` / shared_ptr<T>.
//  - `std::shared_ptr<T>` member: any binding of T, or a dispatch argument of that type.
//  - any other member type: a dispatch argument of exactly that type.
class Injector {
public:
    Injector(InjectionBinder& binder, const ArgumentFrame* args) : m_binder(binder), m_args(args) {}

    template <typename T>
    Injector& operator()(T*& member, const BindingName& name = {}) {
        if (name.IsEmpty()) {
            if (const void* arg = FindArg(typeid(T*))) {
                member = *static_cast<T* const*>(arg);
                return *this;
            }
            if (const void* arg = FindArg(typeid(std::shared_ptr<T>))) {
                member = static_cast<const std::shared_ptr<T>*>(arg)->get();
                return *this;
            }
        }
        if (!m_binder.IsContainerOwned(typeid(T), name)) {
            if (m_binder.HasBinding(typeid(T), name)) {
                throw BindingError("the per-request binding of '" + TypeName<T>() +
                                   "' cannot be injected into a non-owning pointer; use std::shared_ptr");
            }
        }
        member = static_cast<T*>(m_binder.GetInstance(typeid(T), name, nullptr).get());
        return *this;
    }

    template <typename T>
    Injector& operator()(std::shared_ptr<T>& member, const BindingName& name = {}) {
        if (name.IsEmpty()) {
            if (const void* arg = FindArg(typeid(std::shared_ptr<T>))) {
                member = *static_cast<const std::shared_ptr<T>*>(arg);
                return *this;
            }
        }
        member = std::static_pointer_cast<T>(m_binder.GetInstance(typeid(T), name, nullptr));
        return *this;
    }

    // Fills `member` like operator() when T has a binding under `name` (or a dispatch argument
    // supplies it); otherwise leaves it null. For dependencies a class can do without.
    template <typename T>
    Injector& IfBound(T*& member, const BindingName& name = {}) {
        member = nullptr;
        const bool asArgument = name.IsEmpty() && (FindArg(typeid(T*)) != nullptr ||
                                                   FindArg(typeid(std::shared_ptr<T>)) != nullptr);
        if (asArgument || m_binder.HasBinding(typeid(T), name)) {
            (*this)(member, name);
        }
        return *this;
    }

    template <typename T>
    Injector& IfBound(std::shared_ptr<T>& member, const BindingName& name = {}) {
        member.reset();
        const bool asArgument = name.IsEmpty() && FindArg(typeid(std::shared_ptr<T>)) != nullptr;
        if (asArgument || m_binder.HasBinding(typeid(T), name)) {
            (*this)(member, name);
        }
        return *this;
    }

    template <typename T>
    requires(!std::is_pointer_v<T>) Injector& operator()(T& member) {
        const void* arg = FindArg(typeid(T));
        if (arg == nullptr) {
            throw BindingError("no dispatch argument of type '" + TypeName<T>() + "' to inject");
        }
        member = *static_cast<const T*>(arg);
        return *this;
    }

    InjectionBinder& Binder() { return m_binder; }

private:
    const void* FindArg(std::type_index type) const {
        return m_args != nullptr ? m_args->Find(type) : nullptr;
    }

    InjectionBinder& m_binder;
    const ArgumentFrame* m_args;
};

namespace detail {

template <typename T>
void InjectAndConstruct(void* object, InjectionBinder& binder, const ArgumentFrame* args) {
    T& typed = *static_cast<T*>(object);
    if constexpr (Injectable<T>) {
        Injector injector(binder, args);
        typed.Inject(injector);
    }
    if constexpr (PostConstructible<T>) {
        typed.PostConstruct();
    }
}

}  // namespace detail

template <typename... Keys>
template <typename Target>
BindingBuilder<Keys...>& BindingBuilder<Keys...>::To() {
    static_assert((std::is_base_of_v<Keys, Target> && ...), "the target class must derive from every key");
    static_assert(!std::is_abstract_v<Target>, "the target class must be concrete");
    if (!m_core) {
        m_core = std::make_shared<detail::BindingCore>();
    }
    m_core->target = typeid(Target);
    m_core->hasTarget = true;
    m_core->create = [] { return std::static_pointer_cast<void>(std::make_shared<Target>()); };
    m_core->inject = &detail::InjectAndConstruct<Target>;
    m_casts = {{typeid(Keys), &detail::CastTo<Target, Keys>}...};
    Commit();
    return *this;
}

template <typename... Keys>
BindingBuilder<Keys...>& BindingBuilder<Keys...>::ToSingleton() {
    if (!m_core || !m_core->hasTarget) {
        if constexpr (sizeof...(Keys) == 1 && (!std::is_abstract_v<Keys> && ...)) {
            To<Keys...>();
        } else {
            throw BindingError("ToSingleton without a target needs one concrete key type");
        }
    }
    m_core->kind = detail::BindingKind::Singleton;
    Commit();
    return *this;
}

template <typename... Keys>
template <typename Value>
BindingBuilder<Keys...>& BindingBuilder<Keys...>::ToValue(std::shared_ptr<Value> value) {
    static_assert((std::is_base_of_v<Keys, Value> && ...), "the value must derive from every key");
    if (!value) {
        throw BindingError("a value binding of '" + TypeName<Value>() + "' needs an object");
    }
    m_core = std::make_shared<detail::BindingCore>();
    m_core->kind = detail::BindingKind::Value;
    m_core->target = typeid(Value);
    m_core->hasTarget = true;
    m_core->instance = std::static_pointer_cast<void>(std::move(value));
    m_casts = {{typeid(Keys), &detail::CastTo<Value, Keys>}...};
    m_committed = false;
    Commit();
    return *this;
}

template <typename... Keys>
template <typename Value>
BindingBuilder<Keys...>& BindingBuilder<Keys...>::ToValue(Value& value) {
    return ToValue(std::shared_ptr<Value>(std::shared_ptr<Value>{}, &value));
}

template <typename... Keys>
BindingBuilder<Keys...>& BindingBuilder<Keys...>::ToName(BindingName name) {
    if (m_committed) {
        for (const auto& [key, cast] : m_casts) {
            m_binder.Unregister(key, m_name, m_core.get());
        }
        m_committed = false;
    }
    m_name = std::move(name);
    if (!m_core) {
        // A name alone: the single key bound to itself, per request.
        if constexpr (sizeof...(Keys) == 1 && (!std::is_abstract_v<Keys> && ...)) {
            To<Keys...>();
            return *this;
        } else {
            throw BindingError("a named binding needs a target");
        }
    }
    Commit();
    return *this;
}

template <typename... Keys>
void BindingBuilder<Keys...>::Commit() {
    if (m_committed) {
        return;
    }
    for (const auto& [key, cast] : m_casts) {
        m_binder.Register(key, m_name, detail::KeyEntry{m_core, cast});
    }
    m_committed = true;
}

}  // namespace fd::ioc
