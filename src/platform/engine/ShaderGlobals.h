#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fd::engine {

// The global shader values of one engine, headless: named floats every shader may read. A value
// never set reads as 0. Each write is numbered, so the order in which values were last written can
// be read back (what is kept does not grow with the number of writes). Main thread only.
class ShaderGlobals {
public:
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return m_floats.find(name) != m_floats.end(); }
    // The names written so far, ordered by their last write (the most recent last).
    std::vector<std::string> NamesByLastWrite() const;

private:
    struct Value {
        float value = 0.0f;
        std::uint64_t write = 0;
    };
    std::map<std::string, Value, std::less<>> m_floats;
    std::uint64_t m_writes = 0;
};

// The global shader values of Engine::Current(). Without an engine a write is dropped with a
// logged warning and a read is 0.
struct Shader {
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);
};

}  // namespace fd::engine
