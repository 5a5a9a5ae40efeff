#include "platform/engine/CachedCast.h"

#include <cstddef>
#include <cstdint>

#include "platform/engine/internal/CastAnswerTable.h"

namespace fd::engine::detail {

namespace {

struct CastKeyTraits {
    static bool IsEmpty(const CastKey& key) { return key.dynamicType == nullptr; }
    static bool Same(const CastKey& a, const CastKey& b) {
        return a.dynamicType == b.dynamicType && a.wanted == b.wanted && a.from == b.from &&
               a.fromOffset == b.fromOffset;
    }
    static std::uint64_t Hash(const CastKey& key) {
        std::uint64_t mixed = AddressBits(key.dynamicType);
        mixed = (mixed ^ (AddressBits(key.wanted) * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
        mixed ^= AddressBits(key.from) + static_cast<std::uint64_t>(key.fromOffset);
        return mixed * 0xFF51AFD7ED558CCDULL;
    }
};

// Every cast asked on the thread (a city's load asks a few thousand different ones).
using ObjectCastTable = CastAnswerTable<CastKey, CastKeyTraits>;

ObjectCastTable& ThreadTable() {
    // Made by the first cast of the thread.
    thread_local ObjectCastTable table(1024);
    return table;
}

// The first answer for `key`: out of the answering path, which stays short.
[[gnu::noinline]] const void* CastAndKeep(const void* object, const CastKey& key,
                                          const void* (*cast)(const void*)) {
    const void* const result = cast(object);
    ThreadTable().Insert(key, result == nullptr
                                  ? ObjectCastTable::kNone
                                  : static_cast<const char*>(result) - static_cast<const char*>(object));
    return result;
}

}  // namespace

const void* CachedCast(const void* object, const CastKey& key, const void* (*cast)(const void*)) {
    if (const std::ptrdiff_t* offset = ThreadTable().Find(key)) {
        return *offset == ObjectCastTable::kNone ? nullptr : static_cast<const char*>(object) + *offset;
    }
    return CastAndKeep(object, key, cast);
}

}  // namespace fd::engine::detail
