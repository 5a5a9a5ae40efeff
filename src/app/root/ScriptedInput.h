#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/root/ScriptedInputGame.h"
#include "platform/engine/Vector2.h"
#include "platform/input/PointerScript.h"

namespace fd::engine {
class Engine;
class GameObject;
}  // namespace fd::engine
namespace fd::input {
class PointerInput;
}
namespace fd::ui {
class EventSystem;
class RectTransform;
}  // namespace fd::ui

namespace fd::vendor {
class StandInAppStore;
}

namespace fd {

// Input read from a small text file and fed to the game as a finger would give it, never by
// calling handlers: presses of named objects go through the UI event system, touches into the
// pointer state that the UI event system, the touch controller and the input layer checker read
// each frame (the UI takes a touch that begins over one of its targets; the city hears the rest).
// One entry per line; '#' starts a comment, blank lines are ignored. Each entry starts with its time:
//     <frame>          due once <frame> frames have run
//     ready+<frames>   due once <frames> frames have run since the game was first ready
// and goes on with one action:
//     press <name>     the first active object that the pointer can hit at its centre, whose
//                      hierarchy path ends with <name> (names separated by '/') and which, when it
//                      is a button or a toggle, is interactable; a widget floating over the map (a
//                      world-space canvas's) where the camera shows its centre, once on the screen
//     press map:<id>   a tap on the view of that map object
//     tap <at>         a touch down and up: a button under it is pressed, else the city hears it
//     down <at>        a finger goes down
//     hold <frames>    the finger stays where it is for that many frames
//     move <at> [<at> ...] <frames>
//                      the finger moves along the path in that many frames
//     up               the finger leaves the screen
//     drag <from> <to> [hold <frames>] [<frames>]
//                      down at <from>, held (a long press: 60 frames unless given; hold 0 for a
//                      plain drag), moved to <to> (30 frames unless given), held still there for
//                      10 frames and released
//     store <outcome>  the app store ends the purchases from now on as told: pay, cancel, decline,
//                      unavailable or duplicate (it pays until told otherwise)
//     shot <file>      a picture of the screen at that point, written as a PNG file (a path
//                      without spaces, taken from the current folder) by the run's screen writer
//                      (SetShotWriter); with the finger down or up
// <at> is "<x> <y>", screen pixels from the bottom left, or "map:<id>", the point where a touch
// reaches the view of that map object through the main camera (of the map character with that id
// when no map object has it). Between "down" and "up" the finger
// stays down, held still on the frames that no entry moves it.
//
// Entries run in file order, each once the touches of the one before were all given. A due entry
// that cannot run yet waits, without holding frames back, and later entries wait behind it: a press
// until its object appears, can be hit and takes presses (screens appear and buttons come alive
// after network answers, in wall time), a
// map point until the object's view is placed, on screen, under no UI and the nearest thing a touch
// there hits. A press that has waited 5 s of frame time logs once which names can be pressed on the
// screen at that moment. Main thread only.
struct ScriptedPoint {
    // The object whose view is touched (see `target`); empty for a screen position.
    std::optional<int> mapId;
    ScriptedTarget target = ScriptedTarget::MapObject;
    engine::Vector2 position;
};

struct ScriptedInputEntry {
    enum class Kind { Press, Tap, Down, Hold, Move, Up, Drag, Store, Shot };

    static constexpr int kDefaultDragHoldFrames = 60;
    static constexpr int kDefaultDragMoveFrames = 30;
    // Frames the finger of a drag stays still on its end point before it leaves.
    static constexpr int kDragSettleFrames = 10;

    std::int64_t frame = 0;
    // `frame` counts from the first frame at which the game was ready.
    bool afterReady = false;
    Kind kind = Kind::Press;
    // Press: the object's path (a press of a map object is read as a Tap); Store: the outcome; Shot:
    // the file.
    std::string name;
    // Tap, Down: one point; Move: the path; Drag: from and to.
    std::vector<ScriptedPoint> points;
    // Hold, Move: frames; Drag: frames of the move.
    int frames = 0;
    // Drag: frames held before the move.
    int holdFrames = 0;
    int line = 0;
    // The action as written (words after the time, joined by one space), for the log.
    std::string text;
};

struct ScriptedInputScript {
    std::vector<ScriptedInputEntry> entries;
    // "<source>:<line>: <problem>" for the first malformed line; empty when the script is sound.
    // Printable (see ConsoleText): it quotes the script, whose bytes may be anything.
    std::string error;
};

// The screen the points of a script lie on, in pixels; by default the size the game's pointer state
// has unless it is set (input::PointerInput), which the game keeps.
struct ScriptedScreen {
    int width = 1080;
    int height = 1920;
};

// `text` as it can be shown on a console: printable UTF-8 as it stands; every other byte (control
// characters such as the escape that starts a terminal sequence, DEL, the C1 controls, bytes that
// are no valid UTF-8) as "\xNN", and a backslash as "\\", so what is shown cannot be mistaken for
// what is meant.
std::string ConsoleText(std::string_view text);

// Reads a script's text; `source` names it in the error. Besides each line's own form it checks
// the finger ("hold", "move" and "up" need it down, "down", "press", "tap" and "drag" need it up,
// and it is up at the end) and that every screen point lies on `screen`.
ScriptedInputScript ParseScriptedInput(std::string_view text, std::string_view source,
                                       ScriptedScreen screen = {});
// Reads the script file, which must be a regular file that can be read.
ScriptedInputScript LoadScriptedInput(const std::filesystem::path& path, ScriptedScreen screen = {});

class ScriptedInput {
public:
    // `engine` is searched for the objects to press and for the running game (its readiness and
    // map views); the touches go into `pointer`. All three outlive this.
    ScriptedInput(std::vector<ScriptedInputEntry> entries, engine::Engine& engine, ui::EventSystem& events,
                  input::PointerInput& pointer);

