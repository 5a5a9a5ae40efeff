#pragma once

#include <string>
#include <string_view>

#include "contracts/views/map/CloudWorldParts.h"
#include "core/pools/IPoolable.h"
#include "platform/engine/ChangeWatch.h"
#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "ui/hud/worldbuttons/CloudWorldButtonProvider.h"

namespace fd {

namespace input {
class Camera;
}
namespace localization {
class TranslationTable;
}
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui

class IGameCamera;
class IPlayerResources;
class SignalOnCurrencyStateChanged;
class SignalOnProductsStateChanged;

// The unlock button over a cloud: its title shows the price as "owned/price" (owned clamped to
// 0 .. price; the unlock text for a free cloud), its slider how much of the price the player owns
// (full for a free cloud), and a press runs the provider's action. It stands at the screen point
// of the provider's world point, placed again in a frame's LateUpdate when the camera moved (its
// transform or a parent's), zoomed or its screen changed since it was placed. Out of its pool (Retain to
// Restore) it follows the wallet and the warehouse. Shown, its object is named ObjectNameFor(the
// cloud's id). Template "CloudWorldButtonView": a button on
// the root, the label "Title" and the filled image "Slider". Main thread only.
class CloudWorldButtonView final : public engine::CloneableComponent<CloudWorldButtonView, ioc::View>,
                                   public ICloudWorldButton,
                                   public IPoolable {
public:
    static constexpr const char* kTemplateName = "CloudWorldButtonView";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kSlider = "Slider";
    static constexpr std::string_view kUnlockTextKey = "UICommon/CLOUD_UNLOCK_BUTTON_TEXT";

    // The name a shown button's object takes: "CloudButton" and the cloud's id.
    static std::string ObjectNameFor(int cloudId) { return "CloudButton" + std::to_string(cloudId); }

    CloudWorldButtonView() = default;
    CloudWorldButtonView(const CloudWorldButtonView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IPlayerResources* jPlayerResources = nullptr;
    SignalOnCurrencyStateChanged* jSignalOnCurrencyStateChanged = nullptr;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    IGameCamera* jGameCamera = nullptr;

    // ICloudWorldButton.
    void Show(CloudButtonOffer offer) override;
    void Hide() override;
    void SetVisible(bool visible) override;

    // IPoolable.
    void Retain() override;
    void Release() override { m_retained = false; }
    void Restore() override;
    bool IsRetained() const override { return m_retained; }

    // The press: runs the provider's action.
    void OnClick() const;
    const CloudWorldButtonProvider& Provider() const { return m_provider; }
    std::string TitleText() const;
    float SliderValue() const;
    ui::Button* Button() const;

protected:
    void LateUpdate() override { Follow(); }

private:
    void UpdateSlider();
    void Follow();
    // The camera's transform moved: the button is placed again at the next Follow.
    static void OnCameraMoved(void* button);

    // What the button was last placed by: the camera (whose transform it watches) and the
    // camera's zoom and screen. Not valid: it is placed at the next Follow.
    struct Placement {
        const input::Camera* camera = nullptr;
        float orthographicSize = 0.0f;
        int pixelWidth = 0;
        int pixelHeight = 0;
        bool valid = false;
    };
    Placement m_placed;
    engine::ChangeWatch m_cameraMoves;

    CloudWorldButtonProvider m_provider;
    bool m_retained = false;
    bool m_shown = false;
    signals::ConnectionGroup m_wallet;
    signals::ScopedConnection m_click;
};

}  // namespace fd
