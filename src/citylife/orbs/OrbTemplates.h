#pragma once

namespace fd {

namespace assets {
class TemplateRegistry;
}

// The names of the orb templates built in code: the spawner's and one per shipped orb kind (the
// orb settings' "OrbRef" of each kind names one).
inline constexpr const char* kOrbSpawnerTemplate = "OrbSpawner";
inline constexpr const char* kBlueOrbTemplate = "OrbBlue";
inline constexpr const char* kGoldOrbTemplate = "OrbGold";

// Registers the spawner ("OrbSpawner": the spawner view with its child "SpawnPoint") and the orb
// templates: a sprite on the "Orb" layer with its collider ("Visualization"), the animator with the
// triggers "Idle", "Wait" and "Target", and the timed states "Idle", "Moving" and "Explode".
void RegisterOrbTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
