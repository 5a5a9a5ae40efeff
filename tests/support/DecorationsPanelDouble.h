#pragma once

#include <any>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/signals/Signal.h"

namespace fd::testing {

// Stands in for the decorations panel until its view lands, in the calling order the panel keeps:
// it opens for the decoration ShowWindowSignal names under its key (following the last one while
// open); its rotate button turns that decoration, its remove button clears the decoration's
// verification, stores it and hides the panel, and hiding sends the decoration's last turn.
class DecorationsPanelDouble final : public IDecorationsPanelView {
public:
    explicit DecorationsPanelDouble(ShowWindowSignal& show)
        : m_show(show.AddListener([this](std::type_index panel, const std::any& argument) {
              const auto* building = std::any_cast<std::shared_ptr<IMapBuilding>>(&argument);
              if (panel == typeid(IDecorationsPanelView) && building != nullptr) {
                  m_decoration = std::dynamic_pointer_cast<IDecorationMapObject>(*building);
                  ++opened;
              }
          })) {}

    bool IsOpen() const { return m_decoration != nullptr; }
    const std::shared_ptr<IDecorationMapObject>& Decoration() const { return m_decoration; }
    void PressRotate() {
        if (m_decoration != nullptr) {
            m_decoration->Rotate();
        }
    }
    void PressRemove() {
        if (m_decoration == nullptr) {
            return;
        }
        m_decoration->IsVerificated(false);
        m_decoration->Remove(nullptr);
        Hide();
    }
    void Hide() {
        if (const std::shared_ptr<IDecorationMapObject> shown = std::exchange(m_decoration, nullptr)) {
            shown->SyncRotation();
        }
    }

    int opened = 0;

private:
    signals::ScopedConnection m_show;
    std::shared_ptr<IDecorationMapObject> m_decoration;
};

}  // namespace fd::testing
