#pragma once

#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"

namespace fd::ui {
class Image;
}

namespace fd {

// Shows a full-screen picture behind the dialogs.
class SignalEnableFullscreenBackground : public signals::Signal<ui::Sprite> {};
class SignalDisableFullscreenBackground : public signals::Signal<> {};

class IFullscreenCanvas {
public:
    IFullscreenCanvas() = default;
    IFullscreenCanvas(const IFullscreenCanvas&) = delete;
    IFullscreenCanvas& operator=(const IFullscreenCanvas&) = delete;
    virtual ~IFullscreenCanvas() = default;

    virtual void EnableBackground(const ui::Sprite& sprite) = 0;
    virtual void HideBackground() = 0;
};

// The full-screen canvas behind the dialogs: once injected it follows the two background signals
// (until it goes), switching its image on with the sprite or off.
class FullscreenCanvasView final : public ioc::View, public IFullscreenCanvas {
public:
    void Inject(ioc::Injector& in) override;
    SignalEnableFullscreenBackground* jSignalEnableFullscreenBackground = nullptr;
    SignalDisableFullscreenBackground* jSignalDisableFullscreenBackground = nullptr;

    void SetBackgroundImage(ui::Image* image);

    void EnableBackground(const ui::Sprite& sprite) override;
    void HideBackground() override;

private:
    engine::ObjectRef<ui::Image> m_background;
    signals::ScopedConnection m_enable;
    signals::ScopedConnection m_disable;
};

}  // namespace fd
