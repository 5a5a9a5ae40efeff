#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ioc/BindingError.h"
#include "platform/ioc/BindingName.h"
#include "platform/ioc/Shared.h"
#include "platform/ioc/TypeId.h"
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
    void Add(TypeId type, const void* value) { m_values.push_back({type, value}); }
    const void* Find(TypeId type) const {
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
        TypeId type;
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
    TypeId target = nullptr;
    // Creates the target object; the pointer is to the target class itself.
    std::shared_ptr<void> (*create)() = nullptr;
    // Injects the members of a target object, then runs its post-construct step.
    void (*inject)(void* target, InjectionBinder& binder, const ArgumentFrame* args) = nullptr;
    // Makes the target object for one owner with `new`, and deletes it; null for a class that
    // hands out shared_from_this (see InjectionBinder::MakeOwned).
    void* (*createOwned)() = nullptr;
    void (*destroyOwned)(void* target) = nullptr;
    // The single instance or the value, pointing to the target class.
    std::shared_ptr<void> instance;
    // The same object once it is complete (a value at once, a single instance when its set-up has
    // run), published for requests that take no lock; null before and after.
    std::atomic<void*> ready{nullptr};
    bool hasTarget = false;
};

// What a key resolves to. Entries never move and live as long as their binder, so that a request
// may read one without the lock while another thread rebinds the key.
struct KeyEntry {
    std::shared_ptr<BindingCore> core;
    void* (*cast)(void*) = nullptr;  // target class pointer to key pointer
};

struct Key {
    TypeId type = nullptr;
    BindingName name;
};

// A key to look up without copying its name.
struct KeyView {
    TypeId type = nullptr;
    const BindingName* name = nullptr;
};

struct KeyHash {
    using is_transparent = void;
    static std::size_t Combine(TypeId type, const BindingName& name) {
        return std::hash<const void*>()(type) ^ (name.Hash() << 1);
    }
    std::size_t operator()(const Key& key) const { return Combine(key.type, key.name); }
    std::size_t operator()(const KeyView& key) const { return Combine(key.type, *key.name); }
};

struct KeyEqual {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a.type == b.type && a.name == b.name; }
    bool operator()(const KeyView& a, const Key& b) const { return a.type == b.type && *a.name == b.name; }
    bool operator()(const Key& a, const KeyView& b) const { return a.type == b.type && a.name == *b.name; }
};

template <typename Target>
void DestroyAs(void* object) {
    static_cast<Target*>(object)->~Target();
}

// Room for an object made in place: its control block and the function that destroys it come
// first, then the object (at kInPlaceOffset, aligned for any fundamental type).
inline constexpr std::size_t kInPlaceOffset = 32;
// Storage of kInPlaceOffset plus `size` bytes.
void* AllocateInPlace(std::size_t size);
void FreeInPlace(void* storage) noexcept;
// Owns the object at kInPlaceOffset in `storage`, which `destroy` destroys when the last owner
// goes; the storage goes with the last weak reference. Never throws.
std::shared_ptr<void> AdoptInPlace(void* storage, void (*destroy)(void*)) noexcept;

// Makes the target object in one allocation with its control block, of one type for every target
// (a plain destroy function beside it), so a binding costs the compiler one constructor call and
// one destructor call, not a control block class per target; a city's views make tens of thousands
// of components and models, each saved a second allocation. A class that hands out
// `shared_from_this` needs the owner to know its type, and is made by make_shared.
template <typename Target>
std::shared_ptr<void> Create() {
    if constexpr (requires(Target & object) { object.weak_from_this(); }) {
        return std::make_shared<Target>();
    } else {
        static_assert(alignof(Target) <= alignof(std::max_align_t),
                      "over-aligned targets are not made in place");
        void* storage = AllocateInPlace(sizeof(Target));
        try {
            ::new (static_cast<char*>(storage) + kInPlaceOffset) Target();
        } catch (...) {
            FreeInPlace(storage);
            throw;
        }
        return AdoptInPlace(storage, &DestroyAs<Target>);
    }
}

// The target made for one owner alone: no control block (see InjectionBinder::MakeOwned).
template <typename Target>
void* CreateOwned() {
    return new Target();
}

template <typename Target>
void DestroyOwned(void* object) {
    delete static_cast<Target*>(object);
}

template <typename From, typename To>
void* CastTo(void* object) {
    return static_cast<To*>(static_cast<From*>(object));
}

template <typename T>
void InjectAndConstruct(void* object, InjectionBinder& binder, const ArgumentFrame* args);

