#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace fd::signals {

namespace detail {

// What a connection handle needs to know of the listener table it came from, without its argument
// types. The table counts the handles that point at it (without atomics, since signals belong to
// the main thread: a view's components add and take off their listeners by the thousand when views
// come from and go back to their pools) and whether its signal, or a dispatch the signal was
// destroyed in, still holds it; it frees itself when neither holds it any more. A handle whose
// signal is gone keeps the emptied table alive, not the other way round. The one kind of table
// is SignalState (below); the core has no virtual functions, and its two words also hold the
// table's flags, dispatch depth and last slot id, so that a table keeps to five words and a slot
// (a city holds hundreds of thousands of them).
class SignalCore {
public:
    SignalCore() = default;
    SignalCore(const SignalCore&) = delete;
    SignalCore& operator=(const SignalCore&) = delete;
    void Disconnect(std::uint64_t slotId);
    bool IsConnected(std::uint64_t slotId) const;

    // False once the signal is gone (and no dispatch of it runs).
    bool Held() const { return m_held != 0; }
    void AddHandle() { ++m_handles; }
    void DropHandle() {
        if (--m_handles == 0 && !m_held) {
            Free();
        }
    }

protected:
    ~SignalCore() = default;
    // The signal (or the dispatch it was destroyed in) lets the table go; nothing may touch it
    // after this call.
    void LetGo() {
        m_held = 0;
        if (m_handles == 0) {
            Free();
        }
    }

    // Of SignalState: dispatches of the table under way, nested ones included (a whole word: the
    // dispatch loop counts it up and down, and narrower stores and loads of it stall).
    std::uint32_t m_depth = 0;

private:
    // Deletes the table this core is part of.
    void Free();

    std::uint32_t m_handles = 0;

protected:
    // One word: whether the signal (or a dispatch it was destroyed in) holds the table; then
    // SignalState's: the signal is gone; slots were killed or added, or the table was handed over,
    // since the last Compact; the signal was destroyed during a dispatch, so the outermost dispatch
    // lets the table go; the id of the last slot added.
    std::uint64_t m_held : 1 = 1;
    std::uint64_t m_closed : 1 = 0;
    std::uint64_t m_dirty : 1 = 0;
    std::uint64_t m_keptByDispatch : 1 = 0;
    std::uint64_t m_nextId : 60 = 0;
};

// Identity of a listener given as object plus member function, so that it can be removed by the
// same pair later (a lambda cannot be compared).
struct MethodKey {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    // The bytes of object and method that identify the pair.
    std::size_t size = 0;
    bool valid = false;

    friend bool operator==(const MethodKey&, const MethodKey&) = default;
};

template <typename Method>
MethodKey MakeMethodKey(const void* object, Method method) {
    static_assert(sizeof(Method) <= 2 * sizeof(void*), "unsupported member function pointer size");
    MethodKey key;
    key.object = object;
    std::memcpy(key.method.data(), &method, sizeof(Method));
    key.size = sizeof(void*) + sizeof(Method);
    key.valid = true;
    return key;
}

template <typename T>
struct IsStdFunction : std::false_type {};
template <typename R, typename... P>
struct IsStdFunction<std::function<R(P...)>> : std::true_type {};

// A callable that is not the signal's own function type (that one has an overload of its own).
template <typename F, typename Listener, typename... Args>
concept ListenerCallable = !std::is_same_v<std::remove_cvref_t<F>, Listener> &&
                           std::is_invocable_v<std::decay_t<F>&, const Args&...>;

// A listener's callable, whatever the signal's argument types: a pointer to the typed call of the
// callable and its clean-up (one set per callable type and argument types) and, for small captures that can
// be copied byte for byte (a reference or two, an object with its member function), the captures themselves
// in place. Anything else lives on the heap and the storage holds its address; then the clean-up frees it.
// The room in place is two words: what nearly every listener of a city captures (`this`, or an object and
// a member function that needs no adjustment of the object, see CompactMemberCall).
// Moving a callable is a copy of its bytes. The listener table works on this form, so adding, removing and
// compaction are compiled once, not once per signal type; only the signal's own dispatch loop (typed, in
// SignalState::Dispatch) casts the pointer back to the type it was made with and calls it.
class ErasedListener {
public:
    static constexpr std::size_t kInlineSize = 2 * sizeof(void*);
    // The typed call `void (*)(void* storage, const Args&...)`, kept as a plain function pointer.
    using Invoke = void (*)();
    using Destroy = void (*)(void* storage);
    using Match = bool (*)(const void* storage, const MethodKey& key);
    // What a listener does with its storage; `destroy` is null for captures held in place, `match`
    // for listeners not given as object and member function.
    struct Ops {
        Invoke invoke = nullptr;
        Destroy destroy = nullptr;
        Match match = nullptr;
    };

