#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"

namespace fd::engine {
class Engine;
class GameObject;
}  // namespace fd::engine
namespace fd::ui {
class EventSystem;
}

namespace fd {

// Presses read from a small text file and fed to the game through the UI event system, as a
// finger would press (never by calling handlers). One entry per line; '#' starts a comment, blank
// lines are ignored:
//     <frame> press <name>    the first active object that the pointer can hit at its centre and
//                             whose hierarchy path ends with <name> (names separated by '/')
//     <frame> tap <x> <y>     a press and release at that screen position
// An entry is due once <frame> frames have run. Entries run in file order: a due press waits,
// without holding frames back, until its object appears and can be hit (screens appear after
// network answers, in wall time), and later entries wait behind it. Main thread only.
struct ScriptedInputEntry {
    enum class Kind { Press, Tap };

    std::int64_t frame = 0;
    Kind kind = Kind::Press;
    std::string name;          // Press
    engine::Vector2 position;  // Tap
    int line = 0;
};

struct ScriptedInputScript {
    std::vector<ScriptedInputEntry> entries;
    // "<source>:<line>: <problem>" for the first malformed line; empty when the script is sound.
    std::string error;
};

// Reads a script's text; `source` names it in the error.
ScriptedInputScript ParseScriptedInput(std::string_view text, std::string_view source);
// Reads the script file; an unreadable file is an error too.
ScriptedInputScript LoadScriptedInput(const std::filesystem::path& path);

class ScriptedInput {
public:
    // `engine` is searched for the objects to press; both outlive this.
    ScriptedInput(std::vector<ScriptedInputEntry> entries, engine::Engine& engine, ui::EventSystem& events);

    // After frame `framesRun` (counted from 1): runs the due entries that can run, in order. Each
    // pressed entry is logged on the Debug channel ("Scripted input: pressed <name>").
    void OnFrame(std::int64_t framesRun);
    // At the end of the run: logs a warning for every entry not run.
    void Finish();

    bool Done() const { return m_next == m_entries.size(); }

    // The first active object of the scene whose path ends with `name` and that a press at its
    // centre reaches; null when there is none.
    engine::GameObject* FindPressable(std::string_view name) const;

private:
    bool Run(const ScriptedInputEntry& entry);

    std::vector<ScriptedInputEntry> m_entries;
    std::size_t m_next = 0;
    engine::Engine& m_engine;
    ui::EventSystem& m_events;
};

}  // namespace fd
