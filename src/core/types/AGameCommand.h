#pragma once

#include <string>

#include "platform/ioc/Command.h"

namespace fd {

// Base of every game command. Execute, Retain and Release write "<b>Name</b> execute.",
// "<b>Name</b> retained." and "<b>Name</b> released." on the Commands channel, Name being the
// command's class name without namespace.
//
// Derived commands call AGameCommand::Execute() first. A command that finishes later calls
// Retain() in Execute and Release() exactly once when its work ends, successfully or not; a command
// that finishes inside Execute does neither.
class AGameCommand : public ioc::Command {
public:
    void Execute() override;
    void Retain() override;
    void Release() override;

protected:
    // The class name used in the log lines.
    const char* Name() const;

private:
    mutable std::string m_name;
};

// Marker base of argument records handed to commands.
class CommandArgs {
public:
    CommandArgs() = default;
    CommandArgs(const CommandArgs&) = default;
    CommandArgs& operator=(const CommandArgs&) = default;
    virtual ~CommandArgs() = default;
};

}  // namespace fd