    ErasedListener() = default;
    ErasedListener(const ErasedListener&) = delete;
    ErasedListener& operator=(const ErasedListener&) = delete;
    ErasedListener(ErasedListener&& other) noexcept { Take(other); }
    ErasedListener& operator=(ErasedListener&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    ~ErasedListener() { Reset(); }

    // `Args` must be the argument types the listener was made for (MakeListener<Args...>).
    template <typename... Args>
    void Call(const Args&... args) {
        using Typed = void (*)(void*, const Args&...);
        reinterpret_cast<Typed>(m_ops->invoke)(m_storage, args...);  // NOLINT: the type it was made with
    }

    template <typename Fn>
    static constexpr bool kFitsInline =
        sizeof(Fn) <= kInlineSize && alignof(Fn) <= alignof(void*) &&
        std::is_trivially_copyable_v<Fn>&& std::is_trivially_destructible_v<Fn>;

    template <typename Fn>
    static Fn* HeapHeld(void* storage) {
        Fn* held = nullptr;
        std::memcpy(&held, storage, sizeof(held));
        return held;
    }

    // Builds the listener around `callable`, called and cleaned up through `ops` (see
    // MakeListener).
    template <typename Fn, typename F>
    static ErasedListener Hold(F&& callable, const Ops& ops) {
        ErasedListener listener;
        if constexpr (kFitsInline<Fn>) {
            ::new (static_cast<void*>(listener.m_storage)) Fn(std::forward<F>(callable));
        } else {
            Fn* const held = new Fn(std::forward<F>(callable));
            std::memcpy(listener.m_storage, &held, sizeof(held));
        }
        listener.m_ops = &ops;
        return listener;
    }

    template <typename Fn>
    static void DeleteHeld(void* storage) {
        delete HeapHeld<Fn>(storage);
    }

    // Whether the listener was given as the object and member function of `key`.
    bool Matches(const MethodKey& key) const {
        return m_ops != nullptr && m_ops->match != nullptr && m_ops->match(m_storage, key);
    }

    template <typename Fn>
    static bool MatchHeld(const void* storage, const MethodKey& key) {
        return Held<Fn>(const_cast<void*>(storage)).Matches(key);  // NOLINT: read only
    }

    template <typename Fn>
    static Fn& Held(void* storage) {
        if constexpr (kFitsInline<Fn>) {
            return *std::launder(static_cast<Fn*>(storage));
        } else {
            return *HeapHeld<Fn>(storage);
        }
    }

private:
    void Take(ErasedListener& other) noexcept {
        m_ops = std::exchange(other.m_ops, nullptr);
        std::memcpy(m_storage, other.m_storage, kInlineSize);
    }

    void Reset() noexcept {
        if (const Ops* const ops = std::exchange(m_ops, nullptr); ops != nullptr && ops->destroy != nullptr) {
            ops->destroy(m_storage);
        }
    }

    // A listener table holds a city's listeners by the hundred thousand: a word per function of
    // the set would cost them two more words each.
    const Ops* m_ops = nullptr;
    alignas(void*) unsigned char m_storage[kInlineSize]{};
};

template <typename Fn, typename... Args>
void InvokeHeld(void* storage, const Args&... args) {
    ErasedListener::Held<Fn>(storage)(args...);
}

template <typename Fn>
concept MatchesMethodKey = requires(const Fn& callable, const MethodKey& key) {
    { callable.Matches(key) } -> std::same_as<bool>;
};

template <typename Fn>
constexpr ErasedListener::Match MatchOf() {
    if constexpr (MatchesMethodKey<Fn>) {
        return &ErasedListener::MatchHeld<Fn>;
    } else {
        return nullptr;
    }
}

// The erased form of a callable taking `const Args&...`.
template <typename... Args, typename F>
ErasedListener MakeListener(F&& callable) {
    using Fn = std::decay_t<F>;
    static const ErasedListener::Ops ops{
        reinterpret_cast<ErasedListener::Invoke>(&InvokeHeld<Fn, Args...>),  // NOLINT: cast back when called
        ErasedListener::kFitsInline<Fn> ? nullptr : &ErasedListener::DeleteHeld<Fn>, MatchOf<Fn>()};
    return ErasedListener::Hold<Fn>(std::forward<F>(callable), ops);
}

// A listener given as object and member function, whole (the object and the member function
// pointer as the language holds it: more than the room in place, so it lives on the heap).
template <typename T, typename Method, typename... Args>
struct MemberCall {
    T* object;
    Method method;

