/*
 * Animates the ring's image with one tween at a time, held in m_fill. FIll replaces a running
 * tween, StopFillAnimation ends it, and Restore uses that to return an empty ring to the pool.
 */
#include "ui/hud/worldbuttons/LongTapProgressView.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace fd {

void LongTapProgressView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTweener);
}

void LongTapProgressView::FIll(int fillTime, std::function<void()> onComplete) {
    // Stopped first, or the old tween would go on writing to the same image.
    StopFillAnimation();
    SetFill(0.0f);
    ui::Image* image = FilledImage();
    // Here the callback runs before FIll returns, so callers must have their state ready
    // beforehand.
    if (jTweener == nullptr || image == nullptr || fillTime <= 0) {
        SetFill(1.0f);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // Milliseconds become seconds: 1500 gives 1.5.
    m_fill = tween::FillTo(*jTweener, *image, 1.0f, static_cast<double>(fillTime) / 1000.0);
    if (onComplete) {
        // The callback may hand the ring back to its pool, which stops the (ended) fill again.
        m_fill.OnComplete(std::move(onComplete));
    }
}

void LongTapProgressView::StopFillAnimation() {
    if (m_fill.IsActive()) {
        m_fill.Kill(false);
    }
    // Drops the handle, so a later stop finds nothing active.
    m_fill = tween::Tween();
}

ui::Image* LongTapProgressView::FilledImage() const {
    // The argument includes inactive objects, as the ring must also be found while it is hidden.
    return GetGameObject().GetComponentInChildren<ui::Image>(true);
}

float LongTapProgressView::FillAmount() const {
    const ui::Image* image = FilledImage();
    return image != nullptr ? image->FillAmount() : 0.0f;
}

void LongTapProgressView::SetFill(float amount) const {
    if (ui::Image* image = FilledImage()) {
        image->SetFillAmount(amount);
    }
}

void LongTapProgressView::Retain() {
    m_retained = true;
    GetGameObject().SetActive(true);
}

void LongTapProgressView::Release() {
    m_retained = false;
}

void LongTapProgressView::Restore() {
    StopFillAnimation();
    SetFill(0.0f);
    GetGameObject().SetActive(false);
}

}  // namespace fd
