#pragma once

#include <memory>

#include "vocabulary/AttentionData.h"

namespace fd {

class IMapObject;

// What every attention policy offers: it judges one model and returns, on each call, a fresh
// record of the kinds that model shows now. A policy is made per attention component and serves
// that component's model only.
class BuildingAttentionPolicy {
public:
    BuildingAttentionPolicy() = default;
    BuildingAttentionPolicy(const BuildingAttentionPolicy&) = delete;
    BuildingAttentionPolicy& operator=(const BuildingAttentionPolicy&) = delete;
    virtual ~BuildingAttentionPolicy() = default;

    // The model the policy judges (null before Initialize).
    const std::shared_ptr<IMapObject>& Model() const { return m_model; }

    // A new record for the model's current state.
    virtual AttentionData CalculateAttention() = 0;
    // Sets the model. A derived policy that keeps the model as its own kind overrides it and calls
    // this first.
    virtual void Initialize(std::shared_ptr<IMapObject> buildingModel) { m_model = std::move(buildingModel); }

private:
    std::shared_ptr<IMapObject> m_model;
};

}  // namespace fd
