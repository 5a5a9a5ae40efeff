#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace fd {

// Why an operation on outside input produced no value. The message is meant for the log.
struct Error {
    std::string message;
};

// Either a value or an Error. Used where bad input (server texts, stored data) must be reported
// and skipped rather than crash. Reading the side that is not there is a programming error and
// throws std::logic_error.
template <typename T>
class Result {
public:
    Result(T value) : m_content(std::in_place_index<0>, std::move(value)) {}
    Result(::fd::Error error) : m_content(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return m_content.index() == 0; }

    const T& Value() const& {
        if (!Ok()) {
            throw std::logic_error("Result holds no value: " + std::get<1>(m_content).message);
        }
        return std::get<0>(m_content);
    }

    T&& Value() && {
        if (!Ok()) {
            throw std::logic_error("Result holds no value: " + std::get<1>(m_content).message);
        }
        return std::get<0>(std::move(m_content));
    }

    const ::fd::Error& Error() const {
        if (Ok()) {
            throw std::logic_error("Result holds a value, not an error");
        }
        return std::get<1>(m_content);
    }

private:
    std::variant<T, ::fd::Error> m_content;
};

}  // namespace fd
