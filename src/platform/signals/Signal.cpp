#include "platform/signals/Signal.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fd::signals::detail {

namespace {

constexpr std::uint8_t kAlive = 1;
constexpr std::uint8_t kOnce = 2;

}  // namespace

// One listener table. Dispatch calls the listeners in the order they were added; the reentrancy
// rules are those of Signal (Signal.h).
class SignalState final : public SignalCore, public std::enable_shared_from_this<SignalState> {
public:
    Connection Add(ErasedListener listener, bool once, const MethodKey& key) {
        if (m_closed) {
            return {};
        }
        const std::uint64_t id = ++m_nextId;
        if (m_depth == 0) {
            m_slots.push_back(MakeSlot(id, std::move(listener), key, once));
        } else {
            // The slots do not move while a dispatch runs (the running listener lives in one).
            m_added.push_back(std::make_unique<Slot>(MakeSlot(id, std::move(listener), key, once)));
            m_dirty = true;
        }
        ++m_live;
        return Connection(this->weak_from_this(), id);
    }

    // Outside a dispatch the listener is destroyed at once, but its slot stays in place until
    // dead slots outnumber live ones, so that taking n listeners off one by one costs O(n log n)
    // rather than a pass over the table each.
    void Disconnect(std::uint64_t slotId) override;
    bool IsConnected(std::uint64_t slotId) const override;

    void RemoveByKey(const MethodKey& key) {
        ForEachSlot([this, &key](Slot& slot) {
            if (slot.key != nullptr && *slot.key == key) {
                Kill(slot);
            }
        });
        Compact();
    }

    void RemoveAll() {
        ForEachSlot([this](Slot& slot) { Kill(slot); });
        Compact();
    }

    std::size_t LiveCount() const { return m_live; }

    // The signal is gone. While a dispatch runs, the table stays with it until it returns.
    static void Close(std::shared_ptr<SignalState> state) {
        state->m_closed = true;
        state->RemoveAll();
        if (state->m_depth != 0) {
            state->m_dirty = true;
            state->m_keptByDispatch = std::move(state);
        }
    }

    static void Dispatch(const std::shared_ptr<SignalState>& owner, const void* const* args) {
        SignalState& state = *owner;
        if (!state.m_closed) {
            state.Run(args);
        }
    }

private:
    // What a dispatch reads (the callable and its flags) comes first. The flags share the id's
    // word and the slot keeps to the allocator's own alignment: most tables belong to one model or
    // view and hold a listener or two, and a city holds tens of thousands of them.
    struct Slot {
        ErasedListener listener;
        std::uint64_t flags : 2 = kAlive;
        std::uint64_t id : 62 = 0;
        // Only for listeners given as object and member function.
        std::unique_ptr<const MethodKey> key;

        bool Alive() const { return (flags & kAlive) != 0; }
    };
    static_assert(sizeof(Slot) <= sizeof(ErasedListener) + 2 * sizeof(void*));

    // May destroy this table on its way out (see DepthGuard): nothing follows it.
    void Run(const void* const* args) {
        // Listeners added from here on wait in `m_added` for the next dispatch, and slots are
        // never erased while a dispatch runs, so indices and the running listener stay valid.
        // A signal destroyed by a listener kills every slot first, so the rest of the loop
        // calls nobody.
        Slot* const slots = m_slots.data();
        Slot* const end = slots + m_slots.size();
        const std::size_t added = m_added.size();
        const DepthGuard guard(*this);
        for (Slot* slot = slots; slot != end; ++slot) {
            Call(*slot, args);
        }
        for (std::size_t i = 0; i < added; ++i) {
            Call(*m_added[i], args);
        }
    }

    void Call(Slot& slot, const void* const* args) {
        if (slot.flags == kAlive) [[likely]] {
            slot.listener(args);
        } else if (slot.Alive()) {
            // A once-listener goes before its call.
            Kill(slot);
            slot.listener(args);
        }
    }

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

    template <typename F>
    void ForEachSlot(F&& visit) {
        for (Slot& slot : m_slots) {
            visit(slot);
        }
        for (const std::unique_ptr<Slot>& slot : m_added) {
            visit(*slot);
        }
    }

