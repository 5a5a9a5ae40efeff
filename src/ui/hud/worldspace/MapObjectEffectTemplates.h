#pragma once

namespace fd {

namespace assets {
class TemplateRegistry;
}

// The names of the templates of the effects over buildings the world-space canvas pools.
inline constexpr const char* kBuildingBuildEffectTemplate = "BuildingBuildEffect";
inline constexpr const char* kBuildingSpeedUpEffectTemplate = "BuildingSpeedUpEffect";
inline constexpr const char* kBuildingUpgradeEffectTemplate = "BuildingUpgradeEffect";
// The dust of a road just built, and the effect where a road is tapped.
inline constexpr const char* kRoadFinishedEffectTemplate = "RoadFinishedEffect";
inline constexpr const char* kSubSectorUnlockEffectTemplate = "SubSectorUnlockEffect";
inline constexpr const char* kTerrainRoadEffectTemplate = "TerrainRoadEffect";
// The effects where the ground, dust and water are tapped.
inline constexpr const char* kTerrainGroundEffectTemplate = "TerrainGroundEffect";
inline constexpr const char* kTerrainDustEffectTemplate = "TerrainDustEffect";
inline constexpr const char* kTerrainWaterEffectTemplate = "TerrainWaterEffect";
// The glow over a highlighted building and the fire over a burning one.
inline constexpr const char* kHighlightEffectTemplate = "HighlightEffect";
inline constexpr const char* kFireEffectTemplate = "FireEffect";
// The mood over a dwelling; it shows until stopped, with the smile of its state ("SmileHappy",
// "SmileUnhappy", "SmileSad" materials on the particles' renderer).
inline constexpr const char* kBuildingSatisfactionChangeEffectTemplate = "BuildingSatisfactionChangeEffect";
// The start lifetime of the terrain effects' particles, in seconds.
inline constexpr float kTerrainParticleLifetime = 0.5f;
// The work and downtime effects over production buildings; they loop until stopped.
inline constexpr const char* kWorkInProgressEffectTemplate = "WorkInProgressEffect";
inline constexpr const char* kBuildingDowntimeEffectTemplate = "BuildingDowntimeEffect";

// Registers the build start, speed-up, upgrade, road-finished and terrain road effects' templates, built in
// code: a root with the effect (freed when its particles have played, sized by the footprint) and a map
// object looker, and a "Particles" child with one particle system; the work and downtime effects
// alike, looping and kept until stopped; the four terrain effects wait for their particles
// (kTerrainParticleLifetime) past their duration; the highlight, fire and satisfaction effects loop.
void RegisterMapObjectEffectTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
