/*
 * Switches the image's object on or off when an injected signal fires or a caller uses the same
 * methods directly. Without an image both methods do nothing.
 */
#include "ui/framework/FullscreenCanvasView.h"

#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Image.h"

namespace fd {

void FullscreenCanvasView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    // Fills both signal pointers, which are null until then, so the listeners can be added only
    // afterwards.
    in(jSignalEnableFullscreenBackground)(jSignalDisableFullscreenBackground);
    m_enable = jSignalEnableFullscreenBackground->AddListener(
        [this](const ui::Sprite& sprite) { EnableBackground(sprite); });
    m_disable = jSignalDisableFullscreenBackground->AddListener([this] { HideBackground(); });
}

void FullscreenCanvasView::SetBackgroundImage(ui::Image* image) {
    m_background = engine::ObjectRef<ui::Image>(image);
}

void FullscreenCanvasView::EnableBackground(const ui::Sprite& sprite) {
    if (ui::Image* image = m_background.Get()) {
        image->GetGameObject().SetActive(true);
        image->SetSprite(sprite);
    }
}

void FullscreenCanvasView::HideBackground() {
    if (ui::Image* image = m_background.Get()) {
        image->GetGameObject().SetActive(false);
    }
}

}  // namespace fd
