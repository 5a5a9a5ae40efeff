#include "views/mapobjects/ViewComponentNames.h"

#include <algorithm>

namespace fd {

namespace {

constexpr auto kSortedNames = [] {
    std::array<std::string_view, ViewComponentNames::kAll.size()> sorted = ViewComponentNames::kAll;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}();

}  // namespace

bool ViewComponentNames::IsKnown(std::string_view name) {
    return std::binary_search(kSortedNames.begin(), kSortedNames.end(), name);
}

}  // namespace fd
