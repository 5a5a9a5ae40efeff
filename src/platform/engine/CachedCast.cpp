#include "platform/engine/CachedCast.h"

#include <cstdint>
#include <vector>

namespace fd::engine::detail {

namespace {

// An open-addressed table of every cast asked on the thread: a key is cast once, then always
// answered from the table. It never drops an answer (a city's load asks a few thousand different
// questions, round and round; a table that evicts would cast again and again), and grows by
// doubling when it is half full.
class ObjectCastTable {
public:
    // No answer: the object is not a `wanted`.
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

    ObjectCastTable() : m_entries(kFirstSize), m_mask(kFirstSize - 1) {}

    const void* Cast(const void* object, const CastKey& key, const void* (*cast)(const void*)) {
        const char* const base = static_cast<const char*>(object);
        for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & m_mask) {
            const Entry& entry = m_entries[slot];
            if (Same(entry.key, key)) {
                return entry.offset == kNone ? nullptr : base + entry.offset;
            }
            if (entry.key.dynamicType == nullptr) {
                return CastAndKeep(object, key, cast);
            }
        }
    }

private:
    static constexpr std::size_t kFirstSize = 1024;
    struct Entry {
        CastKey key{};
        std::ptrdiff_t offset = kNone;
    };

    static bool Same(const CastKey& a, const CastKey& b) {
        return a.dynamicType == b.dynamicType && a.wanted == b.wanted && a.from == b.from &&
               a.fromOffset == b.fromOffset;
    }

    std::size_t SlotOf(const CastKey& key) const {
        const auto address = [](const void* pointer) {
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));  // NOLINT
        };
        std::uint64_t mixed = address(key.dynamicType);
        mixed = (mixed ^ (address(key.wanted) * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
        mixed ^= address(key.from) + static_cast<std::uint64_t>(key.fromOffset);
        mixed *= 0xFF51AFD7ED558CCDULL;
        return static_cast<std::size_t>(mixed >> 32U) & m_mask;
    }

    // The first answer for `key`: out of the answering path, which stays short.
    [[gnu::noinline]] const void* CastAndKeep(const void* object, const CastKey& key,
                                              const void* (*cast)(const void*)) {
        const void* const result = cast(object);
        Insert(key, result == nullptr ? kNone
                                      : static_cast<const char*>(result) - static_cast<const char*>(object));
        return result;
    }

    void Insert(const CastKey& key, std::ptrdiff_t offset) {
        if (2 * (m_count + 1) > m_entries.size()) {
            std::vector<Entry> old(2 * m_entries.size());
            old.swap(m_entries);
            m_mask = m_entries.size() - 1;
            m_count = 0;
            for (const Entry& entry : old) {
                if (entry.key.dynamicType != nullptr) {
                    Place(entry.key, entry.offset);
                }
            }
        }
        Place(key, offset);
    }

    void Place(const CastKey& key, std::ptrdiff_t offset) {
        std::size_t slot = SlotOf(key);
        while (m_entries[slot].key.dynamicType != nullptr) {
            slot = (slot + 1) & m_mask;
        }
        m_entries[slot] = Entry{key, offset};
        ++m_count;
    }

    std::vector<Entry> m_entries;
    std::size_t m_mask;
    std::size_t m_count = 0;
};

}  // namespace

const void* CachedCast(const void* object, const CastKey& key, const void* (*cast)(const void*)) {
    // Made by the first cast of the thread.
    thread_local ObjectCastTable table;
    return table.Cast(object, key, cast);
}

}  // namespace fd::engine::detail