// Makes and injects a block of shared services (see ioc::Shared).
template <typename Block>
std::shared_ptr<void> MakeSharedBlock(InjectionBinder& binder);

// What a binding builder keeps, whatever its key types: the typed builder below only names the
// types, so each binding of a new type costs the compiler a few one-line functions.
class BindingBuilderBase {
public:
    using Cast = std::pair<TypeId, void* (*)(void*)>;

protected:
    explicit BindingBuilderBase(InjectionBinder& binder) : m_binder(binder) {}
    ~BindingBuilderBase();
    BindingBuilderBase(const BindingBuilderBase&) = delete;
    BindingBuilderBase& operator=(const BindingBuilderBase&) = delete;

    void SetTarget(TypeId target, std::shared_ptr<void> (*create)(),
                   void (*inject)(void*, InjectionBinder&, const ArgumentFrame*),
                   std::initializer_list<Cast> casts, void* (*createOwned)() = nullptr,
                   void (*destroyOwned)(void*) = nullptr);
    bool HasTarget() const { return m_core && m_core->hasTarget; }
    void MarkSingleton();
    void SetValue(TypeId type, std::shared_ptr<void> value, std::initializer_list<Cast> casts);
    // Gives the binding its name; false when there is nothing to name yet (no target).
    bool SetName(BindingName name);
    [[noreturn]] static void ThrowNeedsTarget(const char* what);
    [[noreturn]] static void ThrowNullValue(const std::type_info& type);

private:
    void Commit();

    InjectionBinder& m_binder;
    std::shared_ptr<BindingCore> m_core;
    std::vector<Cast> m_casts;
    // What each key was bound to before this binding was committed, restored if a name moves it.
    std::vector<const KeyEntry*> m_displaced;
    BindingName m_name;
    bool m_committed = false;
};

}  // namespace detail

// Fluent form of one binding: `binder.Bind<IGameManager>().To<GameManager>().ToSingleton();`.
// Nothing is registered until a target, a name, the single-instance mark or a value is given, so a
// bare `binder.Bind<T>();` would do nothing: the builder is [[nodiscard]] and the warnings-as-errors
// build refuses that statement.
template <typename... Keys>
class [[nodiscard]] BindingBuilder : private detail::BindingBuilderBase {
    static_assert(sizeof...(Keys) >= 1, "a binding needs at least one key type");

public:
    explicit BindingBuilder(InjectionBinder& binder) : BindingBuilderBase(binder) {}

    // Each request yields a new, injected `Target` (until ToSingleton is given).
    template <typename Target>
    BindingBuilder& To() {
        static_assert((std::is_base_of_v<Keys, Target> && ...),
                      "the target class must derive from every key");
        static_assert(!std::is_abstract_v<Target>, "the target class must be concrete");
        constexpr bool kShared = requires(Target & object) {
            object.weak_from_this();
        };
        SetTarget(TypeIdOf<Target>(), &detail::Create<Target>, &detail::InjectAndConstruct<Target>,
                  {Cast{TypeIdOf<Keys>(), &detail::CastTo<Target, Keys>}...},
                  kShared ? nullptr : &detail::CreateOwned<Target>,
                  kShared ? nullptr : &detail::DestroyOwned<Target>);
        return *this;
    }

    // One instance for the life of the context, created and injected at the first request. Without
    // To<>() the single key is bound to itself.
    BindingBuilder& ToSingleton() {
        if (!HasTarget()) {
            if constexpr (sizeof...(Keys) == 1 && (!std::is_abstract_v<Keys> && ...)) {
                To<Keys...>();
            } else {
                ThrowNeedsTarget("ToSingleton without a target needs one concrete key type");
            }
        }
        MarkSingleton();
        return *this;
    }

    // Every request yields this object unchanged; the container never injects into it. The shared
    // form keeps the object alive with the binding, the reference form does not own it.
    template <typename Value>
    BindingBuilder& ToValue(std::shared_ptr<Value> value) {
        static_assert((std::is_base_of_v<Keys, Value> && ...), "the value must derive from every key");
        if (!value) {
            ThrowNullValue(typeid(Value));
        }
        SetValue(TypeIdOf<Value>(), std::static_pointer_cast<void>(std::move(value)),
                 {Cast{TypeIdOf<Keys>(), &detail::CastTo<Value, Keys>}...});
        return *this;
    }
    template <typename Value>
    BindingBuilder& ToValue(Value& value) {
        return ToValue(std::shared_ptr<Value>(std::shared_ptr<Value>{}, &value));
    }

