/*
 * Draws values without repeats by erasing each drawn value from a working list, which a reload
 * copies afresh from the full list built once by the constructor.
 */
#include "core/utilities/RandomRangeUnique.h"

#include "platform/random/Random.h"

namespace fd {

RandomRangeUnique::RandomRangeUnique(int min, int max) {
    // When `min` is not below `max`, both lists stay empty.
    for (int value = min; value < max; ++value) {
        m_array.push_back(value);
    }
    m_list = m_array;
}

int RandomRangeUnique::GetUniqueRandom(bool reloadEmptyList) {
    if (m_list.empty()) {
        if (!reloadEmptyList || m_array.empty()) {
            return -1;
        }
        m_list = m_array;
    }
    const auto index = static_cast<std::size_t>(random::Random::Range(0, static_cast<int>(m_list.size())));
    const int value = m_list[index];
    m_list.erase(m_list.begin() + static_cast<std::ptrdiff_t>(index));
    return value;
}

}  // namespace fd
