#include "ui/framework/BaseSpecialEffect.h"

namespace fd {

void BaseSpecialEffect::Play() {
    m_isPlaying = true;
    m_started.Dispatch(this);
}

void BaseSpecialEffect::PlayReverse() {
    m_isPlaying = true;
    m_started.Dispatch(this);
}

void BaseSpecialEffect::Stop() {
    if (!m_isPlaying) {
        return;
    }
    m_isPlaying = false;
    m_stopped.Dispatch(this);
}

void BaseSpecialEffect::Cancel() {
    if (!m_isPlaying) {
        return;
    }
    m_isPlaying = false;
    m_canceled.Dispatch(this);
}

void BaseSpecialEffect::OnEnable() {
    if (PlayOnStart) {
        Play();
    }
}

void BaseSpecialEffect::OnDisable() {
    if (CancelOnDisable) {
        Cancel();
    }
}

}  // namespace fd