    // Serves only requests that give this name.
    BindingBuilder& ToName(BindingName name) {
        if (!SetName(std::move(name))) {
            // A name alone: the single key bound to itself, per request.
            if constexpr (sizeof...(Keys) == 1 && (!std::is_abstract_v<Keys> && ...)) {
                To<Keys...>();
            } else {
                ThrowNeedsTarget("a named binding needs a target");
            }
        }
        return *this;
    }
};

// A key and name looked up once and kept by a caller that asks for them by the thousand (a view
// kind's component names, asked for by every view of the kind): requests through it skip the
// look-up while the binder's table is as it was when it last looked, and look again once a key was
// bound, rebound or unbound since (or when it is used with another binder). Made by
// InjectionBinder::LookUp; used by one thread at a time.
class BindingLookup {
public:
    BindingLookup() = default;

private:
    friend class InjectionBinder;
    BindingLookup(TypeId key, BindingName name) : m_key(key), m_name(std::move(name)) {}

    TypeId m_key = nullptr;
    BindingName m_name;
    const detail::KeyEntry* m_entry = nullptr;
    const InjectionBinder* m_binder = nullptr;  // the binder it last looked in
    // The count of the table's changes when it last looked (see InjectionBinder::m_generation).
    std::uint64_t m_generation = kNeverLooked;
    static constexpr std::uint64_t kNeverLooked = ~std::uint64_t{0};
};

