/*
 * Fades UI in and out in two ways: a canvas group through a tween, and lists of graphics by hand
 * in Update along a curve. Play prepares the starting alphas, and the end of the fade calls Stop,
 * so a finished play and one stopped early leave by the same path. The canvas group effect keeps
 * its tween handle and its Update calls in step, while the graphics effect gathers its lists anew
 * in Play and drops them in Stop. In both, the base class decides whether a play is running, so
 * its Play comes first and IsPlaying is asked afterwards.
 */
#include "ui/framework/effects/FadeEffects.h"

#include <algorithm>

#include "core/logging/Logging.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "ui/framework/effects/EffectClock.h"

namespace fd {

// The tween handle is left out, so a copy starts idle and can't kill the fade of its original.
FadeCanvasGroupEffect::FadeCanvasGroupEffect(const FadeCanvasGroupEffect& other)
    : engine::CloneableComponent<FadeCanvasGroupEffect, BaseSpecialEffect>(other),
      FadeDuration(other.FadeDuration),
      m_target(other.m_target),
      m_tweener(other.m_tweener) {}

FadeCanvasGroupEffect::~FadeCanvasGroupEffect() {
    // The completion callback holds `this`, so the tween must not outlive the effect; false ends
    // it without completing it.
    m_fadeTween.Kill(false);
}

void FadeCanvasGroupEffect::SetTarget(ui::CanvasGroup* group) {
    // A running fade keeps its old group, because StartFade reads the target once; the new one
    // counts from the next play.
    m_target = engine::ObjectRef<ui::CanvasGroup>(group);
}

ui::CanvasGroup* FadeCanvasGroupEffect::Target() const {
    return m_target.Get();
}

void FadeCanvasGroupEffect::ProvideTweener(tween::Tweener* tweener) {
    m_tweener = tweener;
    BaseSpecialEffect::ProvideTweener(tweener);
}

void FadeCanvasGroupEffect::OnCloned(const engine::CloneMap& clones) {
    BaseSpecialEffect::OnCloned(clones);
    m_target = clones.Remap(m_target);
}

void FadeCanvasGroupEffect::KillFade() {
    // The member is emptied before the kill, so nothing reached from Kill finds the dying tween
    // still stored here.
    tween::Tween running = m_fadeTween;
    m_fadeTween = tween::Tween();
    running.Kill(false);
}

bool FadeCanvasGroupEffect::StartFade(float end) {
    // At most one fade may write the alpha, so the earlier one goes even if the new one can't
    // start.
    KillFade();
    ui::CanvasGroup* group = m_target.Get();
    if (group == nullptr || m_tweener == nullptr) {
        WarnOnce(group == nullptr ? "FadeCanvasGroupEffect has no canvas group"
                                  : "FadeCanvasGroupEffect has no tweener");
        return false;
    }
    m_fadeTween = tween::FadeTo(*m_tweener, *group, end, FadeDuration);
    // The link ties the tween to the group's lifetime, so it doesn't write to a destroyed group.
    m_fadeTween.SetLink(*group);
    m_fadeTween.OnComplete([this]() {
        // The handle is cleared first, so the KillFade inside Stop finds nothing and doesn't kill
        // the tween whose callback is running.
        m_fadeTween = tween::Tween();
        Stop();
    });
    // Watched each frame while it exists (see Update).
    SetUpdateCalls(true);
    return true;
}

void FadeCanvasGroupEffect::Play() {
    BaseSpecialEffect::Play();
    if (!IsPlaying()) {
        return;
    }
    if (ui::CanvasGroup* group = m_target.Get()) {
        // The tween is given only its end value, so the alpha has to be 0 before StartFade for a
        // full fade from 0 to 1.
        group->SetAlpha(0.0f);
    }
    if (!StartFade(1.0f)) {
        Stop();
    }
}

void FadeCanvasGroupEffect::PlayReverse() {
    BaseSpecialEffect::PlayReverse();
    if (IsPlaying() && !StartFade(0.0f)) {
        Stop();
    }
}

void FadeCanvasGroupEffect::Stop() {
    BaseSpecialEffect::Stop();
    KillFade();
}

void FadeCanvasGroupEffect::Cancel() {
    BaseSpecialEffect::Cancel();
    KillFade();
}

void FadeCanvasGroupEffect::Update() {
    if (m_fadeTween.Core() == nullptr) {
        // Nothing to watch until the next fade starts: an idle panel's effect costs a frame nothing.
        SetUpdateCalls(false);
        return;
    }
    // A fade killed from outside (or with its group) would leave the play without an end.
    if (IsPlaying() && !m_fadeTween.IsActive()) {
        // Cancel and not Stop, since the fade didn't reach its end. The emptied handle also lets
        // the next Update switch itself off.
        m_fadeTween = tween::Tween();
        Cancel();
    }
}

// The gathered graphics, the start time and the warning flag aren't copied; Play fills the first
// two for each copy.
FadeAlphaEffect::FadeAlphaEffect(const FadeAlphaEffect& other)
    : engine::CloneableComponent<FadeAlphaEffect, BaseSpecialEffect>(other),
      TargetsToActivate(other.TargetsToActivate),
      TargetsToDeactivate(other.TargetsToDeactivate),
      Speed(other.Speed),
      FadeCurve(other.FadeCurve),
      SetToNonOpacityAfterEffectEnds(other.SetToNonOpacityAfterEffectEnds),
      TurnOffDeactivatedObjects(other.TurnOffDeactivatedObjects),
      ForceFadeIn(other.ForceFadeIn) {}

FadeAlphaEffect::~FadeAlphaEffect() = default;

void FadeAlphaEffect::OnCloned(const engine::CloneMap& clones) {
    BaseSpecialEffect::OnCloned(clones);
    for (auto& target : TargetsToActivate) {
        target = clones.Remap(target);
    }
    for (auto& target : TargetsToDeactivate) {
        target = clones.Remap(target);
    }
}

// A target counts as empty when the list didn't grow during its turn. With three targets, one
// destroyed and one holding only unmaskable graphics, the result is 2.
std::size_t FadeAlphaEffect::Collect(const std::vector<engine::ObjectRef<engine::GameObject>>& targets,
                                     GraphicList& into) {
    std::size_t empty = 0;
    for (const auto& target : targets) {
        engine::GameObject* live = target.Get();
        const std::size_t before = into.size();
        if (live != nullptr) {
            for (ui::Graphic* graphic : live->GetComponentsInChildren<ui::Graphic>()) {
                if (graphic->IsMaskable()) {
                    into.emplace_back(graphic);
                }
            }
        }
        empty += into.size() == before ? 1 : 0;
    }
    return empty;
}

void FadeAlphaEffect::Play() {
    BaseSpecialEffect::Play();
    if (!IsPlaying()) {
        return;
    }
    m_startTime = effect_clock::GameTimeOf(*this);
    m_toActivate.clear();
    m_toDeactivate.clear();
    // The empty targets are remembered because Update starts its count of arrivals from them;
    // otherwise a play with one could wait for it forever.
    m_emptyTargets = Collect(TargetsToActivate, m_toActivate) + Collect(TargetsToDeactivate, m_toDeactivate);
    if (m_emptyTargets > 0) {
        WarnOnce("FadeAlphaEffect has a target without graphics");
    }
    for (const auto& graphic : m_toActivate) {
        ui::Graphic* live = graphic.Get();
        if (live != nullptr && (ForceFadeIn || !live->GetGameObject().ActiveInHierarchy())) {
            // The alpha is set to 0 before the object is switched on, so it doesn't appear opaque
            // first. Objects already active keep their alpha unless ForceFadeIn is set.
            live->SetAlpha(0.0f);
            live->GetGameObject().SetActive(true);
        }
    }
}

void FadeAlphaEffect::Update() {
    if (!IsPlaying() || AwaitingSubEffects()) {
        return;
    }
    const engine::Engine* engine = GetEngine();
    const float frame = engine != nullptr ? engine->Time().deltaTime : 0.0f;
    // The added frame makes an Update in the same frame as Play move already: with a frame of 0.02
    // s, elapsed is 0.02 and not 0.
    const double elapsed = effect_clock::GameTimeOf(*this) - m_startTime + frame;
    const float c = std::clamp(FadeCurve.Evaluate(static_cast<float>(elapsed) * Speed), 0.0f, 1.0f);
    std::size_t arrived = m_emptyTargets;
    for (const auto& graphic : m_toActivate) {
        ui::Graphic* live = graphic.Get();
        if (live == nullptr) {
            if (!m_warnedMissingImage) {
                m_warnedMissingImage = true;
                FD_LOG_WARNING(LoggingChannel::Debug, "FadeAlphaEffect Target Image is Null!");
            }
            // Nothing is left of it to fade in: it counts as arrived, so the play can still end.
            ++arrived;
            continue;
        }
        // This reads the alpha left by the previous frame, so a graphic brought to 1 by the curve
        // counts as arrived one Update later. One already above 0.98 at play arrives at once.
        if (live->GetColor().a > 0.98f) {
            live->SetAlpha(1.0f);
            ++arrived;
        } else {
            live->SetAlpha(c);
        }
    }
    for (const auto& graphic : m_toDeactivate) {
        ui::Graphic* live = graphic.Get();
        if (live == nullptr) {
            // The play cannot reach its end: it is reported as cancelled.
            engine::Log::Warning("Something wrong. target is null", this);
            Cancel();
            return;
        }
        // An object switched off by others during the fade counts as arrived, so it can't hold up
        // the end.
        if (live->GetColor().a >= 0.02f && live->GetGameObject().ActiveInHierarchy()) {
            live->SetAlpha(1.0f - c);
        } else {
            live->SetAlpha(0.0f);
            ++arrived;
        }
    }
    if (arrived < TargetsToActivate.size() + TargetsToDeactivate.size()) {
        return;
    }
    if (EffectMode() == SpecialEffectMode::Loop) {
        for (const auto& graphic : m_toActivate) {
            if (ui::Graphic* live = graphic.Get()) {
                live->SetAlpha(0.0f);
            }
        }
        for (const auto& graphic : m_toDeactivate) {
            if (ui::Graphic* live = graphic.Get()) {
                live->SetAlpha(1.0f);
            }
        }
        // The lists are kept for the next round; only the alphas and the clock go back.
        m_startTime = effect_clock::GameTimeOf(*this);
        return;
    }
    Stop();
}

void FadeAlphaEffect::Stop() {
    // Read before the base call ends the play, so a second Stop doesn't force alphas again.
    const bool wasPlaying = IsPlaying();
    BaseSpecialEffect::Stop();
    if (!wasPlaying) {
        return;
    }
    if (SetToNonOpacityAfterEffectEnds) {
        for (const auto& graphic : m_toActivate) {
            if (ui::Graphic* live = graphic.Get()) {
                live->SetAlpha(1.0f);
            }
        }
        for (const auto& graphic : m_toDeactivate) {
            if (ui::Graphic* live = graphic.Get()) {
                live->SetAlpha(1.0f);
                // Looked at only when SetToNonOpacityAfterEffectEnds is set; the alpha is back at
                // 1, so the object is opaque when next switched on.
                if (TurnOffDeactivatedObjects) {
                    live->GetGameObject().SetActive(false);
                }
            }
        }
    }
    m_toActivate.clear();
    m_toDeactivate.clear();
}

}  // namespace fd
