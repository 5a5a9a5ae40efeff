#pragma once

#include <string>
#include <string_view>

#include "contracts/app/loader/ILoaderPanelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

namespace ui {
class Image;
}

namespace localization {
class TranslationTable;
}

class PreloaderCloudAnimation;

// The panel that covers the screen while the game starts and while it reloads: a progress bar
// with its percent label, a rotating hint, the bundle-loading panel with its two labels, a logo,
// a background and the cloud animation. Parts are found by path under the panel's object (the
// constants below); a missing part is skipped.
//
// StartCurrentCloudAnimation plays the clouds closing; when they have closed the background and
// the widget holder come back on and PreloaderCloudShowEnded is raised (once per start).
// PlayReverseCloudAnimation opens them again and raises nothing. Main thread only.
class LoaderPanelView final : public engine::CloneableComponent<LoaderPanelView, UIPanelView>,
                              public ILoaderPanelView {
public:
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kLogo = "Logo";
    static constexpr std::string_view kPreloaderHolder = "PreloaderHolder";
    static constexpr std::string_view kFill = "PreloaderHolder/ProgressBar/Fill";
    static constexpr std::string_view kPercent = "PreloaderHolder/ProgressBar/Percent";
    static constexpr std::string_view kHint = "PreloaderHolder/Hint";
    static constexpr std::string_view kLoadingAssets = "PreloaderHolder/LoadingAssets";
    static constexpr std::string_view kLoadingAssetsLabel = "PreloaderHolder/LoadingAssets/Label";
    static constexpr std::string_view kLoadedAssetsCounter = "PreloaderHolder/LoadingAssets/Counter";
    static constexpr std::string_view kCloudAnimation = "CloudAnimation";

    LoaderPanelView() = default;
    LoaderPanelView(const LoaderPanelView& other) : CloneableComponent(other), ILoaderPanelView(other) {}
    ~LoaderPanelView() override;

    void Inject(ioc::Injector& in) override;
    // The process's translation table, which the hint is read from.
    localization::TranslationTable* jTranslationTable = nullptr;

    signals::Signal<>& PreloaderCloudShowEnded() { return m_cloudShowEnded; }

    // The panel's hide, then the background, the logo and the widget holder are switched off.
    void Hide() override;

    // For a reload the clouds are drawn above the panel's other parts; otherwise the background
    // and the widget holder go off and the clouds are drawn beneath the other parts.
    void StartCurrentCloudAnimation(bool isReload);
    void PlayReverseCloudAnimation();

    // The hint label shows the term's translation.
    void SetHintsText(std::string_view term);
    const std::string& HintTerm() const { return m_hintTerm; }
    // The bar's fill becomes `value`; the percent label shows PercentText(value). Called in every
    // frame of the loader's wait: the label is written only when its whole percent changes.
    void UpdateProgressbar(float value);
    void SetActiveLoadingAssets(bool visible);
    void SetLoadingAssetsText(std::string_view text);
    void SetLoadedAssetsText(std::string_view text);

    // "{0}%" with value * 100 rounded to the nearest whole number, halves to even.
    static std::string PercentText(float value);

    PreloaderCloudAnimation* CloudAnimation() const;

private:
    void OnBeginCloudAnimationFinish();
    void SetPartActive(std::string_view path, bool active);
    void SetLabel(std::string_view path, std::string_view text);

    signals::Signal<> m_cloudShowEnded;
    signals::ScopedConnection m_cloudStopped;
    std::string m_hintTerm;
    // The progress bar's fill, found at the first update (and again when it is gone or is not
    // this panel's, as in a copy of a panel that had it): the bar moves in every frame of the
    // loader's wait, and a search of the panel by name in each of them costs more than the frame.
    engine::ObjectRef<ui::Image> m_fill;
    long long m_shownPercent = -1;  // what the percent label was last set to; -1 before the first
};

}  // namespace fd
