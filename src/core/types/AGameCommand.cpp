/*
 * Logs each step of a command's life and runs its routines on one scene object that is made on
 * demand. StartOnHost makes or reuses that object and starts the routine there, either as it is or
 * wrapped in HoldingCommand, whose frame shares ownership of the command. The wrapper counts down
 * m_holdingRoutines and destroys the object at zero; the destructor destroys it too.
 */
#include "core/types/AGameCommand.h"

#include <memory>
#include <utility>

#include "core/logging/Logging.h"
#include "core/types/RoutineHost.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/TypeName.h"

namespace fd {

AGameCommand::~AGameCommand() {
    StopHost();
}

void AGameCommand::StopHost() {
    if (engine::GameObject* host = m_host.Get()) {
        engine::Destroy(host);
    }
}

const char* AGameCommand::Name() const {
    if (m_name.empty()) {
        // typeid gives the derived class only while the derived object exists, and the result is
        // cached, so a first call from a base constructor or destructor would fix the base's name.
        m_name = ioc::ShortTypeName(typeid(*this));
    }
    return m_name.c_str();
}

void AGameCommand::Execute() {
    FD_LOG(LoggingChannel::Commands, std::string("<b>") + Name() + "</b> execute.");
}

void AGameCommand::Retain() {
    ioc::Command::Retain();
    FD_LOG(LoggingChannel::Commands, std::string("<b>") + Name() + "</b> retained.");
}

void AGameCommand::Release() {
    // Releasing may end the command and let the binder drop it; stay alive for the log line.
    const std::shared_ptr<ioc::Command> self = KeepAlive();
    ioc::Command::Release();
    FD_LOG(LoggingChannel::Commands, std::string("<b>") + Name() + "</b> released.");
}

bool AGameCommand::StartOnHost(engine::Engine* engine, std::string_view hostName, engine::Routine routine,
                               HostedRoutine kind) {
    engine::GameObject* host = m_host.Get();
    if (host == nullptr) {
        if (engine == nullptr) {
            return false;
        }
        host = &engine->CreateGameObject(std::string(hostName));
        host->AddComponent<RoutineHost>();
        m_host = host;
    }
    RoutineHost* runner = host->GetComponent<RoutineHost>();
    if (kind == HostedRoutine::HoldsCommand) {
        // Counted before the start, so that a routine ending at once still finds its own count.
        // With two holding routines the first end leaves 1 and the host stays; the second reaches
        // 0.
        ++m_holdingRoutines;
        runner->StartRoutine(HoldingCommand(KeepAlive(), std::move(routine)));
    } else {
        runner->StartRoutine(std::move(routine));
    }
    return true;
}

engine::Routine AGameCommand::HoldingCommand(std::shared_ptr<ioc::Command> self, engine::Routine routine) {
    co_await std::move(routine);
    if (--m_holdingRoutines == 0) {
        StopHost();
    }
    // `self` goes with this frame: the command lives as long as its routines.
    (void)self;
}

}  // namespace fd
