/*
 * Publishes the stored mip bias and the caller's camera zoom limits as global shader floats.
 */
#include "views/rendering/GlobalMapObjectViewSettings.h"

#include "platform/engine/ShaderGlobals.h"

namespace fd {

// The maximum comes first; both are plain floats, so swapped arguments would still compile.
void GlobalMapObjectViewSettings::SetGlobalShaderParams(float maxZoom, float minZoom) {
    engine::Shader::SetGlobalFloat("_MainTexBias", _mipMapBias);
    engine::Shader::SetGlobalFloat("_CameraMaxZoom", maxZoom);
    engine::Shader::SetGlobalFloat("_CameraMinZoom", minZoom);
}

}  // namespace fd
