#pragma once

#include "platform/addressables/AssetReference.h"

namespace fd {

namespace engine {
class AnimationCurve;
class Gradient;
}  // namespace engine

class DimensionToVFXMap;
class MaterialModeOrder;
class ModeMaterialSettings;
struct BuidlingAnimationSettings;

// A material of the addressable content, by reference; each user loads it through its own cache.
using AssetReferenceMaterial = addressables::AssetReference;

// The tunables every map object view and its components share: the one view settings asset of
// the game, bound as a value. Materials are references only. Nothing in the game writes to it but
// the setters named here. Main thread only.
class IGlobalMapObjectViewSettings {
public:
    IGlobalMapObjectViewSettings() = default;
    IGlobalMapObjectViewSettings(const IGlobalMapObjectViewSettings&) = delete;
    IGlobalMapObjectViewSettings& operator=(const IGlobalMapObjectViewSettings&) = delete;
    virtual ~IGlobalMapObjectViewSettings() = default;

    // Minimum width and height of a production slot that waits or is queued behind the first.
    virtual float SlotSizeSmall() const = 0;
    virtual void SlotSizeSmall(float value) = 0;
    // Minimum width and height of the first slot in production and of a finished slot.
    virtual float SlotSizeBig() const = 0;
    virtual void SlotSizeBig(float value) = 0;
    // Seconds of one stroke of a ready-product coin's back-and-forth motion.
    virtual float MotionReadyProductMoveUpDownTime() const = 0;
    virtual void MotionReadyProductMoveUpDownTime(float value) = 0;
    virtual const AssetReferenceMaterial& BuildingNotFreeAreaMaterial() const = 0;
    virtual const AssetReferenceMaterial& BuildingInFreeAreaMaterial() const = 0;
    // Writes the global shader floats "_MainTexBias" (the texture bias), "_CameraMaxZoom" and
    // "_CameraMinZoom", in this order.
    virtual void SetGlobalShaderParams(float maxZoom, float minZoom) = 0;
    virtual const AssetReferenceMaterial& SelectedBuildingMaterial() const = 0;
    virtual const AssetReferenceMaterial& MergeableBuildingMaterial() const = 0;
    virtual const AssetReferenceMaterial& FlyingBuildingMaterial() const = 0;
    virtual const AssetReferenceMaterial& IdleBuildingMaterial() const = 0;
    virtual const AssetReferenceMaterial& PulsingGlowMaterial() const = 0;
    // Effect and animation templates by a view's footprint in cells.
    virtual const DimensionToVFXMap& VFXMergeMap() const = 0;
    virtual const DimensionToVFXMap& VFXPickMap() const = 0;
    virtual const DimensionToVFXMap& AnimationTweetiMap() const = 0;
    virtual const AssetReferenceMaterial& FocusedBuildingMaterial() const = 0;
    virtual const AssetReferenceMaterial& FocusedLockedSectorMaterial() const = 0;
    // The focus outline's colour, sampled at the blink phase 0..1.
    virtual const engine::Gradient& FocusedBuildingColor() const = 0;
    virtual float FocusedBuildingOutlineWidth() const = 0;
    virtual float TimeWaitBeforeFocusAnimation() const = 0;
    virtual float TimeForFocusAnimation() const = 0;
    virtual const engine::AnimationCurve& FocusAnimationCurve() const = 0;
    virtual const AssetReferenceMaterial& IsMergebleQuadMaterial() const = 0;
    virtual const BuidlingAnimationSettings& GetBuidlingAnimationSettings() const = 0;
    virtual const AssetReferenceMaterial& MeshDarkMaterial() const = 0;
    // The material of each material mode, and the modes' priority order.
    virtual const ModeMaterialSettings& GetModeMaterialSettings() const = 0;
    virtual const MaterialModeOrder& GetMaterialModeOrder() const = 0;
};

}  // namespace fd
