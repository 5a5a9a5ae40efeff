#pragma once

#include <vector>

#include "platform/signals/Signal.h"
#include "views/mapobjects/components/ColorFocusComponent.h"

namespace fd {

class ILockedSectorSprites;
class LockedSectorView;

// The focus of a locked sector ("LockedAreaFocusComponent"): the focus material goes on the
// sprites of the art's front state (on the static animations' material stack) and the outline
// blinks there; while focused, a dropped state moves both to the new front state. Removing the
// focus gives the front state the material that lay under the focus and then the sprites their
// default one, unless the locked sector panel shows, whose highlight then stays. Main thread only.
class LockedAreaFocusComponent final : public ColorFocusComponent {
public:
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    void InitializeSpriteRenderer() override;
    void SetFocusing() override;
    void RemoveFocusing() override;
    // The sprites of the front state (the flat list without a stack).
    std::vector<ui::SpriteRenderer*> GetSpritesList() override;

private:
    ILockedSectorSprites* Sprites() const;
    void OnStateIndexChanged(int states);

    LockedSectorView* m_lockedSector = nullptr;  // not owned: the view's neighbour on its object
    signals::ScopedConnection m_stateChanges;
};

}  // namespace fd