    // A member function of a base at an offset adjusts `object` before the call; g++'s vptr
    // sanitizer then checks the adjusted pointer against T and reports valid code, so the check is
    // left out of this one call.
    __attribute__((no_sanitize("vptr"))) void operator()(const Args&... args) const {
        (object->*method)(args...);
    }
    bool Matches(const MethodKey& key) const { return key == MakeMethodKey(object, method); }
};

// Whether a member function pointer is held whole by its first word, every byte after it being
// zero: the common case (a function of the class itself or of its first base, which needs no
// adjustment of the object), which CompactMemberCall keeps in place.
template <typename Method>
bool IsCompactMethod(Method method) {
    std::array<unsigned char, sizeof(Method)> bytes{};
    std::memcpy(bytes.data(), &method, sizeof(Method));
    return std::all_of(bytes.begin() + sizeof(void*), bytes.end(),
                       [](unsigned char byte) { return byte == 0; });
}

// A listener given as object and member function whose pointer is compact (IsCompactMethod): the
// object and the pointer's first word, two words in place; the call puts the pointer back together.
template <typename T, typename Method, typename... Args>
struct CompactMemberCall {
    T* object;
    std::array<unsigned char, sizeof(void*)> word;

    static CompactMemberCall Make(T* target, Method method) {
        CompactMemberCall call{target, {}};
        std::memcpy(call.word.data(), &method, sizeof(void*));
        return call;
    }
    Method Whole() const {
        std::array<unsigned char, sizeof(Method)> bytes{};
        std::memcpy(bytes.data(), word.data(), sizeof(void*));
        Method method = nullptr;
        std::memcpy(&method, bytes.data(), sizeof(Method));
        return method;
    }
    void operator()(const Args&... args) const { (object->*Whole())(args...); }
    bool Matches(const MethodKey& key) const { return key == MakeMethodKey(object, Whole()); }
};

}  // namespace detail

// Handle of one listener. Move-only; it does not disconnect by itself (see ScopedConnection).
// Disconnecting through a handle whose signal is gone does nothing. Dropping the handle of a new
// listener is refused by the build: keep it (ScopedConnection, ConnectionGroup), or say with
// Forget() that the listener lives as long as its signal.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(detail::SignalCore* core, std::uint64_t slotId) : m_core(core), m_slotId(slotId) {
        m_core->AddHandle();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : m_core(std::exchange(other.m_core, nullptr)), m_slotId(std::exchange(other.m_slotId, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Release();
            m_core = std::exchange(other.m_core, nullptr);
            m_slotId = std::exchange(other.m_slotId, 0);
        }
        return *this;
    }
    ~Connection() { Release(); }

    // Removes the listener; safe to call more than once and after the signal is destroyed.
    void Disconnect() {
        if (m_core != nullptr && m_core->Held()) {
            // The table stays while this handle holds it, even when the listener's captures
            // destroy the signal.
            m_core->Disconnect(m_slotId);
        }
        Release();
    }

    // True while the listener is still attached to a live signal.
    bool IsConnected() const { return m_core != nullptr && m_core->Held() && m_core->IsConnected(m_slotId); }

