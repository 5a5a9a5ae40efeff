/*
 * Holds the look of map objects as plain stored fields and hands them out through the settings
 * interface. Values flow from the fields through one-line accessors; large values go out by const
 * reference, so callers see the stored object itself. SetGlobalShaderParams is the one method that
 * pushes anything outward: it sends the mip bias, together with the caller's zoom limits, to the
 * shaders. Several accessors are named differently from the field behind them, so check the
 * pairing before renaming either side.
 */
#pragma once

#include <string_view>

#include "contracts/views/rendering/DimensionToVFXMap.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "platform/engine/Gradient.h"
#include "views/mapobjects/components/BuidlingAnimationSettings.h"
#include "views/mapobjects/components/ModeMaterialSettings.h"

namespace fd {

// The view settings asset ("MapObjectViewSettings" in the settings folder; its JSON form is read by
// data/settings/SettingsAssetsJson.h). Its stored fields keep the names they are stored under and
// start as a new asset does: outline width 0.0615, a linear blink curve from (0, 0) to (1, 1), the
// lift tunables' own defaults, every other number 0 and every reference empty.
class GlobalMapObjectViewSettings final : public IGlobalMapObjectViewSettings {
public:
    static constexpr std::string_view kAssetName = "MapObjectViewSettings";

    // Getter and setter share one name and differ by their parameter. The setters store what they
    // are given, with no clamping.
    float SlotSizeSmall() const override { return _slotSizeSmall; }
    void SlotSizeSmall(float value) override { _slotSizeSmall = value; }
    float SlotSizeBig() const override { return _slotSizeBig; }
    void SlotSizeBig(float value) override { _slotSizeBig = value; }
    float MotionReadyProductMoveUpDownTime() const override { return _motionReadyProductMoveUpDownTime; }
    void MotionReadyProductMoveUpDownTime(float value) override { _motionReadyProductMoveUpDownTime = value; }
    // This and the other reference getters return the member itself, so the result must not
    // outlive the settings object, and later changes to the field show through it.
    const AssetReferenceMaterial& BuildingNotFreeAreaMaterial() const override {
        return _buildingNotFreeAreaMaterialRef;
    }
    const AssetReferenceMaterial& BuildingInFreeAreaMaterial() const override {
        return _buildingInFreeAreaMaterialRef;
    }
    // Reads _mipMapBias at the time of the call, so a bias changed afterwards reaches the shaders
    // with the next call.
    void SetGlobalShaderParams(float maxZoom, float minZoom) override;
    const AssetReferenceMaterial& SelectedBuildingMaterial() const override {
        return _selectedBuildingMaterialRef;
    }
    const AssetReferenceMaterial& MergeableBuildingMaterial() const override {
        return _mergeableBuildingMaterialRef;
    }
    const AssetReferenceMaterial& FlyingBuildingMaterial() const override {
        return _flyingBuildingMaterialRef;
    }
    const AssetReferenceMaterial& IdleBuildingMaterial() const override { return _idleBuildingMaterialRef; }
    const AssetReferenceMaterial& PulsingGlowMaterial() const override { return _pulsingGlowMaterialRef; }
    // The three maps are separate tables: a footprint entered in one is not thereby found in the
    // others. DimensionToVFXMap::Find logs a warning and returns null for a footprint without an
    // entry, so callers must check the result.
    const DimensionToVFXMap& VFXMergeMap() const override { return _vfxMergeMap; }
    const DimensionToVFXMap& VFXPickMap() const override { return _vfxPickMap; }
    // Backed by _animatorTweetiMap; accessor and field differ in name.
    const DimensionToVFXMap& AnimationTweetiMap() const override { return _animatorTweetiMap; }
    const AssetReferenceMaterial& FocusedBuildingMaterial() const override {
        return _focusedBuildingMaterialRef;
    }
    const AssetReferenceMaterial& FocusedLockedSectorMaterial() const override {
        return _focusedLockedSectorMaterialRef;
    }
    const engine::Gradient& FocusedBuildingColor() const override { return _focusedBuildingColor; }
    float FocusedBuildingOutlineWidth() const override { return _focusedBuildingOutlineWidth; }
    float TimeWaitBeforeFocusAnimation() const override { return _timeWaitBeforeFocusAnimation; }
    // Backed by _timeForFocusBlink, the duration, and not by _timeWaitBeforeFocusAnimation, which
    // the getter above returns.
    float TimeForFocusAnimation() const override { return _timeForFocusBlink; }
    // Backed by _blinkAnimation.
    const engine::AnimationCurve& FocusAnimationCurve() const override { return _blinkAnimation; }
    const AssetReferenceMaterial& IsMergebleQuadMaterial() const override {
        return _isMergebleQuadMaterialRef;
    }
    const BuidlingAnimationSettings& GetBuidlingAnimationSettings() const override {
        return _buidlingAnimationSettings;
    }
    const AssetReferenceMaterial& MeshDarkMaterial() const override { return _meshDarkMaterialRef; }
    // GlobalMapPlaceholder looks up the Dark entry here to find its material and to learn whether,
    // and for how long, to fade.
    const ModeMaterialSettings& GetModeMaterialSettings() const override { return _modeMaterialSettings; }
    const MaterialModeOrder& GetMaterialModeOrder() const override { return _materialModeOrder; }

