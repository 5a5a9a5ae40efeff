#include "platform/engine/Application.h"

#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::engine {

void Application::SetPaused(bool paused) {
    if (m_paused == paused) {
        return;
    }
    m_paused = paused;
    m_engine.BroadcastPause(paused);
    try {
        m_pauseSignal.Dispatch(paused);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void Application::Quit() {
    if (m_quitRequested) {
        return;
    }
    m_quitRequested = true;
    m_engine.BroadcastQuit();
    try {
        m_quitSignal.Dispatch();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

}  // namespace fd::engine
