#pragma once

#include <cstdint>
#include <type_traits>

namespace fd {

// Bit tests and changes on flags enumerations over a 32-bit integer.
class FlagsHelper final {
public:
    FlagsHelper() = delete;

    // True when any bit of `flag` is set in `flags` (not necessarily all of them).
    template <typename T>
    requires std::is_enum_v<T>
    static bool IsSet(T flags, T flag) { return (Bits(flags) & Bits(flag)) != 0; }
    template <typename T>
    requires std::is_enum_v<T>
    static void Set(T& flags, T flag) { flags = static_cast<T>(Bits(flags) | Bits(flag)); }
    template <typename T>
    requires std::is_enum_v<T>
    static void Unset(T& flags, T flag) { flags = static_cast<T>(Bits(flags) & ~Bits(flag)); }

private:
    template <typename T>
    static std::uint32_t Bits(T value) {
        static_assert(sizeof(std::underlying_type_t<T>) == 4, "FlagsHelper works on 32-bit flags");
        return static_cast<std::uint32_t>(static_cast<std::underlying_type_t<T>>(value));
    }
};

}  // namespace fd
