#include "core/types/AGameCommand.h"

#include <memory>

#include "core/logging/Logging.h"
#include "platform/ioc/TypeName.h"

namespace fd {

const char* AGameCommand::Name() const {
    if (m_name.empty()) {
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

}  // namespace fd
