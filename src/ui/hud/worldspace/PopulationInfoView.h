#pragma once

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace ui {
struct Sprite;
}

class MapObjectLooker;
class MapObjectView;

// What a building brings and costs, shown over it: "+" the population and "+" the experience, and,
// for a cost of at least 1, "-" the cost with its resource's icon tinted green (affordable) or red.
// Pooled by the world-space canvas's container (taken: looker on and shown; back: looker off, its
// target and custom rotation cleared, hidden). Template "PopulationInfoView": the view and a map
// object looker on the root, the labels "PopulationCounter" and "ExpCounter", and
// "PayOfResourceObject" holding the label "PayOfResource" and the image "PayOfResourceIcon". Main
// thread only.
class PopulationInfoView final : public engine::CloneableComponent<PopulationInfoView, GameObjectPullable> {
public:
    static constexpr const char* kTemplateName = "PopulationInfoView";
    static constexpr const char* kPopulationCounter = "PopulationCounter";
    static constexpr const char* kExpCounter = "ExpCounter";
    static constexpr const char* kPayOfResourceObject = "PayOfResourceObject";
    static constexpr const char* kPayOfResource = "PayOfResource";
    static constexpr const char* kPayOfResourceIcon = "PayOfResourceIcon";

    PopulationInfoView() = default;
    PopulationInfoView(const PopulationInfoView& other) : CloneableComponent(other) {}

    // A null sprite leaves the icon's picture as it was.
    void ShowIcon(MapObjectView* target, int populationCount, int expCount, int payOfResource,
                  const ui::Sprite* sprite, bool color);
    MapObjectView* Target() const;

    void OnPop() override;
    void OnPush() override;
    IPullableObject* CloneObject() override;

private:
    MapObjectLooker* Looker() const;
};

// Registers the view's template "PopulationInfoView" (see the view); a name already taken is left
// as it is.
void RegisterPopulationInfoViewTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