    // The table is in the order of ids (slots are appended with growing ids, and compaction
    // keeps their order).
    template <typename Self>
    static auto* FindSlot(Self& self, std::uint64_t slotId) {
        const auto found = std::lower_bound(self.m_slots.begin(), self.m_slots.end(), slotId,
                                            [](const Slot& slot, std::uint64_t id) { return slot.id < id; });
        if (found != self.m_slots.end() && found->id == slotId) {
            return &*found;
        }
        for (const std::unique_ptr<Slot>& slot : self.m_added) {
            if (slot->id == slotId) {
                return static_cast<decltype(&self.m_slots.front())>(slot.get());
            }
        }
        return static_cast<decltype(&self.m_slots.front())>(nullptr);
    }

    static Slot MakeSlot(std::uint64_t id, ErasedListener listener, const MethodKey& key, bool once) {
        Slot slot;
        slot.listener = std::move(listener);
        slot.flags = once ? kAlive | kOnce : kAlive;
        slot.id = id;
        if (key.valid) {
            slot.key = std::make_unique<const MethodKey>(key);
        }
        return slot;
    }

    void Kill(Slot& slot) {
        if (slot.Alive()) {
            slot.flags &= static_cast<std::uint8_t>(~kAlive);
            --m_live;
            m_dirty = true;
        }
    }

    // After the outermost dispatch, when something changed during it.
    void Settle() {
        Compact();
        if (m_keptByDispatch) {
            // A listener destroyed the signal: the outermost dispatch lets the table go, also
            // when a listener throws.
            const std::shared_ptr<SignalState> last = std::move(m_keptByDispatch);
        }
    }

    void Compact() {
        if (m_depth != 0 || !m_dirty) {
            return;
        }
        // Cleared first: destroying a listener below may change the table again and come back.
        m_dirty = false;
        // Take the dead slots out before destroying them: a listener's captures may disconnect
        // other listeners of this signal from their destructors, which re-enters here.
        std::vector<Slot> dead;
        std::vector<std::unique_ptr<Slot>> added = std::move(m_added);
        m_added.clear();
        auto live = m_slots.begin();
        for (Slot& slot : m_slots) {
            if (slot.Alive()) {
                if (&*live != &slot) {
                    *live = std::move(slot);
                }
                ++live;
            } else {
                dead.push_back(std::move(slot));
            }
        }
        m_slots.erase(live, m_slots.end());
        for (std::unique_ptr<Slot>& slot : added) {
            if (slot->Alive()) {
                m_slots.push_back(std::move(*slot));
            } else {
                dead.push_back(std::move(*slot));
            }
        }
        added.clear();
        dead.clear();
    }

    std::vector<Slot> m_slots;
    // Listeners added while a dispatch runs; they join `m_slots` when it ends.
    std::vector<std::unique_ptr<Slot>> m_added;
    std::shared_ptr<SignalState> m_keptByDispatch;
    std::uint64_t m_nextId = 0;
    std::size_t m_live = 0;
    int m_depth = 0;
    bool m_closed = false;
    // Slots were killed or added, or the table was handed over, since the last Compact.
    bool m_dirty = false;
};

void SignalState::Disconnect(std::uint64_t slotId) {
    Slot* slot = FindSlot(*this, slotId);
    if (slot == nullptr || !slot->Alive()) {
        return;
    }
    Kill(*slot);
    if (m_depth != 0) {
        return;
    }
    {
        // Its captures may disconnect other listeners of this signal from their destructors.
        const ErasedListener gone = std::move(slot->listener);
    }
    if (m_slots.size() - m_live > m_live) {
        Compact();
    }
}

bool SignalState::IsConnected(std::uint64_t slotId) const {
    const Slot* slot = FindSlot(*this, slotId);
    return slot != nullptr && slot->Alive();
}

void SignalStateHandle::Close(std::shared_ptr<SignalState> state) {
    SignalState::Close(std::move(state));
}

Connection SignalStateHandle::Add(std::shared_ptr<SignalState>& state, ErasedListener listener, bool once,
                                  const MethodKey& key) {
    if (state == nullptr) {
        state = std::make_shared<SignalState>();
    }
    return state->Add(std::move(listener), once, key);
}

void SignalStateHandle::RemoveByKey(const std::shared_ptr<SignalState>& state, const MethodKey& key) {
    state->RemoveByKey(key);
}

void SignalStateHandle::RemoveAll(const std::shared_ptr<SignalState>& state) {
    state->RemoveAll();
}

std::size_t SignalStateHandle::LiveCount(const std::shared_ptr<SignalState>& state) {
    return state->LiveCount();
}

void SignalStateHandle::Dispatch(const std::shared_ptr<SignalState>& state, const void* const* args) {
    SignalState::Dispatch(state, args);
}

}  // namespace fd::signals::detail