    explicit operator bool() const { return IsConnected(); }

    // Gives up the handle and leaves the listener attached for as long as its signal lives (or
    // until it is removed by object and method).
    void Forget() { Release(); }

private:
    void Release() noexcept {
        if (detail::SignalCore* const core = std::exchange(m_core, nullptr)) {
            core->DropHandle();
        }
        m_slotId = 0;
    }

    detail::SignalCore* m_core = nullptr;
    std::uint64_t m_slotId = 0;
};

// A connection that disconnects when it is destroyed or reassigned. Keep these as members of the
// listening object so that its listeners go with it.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : m_connection(std::move(connection)) {}  // NOLINT
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&&) noexcept = default;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            m_connection.Disconnect();
            m_connection = std::move(other.m_connection);
        }
        return *this;
    }
    ScopedConnection& operator=(Connection connection) {
        m_connection.Disconnect();
        m_connection = std::move(connection);
        return *this;
    }
    ~ScopedConnection() { m_connection.Disconnect(); }

    void Disconnect() { m_connection.Disconnect(); }
    bool IsConnected() const { return m_connection.IsConnected(); }
    // Gives up ownership without disconnecting.
    Connection Release() { return std::move(m_connection); }

private:
    Connection m_connection;
};

// A bag of scoped connections that all disconnect together.
class ConnectionGroup {
public:
    ConnectionGroup() = default;
    ConnectionGroup(const ConnectionGroup&) = delete;
    ConnectionGroup& operator=(const ConnectionGroup&) = delete;
    ConnectionGroup(ConnectionGroup&&) noexcept = default;
    ConnectionGroup& operator=(ConnectionGroup&&) noexcept = default;
    ~ConnectionGroup() = default;

    ConnectionGroup& operator+=(Connection connection) {
        // A city holds hundreds of thousands of groups of a few listeners (a view component's of
        // its model): a small group grows by one handle rather than doubling.
        constexpr std::size_t kExactGrowth = 8;
        if (m_connections.size() == m_connections.capacity() && m_connections.size() < kExactGrowth) {
            m_connections.reserve(m_connections.size() + 1);
        }
        m_connections.emplace_back(std::move(connection));
        return *this;
    }
    void DisconnectAll() { m_connections.clear(); }
    std::size_t Size() const { return m_connections.size(); }

private:
    std::vector<ScopedConnection> m_connections;
};

namespace detail {

// One listener table. Dispatch calls the listeners in the order they were added; the reentrancy
// rules are those of Signal (below). The dispatch loop is typed (a template, so each listener is
// called with the signal's own arguments); everything else is compiled once, in Signal.cpp.
class SignalState final : public SignalCore {
public:
    SignalState();
    SignalState(const SignalState&) = delete;
    SignalState& operator=(const SignalState&) = delete;
    ~SignalState();

    // Makes the table when the signal has none yet.
    static Connection Add(SignalState*& state, ErasedListener listener, bool once, const MethodKey& key);
    // The signal is gone: its listeners are taken off, and the table goes once no dispatch runs
    // and no handle points at it.
    static void Close(SignalState* state);

    // Outside a dispatch the listener is destroyed at once, but its slot stays in place until
    // dead slots outnumber live ones, so that taking n listeners off one by one costs O(n log n)
    // rather than a pass over the table each.
    void Disconnect(std::uint64_t slotId);
    bool IsConnected(std::uint64_t slotId) const;
    void RemoveByKey(const MethodKey& key);
    void RemoveAll();
    std::size_t LiveCount() const { return m_live; }

