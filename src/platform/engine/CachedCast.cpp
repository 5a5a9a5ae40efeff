#include "platform/engine/CachedCast.h"

#include <array>
#include <cstdint>
#include <memory>

namespace fd::engine::detail {

namespace {

// A direct-mapped table: an entry that another key took is simply cast again.
struct ObjectCastTable {
    static constexpr std::size_t kSize = 1024;
    // No answer: the object is not a `wanted`.
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    struct Entry {
        CastKey key{};
        std::ptrdiff_t offset = kNone;
    };
    std::array<Entry, kSize> entries{};
};

bool SameCastKey(const CastKey& a, const CastKey& b) {
    return a.dynamicType == b.dynamicType && a.from == b.from && a.wanted == b.wanted &&
           a.fromOffset == b.fromOffset;
}

}  // namespace

const void* CachedCast(const void* object, const CastKey& key, const void* (*cast)(const void*)) {
    // Made by the first cast of the thread.
    thread_local std::unique_ptr<ObjectCastTable> table;
    if (table == nullptr) {
        table = std::make_unique<ObjectCastTable>();
    }
    const auto address = [](const void* pointer) {
        return static_cast<std::uintptr_t>(reinterpret_cast<std::uintptr_t>(pointer) >> 3U);  // NOLINT
    };
    std::uintptr_t mixed = address(key.dynamicType) * 0x9E3779B97F4A7C15ULL;
    mixed ^= address(key.wanted) + (address(key.from) << 7U) + static_cast<std::uintptr_t>(key.fromOffset);
    const std::size_t slot = static_cast<std::size_t>(mixed ^ (mixed >> 29U)) % ObjectCastTable::kSize;
    ObjectCastTable::Entry& entry = table->entries[slot];
    const char* const base = static_cast<const char*>(object);
    if (entry.key.dynamicType != nullptr && SameCastKey(entry.key, key)) {
        return entry.offset == ObjectCastTable::kNone ? nullptr : base + entry.offset;
    }
    const void* const result = cast(object);
    entry.key = key;
    entry.offset = result == nullptr ? ObjectCastTable::kNone : static_cast<const char*>(result) - base;
    return result;
}

}  // namespace fd::engine::detail
