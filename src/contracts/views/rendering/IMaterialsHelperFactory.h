#pragma once

#include <memory>

#include "platform/engine/Material.h"

namespace fd {

namespace engine {
class Transform;
}

// Swaps the materials of the renderers under a scene object (see MaterialsHelper), for code that
// cannot name the helper itself (the view components). Main thread only.
class IMaterialsHelper {
public:
    IMaterialsHelper() = default;
    IMaterialsHelper(const IMaterialsHelper&) = delete;
    IMaterialsHelper& operator=(const IMaterialsHelper&) = delete;
    virtual ~IMaterialsHelper() = default;

    // Cancels a fade, drops the property blocks and gives every renderer `value` as its one material.
    virtual void SetMaterial(const engine::MaterialPtr& value) = 0;
    // Gives every renderer the materials it had when collected.
    virtual void ResetMaterial() = 0;
};

// Makes materials helpers over the game's frames (bound by BindRenderingServices).
class IMaterialsHelperFactory {
public:
    IMaterialsHelperFactory() = default;
    IMaterialsHelperFactory(const IMaterialsHelperFactory&) = delete;
    IMaterialsHelperFactory& operator=(const IMaterialsHelperFactory&) = delete;
    virtual ~IMaterialsHelperFactory() = default;

    // A helper over the renderers under `parent` as they are now; null in a context without frames.
    virtual std::unique_ptr<IMaterialsHelper> Make(engine::Transform& parent) = 0;
    // The same over every renderer under `parent`, those of inactive objects too (parts shown later).
    virtual std::unique_ptr<IMaterialsHelper> MakeIncludingInactive(engine::Transform& parent) = 0;
};

}  // namespace fd