    // May destroy this table on its way out (see DepthGuard): nothing follows it. `Args` are the
    // argument types every listener of the table was made for.
    template <typename... Args>
    void Dispatch(const Args&... args) {
        if (m_closed) {
            return;
        }
        // Listeners added from here on wait in `m_added` for the next dispatch, and slots are
        // never erased while a dispatch runs, so indices and the running listener stay valid.
        // A signal destroyed by a listener kills every slot first, so the rest of the loop
        // calls nobody.
        const std::uint32_t size = m_size;
        Slot* const rest = m_rest;
        const std::size_t added = m_added != nullptr ? m_added->size() : 0;
        const DepthGuard guard(*this);
        if (size != 0) {
            Call<Args...>(m_first, args...);
            for (Slot *slot = rest, *const end = rest + (size - 1); slot != end; ++slot) {
                Call<Args...>(*slot, args...);
            }
        }
        for (std::size_t i = 0; i < added; ++i) {
            Call<Args...>(*(*m_added)[i], args...);
        }
    }

private:
    static constexpr std::uint8_t kAlive = 1;
    static constexpr std::uint8_t kOnce = 2;
    // Given as object and member function: removable by the pair (RemoveByKey).
    static constexpr std::uint8_t kKeyed = 4;

    // What a dispatch reads (the callable and its flags) comes first. The flags share the id's
    // word, so a slot is four words: most tables belong to one model or view and hold a listener
    // or a few, and a city holds hundreds of thousands of slots.
    struct Slot {
        ErasedListener listener;
        std::uint64_t flags : 3 = kAlive;
        std::uint64_t id : 61 = 0;

        bool Alive() const { return (flags & kAlive) != 0; }
    };
    static_assert(sizeof(Slot) == sizeof(ErasedListener) + sizeof(void*));

    class DepthGuard {
    public:
        explicit DepthGuard(SignalState& state) : m_state(state) { ++m_state.m_depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;
        ~DepthGuard() {
            if (--m_state.m_depth == 0 && m_state.m_dirty) {
                m_state.Settle();
            }
        }

    private:
        SignalState& m_state;
    };

    template <typename... Args>
    void Call(Slot& slot, const Args&... args) {
        if ((slot.flags & (kAlive | kOnce)) == kAlive) [[likely]] {
            slot.listener.Call<Args...>(args...);
        } else if (slot.Alive()) {
            // A once-listener goes before its call.
            Kill(slot);
            slot.listener.Call<Args...>(args...);
        }
    }

    Connection AddSlot(ErasedListener listener, bool once, const MethodKey& key);
    // The slot at `index` in the order of ids: the first in the table itself, the rest in their block.
    Slot& At(std::uint32_t index) { return index == 0 ? m_first : m_rest[index - 1]; }
    // The block of the slots after the first (see Signal.cpp): its room, and appending with growth.
    std::size_t Capacity() const;
    void Append(Slot&& slot);
    void Reallocate(std::size_t capacity);
    void FreeSlots();
    template <typename Self>
    static auto* FindSlot(Self& self, std::uint64_t slotId);
    static Slot MakeSlot(std::uint64_t id, ErasedListener listener, const MethodKey& key, bool once);
    template <typename F>
    void ForEachSlot(F&& visit);
    void Kill(Slot& slot) {
        if (slot.Alive()) {
            slot.flags &= static_cast<std::uint8_t>(~kAlive);
            --m_live;
            m_dirty = true;
        }
    }
    // After the outermost dispatch, when something changed during it.
    void Settle();
    // The signal, or the dispatch it was destroyed in, lets the table go.
    void Release();
    void Compact();

    // A city holds hundreds of thousands of tables (most of a model's or a view's signals that are
    // listened to at all have a listener or a few), so the table keeps to five words and its first
    // slot, one allocation for a signal of one listener: its flags share the word of its last id,
    // and the room of the other slots' block is kept in the block.
    std::uint32_t m_live = 0;
    // Slots in the table, the first and those in `m_rest`, in order of their ids.
    std::uint32_t m_size = 0;
    // The slots after the first; null until the second.
    Slot* m_rest = nullptr;
    // Listeners added while a dispatch runs; they join the table when it ends. Made by the first.
    std::unique_ptr<std::vector<std::unique_ptr<Slot>>> m_added;
    Slot m_first;
};

}  // namespace detail

// A typed event with zero to four arguments. Each game event is a class of its own deriving from
// it (`class UpdateTickSignal : public Signal<> {};`).
//
// Dispatch calls the listeners in the order they were added. Reentrancy rules:
// - a listener removed during a dispatch is not called later in that dispatch;
// - a listener added during a dispatch is first called by the next dispatch (a dispatch started
//   from inside a listener is a next dispatch and sees it);
// - a once-listener is removed before it is called, so it runs at most once even under recursion;
// - the signal may be destroyed by one of its listeners: the running dispatch stops after that
//   listener returns, without touching freed memory.
// Main thread only.
//
// A signal is one word, the pointer to its listener table, and has no virtual functions: a grown
// city holds hundreds of thousands of them (a model has ten or more), most never listened to. A
// signal class is destroyed as itself (the injection binder keeps each instance's own destroy
// function), never through a pointer to `Signal`, so signal classes add no members.
template <typename... Args>
class Signal {
    static_assert(sizeof...(Args) <= 4, "signals carry at most four arguments");

public:
    using Listener = std::function<void(const Args&...)>;

