#pragma once

#include <string>
#include <vector>

namespace fd {

namespace assets {
class TemplateRegistry;
}

// The sample's construction sites and reward boxes, one template per building width (1, 2 and 4
// cells): a main sprite as wide as the building, an animated child sprite and effect particles on
// the "Buildings" layer, a switched-off child mesh collider the view copies while it shows the box
// or site, and an animator whose states "ConstructionBuilding_Hide" and
// "ConstructionMergeGift_Open" run kSiteHideSeconds and kBoxOpenSeconds.
inline constexpr float kSiteHideSeconds = 0.5f;
inline constexpr float kBoxOpenSeconds = 1.25f;
inline constexpr int kSiteTemplateWidths[] = {1, 2, 4};

// "ConstructionSite_<width>" and "RewardBox_<width>", in width order.
std::string ConstructionSiteTemplateName(int width);
std::string RewardBoxTemplateName(int width);
std::vector<std::string> ConstructionSiteTemplateNames();
std::vector<std::string> RewardBoxTemplateNames();

// Registers the templates the registry does not have yet.
void RegisterBuildingSiteTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
