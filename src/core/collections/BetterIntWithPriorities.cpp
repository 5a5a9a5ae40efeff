/*
 * Keeps a list index and an element index, and moves them past each value as it is handed out, so
 * a call starts with bounds checks alone.
 */
#include "core/collections/BetterIntWithPriorities.h"

#include <utility>

namespace fd {

BetterIntWithPriorities::BetterIntWithPriorities(std::shared_ptr<const std::vector<std::vector<int>>> texts,
                                                 bool repeatLast)
    : m_values(std::move(texts)), m_repeatLast(repeatLast) {}

int BetterIntWithPriorities::Next() {
    const int listCount = m_values != nullptr ? static_cast<int>(m_values->size()) : 0;
    if (m_indexInArray < 0 || m_indexInArray >= listCount) {
        return -1;
    }
    const std::vector<int>& list = (*m_values)[static_cast<std::size_t>(m_indexInArray)];
    const int length = static_cast<int>(list.size());
    // An empty list returns here with neither index moved, so later calls stop at it too.
    if (m_indexInThisList < 0 || m_indexInThisList >= length) {
        return -1;
    }
    const int value = list[static_cast<std::size_t>(m_indexInThisList)];
    ++m_indexInThisList;
    if (m_indexInThisList < length) {
        return value;
    }
    m_indexInThisList = 0;
    const bool isLast = m_indexInArray == listCount - 1;
    if (!isLast || !m_repeatLast) {
        ++m_indexInArray;
    } else if (length == 1) {
        // With repeat, {{1,2},{3}} gives 1,2,3,1,2,3, while {{1},{2,3}} gives 1,2,3,2,3.
        m_indexInArray = 0;
    }
    return value;
}

}  // namespace fd
