/*
 * Drives the loader panel's parts: the cloud animation, the progress bar, the hint and the
 * asset-loading labels. Parts are looked up by path when needed, and a part that is missing is
 * passed over. A start of the clouds subscribes to their stop, which leads to
 * OnBeginCloudAnimationFinish; that drops the subscription, restores the covered look and tells
 * the listeners. Only the bar's fill is cached, because it is written far more often than the
 * rest.
 */
#include "app/loader/LoaderPanelView.h"

#include <cmath>
#include <vector>

#include "app/loader/CloudCoverEffect.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/SiblingOrder.h"

namespace fd {

namespace {

// Whether `object` is `root` or lies under it.
bool IsPartOf(const engine::GameObject* object, const engine::GameObject* root) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == root) {
            return true;
        }
    }
    return false;
}

}  // namespace

LoaderPanelView::~LoaderPanelView() = default;

// The cloud object is not among the parts switched off here.
void LoaderPanelView::Hide() {
    UIPanelView::Hide();
    SetPartActive(kBackground, false);
    SetPartActive(kLogo, false);
    SetPartActive(kPreloaderHolder, false);
}

PreloaderCloudAnimation* LoaderPanelView::CloudAnimation() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kCloudAnimation);
    return object != nullptr ? object->GetComponent<PreloaderCloudAnimation>() : nullptr;
}

void LoaderPanelView::StartCurrentCloudAnimation(bool isReload) {
    PreloaderCloudAnimation* clouds = CloudAnimation();
    if (clouds == nullptr) {
        // Nothing to wait for: the screen counts as covered at once.
        OnBeginCloudAnimationFinish();
        return;
    }
    // Subscribed before Play, so that a stop raised during Play itself is still heard. The
    // assignment replaces a connection left from an earlier start.
    m_cloudStopped =
        clouds->EffectStopped().AddListener([this](ISpecialEffect*) { OnBeginCloudAnimationFinish(); });
    engine::GameObject& cloudObject = clouds->GetGameObject();
    if (isReload) {
        MoveToLastSibling(cloudObject);
    } else {
        SetPartActive(kBackground, false);
        SetPartActive(kPreloaderHolder, false);
        // Every other part goes after the clouds, so that the clouds are drawn beneath them.
        engine::GameObject& root = GetGameObject();
        // The children are collected first because moving one shifts the indices of those behind
        // it, and a loop moving them directly would skip some. Background, Logo, PreloaderHolder,
        // CloudAnimation becomes CloudAnimation, Background, Logo, PreloaderHolder: the others
        // keep their order among themselves.
        std::vector<engine::GameObject*> others;
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            if (&root.GetChild(i) != &cloudObject) {
                others.push_back(&root.GetChild(i));
            }
        }
        for (engine::GameObject* other : others) {
            MoveToLastSibling(*other);
        }
    }
    clouds->Play();
}

void LoaderPanelView::OnBeginCloudAnimationFinish() {
    // Dropped before anything else, so the stop of a later PlayReverse does not come back here.
    // The parts are switched on before the dispatch, so listeners find the screen already covered.
    m_cloudStopped = signals::ScopedConnection();
    SetPartActive(kBackground, true);
    SetPartActive(kPreloaderHolder, true);
    m_cloudShowEnded.Dispatch();
}

// The two parts go off first, as they would otherwise hide what the opening clouds reveal. The
// logo is left as it is.
void LoaderPanelView::PlayReverseCloudAnimation() {
    SetPartActive(kBackground, false);
    SetPartActive(kPreloaderHolder, false);
    if (PreloaderCloudAnimation* clouds = CloudAnimation()) {
        clouds->PlayReverse();
    }
}

void LoaderPanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jTranslationTable);
}

// The term is kept even without a translation table; the label is then set to an empty text.
void LoaderPanelView::SetHintsText(std::string_view term) {
    m_hintTerm = std::string(term);
    SetLabel(kHint, jTranslationTable != nullptr ? LocalizationUtils::LocalizeL2(*jTranslationTable, term)
                                                 : std::string());
}

void LoaderPanelView::UpdateProgressbar(float value) {
    ui::Image* image = m_fill.Get();
    // Searches again when the cached image is gone or belongs to another panel, so this panel does
    // not move a foreign bar.
    if (image == nullptr || !IsPartOf(&image->GetGameObject(), &GetGameObject())) {
        engine::GameObject* fill = ui::FindDescendant(GetGameObject(), kFill);
        image = fill != nullptr ? fill->GetComponent<ui::Image>() : nullptr;
        m_fill = image;
    }
    if (image != nullptr) {
        image->SetFillAmount(value);
    }
    // Must round exactly as PercentText does, or the label could lag behind the bar. 0.501 and
    // 0.504 both give 50, so the second moves the fill and leaves the label alone. The initial -1
    // lets a first value of 0 write "0%".
    const auto percent = static_cast<long long>(std::nearbyint(static_cast<double>(value) * 100.0));
    if (percent != m_shownPercent) {
        m_shownPercent = percent;
        SetLabel(kPercent, PercentText(value));
    }
}

// 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%". The value is not clamped:
// 1.5 shows as "150%".
std::string LoaderPanelView::PercentText(float value) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double percent = std::nearbyint(static_cast<double>(value) * 100.0);
    return std::to_string(static_cast<long long>(percent)) + "%";
}

void LoaderPanelView::SetActiveLoadingAssets(bool visible) {
    SetPartActive(kLoadingAssets, visible);
}

void LoaderPanelView::SetLoadingAssetsText(std::string_view text) {
    SetLabel(kLoadingAssetsLabel, text);
}

void LoaderPanelView::SetLoadedAssetsText(std::string_view text) {
    SetLabel(kLoadedAssetsCounter, text);
}

void LoaderPanelView::SetPartActive(std::string_view path, bool active) {
    if (engine::GameObject* part = ui::FindDescendant(GetGameObject(), path)) {
        part->SetActive(active);
    }
}

void LoaderPanelView::SetLabel(std::string_view path, std::string_view text) {
    if (engine::GameObject* part = ui::FindDescendant(GetGameObject(), path)) {
        // The template attaches ui::RichTextLabel, so this lookup relies on that type being found
        // as a ui::Label.
        if (auto* label = part->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

}  // namespace fd
