#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace fd::engine {

class RuntimeTexture;

// The global shader values of one engine, headless: named floats, colours and textures every
// shader may read. A value never set reads as 0 (a float), transparent black (a colour) or null (a
// texture); a name holds one value, of the kind last written to it. Each write is numbered, so the
// order in which values were last written can be read back (what is kept does not grow with the
// number of writes). Main thread only.
class ShaderGlobals {
public:
    ShaderGlobals() = default;
    ShaderGlobals(const ShaderGlobals&) = delete;  // keeps a pointer into its own entries
    ShaderGlobals& operator=(const ShaderGlobals&) = delete;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const { return Holds(name, Kind::Float); }
    void SetColor(std::string_view name, Color value);
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const { return Holds(name, Kind::Color); }
    void SetTexture(std::string_view name, std::shared_ptr<RuntimeTexture> value);
    std::shared_ptr<RuntimeTexture> GetTexture(std::string_view name) const;
    bool HasTexture(std::string_view name) const { return Holds(name, Kind::Texture); }
    // The names written so far, ordered by their last write (the most recent last).
    std::vector<std::string> NamesByLastWrite() const;

private:
    enum class Kind : std::uint8_t { Float, Color, Texture };
    struct Value {
        Kind kind = Kind::Float;
        float value = 0.0f;
        Color color{0.0f, 0.0f, 0.0f, 0.0f};
        std::shared_ptr<RuntimeTexture> texture;
        std::uint64_t write = 0;
    };
    Value& Write(std::string_view name, Kind kind);
    const Value* Find(std::string_view name, Kind kind) const;
    bool Holds(std::string_view name, Kind kind) const { return Find(name, kind) != nullptr; }

    std::map<std::string, Value, std::less<>> m_values;
    std::uint64_t m_writes = 0;
    // The entry written last (entries stay where they are): a value written every frame, as an
    // animated one is, is found again without a search.
    const std::string* m_lastName = nullptr;
    Value* m_lastValue = nullptr;
};

// The global shader values of Engine::Current(). Without an engine a write is dropped with a
// logged warning and a read is 0.
struct Shader {
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalColor(std::string_view name, Color value);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<RuntimeTexture> value);
};

}  // namespace fd::engine
