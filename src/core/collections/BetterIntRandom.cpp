/*
 * Fills the value and count lists that BetterRandom::Next draws from, and separately steps through
 * an ascending range with no randomness.
 */
#include "core/collections/BetterIntRandom.h"

namespace fd {

BetterIntRandom::BetterIntRandom(int min, int max) {
    for (long long value = min; value < max; ++value) {
        m_values.push_back(static_cast<int>(value));
        m_counts.push_back(0);
    }
}

BetterIntRandom::BetterIntRandom(int min, int max, const std::function<int(int)>& getCountByIndex) {
    for (long long value = min; value < max; ++value) {
        const int number = static_cast<int>(value);
        m_values.push_back(number);
        // Starting counts 2 and 0 make the second value come up twice before the first can.
        m_counts.push_back(getCountByIndex ? getCountByIndex(number) : 0);
    }
}

BetterIntOneByOne::BetterIntOneByOne(int min, int max, bool repeatLast) : m_repeat(repeatLast) {
    for (long long value = min; value < max; ++value) {
        m_values.push_back(static_cast<int>(value));
    }
    m_index = m_values.empty() ? -1 : 0;
}

int BetterIntOneByOne::Next() {
    if (m_index < 0 || m_index >= Count()) {
        return -1;
    }
    const int value = m_values[static_cast<std::size_t>(m_index)];
    ++m_index;
    // Wraps as the last value is handed out; otherwise m_index stays at Count() and the guard
    // returns -1.
    if (m_index == Count() && m_repeat) {
        m_index = 0;
    }
    return value;
}

}  // namespace fd
