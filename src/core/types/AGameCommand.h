#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ioc/Command.h"

namespace fd::engine {
class Engine;
class GameObject;
}  // namespace fd::engine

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
    AGameCommand() = default;
    ~AGameCommand() override;

    void Execute() override;
    void Retain() override;
    void Release() override;

protected:
    // How a routine started on the command's host and the command depend on each other.
    enum class HostedRoutine {
        // The command owns the routine: destroying the command destroys its host, which stops it.
        StopsWithCommand,
        // The routine owns the command: the command lives until the routine ends (also after the
        // command itself has ended), and the host goes when the last such routine ends.
        HoldsCommand,
    };

    // Starts `routine` on this command's host: a scene object named `hostName` carrying a
    // RoutineHost, made in `engine` at the first call (or again after it went). Every routine of the
    // command runs on that one object, which is destroyed with the command. Returns false and
    // starts nothing when there is no engine.
    bool StartOnHost(engine::Engine* engine, std::string_view hostName, engine::Routine routine,
                     HostedRoutine kind = HostedRoutine::StopsWithCommand);

    // Destroys the host now, which stops every routine on it; a later StartOnHost makes a new one.
    void StopHost();

    // The class name used in the log lines.
    const char* Name() const;

private:
    engine::Routine HoldingCommand(std::shared_ptr<ioc::Command> self, engine::Routine routine);

    mutable std::string m_name;
    engine::ObjectRef<engine::GameObject> m_host;
    int m_holdingRoutines = 0;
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
