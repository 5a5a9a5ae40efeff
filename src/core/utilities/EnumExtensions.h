#pragma once

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <vector>

namespace fd {

// The declared values of an enumeration, for code that steps through them. Specialise it next to
// the enumeration:
//     template <> struct EnumValuesOf<Season> {
//         static constexpr Season kValues[] = {Season::Spring, Season::Summer, ...};
//     };
template <typename T>
struct EnumValuesOf;

class EnumExtensions final {
public:
    EnumExtensions() = delete;

    // The value after `enumValue` among the declared values in ascending numeric order (each number
    // once); after the last, the first. A value that is not declared also gives the first.
    template <typename T>
    static T NextValue(T enumValue) {
        static_assert(std::is_enum_v<T>, "Argument is not an Enum");
        std::vector<T> values(std::begin(EnumValuesOf<T>::kValues), std::end(EnumValuesOf<T>::kValues));
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        if (values.empty()) {
            return T{};
        }
        const auto it = std::find(values.begin(), values.end(), enumValue);
        if (it == values.end() || std::next(it) == values.end()) {
            return values.front();
        }
        return *std::next(it);
    }
};

}  // namespace fd
