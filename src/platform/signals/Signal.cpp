#include "platform/signals/Signal.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fd::signals::detail {

// A model or a view holds many signals, most never listened to: each costs its holder one word.
static_assert(sizeof(Signal<>) == sizeof(void*) && sizeof(Signal<int, int, int, int>) == sizeof(void*));
namespace {

// A table grows by exactly one slot up to this many (most tables hold a listener or a few, each
// the model's or the view's own), then by half, and from kLargeTable slots by a quarter, so that a
// signal every view of a city listens to keeps a small part of its table spare.
constexpr std::size_t kExactGrowth = 8;
constexpr std::size_t kLargeTable = 1024;

std::size_t GrownCapacity(std::size_t size) {
    if (size < kExactGrowth) {
        return size + 1;
    }
    return size + (size < kLargeTable ? size / 2 : size / 4);
}

// The block of the slots after the first starts with its room, in the word the allocator's
// rounding of a block of whole slots leaves spare anyway.
struct BlockHead {
    std::size_t capacity = 0;
};

}  // namespace

SignalState::SignalState() = default;
SignalState::~SignalState() {
    FreeSlots();
}

static_assert(sizeof(SignalState) <= 9 * sizeof(void*), "a listener table keeps to five words and a slot");
static_assert(sizeof(ErasedListener) == 3 * sizeof(void*), "a listener keeps to three words");

std::size_t SignalState::Capacity() const {
    return m_rest != nullptr ? (reinterpret_cast<const BlockHead*>(m_rest) - 1)->capacity : 0;  // NOLINT
}

void SignalState::Reallocate(std::size_t capacity) {
    static_assert(sizeof(BlockHead) % alignof(Slot) == 0);
    void* const block = ::operator new(sizeof(BlockHead) + capacity * sizeof(Slot));
    auto* const head = ::new (block) BlockHead{capacity};
    Slot* const slots = reinterpret_cast<Slot*>(head + 1);  // NOLINT: the slots follow the head
    const std::uint32_t inBlock = m_size != 0 ? m_size - 1 : 0;
    for (std::uint32_t index = 0; index < inBlock; ++index) {
        ::new (static_cast<void*>(slots + index)) Slot(std::move(m_rest[index]));
        std::destroy_at(m_rest + index);
    }
    if (m_rest != nullptr) {
        ::operator delete(reinterpret_cast<BlockHead*>(m_rest) - 1);  // NOLINT
    }
    m_rest = slots;
}

void SignalState::Append(Slot&& slot) {
    if (m_size == 0) {
        m_first = std::move(slot);
        m_size = 1;
        return;
    }
    const std::uint32_t inBlock = m_size - 1;
    if (inBlock == Capacity()) {
        Reallocate(GrownCapacity(m_size) - 1);
    }
    ::new (static_cast<void*>(m_rest + inBlock)) Slot(std::move(slot));
    ++m_size;
}

void SignalState::FreeSlots() {
    // Taken off the table first: destroying a listener's captures may come back to it.
    Slot* const rest = std::exchange(m_rest, nullptr);
    const std::uint32_t size = std::exchange(m_size, 0);
    const Slot first = std::move(m_first);
    if (rest != nullptr) {
        std::destroy(rest, rest + (size != 0 ? size - 1 : 0));
        ::operator delete(reinterpret_cast<BlockHead*>(rest) - 1);  // NOLINT
    }
}

void SignalCore::Disconnect(std::uint64_t slotId) {
    static_cast<SignalState*>(this)->Disconnect(slotId);
}

bool SignalCore::IsConnected(std::uint64_t slotId) const {
    return static_cast<const SignalState*>(this)->IsConnected(slotId);
}

void SignalCore::Free() {
    delete static_cast<SignalState*>(this);
}

Connection SignalState::Add(SignalState*& state, ErasedListener listener, bool once, const MethodKey& key) {
    if (state == nullptr) {
        state = new SignalState();
    }
    return state->AddSlot(std::move(listener), once, key);
}

Connection SignalState::AddSlot(ErasedListener listener, bool once, const MethodKey& key) {
    if (m_closed) {
        return {};
    }
    const std::uint64_t id = ++m_nextId;
    if (m_depth == 0) {
        Append(MakeSlot(id, std::move(listener), key, once));
    } else {
        // The slots do not move while a dispatch runs (the running listener lives in one).
        if (m_added == nullptr) {
            m_added = std::make_unique<std::vector<std::unique_ptr<Slot>>>();
        }
        m_added->push_back(std::make_unique<Slot>(MakeSlot(id, std::move(listener), key, once)));
        m_dirty = true;
    }
    ++m_live;
    return Connection(this, id);
}

void SignalState::Close(SignalState* state) {
    state->m_closed = true;
    state->RemoveAll();
    if (state->m_depth != 0) {
        state->m_dirty = true;
        state->m_keptByDispatch = true;
        return;
    }
    state->Release();
}

void SignalState::Release() {
    // Handles that outlive the signal keep only an empty table.
    FreeSlots();
    m_added.reset();
    LetGo();
}