    // After frame `framesRun` (counted from 1): runs the due entries that can run, in order, and
    // sets the touches of the next frame. Each entry is logged on the Debug channel when it runs
    // ("Scripted input: pressed <name>", "Scripted input: down at map:111 (512, 840)", ...).
    void OnFrame(std::int64_t framesRun);
    // The app store the "store" entries tell; without one they are logged and change nothing.
    void SetAppStore(vendor::StandInAppStore* store) { m_appStore = store; }
    // At the end of the run: logs a warning for every entry not run, up to kMaxWaitingLines of them,
    // and one line for the rest.
    void Finish();

    static constexpr std::size_t kMaxWaitingLines = 1000;

    // Writes a picture of the screen as it stands to the file; returns what failed, empty on
    // success. Without one (a build or run with no renderer) a shot entry is logged as not taken.
    using ShotWriter = std::function<std::string(const std::string& file)>;
    void SetShotWriter(ShotWriter writer) { m_shotWriter = std::move(writer); }
    // Frame time (unscaled seconds) a press waits before the names that can be pressed are logged.
    static constexpr double kPressWaitReportSeconds = 5.0;

    // Every entry ran, its touches were given and the frame after the last of them was told there
    // are none, so a caller that stops here leaves no touch behind in the pointer state.
    bool Done() const {
        return m_next == m_entries.size() && m_touches.Done() && !m_touching && !m_homing.has_value();
    }

    // The first active object of the scene whose path ends with `name`, that a press at its centre
    // reaches and that, as a button or toggle, is interactable; null when there is none.
    engine::GameObject* FindPressable(std::string_view name) const;
    // The names that "press" can reach on the screen now, in the order a press searches them: for
    // every object that takes clicks and that a press at its centre reaches, the shortest end of
    // its path that a press finds it by.
    std::vector<std::string> PressableNames() const;
    // "pressable names on the screen: A, B" (ConsoleText), or that there are none.
    std::string PressableNamesLine() const;

private:
    bool Due(const ScriptedInputEntry& entry, std::int64_t framesRun) const;
    bool Run(const ScriptedInputEntry& entry);
    // The screen positions of the points, or empty while one of them cannot be touched yet.
    std::optional<std::vector<engine::Vector2>> Resolve(const std::vector<ScriptedPoint>& points) const;
    void Feed();
    // Moves the finger of a drag onto its map object target again while the camera moves that
    // target on screen, then lets go; false once the drag's finger is released.
    void Home();
    // Called for each frame in which `entry` is due and cannot run: a press that has waited
    // kPressWaitReportSeconds logs, once, the names that can be pressed now.
    void ReportWait(const ScriptedInputEntry& entry);
    // The objects a press can reach now, with their paths, in the order a press searches them.
    struct Reachable {
        engine::GameObject* object = nullptr;
        std::string path;
    };
    std::vector<Reachable> ReachableObjects() const;
    // Whether a press of the active object of `rect` reaches it now: it takes presses, its centre
    // shows on the screen and the top-most UI hit there is it or lies inside it.
    bool PressReaches(const ui::RectTransform& rect) const;

    // A drag onto a map object, still down: the target and where on it the finger aims (from the
    // target's shown position), how often the finger was moved after it, whether it has settled.
    struct Homing {
        int mapId = 0;
        ScriptedTarget target = ScriptedTarget::MapObject;
        engine::Vector2 offset;
        int moves = 0;
        bool settled = false;
    };

    // The script has run to its end (or there is none) and the game was ready: nothing can give
    // a frame more to do, so the frames after it read this word alone.
    bool m_spent = false;
    vendor::StandInAppStore* m_appStore = nullptr;
    std::vector<ScriptedInputEntry> m_entries;
    std::size_t m_next = 0;
    engine::Engine& m_engine;
    ui::EventSystem& m_events;
    input::PointerScript m_touches;
    bool m_fingerDown = false;
    // Touches were given in the last frame, so the next one is told there are none.
    bool m_touching = false;
    bool m_waitsForReady = false;
    std::optional<std::int64_t> m_readyFrame;
    std::optional<Homing> m_homing;
    ShotWriter m_shotWriter;
    // The frame time (unscaled) since which the entry m_next has been due and could not run; and
    // whether its wait was reported.
    std::optional<double> m_waitingSince;
    bool m_waitReported = false;
};

}  // namespace fd
