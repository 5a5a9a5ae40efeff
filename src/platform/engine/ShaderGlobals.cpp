/*
 * Stores named shader values in one map and forwards the static Shader calls to the current
 * engine's store. Every setter goes through Write, which finds or creates the entry, gives it the
 * requested kind and the next write number, and returns it for the setter to fill. Getters go
 * through Find, which treats an entry of another kind as absent, so they fall back to a default.
 */
#include "platform/engine/ShaderGlobals.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::engine {

ShaderGlobals::Value& ShaderGlobals::Write(std::string_view name, Kind kind) {
    // Repeated writes to one name skip the map search. The cached pointers stay valid because
    // std::map doesn't move its nodes on insertion, and m_lastName points at the stored key rather
    // than at the caller's text, which may be gone by the next call.
    if (m_lastValue == nullptr || *m_lastName != name) {
        auto found = m_values.find(name);
        if (found == m_values.end()) {
            found = m_values.emplace(std::string(name), Value{}).first;
        }
        m_lastName = &found->first;
        m_lastValue = &found->second;
    }
    Value& entry = *m_lastValue;
    // A change of kind resets the entire entry, which also drops a texture reference held under
    // the old kind.
    if (entry.kind != kind) {
        entry = Value{};
        entry.kind = kind;
    }
    entry.write = ++m_writes;
    return entry;
}

const ShaderGlobals::Value* ShaderGlobals::Find(std::string_view name, Kind kind) const {
    const auto found = m_values.find(name);
    return found != m_values.end() && found->second.kind == kind ? &found->second : nullptr;
}

void ShaderGlobals::SetFloat(std::string_view name, float value) {
    Write(name, Kind::Float).value = value;
}

float ShaderGlobals::GetFloat(std::string_view name) const {
    const Value* entry = Find(name, Kind::Float);
    return entry != nullptr ? entry->value : 0.0f;
}

void ShaderGlobals::SetColor(std::string_view name, Color value) {
    Write(name, Kind::Color).color = value;
}

Color ShaderGlobals::GetColor(std::string_view name) const {
    const Value* entry = Find(name, Kind::Color);
    return entry != nullptr ? entry->color : Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void ShaderGlobals::SetTexture(std::string_view name, std::shared_ptr<RuntimeTexture> value) {
    Write(name, Kind::Texture).texture = std::move(value);
}

std::shared_ptr<RuntimeTexture> ShaderGlobals::GetTexture(std::string_view name) const {
    const Value* entry = Find(name, Kind::Texture);
    return entry != nullptr ? entry->texture : nullptr;
}

// Sorts by write number; the numbers are unique, so names never decide the order. Writing a, b, a
// numbers the writes 1, 2, 3, leaving a at 3 and b at 2, and the result is b, a.
std::vector<std::string> ShaderGlobals::NamesByLastWrite() const {
    std::vector<std::pair<std::uint64_t, std::string>> byWrite;
    byWrite.reserve(m_values.size());
    for (const auto& [name, entry] : m_values) {
        byWrite.emplace_back(entry.write, name);
    }
    std::sort(byWrite.begin(), byWrite.end());
    std::vector<std::string> names;
    names.reserve(byWrite.size());
    for (auto& entry : byWrite) {
        names.push_back(std::move(entry.second));
    }
    return names;
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
    if (Engine* engine = Engine::Current()) {
        engine->Shaders().SetFloat(name, value);
    } else {
        Log::Warning("Shader.SetGlobalFloat(" + std::string(name) + ") without an engine is dropped.");
    }
}

float Shader::GetGlobalFloat(std::string_view name) {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->Shaders().GetFloat(name) : 0.0f;
}

void Shader::SetGlobalColor(std::string_view name, Color value) {
    if (Engine* engine = Engine::Current()) {
        engine->Shaders().SetColor(name, value);
    } else {
        Log::Warning("Shader.SetGlobalColor(" + std::string(name) + ") without an engine is dropped.");
    }
}

void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<RuntimeTexture> value) {
    if (Engine* engine = Engine::Current()) {
        engine->Shaders().SetTexture(name, std::move(value));
    } else {
        Log::Warning("Shader.SetGlobalTexture(" + std::string(name) + ") without an engine is dropped.");
    }
}

}  // namespace fd::engine