template <typename F>
void SignalState::ForEachSlot(F&& visit) {
    for (std::uint32_t index = 0; index < m_size; ++index) {
        visit(At(index));
    }
    if (m_added != nullptr) {
        for (const std::unique_ptr<Slot>& slot : *m_added) {
            visit(*slot);
        }
    }
}

void SignalState::RemoveByKey(const MethodKey& key) {
    ForEachSlot([this, &key](Slot& slot) {
        if ((slot.flags & kKeyed) != 0 && slot.listener.Matches(key)) {
            Kill(slot);
        }
    });
    Compact();
}

void SignalState::RemoveAll() {
    ForEachSlot([this](Slot& slot) { Kill(slot); });
    Compact();
}

// The table is in the order of ids (slots are appended with growing ids, and compaction keeps
// their order).
template <typename Self>
auto* SignalState::FindSlot(Self& self, std::uint64_t slotId) {
    using Found = decltype(&self.m_first);
    if (self.m_size == 0) {
        return static_cast<Found>(nullptr);
    }
    if (self.m_first.id == slotId) {
        return &self.m_first;
    }
    const Found begin = self.m_rest;
    const Found end = begin + (self.m_size - 1);
    const Found found =
        std::lower_bound(begin, end, slotId, [](const Slot& slot, std::uint64_t id) { return slot.id < id; });
    if (found != end && found->id == slotId) {
        return found;
    }
    if (self.m_added != nullptr) {
        for (const std::unique_ptr<Slot>& slot : *self.m_added) {
            if (slot->id == slotId) {
                return static_cast<Found>(slot.get());
            }
        }
    }
    return static_cast<Found>(nullptr);
}

SignalState::Slot SignalState::MakeSlot(std::uint64_t id, ErasedListener listener, const MethodKey& key,
                                        bool once) {
    Slot slot;
    slot.listener = std::move(listener);
    slot.flags = kAlive | (once ? kOnce : 0) | (key.valid ? kKeyed : 0);
    slot.id = id;
    return slot;
}

void SignalState::Settle() {
    Compact();
    if (m_keptByDispatch) {
        // A listener destroyed the signal: the outermost dispatch lets the table go, also when a
        // listener throws.
        m_keptByDispatch = false;
        Release();
    }
}

void SignalState::Compact() {
    if (m_depth != 0 || !m_dirty) {
        return;
    }
    // Cleared first: destroying a listener below may change the table again and come back.
    m_dirty = false;
    // Take the dead slots out before destroying them: a listener's captures may disconnect other
    // listeners of this signal from their destructors, which re-enters here. The first few wait on
    // the stack: a listener that removes itself while the signal runs (a subscription ending in
    // its own frame step) then costs no allocation.
    constexpr std::size_t kDeadOnStack = 4;
    std::array<Slot, kDeadOnStack> deadOnStack;
    std::size_t deadOnStackCount = 0;
    std::vector<Slot> dead;
    const auto keepDead = [&](Slot&& slot) {
        if (deadOnStackCount < kDeadOnStack) {
            deadOnStack[deadOnStackCount++] = std::move(slot);
        } else {
            dead.push_back(std::move(slot));
        }
    };
    std::unique_ptr<std::vector<std::unique_ptr<Slot>>> added = std::move(m_added);
    std::uint32_t live = 0;
    for (std::uint32_t index = 0; index < m_size; ++index) {
        Slot& slot = At(index);
        if (slot.Alive()) {
            if (live != index) {
                At(live) = std::move(slot);
            }
            ++live;
        } else {
            keepDead(std::move(slot));
        }
    }
    // The moved-from slots after the live ones; the first slot belongs to the table.
    for (std::uint32_t index = std::max<std::uint32_t>(live, 1); index < m_size; ++index) {
        std::destroy_at(m_rest + (index - 1));
    }
    m_size = live;
    if (added != nullptr) {
        for (std::unique_ptr<Slot>& slot : *added) {
            if (slot->Alive()) {
                Append(std::move(*slot));
            } else {
                keepDead(std::move(*slot));
            }
        }
        added.reset();
    }
    dead.clear();
    for (std::size_t index = 0; index < deadOnStackCount; ++index) {
        deadOnStack[index] = Slot{};
    }
}

void SignalState::Disconnect(std::uint64_t slotId) {
    Slot* slot = FindSlot(*this, slotId);
    if (slot == nullptr || !slot->Alive()) {
        return;
    }
    Kill(*slot);
    if (m_depth != 0) {
        return;
    }
    const ErasedListener gone = std::move(slot->listener);
    if (m_size - m_live > m_live) {
        Compact();
    }
    // `gone` goes last, when nothing of this table is touched any more: its captures may
    // disconnect other listeners of this signal from their destructors, or destroy the signal.
}

bool SignalState::IsConnected(std::uint64_t slotId) const {
    const Slot* slot = FindSlot(*this, slotId);
    return slot != nullptr && slot->Alive();
}

}  // namespace fd::signals::detail
