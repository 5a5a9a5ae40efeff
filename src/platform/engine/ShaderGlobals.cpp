#include "platform/engine/ShaderGlobals.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::engine {

void ShaderGlobals::SetFloat(std::string_view name, float value) {
    const auto found = m_floats.find(name);
    Value& entry = found != m_floats.end() ? found->second : m_floats[std::string(name)];
    entry.value = value;
    entry.write = ++m_writes;
}

float ShaderGlobals::GetFloat(std::string_view name) const {
    const auto found = m_floats.find(name);
    return found != m_floats.end() ? found->second.value : 0.0f;
}

std::vector<std::string> ShaderGlobals::NamesByLastWrite() const {
    std::vector<std::pair<std::uint64_t, std::string>> byWrite;
    byWrite.reserve(m_floats.size());
    for (const auto& [name, entry] : m_floats) {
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

}  // namespace fd::engine
