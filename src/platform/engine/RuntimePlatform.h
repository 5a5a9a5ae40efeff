#pragma once

#include <optional>
#include <string_view>

namespace fd::engine {

// The platforms a build can run on. The names are the stable text forms used in data files and
// server answers.
enum class RuntimePlatform {
    LinuxPlayer,
    LinuxEditor,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    Android,
    IPhonePlayer,
    WebGLPlayer,
};

constexpr std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::WebGLPlayer: return "WebGLPlayer";
    }
    return "";
}

// The platform named `text` (its exact name); none for any other text.
constexpr std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text) {
    for (int value = 0; value <= static_cast<int>(RuntimePlatform::WebGLPlayer); ++value) {
        const auto platform = static_cast<RuntimePlatform>(value);
        if (ToString(platform) == text) {
            return platform;
        }
    }
    return std::nullopt;
}

}  // namespace fd::engine
