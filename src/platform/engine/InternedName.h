#pragma once

#include <string>
#include <string_view>

namespace fd::engine {

// A name that many objects hold alike (a renderer's sorting layer): one pointer to a text kept once
// for the process, so each holder costs 8 bytes rather than a string of its own. Names are few and
// never released. Assigning and reading are thread-safe.
class InternedName {
public:
    InternedName() = default;
    // Made from any text, as a string field is: assigning a text names it.
    // NOLINTNEXTLINE(google-explicit-constructor)
    InternedName(std::string_view name);
    // NOLINTNEXTLINE(google-explicit-constructor)
    InternedName(const char* name) : InternedName(std::string_view(name)) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    InternedName(const std::string& name) : InternedName(std::string_view(name)) {}

    // The text; empty for a name never given one.
    const std::string& Str() const;
    // NOLINTNEXTLINE(google-explicit-constructor)
    operator const std::string&() const { return Str(); }
    bool empty() const { return m_name == nullptr; }

    // Two names are equal when their texts are: each text is kept once, so by its address.
    friend bool operator==(const InternedName& a, const InternedName& b) { return a.m_name == b.m_name; }
    friend bool operator==(const InternedName& a, std::string_view b) {
        return std::string_view(a.Str()) == b;
    }
    friend bool operator==(const InternedName& a, const char* b) { return a == std::string_view(b); }

private:
    const std::string* m_name = nullptr;  // null: the empty name
};

}  // namespace fd::engine
