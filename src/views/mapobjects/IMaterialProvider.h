#pragma once

#include "platform/engine/Material.h"

namespace fd {

// The material a view shows now; material modes set it.
class IMaterialProvider {
public:
    IMaterialProvider& operator=(const IMaterialProvider&) = delete;
    virtual ~IMaterialProvider() = default;

    virtual engine::MaterialPtr Material() const = 0;
    virtual void Material(engine::MaterialPtr material) = 0;

protected:
    IMaterialProvider() = default;
    IMaterialProvider(const IMaterialProvider&) = default;
};

}  // namespace fd
