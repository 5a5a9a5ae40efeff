#include "views/mapobjects/ViewComponentNames.h"

#include <algorithm>

namespace fd {

namespace {

// By length first: most steps of the search then decide without comparing any text.
constexpr bool ShorterOrBefore(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

constexpr auto kSortedNames = [] {
    std::array<std::string_view, ViewComponentNames::kAll.size()> sorted = ViewComponentNames::kAll;
    std::sort(sorted.begin(), sorted.end(), ShorterOrBefore);
    return sorted;
}();

}  // namespace

bool ViewComponentNames::IsKnown(std::string_view name) {
    return std::binary_search(kSortedNames.begin(), kSortedNames.end(), name, ShorterOrBefore);
}

}  // namespace fd
