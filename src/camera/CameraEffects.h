#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/rx/Disposable.h"

namespace fd::input {
class Camera;
}

namespace fd {

class IGameCameraModel;
class OnHudBottomPanelIsVisibleSignal;
class OnHudButtonsIsClickableSignal;
class SwitchBuildingAttentionsSignal;

// On the camera object: sets the camera's global shader values, draws the city grey while the
// camera state's grayscale is on, and hides the HUD's bottom panel, its buttons' clicks and the
// building attentions while the grayscale or the highlight is on. Both subscriptions hear the
// present value at once, so the three signals go out with true twice when the effects start.
class CameraEffects final : public engine::CloneableComponent<CameraEffects, ioc::View> {
public:
    CameraEffects() = default;
    CameraEffects(const CameraEffects& other);
    ~CameraEffects() override;

    void Inject(ioc::Injector& in) override;

    // The replacement shader of the grey look, for the "RenderType" tag.
    std::string _grayscalse = "Grayscale";
    // The camera the grey look applies to. Not owned.
    input::Camera* _camera = nullptr;
    float _screenSpaceXscale = 1.0f;
    float _screenSpaceYscale = 1.0f;
    float _vignetteMax = 1.0f;
    float _vignetteMin = 0.0f;
    float _vignettePow = 1.0f;

    // The replacement shader the camera draws with now (empty: none).
    const std::string& ReplacementShader() const { return m_replacementShader; }

    IGameCameraModel* jGameCameraModel = nullptr;                                 // not owned
    SwitchBuildingAttentionsSignal* jSwitchBuildingAttentionsSignal = nullptr;    // not owned
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;  // not owned
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;      // not owned

protected:
    void OnDestroy() override;

private:
    void ShowCityUi(bool visible);

    rx::CompositeDisposable m_subscriptions;
    std::string m_replacementShader;
};

}  // namespace fd
