#include "server/DeviceClientEnvironment.h"

#include <chrono>

namespace fd {

DeviceClientEnvironment::DeviceClientEnvironment() : DeviceClientEnvironment(Texts{}) {}

DeviceClientEnvironment::DeviceClientEnvironment(Texts texts)
    : m_texts(std::move(texts)), m_random(std::random_device{}()) {}

std::int64_t DeviceClientEnvironment::UtcMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double DeviceClientEnvironment::MonotonicMilliseconds() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string DeviceClientEnvironment::NewUuid() {
    // Version 4 (random), variant 1.
    const std::uint64_t high = (m_random() & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    const std::uint64_t low = (m_random() & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 15; i >= 0; --i) {
        out.push_back(kHex[(high >> (4 * i)) & 0xf]);
        if (i == 8 || i == 4) {
            out.push_back('-');
        }
    }
    out.push_back('-');
    for (int i = 15; i >= 0; --i) {
        out.push_back(kHex[(low >> (4 * i)) & 0xf]);
        if (i == 12) {
            out.push_back('-');
        }
    }
    return out;
}

}  // namespace fd
