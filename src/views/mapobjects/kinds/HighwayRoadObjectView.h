#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "views/mapobjects/RoadMapObjectView.h"
#include "views/mapobjects/kinds/IHighwayRoadObjectView.h"

namespace fd {

namespace ui {
class SpriteRenderer;
}

// The view of an upgradable highway piece: a road view whose look is one of its style groups,
// chosen by the piece's style (any style but the first at random for "0" or none), and whose tap
// claims the piece's rewards, upgrades a free next level at once or offers a priced one. The grid
// never computes its tile: its rotation is the template's. Main thread only.
class HighwayRoadObjectView final
    : public engine::CloneableComponent<HighwayRoadObjectView, RoadMapObjectView>,
      public IHighwayRoadObjectView {
public:
    // The sprites of one look.
    struct StyleGroup {
        int styleId = 0;
        std::vector<engine::ObjectRef<ui::SpriteRenderer>> sprites;
    };

    HighwayRoadObjectView() = default;
    HighwayRoadObjectView(const HighwayRoadObjectView& other);

    // Template values.
    std::vector<StyleGroup> _groups;
    // The animation played over the piece while it upgrades; none by default.
    std::shared_ptr<const engine::GameObject> _upgradeTemplate;

    const engine::GameObject* UpgradeTemplate() const override { return _upgradeTemplate.get(); }

    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    void SetVisible(bool show) override;
    // A highway has no state looks.
    void UpdateStateMaterial() override {}
    // The style the view shows ("" before its first initialisation).
    const std::string& Style() const { return m_style; }

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    // No road scale.
    void OnPostConstruct() override {}
    void OnObjectTapInternal() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void ApplyStyle();

    std::string m_style;
};

}  // namespace fd
