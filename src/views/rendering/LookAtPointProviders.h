#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace fd {

// The world point at which tutorial pointers aim for a map object.
class ILookAtPointProvider {
public:
    virtual ~ILookAtPointProvider() = default;
    virtual engine::Vector3 GetLookAtPointWorld() const = 0;
};

// Aims at the world position of a target transform, or at its own object's without one.
class DefaultLookAtPointProvider final : public engine::CloneableComponent<DefaultLookAtPointProvider>,
                                         public ILookAtPointProvider {
public:
    engine::ObjectRef<engine::Component> target;

    engine::Vector3 GetLookAtPointWorld() const override;
    void OnCloned(const engine::CloneMap& clones) override;
};

}  // namespace fd
