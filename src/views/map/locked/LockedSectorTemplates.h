#pragma once

namespace fd {
namespace assets {
class TemplateRegistry;
}

// The art templates of locked sectors the shipped city map settings name: a plain area with cloud,
// veil and available layers (a part shared by the cloud and the veil, a clip from the cloud to the
// veil, an effect from the veil to the available state), and a multi-level area of five stacked
// states.
inline constexpr const char* kLockedAreaTemplate = "LockedArea";
inline constexpr const char* kMultilevelLockedAreaTemplate = "MultilevelLockedArea";
// The clip that takes the plain area from its cloud to its veil, and its length in seconds.
inline constexpr const char* kCloudToVeilClip = "CloudToVeil";
inline constexpr float kCloudToVeilSeconds = 0.5f;

// Registers the four locked sector view templates (see LockedSubMapView::TemplateName) and the
// area templates above (a name already registered stays as it is).
void RegisterLockedSectorTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