    // The listener table is made by the first listener: most signals of a model or a view are
    // never listened to, and a city holds thousands of them.
    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        if (m_state != nullptr) {
            detail::SignalState::Close(std::exchange(m_state, nullptr));
        }
    }

    // Any callable taking the arguments; an empty one (a null pointer, an empty function object)
    // adds nothing and returns an empty handle.
    Connection AddListener(Listener listener) { return AddCallable(std::move(listener), false); }
    template <typename F>
    requires detail::ListenerCallable<F, Listener, Args...> Connection AddListener(F&& listener) {
        return AddCallable(std::forward<F>(listener), false);
    }

    // Adds a listener that is removed before its first call.
    Connection AddOnce(Listener listener) { return AddCallable(std::move(listener), true); }
    template <typename F>
    requires detail::ListenerCallable<F, Listener, Args...> Connection AddOnce(F&& listener) {
        return AddCallable(std::forward<F>(listener), true);
    }

    // Member-function forms: the pair (object, method) identifies the listener for RemoveListener.
    template <typename T, typename R, typename... Params>
    Connection AddListener(T* object, R (T::*method)(Params...)) {
        return AddMember(object, method, false);
    }
    template <typename T, typename R, typename... Params>
    Connection AddOnce(T* object, R (T::*method)(Params...)) {
        return AddMember(object, method, true);
    }

    void RemoveListener(Connection& connection) { connection.Disconnect(); }

    // Removes every listener added with this object and method; nothing happens when none was.
    template <typename T, typename R, typename... Params>
    void RemoveListener(T* object, R (T::*method)(Params...)) {
        if (m_state != nullptr) {
            m_state->RemoveByKey(detail::MakeMethodKey(object, method));
        }
    }

    void RemoveAllListeners() {
        if (m_state != nullptr) {
            m_state->RemoveAll();
        }
    }

    std::size_t ListenerCount() const { return m_state != nullptr ? m_state->LiveCount() : 0; }

    // Takes no reference on the listener table: a listener that destroys this signal hands the
    // table to the running dispatch, which lets it go when it returns.
    void Dispatch(const Args&... args) {
        if (m_state == nullptr) {
            return;
        }
        m_state->Dispatch<Args...>(args...);
    }

private:
    template <typename F>
    Connection AddCallable(F&& listener, bool once) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || detail::IsStdFunction<Fn>::value) {
            if (!listener) {
                return {};
            }
        }
        return detail::SignalState::Add(m_state, detail::MakeListener<Args...>(std::forward<F>(listener)),
                                        once, {});
    }

    // The pair is kept in place when its pointer is compact, whole on the heap otherwise.
    template <typename T, typename Method>
    Connection AddMember(T* object, Method method, bool once) {
        using Compact = detail::CompactMemberCall<T, Method, Args...>;
        static_assert(detail::ErasedListener::kFitsInline<Compact>,
                      "a member-function listener keeps its object and method in place");
        const detail::MethodKey key = detail::MakeMethodKey(object, method);
        if (detail::IsCompactMethod(method)) {
            return detail::SignalState::Add(
                m_state, detail::MakeListener<Args...>(Compact::Make(object, method)), once, key);
        }
        return detail::SignalState::Add(
            m_state, detail::MakeListener<Args...>(detail::MemberCall<T, Method, Args...>{object, method}),
            once, key);
    }

    detail::SignalState* m_state = nullptr;
};

}  // namespace fd::signals
