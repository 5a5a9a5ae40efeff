#pragma once

namespace fd {

// The settings shared by every map object view.
class IGlobalMapObjectViewSettings {
public:
    IGlobalMapObjectViewSettings() = default;
    IGlobalMapObjectViewSettings(const IGlobalMapObjectViewSettings&) = delete;
    IGlobalMapObjectViewSettings& operator=(const IGlobalMapObjectViewSettings&) = delete;
    virtual ~IGlobalMapObjectViewSettings() = default;

    // Sets the global shader parameters that depend on the camera's zoom range.
    virtual void SetGlobalShaderParams(float maxZoom, float minZoom) = 0;
};

}  // namespace fd
