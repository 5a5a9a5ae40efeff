#include "citylife/BubbleView.h"

#include "platform/engine/GameObject.h"

namespace fd {

void BubbleView::SetVisible(bool visible) {
    GetGameObject().SetActive(visible);
}

bool BubbleView::IsVisible() const {
    return GetGameObject().ActiveSelf();
}

}  // namespace fd
