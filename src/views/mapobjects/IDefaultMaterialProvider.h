#pragma once

#include "platform/engine/Material.h"

namespace fd {

// Gives the material a view shows when no material mode is on.
class IDefaultMaterialProvider {
public:
    IDefaultMaterialProvider& operator=(const IDefaultMaterialProvider&) = delete;
    virtual ~IDefaultMaterialProvider() = default;

    virtual engine::MaterialPtr DefaultMaterial() = 0;

protected:
    IDefaultMaterialProvider() = default;
    IDefaultMaterialProvider(const IDefaultMaterialProvider&) = default;
};

}  // namespace fd
