#pragma once

#include <functional>
#include <utility>

namespace fd {

// A request parameter whose value may be known only when the request is built (the server id of
// an object an earlier queued request creates). Holds a plain value or a function; the function
// runs at every GetValue() call, nothing is cached. A function may throw: the request queue then
// reports the request as failed and sends nothing.
template <typename T>
class LazyParameter {
public:
    explicit LazyParameter(T value) : m_value(std::move(value)) {}
    explicit LazyParameter(std::function<T()> producer) : m_producer(std::move(producer)) {}

    T GetValue() const { return m_producer ? m_producer() : m_value; }
    bool IsLazy() const { return static_cast<bool>(m_producer); }

private:
    T m_value{};
    std::function<T()> m_producer;
};

}  // namespace fd
