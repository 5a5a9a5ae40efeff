#pragma once

#include "vocabulary/AttentionData.h"

namespace fd {

namespace engine {
class GameObject;
}
namespace signals {
template <typename... Args>
class Signal;
}

// The attention icon component of a building's view ("BuildingAttentionComponent"), found through
// the view's AttentionComponent.
class IBuildingAttentionComponent {
public:
    IBuildingAttentionComponent() = default;
    IBuildingAttentionComponent(const IBuildingAttentionComponent&) = delete;
    IBuildingAttentionComponent& operator=(const IBuildingAttentionComponent&) = delete;
    virtual ~IBuildingAttentionComponent() = default;

    // Asks the building's attention policy for the current attention and shows it.
    virtual void UpdateAttentionView() = 0;
    // The marker's scene object; null while the building has none.
    virtual engine::GameObject* AttentionView() const = 0;
    // Shows or hides the marker (a type forced hidden and the dark mode still keep it hidden).
    virtual void SetViewVisible(bool visible) = 0;
    // Shows the given attention over the building.
    virtual void ShowAttentionView(const AttentionData& attention) = 0;
    // Removes the marker; at once when `force` is true.
    virtual void FreeView(bool force) = 0;
    // Whether the generator character type is among the types forced hidden (taps on the view are
    // ignored then).
    virtual bool IsGeneratorForcedHidden() const = 0;
    // Taps the marker shown over the view, as a press of its button does; false (and nothing done)
    // while none is shown.
    virtual bool TapShownAttention() { return false; }
    // Raised with true each time the marker shows new data and with false once it was removed; null
    // for a component that tells nothing.
    virtual signals::Signal<bool>* AttentionViewStateChanged() { return nullptr; }
};

}  // namespace fd
