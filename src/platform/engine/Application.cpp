/*
 * Pausing and quitting follow one order: the flag is stored, the engine broadcasts to the scene's
 * components, then the signal reaches its listeners. The other functions name a device type and
 * read the host's available memory.
 */
#include "platform/engine/Application.h"

#include <exception>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::engine {

std::string_view DeviceTypeName(DeviceType type) {
    switch (type) {
        case DeviceType::Handheld: return "Handheld";
        case DeviceType::Console: return "Console";
        case DeviceType::Desktop: return "Desktop";
        case DeviceType::Unknown: break;
    }
    return "Unknown";
}

int Application::AvailableMemoryMiB() const {
    if (m_availableMemoryMiB) {
        return *m_availableMemoryMiB;
    }
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemAvailable:", 0) == 0) {
            // 13 is the length of "MemAvailable:"; the extraction skips the padding, so
            // "MemAvailable:   2048000 kB" reads as 2048000 and returns 2000.
            std::istringstream fields(line.substr(13));
            long long kibibytes = 0;
            fields >> kibibytes;
            return static_cast<int>(kibibytes / 1024);
        }
    }
    return 0;
}

void Application::SetPaused(bool paused) {
    if (m_paused == paused) {
        return;
    }
    // Stored before anyone is told, so a handler that sets the same state again returns above
    // instead of recursing.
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
