/*
 * Turns two switches of the camera model, grayscale and highlight, into what the player sees of
 * the city and its HUD. Inject sends the vignette and screen scale values to the shader globals,
 * then subscribes to both switches; each change goes through ShowCityUi to three signals, and
 * grayscale also picks the replacement shader. The subscriptions last until OnDestroy.
 */
#include "camera/CameraEffects.h"

#include "contracts/camera/IGameCameraModel.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "platform/engine/ShaderGlobals.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

// Only the settings are copied. The injected pointers, the subscriptions and the current
// replacement shader start empty, so a copy reacts to nothing until it is injected itself; its
// _camera is the same camera as the source's.
CameraEffects::CameraEffects(const CameraEffects& other)
    : engine::CloneableComponent<CameraEffects, ioc::View>(other),
      _grayscalse(other._grayscalse),
      _camera(other._camera),
      _screenSpaceXscale(other._screenSpaceXscale),
      _screenSpaceYscale(other._screenSpaceYscale),
      _vignetteMax(other._vignetteMax),
      _vignetteMin(other._vignetteMin),
      _vignettePow(other._vignettePow) {}

CameraEffects::~CameraEffects() = default;

void CameraEffects::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jGameCameraModel)(jSwitchBuildingAttentionsSignal)(jOnHudBottomPanelIsVisibleSignal)(jOnHudButtonsIsClickableSignal);
    // The globals are written only here, so a later change to these fields does not reach the
    // shaders by itself.
    engine::Shader::SetGlobalFloat("_ScreenSpaceXscale", _screenSpaceXscale);
    engine::Shader::SetGlobalFloat("_ScreenSpaceYscale", _screenSpaceYscale);
    engine::Shader::SetGlobalFloat("_VignetteMax", _vignetteMax);
    engine::Shader::SetGlobalFloat("_VignetteMin", _vignetteMin);
    engine::Shader::SetGlobalFloat("_VignettePow", _vignettePow);
    // A model without this property is accepted: the grey look then never switches on.
    if (rx::ReactiveProperty<bool>* grayscale = jGameCameraModel->GrayscaleActiveProperty()) {
        m_subscriptions += grayscale->AsObservable().Subscribe([this](const bool& active) {
            m_replacementShader = active ? _grayscalse : std::string();
            ShowCityUi(!active);
        });
    }
    if (rx::ReactiveProperty<bool>* highlight = jGameCameraModel->HighlightActiveProperty()) {
        m_subscriptions +=
            highlight->AsObservable().Subscribe([this](const bool& active) { ShowCityUi(!active); });
    }
}

void CameraEffects::ShowCityUi(bool visible) {
    jSwitchBuildingAttentionsSignal->Dispatch(visible);
    jOnHudBottomPanelIsVisibleSignal->Dispatch(visible);
    jOnHudButtonsIsClickableSignal->Dispatch(visible);
}

void CameraEffects::OnDestroy() {
    // The callbacks capture this and use the injected signals, so they are released before the
    // base class tears down.
    m_subscriptions.Dispose();
    ioc::View::OnDestroy();
}

}  // namespace fd
