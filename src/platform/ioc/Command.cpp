/*
 * Ends and resets commands. While the binder lives, Release and Fail leave the flags to it, since
 * ending a command also moves its run on; without one they set the flags here.
 */
#include "platform/ioc/Command.h"

#include "platform/ioc/CommandBinder.h"

namespace fd::ioc {

void Command::Retain() {
    m_retained = true;
}

void Command::Release() {
    if (const auto binder = m_binder.lock()) {
        (*binder)->OnCommandEnded(*this, false);
        return;
    }
    m_retained = false;
    m_finished = true;
}

void Command::Fail() {
    if (const auto binder = m_binder.lock()) {
        (*binder)->OnCommandEnded(*this, true);
        return;
    }
    m_retained = false;
    m_finished = true;
    m_failed = true;
}

void Command::Cancel() {
    m_cancelled = true;
    Fail();
}

// The link to the binder and the run id stay as they are.
void Command::Restore() {
    m_data.reset();
    m_sequenceId = 0;
    m_clean = false;
    m_retained = false;
    m_cancelled = false;
    m_finished = false;
    m_failed = false;
}

}  // namespace fd::ioc