    // Not on the interface.
    const AssetReferenceMaterial& BuildingSemiTransparentMaterial() const {
        return _buildingSemiTransparentMaterialRef;
    }
    // Backed by _buildingDarkMaterialRef; the dark material for meshes is a separate field with
    // its own getter, MeshDarkMaterial.
    const AssetReferenceMaterial& SpriteDarkMaterial() const { return _buildingDarkMaterialRef; }
    float MipMapBias() const { return _mipMapBias; }
    // Stores the value without touching the shader global.
    void MipMapBias(float value) { _mipMapBias = value; }

    // The fields are public, so they can be filled directly as well as through the few setters
    // above.
    float _motionReadyProductMoveUpDownTime = 0.0f;
    AssetReferenceMaterial _buildingNotFreeAreaMaterialRef;
    AssetReferenceMaterial _buildingSemiTransparentMaterialRef;
    AssetReferenceMaterial _buildingInFreeAreaMaterialRef;
    AssetReferenceMaterial _flyingBuildingMaterialRef;
    AssetReferenceMaterial _idleBuildingMaterialRef;
    float _mipMapBias = 0.0f;
    float _slotSizeSmall = 0.0f;
    float _slotSizeBig = 0.0f;
    AssetReferenceMaterial _selectedBuildingMaterialRef;
    AssetReferenceMaterial _pulsingGlowMaterialRef;
    AssetReferenceMaterial _focusedLockedSectorMaterialRef;
    AssetReferenceMaterial _focusedBuildingMaterialRef;
    engine::Gradient _focusedBuildingColor;
    float _timeWaitBeforeFocusAnimation = 0.0f;
    float _timeForFocusBlink = 0.0f;
    // The linear default returns its input, so 0.25 gives 0.25, until the asset supplies another
    // curve.
    engine::AnimationCurve _blinkAnimation = engine::AnimationCurve::Linear();
    float _focusedBuildingOutlineWidth = 0.0615f;
    DimensionToVFXMap _vfxMergeMap;
    DimensionToVFXMap _vfxPickMap;
    DimensionToVFXMap _animatorTweetiMap;
    AssetReferenceMaterial _isMergebleQuadMaterialRef;
    AssetReferenceMaterial _mergeableBuildingMaterialRef;
    BuidlingAnimationSettings _buidlingAnimationSettings;
    AssetReferenceMaterial _buildingDarkMaterialRef;
    AssetReferenceMaterial _meshDarkMaterialRef;
    ModeMaterialSettings _modeMaterialSettings;
    MaterialModeOrder _materialModeOrder;
};

}  // namespace fd
