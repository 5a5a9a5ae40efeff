#pragma once

#include <memory>

#include "views/mapobjects/IMapObjectViewComponent.h"

namespace fd {

class IMapBuilding;

// The base of every named view component. Overrides call the base InitializeComponent and
// DisposeComponent at the point their own order needs. Main thread only.
class MapObjectViewComponent : public IMapObjectViewComponent {
public:
    MapObjectView* Target() const override { return m_target; }
    // The view's model as a building; null between uses, without a model or once the model is gone.
    // Read from the view, which keeps it for the use.
    std::shared_ptr<IMapBuilding> TargetModel() const;

    // Target = the view, TargetModel = its model as a building. A map object that is not a building
    // is logged as an error and leaves TargetModel null; so does, without a word, a model that is
    // no map object (scenery's placeholder).
    void InitializeComponent(MapObjectView& target) override;
    // Target and TargetModel go.
    void DisposeComponent() override;

private:
    MapObjectView* m_target = nullptr;  // not owned: the view owns its components
};

}  // namespace fd
