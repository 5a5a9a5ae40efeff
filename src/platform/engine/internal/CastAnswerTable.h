#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fd::engine::detail {

// An open-addressed table of cast answers (an offset within the object, or `kNone`), one per key:
// a key is cast once, then always answered from the table. It never drops an answer (a grown city
// asks a few thousand different questions, round and round; a table that evicts would cast again
// and again), and grows by doubling when it is half full. `Traits` gives `IsEmpty(key)` (the
// value-initialised key), `Same(a, b)` and `Hash(key)`, whose high half picks the slot.
template <typename Key, typename Traits>
class CastAnswerTable {
public:
    // No answer: the object is not of the wanted type.
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

    // `firstSize` must be a power of two.
    explicit CastAnswerTable(std::size_t firstSize) : m_entries(firstSize), m_mask(firstSize - 1) {}

    // The answer kept for `key`, or null when it has none yet; read it at once (an insertion may
    // move it).
    const std::ptrdiff_t* Find(const Key& key) const {
        for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & m_mask) {
            const Entry& entry = m_entries[slot];
            if (Traits::IsEmpty(entry.key)) {
                return nullptr;
            }
            if (Traits::Same(entry.key, key)) {
                return &entry.offset;
            }
        }
    }

    void Insert(const Key& key, std::ptrdiff_t offset) {
        if (2 * (m_count + 1) > m_entries.size()) {
            std::vector<Entry> old(2 * m_entries.size());
            old.swap(m_entries);
            m_mask = m_entries.size() - 1;
            m_count = 0;
            for (const Entry& entry : old) {
                if (!Traits::IsEmpty(entry.key)) {
                    Place(entry);
                }
            }
        }
        Place(Entry{key, offset});
    }

private:
    struct Entry {
        Key key{};
        std::ptrdiff_t offset = kNone;
    };

    std::size_t SlotOf(const Key& key) const {
        return static_cast<std::size_t>(Traits::Hash(key) >> 32U) & m_mask;
    }

    void Place(const Entry& entry) {
        std::size_t slot = SlotOf(entry.key);
        while (!Traits::IsEmpty(m_entries[slot].key)) {
            slot = (slot + 1) & m_mask;
        }
        m_entries[slot] = entry;
        ++m_count;
    }

    std::vector<Entry> m_entries;
    std::size_t m_mask;
    std::size_t m_count = 0;
};

// The address of a type or object, as a number to hash.
inline std::uint64_t AddressBits(const void* pointer) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));  // NOLINT
}

}  // namespace fd::engine::detail
