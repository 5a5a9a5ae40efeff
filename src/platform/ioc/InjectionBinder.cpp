#include "platform/ioc/InjectionBinder.h"

#include <atomic>
#include <cstddef>
#include <new>
#include <unordered_set>
#include <utility>

namespace fd::ioc {
namespace {

// A stamp for a binder's table after a change, which no binder of the process has held before.
std::uint64_t NextTableStamp() {
    static std::atomic<std::uint64_t> stamps{0};
    return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Deeper than this, per-request objects are asking for each other in a cycle.
constexpr int kMaxResolveDepth = 64;

std::string Describe(const std::string& typeName, const BindingName& name) {
    std::string text = "'" + typeName + "'";
    if (!name.IsEmpty()) {
        text += " named " + name.ToString();
    }
    return text;
}

std::string Describe(TypeId key, const BindingName& name) {
    return Describe(TypeName(key->info), name);
}

thread_local bool t_singletonCreationRefused = false;

// One level of objects being created, counted for as long as it lives; a level past the limit is
// refused as a cycle, naming the key and the class bound to it.
class CreationLevel {
public:
    CreationLevel(int& depth, TypeId key, const detail::BindingCore& core) : m_depth(depth) {
        if (m_depth >= kMaxResolveDepth) {
            throw BindingError("cyclic dependency while creating " + Describe(key, {}) + " (" +
                               TypeName(core.target->info) + ")");
        }
        ++m_depth;
    }
    CreationLevel(const CreationLevel&) = delete;
    CreationLevel& operator=(const CreationLevel&) = delete;
    ~CreationLevel() { --m_depth; }

private:
    int& m_depth;
};

}  // namespace

InjectionBinder::SingletonCreationRefused::SingletonCreationRefused()
    : m_previous(t_singletonCreationRefused) {
    t_singletonCreationRefused = true;
}

InjectionBinder::SingletonCreationRefused::~SingletonCreationRefused() {
    t_singletonCreationRefused = m_previous;
}

namespace detail {

BindingBuilderBase::~BindingBuilderBase() = default;

void BindingBuilderBase::SetTarget(TypeId target, std::shared_ptr<void> (*create)(),
                                   void (*inject)(void*, InjectionBinder&, const ArgumentFrame*),
                                   std::initializer_list<Cast> casts, void* (*createOwned)(),
                                   void (*destroyOwned)(void*)) {
    if (!m_core) {
        m_core = std::make_shared<BindingCore>();
    }
    m_core->target = target;
    m_core->hasTarget = true;
    m_core->create = create;
    m_core->inject = inject;
    m_core->createOwned = createOwned;
    m_core->destroyOwned = destroyOwned;
    m_casts.assign(casts.begin(), casts.end());
    Commit();
}

void BindingBuilderBase::MarkSingleton() {
    m_core->kind = BindingKind::Singleton;
    Commit();
}

void BindingBuilderBase::SetValue(TypeId type, std::shared_ptr<void> value,
                                  std::initializer_list<Cast> casts) {
    m_core = std::make_shared<BindingCore>();
    m_core->kind = BindingKind::Value;
    m_core->target = type;
    m_core->hasTarget = true;
    m_core->instance = std::move(value);
    m_core->ready.store(m_core->instance.get(), std::memory_order_relaxed);
    m_casts.assign(casts.begin(), casts.end());
    m_committed = false;
    Commit();
}

bool BindingBuilderBase::SetName(BindingName name) {
    if (m_committed) {
        for (std::size_t i = 0; i < m_casts.size(); ++i) {
            m_binder.Unregister(m_casts[i].first, m_name, m_core.get(), m_displaced[i]);
        }
        m_displaced.clear();
        m_committed = false;
    }
    m_name = std::move(name);
    if (!m_core) {
        return false;
    }
    Commit();
    return true;
}

void BindingBuilderBase::Commit() {
    if (m_committed) {
        return;
    }
    // A builder that commits again under the same name (a value given after a target) keeps what
    // it displaced the first time.
    const bool keepDisplaced = m_displaced.size() == m_casts.size();
    for (const Cast& cast : m_casts) {
        const KeyEntry* displaced = m_binder.Register(cast.first, m_name, KeyEntry{m_core, cast.second});
        if (!keepDisplaced) {
            m_displaced.push_back(displaced);
        }
    }
    m_committed = true;
}

void BindingBuilderBase::ThrowNeedsTarget(const char* what) {
    throw BindingError(what);
}

void BindingBuilderBase::ThrowNullValue(const std::type_info& type) {
    throw BindingError("a value binding of '" + TypeName(type) + "' needs an object");
}

namespace {

// The storage a control block is about to be made in (AdoptInPlace sets it just before).
thread_local void* t_inPlaceStorage = nullptr;

using DestroyFunction = void (*)(void*);

DestroyFunction& DestroyOf(void* object) {
    return *reinterpret_cast<DestroyFunction*>(static_cast<char*>(object) - sizeof(DestroyFunction));
}

// Destroys the object through the function stored just before it.
struct DestroyInPlace {
    void operator()(void* object) const noexcept { DestroyOf(object)(object); }
};

// Hands the control block the front of the storage, and frees the whole storage with it.
template <typename T>
struct InPlaceAllocator {
    using value_type = T;
    InPlaceAllocator() = default;
    template <typename U>
    InPlaceAllocator(const InPlaceAllocator<U>& /*other*/) noexcept {}  // NOLINT(google-explicit-constructor)
    T* allocate(std::size_t count) {
        static_assert(sizeof(T) + sizeof(DestroyFunction) <= kInPlaceOffset,
                      "the control block must fit before the object");
        (void)count;
        return static_cast<T*>(std::exchange(t_inPlaceStorage, nullptr));
    }
    void deallocate(T* block, std::size_t /*count*/) noexcept { FreeInPlace(block); }
    template <typename U>
    bool operator==(const InPlaceAllocator<U>& /*other*/) const noexcept {
        return true;
    }
};

}  // namespace

void* AllocateInPlace(std::size_t size) {
    return ::operator new(kInPlaceOffset + size);
}

void FreeInPlace(void* storage) noexcept {
    ::operator delete(storage);
}

std::shared_ptr<void> AdoptInPlace(void* storage, void (*destroy)(void*)) noexcept {
    void* object = static_cast<char*>(storage) + kInPlaceOffset;
    DestroyOf(object) = destroy;
    t_inPlaceStorage = storage;
    return std::shared_ptr<void>(object, DestroyInPlace{}, InPlaceAllocator<void>{});
}

}  // namespace detail

InjectionBinder::~InjectionBinder() {
    Dispose();
}

const detail::KeyEntry* InjectionBinder::Find(TypeId key, const BindingName& name) const {
    if (InSlots(key, name)) {
        return Published(key);
    }
    const auto it = m_named.find(detail::KeyView{key, &name});
    return it != m_named.end() ? it->second : nullptr;
}

TypeId InjectionBinder::FindType(std::type_index key) const {
    if (const auto it = m_typesByNameAddress.find(key.name()); it != m_typesByNameAddress.end()) {
        return it->second;
    }
    const auto it = m_typesByIndex.find(key);
    return it != m_typesByIndex.end() ? it->second : nullptr;
}

InjectionBinder::Slot& InjectionBinder::SlotFor(TypeId key) {
    std::atomic<Slot*>& block = m_blocks[key->index >> kBlockBits];
    Slot* slots = block.load(std::memory_order_relaxed);
    if (slots == nullptr) {
        m_blockStore.push_back(std::make_unique<Slot[]>(kBlockSize));
        slots = m_blockStore.back().get();
        block.store(slots, std::memory_order_release);
    }
    return slots[key->index & (kBlockSize - 1)];
}

const detail::KeyEntry* InjectionBinder::Register(TypeId key, const BindingName& name,
                                                  detail::KeyEntry entry) {
    const std::lock_guard lock(m_mutex);
    m_generation = NextTableStamp();
    if (m_typesByNameAddress.empty()) {
        // The game's context binds about a thousand key types at start-up: room for them at once
        // rather than a table grown and rehashed seven times.
        constexpr std::size_t kExpectedTypes = 1024;
        m_typesByNameAddress.reserve(kExpectedTypes);
        m_typesByIndex.reserve(kExpectedTypes);
    }
    // A key type is listed under both at its first registration; hashing its name for the second
    // table is needed only then.
    if (m_typesByNameAddress.try_emplace(key->info.name(), key).second) {
        m_typesByIndex.try_emplace(std::type_index(key->info), key);
    }
    m_entries.push_back(std::make_unique<detail::KeyEntry>(std::move(entry)));
    const detail::KeyEntry* added = m_entries.back().get();
    if (InSlots(key, name)) {
        return SlotFor(key).exchange(added, std::memory_order_acq_rel);
    }
    const auto [it, inserted] = m_named.try_emplace(detail::Key{key, name}, added);
    return inserted ? nullptr : std::exchange(it->second, added);
}

void InjectionBinder::Unregister(TypeId key, const BindingName& name, const detail::BindingCore* core,
                                 const detail::KeyEntry* displaced) {
    const std::lock_guard lock(m_mutex);
    const detail::KeyEntry* current = Find(key, name);
    if (current == nullptr || current->core.get() != core) {
        return;
    }
    m_generation = NextTableStamp();
    if (InSlots(key, name)) {
        SlotFor(key).store(displaced, std::memory_order_release);
    } else if (displaced != nullptr) {
        m_named.find(detail::KeyView{key, &name})->second = displaced;
    } else {
        m_named.erase(m_named.find(detail::KeyView{key, &name}));
    }
}

void InjectionBinder::Unbind(TypeId key, const BindingName& name) {
    const std::lock_guard lock(m_mutex);
    m_generation = NextTableStamp();
    if (InSlots(key, name)) {
        if (Published(key) != nullptr) {
            SlotFor(key).store(nullptr, std::memory_order_release);
        }
    } else if (const auto it = m_named.find(detail::KeyView{key, &name}); it != m_named.end()) {
        m_named.erase(it);
    }
}

void InjectionBinder::Unbind(std::type_index key, const BindingName& name) {
    const std::lock_guard lock(m_mutex);
    if (const TypeId type = FindType(key)) {
        Unbind(type, name);
    }
}

bool InjectionBinder::HasBinding(TypeId key, const BindingName& name) const {
    if (InSlots(key, name)) {
        return Published(key) != nullptr;
    }
    const std::lock_guard lock(m_mutex);
    return Find(key, name) != nullptr;
}

bool InjectionBinder::HasBinding(std::type_index key, const BindingName& name) const {
    const std::lock_guard lock(m_mutex);
    const TypeId type = FindType(key);
    return type != nullptr && Find(type, name) != nullptr;
}

bool InjectionBinder::IsContainerOwned(TypeId key, const BindingName& name) const {
    const std::lock_guard lock(m_mutex);
    const detail::KeyEntry* entry = Find(key, name);
    return entry != nullptr && entry->core->kind != detail::BindingKind::PerRequest;
}

bool InjectionBinder::IsContainerOwned(std::type_index key, const BindingName& name) const {
    const std::lock_guard lock(m_mutex);
    const TypeId type = FindType(key);
    return type != nullptr && IsContainerOwned(type, name);
}

std::shared_ptr<void> InjectionBinder::GetInstance(std::type_index key, const BindingName& name) {
    return GetInstance(key, name, nullptr);
}

std::shared_ptr<void> InjectionBinder::GetInstance(std::type_index key, const BindingName& name,
                                                   const ArgumentFrame* args) {
    const std::lock_guard lock(m_mutex);
    const TypeId type = FindType(key);
    if (type == nullptr) {
        throw BindingError("no binding for type " + Describe(TypeName(key), name));
    }
    return GetInstance(type, name, args, true);
}

std::shared_ptr<void> InjectionBinder::GetInstance(TypeId key, const BindingName& name,
                                                   const ArgumentFrame* args, bool required) {
    const std::lock_guard lock(m_mutex);
    const detail::KeyEntry* entry = Find(key, name);
    if (entry == nullptr) {
        if (!required) {
            return nullptr;
        }
        throw BindingError("no binding for type " + Describe(key, name));
    }
    // Entries never move or die with their binder, so resolving may rebind the key meanwhile.
    return Resolve(*entry, key, args);
}

void* InjectionBinder::ResolveOwnedLocked(TypeId key, const BindingName& name, bool required) {
    const std::lock_guard lock(m_mutex);
    const detail::KeyEntry* entry = Find(key, name);
    if (entry == nullptr) {
        if (!required) {
            return nullptr;
        }
        throw BindingError("no binding for type " + Describe(key, name));
    }
    if (entry->core->kind == detail::BindingKind::PerRequest) {
        throw BindingError("the per-request binding of '" + TypeName(key->info) +
                           "' cannot be injected into a non-owning pointer; use std::shared_ptr");
    }
    // The container keeps the object alive, so the pointer outlives the handle made here.
    return Resolve(*entry, key, nullptr).get();
}

const detail::KeyEntry* InjectionBinder::Find(BindingLookup& lookup) const {
    if (lookup.m_key == nullptr) {
        return nullptr;  // made by no binder: looks up nothing
    }
    if (lookup.m_binder != this || lookup.m_generation != m_generation) {
        lookup.m_entry = Find(lookup.m_key, lookup.m_name);
        lookup.m_binder = this;
        lookup.m_generation = m_generation;
    }
    return lookup.m_entry;
}

bool InjectionBinder::HasBinding(BindingLookup& lookup) const {
    const std::lock_guard lock(m_mutex);
    return Find(lookup) != nullptr;
}

void* InjectionBinder::MakeOwned(TypeId key, const BindingName& name) {
    const std::lock_guard lock(m_mutex);
    return MakeOwned(Find(key, name), key, name);
}

void* InjectionBinder::MakeOwned(TypeId key, BindingLookup& lookup) {
    const std::lock_guard lock(m_mutex);
    if (lookup.m_key != key) {
        throw BindingError((lookup.m_key != nullptr ? "the lookup of " + Describe(lookup.m_key, lookup.m_name)
                                                    : std::string("an empty lookup")) +
                           " was used to make " + Describe(key, {}));
    }
    return MakeOwned(Find(lookup), key, lookup.m_name);
}

void* InjectionBinder::MakeOwned(const detail::KeyEntry* entry, TypeId key, const BindingName& name) {
    if (entry == nullptr) {
        throw BindingError("no binding for type " + Describe(key, name));
    }
    detail::BindingCore& core = *entry->core;
    if (core.kind != detail::BindingKind::PerRequest || core.createOwned == nullptr) {
        return nullptr;
    }
    const CreationLevel level(m_depth, key, core);
    void* const object = core.createOwned();
    try {
        core.inject(object, *this, nullptr);
    } catch (...) {
        core.destroyOwned(object);
        throw;
    }
    return entry->cast(object);
}

std::shared_ptr<void> InjectionBinder::Resolve(const detail::KeyEntry& entry, TypeId key,
                                               const ArgumentFrame* args) {
    detail::BindingCore& core = *entry.core;
    if (core.kind == detail::BindingKind::Value ||
        (core.kind == detail::BindingKind::Singleton && core.instance)) {
        return std::shared_ptr<void>(core.instance, entry.cast(core.instance.get()));
    }
    if (core.create == nullptr) {
        throw BindingError("the binding of " + Describe(key, {}) + " has no class to create");
    }
    if (core.kind == detail::BindingKind::Singleton && t_singletonCreationRefused) {
        throw BindingError("the single instance of " + Describe(key, {}) +
                           " does not exist yet and is not made on this thread");
    }
    const CreationLevel level(m_depth, key, core);

    std::shared_ptr<void> object = core.create();
    if (core.kind == detail::BindingKind::Singleton) {
        // Registered before it is injected, so that single instances that need each other resolve.
        core.instance = object;
        const std::size_t completedBefore = m_completed.size();
        try {
            core.inject(object.get(), *this, args);
        } catch (...) {
            // The single instances completed while this one was injected may hold it (a cycle):
            // they go with it, latest first, and are made again when next asked for.
            while (m_completed.size() > completedBefore) {
                Completed undone = std::move(m_completed.back());
                m_completed.pop_back();
                undone.core->ready.store(nullptr, std::memory_order_release);
                undone.core->instance.reset();
            }
            core.instance.reset();
            throw;
        }
        m_completed.push_back({&core, object});
        core.ready.store(object.get(), std::memory_order_release);
    } else {
        core.inject(object.get(), *this, args);
    }
    void* const adjusted = entry.cast(object.get());
    return std::shared_ptr<void>(std::move(object), adjusted);
}

std::shared_ptr<const void> InjectionBinder::SharedBlock(TypeId block,
                                                         std::shared_ptr<void> (*make)(InjectionBinder&)) {
    const std::lock_guard lock(m_mutex);
    if (const auto it = m_sharedBlocks.find(block);
        it != m_sharedBlocks.end() && it->second.generation == m_generation) {
        return it->second.block;
    }
    // The count before the block is injected: a binding made while it is (a single instance's
    // set-up binding something) leaves the block to be made again at the next request.
    const std::uint64_t generation = m_generation;
    std::shared_ptr<const void> made = make(*this);
    m_sharedBlocks[block] = SharedEntry{made, generation};
    return made;
}

void Injector::RefusePerRequestInBlock(TypeId key, const BindingName& name) const {
    if (m_sharedBlock && m_binder.HasBinding(key, name) && !m_binder.IsContainerOwned(key, name)) {
        throw BindingError("the per-request binding of '" + TypeName(key->info) +
                           "' cannot be held in a shared block of services");
    }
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
    std::vector<Completed> completed;
    // Bound values (and instances made by other means) outlive the single instances: a single
    // instance torn down may still hold a pointer to a value it was given.
    std::vector<std::shared_ptr<void>> values;
    {
        const std::lock_guard lock(m_mutex);
        completed.swap(m_completed);
        std::unordered_set<const detail::BindingCore*> singles;
        for (const Completed& made : completed) {
            singles.insert(made.core);
        }
        for (std::atomic<Slot*>& block : m_blocks) {
            if (Slot* slots = block.load(std::memory_order_relaxed)) {
                std::for_each(slots, slots + kBlockSize,
                              [](Slot& slot) { slot.store(nullptr, std::memory_order_release); });
            }
        }
        m_named.clear();
        m_generation = NextTableStamp();
        m_sharedBlocks.clear();  // their holders keep them
        for (const std::unique_ptr<detail::KeyEntry>& entry : m_entries) {
            detail::BindingCore& core = *entry->core;
            core.ready.store(nullptr, std::memory_order_release);
            if (core.instance != nullptr && !singles.contains(&core)) {
                values.push_back(std::move(core.instance));
            }
            core.instance.reset();
        }
    }
    // Outside the lock: a destructor may still ask the (now empty) binder for something.
    while (!completed.empty()) {
        completed.pop_back();
    }
    // Values go in the order they were bound, as they always have: callers rely on it.
    for (std::shared_ptr<void>& value : values) {
        value.reset();
    }
}

}  // namespace fd::ioc
