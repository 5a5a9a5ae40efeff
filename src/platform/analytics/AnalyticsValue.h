#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fd::analytics {

// One parameter value of an analytics event; std::monostate is the null value.
using Value = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string>;

// The value's default text form: null is empty, booleans "True"/"False", integers in decimal,
// floating-point values as the shortest decimal text that reads back to the same value.
std::string ValueText(const Value& value);

// Parameters of one event: unique names kept in the order they were first set (the order the
// back ends receive and the log shows).
class ParameterMap {
public:
    using Entry = std::pair<std::string, Value>;

    ParameterMap() = default;
    ParameterMap(std::initializer_list<Entry> entries);

    // Replaces the value of an existing name in place, otherwise appends the pair.
    void Set(std::string name, Value value);
    // A text literal is a text value, never a boolean.
    void Set(std::string name, const char* text) { Set(std::move(name), Value(std::string(text))); }
    // True when the name was present.
    bool Remove(std::string_view name);
    // Nullptr when absent.
    const Value* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }
    std::vector<Entry>::iterator begin() { return m_entries.begin(); }
    std::vector<Entry>::iterator end() { return m_entries.end(); }

    bool operator==(const ParameterMap& other) const = default;

private:
    std::vector<Entry> m_entries;
};

// One parameter of the Firebase Analytics back end: a name with a text, 64-bit integer or double.
struct FirebaseParameter {
    using ValueType = std::variant<std::string, std::int64_t, double>;

    FirebaseParameter() = default;
    FirebaseParameter(std::string parameterName, std::string text)
        : name(std::move(parameterName)), value(std::move(text)) {}
    FirebaseParameter(std::string parameterName, const char* text)
        : name(std::move(parameterName)), value(std::string(text)) {}
    FirebaseParameter(std::string parameterName, std::int64_t number)
        : name(std::move(parameterName)), value(number) {}
    FirebaseParameter(std::string parameterName, double number)
        : name(std::move(parameterName)), value(number) {}

    bool operator==(const FirebaseParameter& other) const = default;

    std::string name;
    ValueType value;
};

// The text form of a Firebase parameter's value, as ValueText.
std::string ValueText(const FirebaseParameter::ValueType& value);

}  // namespace fd::analytics