// Binds key types to what requests for them yield, and injects objects. Thread-safe: resolution
// may run on worker threads. One recursive lock guards changes to the table and the creation of
// single instances (do not wait for another thread while holding a resolved object's
// post-construct); a request without a name for a single instance that is complete, or for a
// value, reads the table without the lock.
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
        Unbind(TypeIdOf<T>(), name);
    }

    bool HasBinding(std::type_index key, const BindingName& name = {}) const;
    template <typename T>
    bool HasBinding(const BindingName& name = {}) const {
        return HasBinding(TypeIdOf<T>(), name);
    }

    std::shared_ptr<void> GetInstance(std::type_index key, const BindingName& name) override;
    template <typename T>
    std::shared_ptr<T> GetInstance(const BindingName& name = {}) {
        return std::static_pointer_cast<T>(GetInstance(TypeIdOf<T>(), name, nullptr, true));
    }

    // A new, injected instance of T's per-request binding that the caller owns alone, with no
    // shared handle and so no control block beside it: for objects made by the ten thousand and
    // held by one owner (a map object view's components). Null when T is bound otherwise (a
    // single instance, a value) or its class hands out shared_from_this: GetInstance serves those.
    // An unbound T is a BindingError. T is deleted through its own (virtual) destructor.
    template <typename T>
    std::unique_ptr<T> MakeOwned(const BindingName& name = {}) {
        static_assert(std::has_virtual_destructor_v<T>, "an owned instance is deleted through its key type");
        return std::unique_ptr<T>(static_cast<T*>(MakeOwned(TypeIdOf<T>(), name)));
    }
    void* MakeOwned(TypeId key, const BindingName& name);

    // The key T with `name`, looked up at its first use (see BindingLookup).
    template <typename T>
    static BindingLookup LookUp(BindingName name = {}) {
        return BindingLookup(TypeIdOf<T>(), std::move(name));
    }
    bool HasBinding(BindingLookup& lookup) const;
    // As MakeOwned(name), through a lookup made for T.
    template <typename T>
    std::unique_ptr<T> MakeOwned(BindingLookup& lookup) {
        static_assert(std::has_virtual_destructor_v<T>, "an owned instance is deleted through its key type");
        return std::unique_ptr<T>(static_cast<T*>(MakeOwned(TypeIdOf<T>(), lookup)));
    }

    // The single instance or value bound to T, which the container keeps alive: the object a
    // non-owning `T*` member receives. A per-request binding is refused with a BindingError.
    template <typename T>
    T& Get(const BindingName& name = {}) {
        return *static_cast<T*>(ResolveOwned(TypeIdOf<T>(), name, true));
    }

    // True when a request for the key would be answered by an object the container keeps (a single
    // instance or a value), which non-owning members may point to.
    bool IsContainerOwned(std::type_index key, const BindingName& name = {}) const;
    template <typename T>
    bool IsContainerOwned(const BindingName& name = {}) const {
        return IsContainerOwned(TypeIdOf<T>(), name);
    }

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
    friend class detail::BindingBuilderBase;
    friend class Injector;

    using Slot = std::atomic<const detail::KeyEntry*>;
    // Keys without a name are found by their type's number in fixed blocks of slots, which are made
    // on demand and never move; the rest (named keys, and types numbered past the blocks) in a map.
    static constexpr std::uint32_t kBlockBits = 8;
    static constexpr std::uint32_t kBlockSize = 1U << kBlockBits;
    static constexpr std::uint32_t kBlockCount = 256;

    static bool InSlots(TypeId key, const BindingName& name) {
        return name.IsEmpty() && key->index < kBlockSize * kBlockCount;
    }
    // The entry of an unnamed key from the slots, without the lock; null when unbound.
    const detail::KeyEntry* Published(TypeId key) const {
        const Slot* block = m_blocks[key->index >> kBlockBits].load(std::memory_order_acquire);
        return block != nullptr ? block[key->index & (kBlockSize - 1)].load(std::memory_order_acquire)
                                : nullptr;
    }

    // The object for a non-owning member: a complete single instance or a value is read without
    // the lock; anything else takes it. Null when unbound and not `required`.
    void* ResolveOwned(TypeId key, const BindingName& name, bool required) {
        if (InSlots(key, name)) {
            if (const detail::KeyEntry* entry = Published(key)) {
                if (void* ready = entry->core->ready.load(std::memory_order_acquire)) {
                    return entry->cast(ready);
                }
            }
        }
        return ResolveOwnedLocked(key, name, required);
    }
    void* ResolveOwnedLocked(TypeId key, const BindingName& name, bool required);

    // Null when unbound and not `required`.
    std::shared_ptr<void> GetInstance(TypeId key, const BindingName& name, const ArgumentFrame* args,
                                      bool required);
    bool HasBinding(TypeId key, const BindingName& name) const;
    bool IsContainerOwned(TypeId key, const BindingName& name) const;
    void Unbind(TypeId key, const BindingName& name);

    void* MakeOwned(TypeId key, BindingLookup& lookup);
    // Called with the lock held.
    const detail::KeyEntry* Find(TypeId key, const BindingName& name) const;
    // The lookup's entry, looked up again when the table changed since it last looked.
    const detail::KeyEntry* Find(BindingLookup& lookup) const;
    // An owned instance of `entry`'s binding, found under `key` and `name` (null: unbound).
    void* MakeOwned(const detail::KeyEntry* entry, TypeId key, const BindingName& name);
    TypeId FindType(std::type_index key) const;
    Slot& SlotFor(TypeId key);

    // Registers `entry` under the key and returns the entry it displaced (null when none).
    const detail::KeyEntry* Register(TypeId key, const BindingName& name, detail::KeyEntry entry);
    // Removes the key's entry when it is one of `core`, putting `displaced` back in its place.
    void Unregister(TypeId key, const BindingName& name, const detail::BindingCore* core,
                    const detail::KeyEntry* displaced);
    std::shared_ptr<void> Resolve(const detail::KeyEntry& entry, TypeId key, const ArgumentFrame* args);

    // The context's block of class `block` (see ioc::Shared), made by `make` when there is none
    // yet or the bindings changed since it was made.
    std::shared_ptr<const void> SharedBlock(TypeId block, std::shared_ptr<void> (*make)(InjectionBinder&));

    mutable std::recursive_mutex m_mutex;
    std::array<std::atomic<Slot*>, kBlockCount> m_blocks{};
    std::vector<std::unique_ptr<Slot[]>> m_blockStore;
    std::unordered_map<detail::Key, const detail::KeyEntry*, detail::KeyHash, detail::KeyEqual> m_named;
    // Every entry ever registered, also those replaced or removed since (see KeyEntry).
    std::vector<std::unique_ptr<detail::KeyEntry>> m_entries;
    // Key types by the address of their type information's name, and by their type information for
    // one that another library's copy describes: for requests that name a type by std::type_index.
    std::unordered_map<const char*, TypeId> m_typesByNameAddress;
    std::unordered_map<std::type_index, TypeId> m_typesByIndex;
    // Stamps the table's state: 0 while nothing was bound, then a new stamp at each change (keys
    // bound, rebound, unbound) that no other binder of the process ever holds. Shared blocks made
    // under an earlier stamp are made again at their next request, and a BindingLookup kept from a
    // binder that is gone never takes the entry it found there from one made later at the same
    // address (under stamp 0 a table holds no entry to take).
    std::uint64_t m_generation = 0;
    struct SharedEntry {
        std::shared_ptr<const void> block;
        std::uint64_t generation = 0;
    };
    std::unordered_map<TypeId, SharedEntry> m_sharedBlocks;
    // Single instances in the order their set-up completed, with their bindings; torn down in
    // reverse.
    struct Completed {
        detail::BindingCore* core;
        std::shared_ptr<void> object;
    };
    std::vector<Completed> m_completed;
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

    // The context's shared block of services (see ioc::Shared).
    template <typename Block>
    Injector& operator()(Shared<Block>& member) {
        member.m_block = std::static_pointer_cast<const Block>(
            m_binder.SharedBlock(TypeIdOf<Block>(), &detail::MakeSharedBlock<Block>));
        return *this;
    }

    template <typename T>
    Injector& operator()(T*& member, const BindingName& name = {}) {
        if (!FromArguments(member, name)) {
            member = static_cast<T*>(m_binder.ResolveOwned(TypeIdOf<T>(), name, true));
        }
        return *this;
    }

    template <typename T>
    Injector& operator()(std::shared_ptr<T>& member, const BindingName& name = {}) {
        if (!FromArguments(member, name)) {
            RefusePerRequestInBlock(TypeIdOf<T>(), name);
            member = std::static_pointer_cast<T>(m_binder.GetInstance(TypeIdOf<T>(), name, nullptr, true));
        }
        return *this;
    }

    // Fills `member` like operator() when T has a binding under `name` (or a dispatch argument
    // supplies it); otherwise leaves it null. For dependencies a class can do without.
    template <typename T>
    Injector& IfBound(T*& member, const BindingName& name = {}) {
        if (!FromArguments(member, name)) {
            member = static_cast<T*>(m_binder.ResolveOwned(TypeIdOf<T>(), name, false));
        }
        return *this;
    }

    template <typename T>
    Injector& IfBound(std::shared_ptr<T>& member, const BindingName& name = {}) {
        if (!FromArguments(member, name)) {
            RefusePerRequestInBlock(TypeIdOf<T>(), name);
            member = std::static_pointer_cast<T>(m_binder.GetInstance(TypeIdOf<T>(), name, nullptr, false));
        }
        return *this;
    }

    template <typename T>
    requires(!std::is_pointer_v<T>) Injector& operator()(T& member) {
        const void* arg = FindArg(TypeIdOf<T>());
        if (arg == nullptr) {
            throw BindingError("no dispatch argument of type '" + TypeName<T>() + "' to inject");
        }
        member = *static_cast<const T*>(arg);
        return *this;
    }

    InjectionBinder& Binder() { return m_binder; }

