#include "views/mapobjects/components/BuildingAnimationsComponent.h"

#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

void BuildingAnimationsComponent::Status(BuildingStatus status) {
    if (status == m_status) {
        return;
    }
    m_status = status;
    OnChangedBuildingStatusDispatch.Dispatch(status);
}

void BuildingAnimationsComponent::SetSpriteRendererEnabled(bool enabled) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    if (ui::SpriteRenderer* main = view->SpriteRenderer()) {
        main->SetEnabled(enabled);
    }
    for (ui::SpriteRenderer* sprite : view->AnimatedSprites()) {
        if (sprite != nullptr) {
            sprite->SetEnabled(enabled);
        }
    }
}

void BuildingAnimationsComponent::RotateShadow() {}

}  // namespace fd