private:
    template <typename Block>
    friend std::shared_ptr<void> detail::MakeSharedBlock(InjectionBinder& binder);

    const void* FindArg(TypeId type) const { return m_args != nullptr ? m_args->Find(type) : nullptr; }
    // In a shared block every holder would get the one object a per-request binding made for the
    // block: refused.
    void RefusePerRequestInBlock(TypeId key, const BindingName& name) const;

    // Dispatch arguments come ahead of bindings, for members asked for without a name.
    template <typename T>
    bool FromArguments(T*& member, const BindingName& name) const {
        if (m_args == nullptr || m_args->Empty() || !name.IsEmpty()) {
            return false;
        }
        if (const void* arg = FindArg(TypeIdOf<T*>())) {
            member = *static_cast<T* const*>(arg);
            return true;
        }
        if (const void* arg = FindArg(TypeIdOf<std::shared_ptr<T>>())) {
            member = static_cast<const std::shared_ptr<T>*>(arg)->get();
            return true;
        }
        return false;
    }
    template <typename T>
    bool FromArguments(std::shared_ptr<T>& member, const BindingName& name) const {
        if (m_args == nullptr || m_args->Empty() || !name.IsEmpty()) {
            return false;
        }
        if (const void* arg = FindArg(TypeIdOf<std::shared_ptr<T>>())) {
            member = *static_cast<const std::shared_ptr<T>*>(arg);
            return true;
        }
        return false;
    }

    InjectionBinder& m_binder;
    const ArgumentFrame* m_args;
    bool m_sharedBlock = false;  // injecting a shared block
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

template <typename Block>
std::shared_ptr<void> MakeSharedBlock(InjectionBinder& binder) {
    static_assert(Injectable<Block>, "a shared block lists its members in an Inject function");
    auto block = std::make_shared<Block>();
    Injector injector(binder, nullptr);
    injector.m_sharedBlock = true;
    block->Inject(injector);
    if constexpr (PostConstructible<Block>) {
        block->PostConstruct();
    }
    return block;
}

}  // namespace detail

}  // namespace fd::ioc
