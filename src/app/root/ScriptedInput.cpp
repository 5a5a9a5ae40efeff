/*
 * Reads a text script of timed input actions and plays it into the running game frame by frame.
 * Parsing is all or nothing: the first bad line empties the script and leaves only an error.
 * OnFrame then starts entries strictly in script order, each once its time has come and the
 * touches of the one before have been played. Run turns an entry into a direct click, a setting or
 * queued touches, and Feed steps that queue once per frame. An entry whose target cannot be
 * reached yet keeps its place and is tried again in the next frame, so given times are the
 * earliest ones.
 */
#include "app/root/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/root/ScriptedInputGame.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Camera.h"
#include "platform/serialization/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/vendor/StandInAppStore.h"

namespace fd {

namespace {

using Kind = ScriptedInputEntry::Kind;

// The most frames one entry may ask for (about half an hour at 60 frames per second): every frame
// of touches is written before it is given.
constexpr int kMaxFrames = 100'000;
constexpr std::string_view kMapPrefix = "map:";
constexpr std::string_view kShipPrefix = "ship:";
// A whole word, unlike the prefixes around it: an orb is given without an id.
constexpr std::string_view kFirstOrb = "orb:first";
constexpr std::string_view kBubblePrefix = "bubble:";
constexpr std::string_view kReadyPrefix = "ready+";
constexpr std::string_view kActions = "press, tap, down, hold, move, up, drag, store or shot";
constexpr std::string_view kPointForm = "<x> <y>, map:<id>, ship:<id>, orb:first or bubble:<id>";

// Carriage returns count as blanks, so a file with CRLF line ends leaves none on its last word.
// The words are views into `line` and are valid only as long as its text is.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) {
            return words;
        }
        const std::size_t end = line.find_first_of(" \t\r", at);
        words.push_back(line.substr(at, end == std::string_view::npos ? line.size() - at : end - at));
        if (end == std::string_view::npos) {
            return words;
        }
        at = end;
    }
}

// The whole word must be the number: "12x" stops before its end and is refused, as is a value that
// does not fit T. from_chars also takes neither blanks nor a leading plus.
template <typename T>
bool ParseInteger(std::string_view word, T& value) {
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && ptr == word.data() + word.size();
}

// "ready+30" sets afterReady and frame 30, to be counted from the frame the game was ready; plain
// "30" counts from the start of the run.
bool ParseTime(std::string_view word, ScriptedInputEntry& entry) {
    if (word.substr(0, kReadyPrefix.size()) == kReadyPrefix) {
        entry.afterReady = true;
        word.remove_prefix(kReadyPrefix.size());
    }
    // The minus sign is refused by itself because "-0" would parse as 0 and pass the range check.
    return !word.empty() && word.front() != '-' && ParseInteger(word, entry.frame) && entry.frame >= 0;
}

bool ParseFrames(std::string_view word, int least, int& frames) {
    return !word.empty() && word.front() != '-' && ParseInteger(word, frames) && frames >= least &&
           frames <= kMaxFrames;
}

bool ParseCoordinate(std::string_view word, float& value) {
    // from_chars for floats is not in every standard library this builds with.
    const std::string text(word);
    std::istringstream stream(text);
    // The classic locale keeps the dot as the decimal point whatever the process locale is.
    stream.imbue(std::locale::classic());
    stream >> value;
    // Reaching the end of the stream shows that the whole word was used: "12px" stops at the "p"
    // and is refused.
    return !stream.fail() && stream.eof() && std::isfinite(value);
}

bool IsShipWord(std::string_view word) {
    return word.substr(0, kShipPrefix.size()) == kShipPrefix;
}

bool IsBubbleWord(std::string_view word) {
    return word.substr(0, kBubblePrefix.size()) == kBubblePrefix;
}

bool IsOrbWord(std::string_view word) {
    // Only the prefix is compared, so that "orb:second" counts as a failed orb and gets its own
    // message instead of being read as a coordinate.
    return word.substr(0, 4) == "orb:";
}

// A map object's, a ship's or an orb's word.
bool IsMapWord(std::string_view word) {
    return word.substr(0, kMapPrefix.size()) == kMapPrefix || IsShipWord(word) || IsOrbWord(word) ||
           IsBubbleWord(word);
}

// Reads one point at words[at] (one word for a map object, two for a screen position) and moves
// `at` past it; false, with `problem` set for a map word, when it is not a point.
bool ParsePoint(const std::vector<std::string_view>& words, std::size_t& at, ScriptedPoint& point,
                std::string& problem) {
    // No problem is set here, so the caller reports the form of the whole action instead.
    if (at >= words.size()) {
        return false;
    }
    if (IsOrbWord(words[at])) {
        if (words[at] != kFirstOrb) {
            problem = "\"" + std::string(words[at]) + "\" is not an orb (orb:first)";
            return false;
        }
        // An orb has no id, but mapId must still be set: LiesOnScreen, Resolve and Shown take a
        // point without one for a plain screen position.
        point.mapId = 0;
        point.target = ScriptedTarget::Orb;
        ++at;
        return true;
    }
    if (IsBubbleWord(words[at])) {
        int id = 0;
        if (!ParseInteger(words[at].substr(kBubblePrefix.size()), id)) {
            problem = "\"" + std::string(words[at]) + "\" is not a bubble id (bubble:<number>)";
            return false;
        }
        point.mapId = id;
        point.target = ScriptedTarget::Bubble;
        ++at;
        return true;
    }
    if (IsMapWord(words[at])) {
        // Orb and bubble words have returned above, so a word that is not a ship's is a "map:"
        // word here.
        const bool ship = IsShipWord(words[at]);
        int id = 0;
        if (!ParseInteger(words[at].substr(ship ? kShipPrefix.size() : kMapPrefix.size()), id)) {
            problem = "\"" + std::string(words[at]) + "\" is not " +
                      (ship ? "a ship id (ship:<number>)" : "a map object id (map:<number>)");
            return false;
        }
        point.mapId = id;
        point.target = ship ? ScriptedTarget::Ship : ScriptedTarget::MapObject;
        ++at;
        return true;
    }
    // A screen position needs two words. On failure point may already hold an x, so callers must
    // drop it.
    if (at + 1 >= words.size() || !ParseCoordinate(words[at], point.position.x) ||
        !ParseCoordinate(words[at + 1], point.position.y)) {
        return false;
    }
    at += 2;
    return true;
}

// Prints with the stream's default six significant digits, so 1234.5678 shows as 1234.57.
std::string Number(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

// Names the target and where it was found, such as "ship:7 (120, 64.5)"; a plain screen position
// shows only the brackets.
std::string Shown(const ScriptedPoint& point, engine::Vector2 at) {
    const std::string position = "(" + Number(at.x) + ", " + Number(at.y) + ")";
    if (!point.mapId) {
        return position;
    }
    if (point.target == ScriptedTarget::Orb) {
        return std::string(kFirstOrb) + " " + position;
    }
    if (point.target == ScriptedTarget::Bubble) {
        return std::string(kBubblePrefix) + std::to_string(*point.mapId) + " " + position;
    }
    return std::string(point.target == ScriptedTarget::Ship ? kShipPrefix : kMapPrefix) +
           std::to_string(*point.mapId) + " " + position;
}

// The length of the printable UTF-8 character at text[at] (a control character is none), or 0:
// a well-formed sequence that is not a C0 control, DEL or a C1 control (U+0080 to U+009F, whose
// sequences are 0xC2 0x80 to 0xC2 0x9F).
std::size_t PrintableLength(std::string_view text, std::size_t at) {
    const std::size_t length = serialization::Utf8SequenceLength(text.substr(at));
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1) {
        return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    }
    // A length of 2 means the second byte exists, so reading it stays inside the text. U+0085
    // (0xC2 0x85) gives 0, while U+00A0 (0xC2 0xA0) keeps its length.
    const bool c1Control = length == 2 && lead == 0xc2 && static_cast<unsigned char>(text[at + 1]) <= 0x9f;
    return c1Control ? 0 : length;
}

// Whether the action leaves the finger down, needs it down, or neither.
bool NeedsFingerDown(Kind kind) {
    return kind == Kind::Hold || kind == Kind::Move || kind == Kind::Up;
}

bool LiesOnScreen(const ScriptedPoint& point, ScriptedScreen screen) {
    // A map target passes unchecked, since its position is only known when the entry runs. Plain
    // positions go up to the last pixel: with a width of 1920, x 1919 passes and 1919.5 does not.
    return point.mapId.has_value() || (point.position.x >= 0.0f && point.position.y >= 0.0f &&
                                       point.position.x <= static_cast<float>(screen.width - 1) &&
                                       point.position.y <= static_cast<float>(screen.height - 1));
}

}  // namespace

// Makes script text and paths printable on one line: control characters and malformed bytes become
// \x and two hex digits, so a line break shows as \x0a and cannot start a new log line. Printable
// UTF-8 stays as it is.
std::string ConsoleText(std::string_view text) {
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // A backslash is doubled so that a literal "\x0a" in the text stays distinct from an
        // escaped line break.
        if (text[at] == '\\') {
            shown += "\\\\";
            ++at;
            continue;
        }
        if (const std::size_t length = PrintableLength(text, at); length > 0) {
            shown.append(text, at, length);
            at += length;
            continue;
        }
        // One byte is escaped at a time, so after a malformed byte the scan resumes at the very
        // next one. For 0x1b the high half gives '1' and the low half 'b'.
        const auto byte = static_cast<unsigned char>(text[at]);
        shown += "\\x";
        shown.push_back(kHexDigits[byte >> 4U]);
        shown.push_back(kHexDigits[byte & 0x0fU]);
        ++at;
    }
    return shown;
}

// Returns either every entry in file order or an error with no entries. Besides the form of each
// line it follows the finger through the script, so a "move" without a "down" is refused here and
// not in the middle of a run.
ScriptedInputScript ParseScriptedInput(std::string_view text, std::string_view source,
                                       ScriptedScreen screen) {
    ScriptedInputScript script;
    int lineNumber = 0;
    // The line whose "down" has the finger down now; 0 while it is up.
    int downAt = 0;
    std::size_t start = 0;
    const auto fail = [&](int line, const std::string& problem) {
        // Drops the entries read so far, so that a refused script cannot be played in part.
        script.entries.clear();
        script.error = ConsoleText(std::string(source) + ":" + std::to_string(line) + ": " + problem);
        return script;
    };
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        // One past the end stops the loop, while a start equal to the size still allows a last,
        // empty line. An empty text is therefore one blank line and gives a script without entries
        // or error.
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        // Blank and comment lines count too, so that messages give the line number an editor
        // shows.
        ++lineNumber;
        // The cut applies inside words as well, so no name or file path in a script can contain
        // '#'.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        ScriptedInputEntry entry;
        entry.line = lineNumber;
        if (!ParseTime(words[0], entry)) {
            return fail(lineNumber,
                        "expected a frame number or ready+<frames>, got \"" + std::string(words[0]) + "\"");
        }
        if (words.size() < 2) {
            return fail(lineNumber, "expected an action after the time (" + std::string(kActions) + ")");
        }
        for (std::size_t i = 1; i < words.size(); ++i) {
            // The text is escaped here once, word by word; the log lines that show entry.text
            // later use it unescaped for that reason.
            entry.text += (i > 1 ? " " : "") + ConsoleText(words[i]);
        }
        const std::string_view action = words[1];
        // Index of the next unread word, after the time and the action. ParsePoint moves it on, so
        // comparing it with words.size() finds words left over.
        std::size_t at = 2;
        std::string problem;
        const auto point = [&](ScriptedPoint& read) { return ParsePoint(words, at, read, problem); };
        // A problem set by ParsePoint names the faulty word and so goes before the general form of
        // the action.
        const auto formError = [&](const std::string& form) {
            return fail(lineNumber, problem.empty() ? form : problem);
        };
        if (action == "press") {
            if (words.size() != 3) {
                return fail(lineNumber,
                            "\"press\" takes one name (names separated by '/', no spaces), map:<id>, "
                            "ship:<id>, orb:first or bubble:<id>");
            }
            // A press on a map target is played as a tap at the point where it shows, since it has
            // no widget name to search for. "press ship:7" and "tap ship:7" give the same kind and
            // point.
            if (IsMapWord(words[2])) {
                ScriptedPoint target;
                if (!point(target)) {
                    // The empty form is never shown: with a map word present, each failure of
                    // ParsePoint sets a problem.
                    return formError("");
                }
                entry.kind = Kind::Tap;
                entry.points.push_back(target);
            } else {
                entry.kind = Kind::Press;
                entry.name = std::string(words[2]);
                if (entry.name.front() == '/' || entry.name.back() == '/' ||
                    entry.name.find("//") != std::string::npos) {
                    return fail(lineNumber, "the name \"" + entry.name + "\" has an empty part");
                }
            }
        } else if (action == "tap" || action == "down") {
            ScriptedPoint target;
            // The second test refuses extra words, as in "tap 10 20 30", where one word is left
            // after the point.
            if (!point(target) || at != words.size()) {
                return formError("\"" + std::string(action) +
                                 "\" takes one point: " + std::string(kPointForm));
            }
            entry.kind = action == "tap" ? Kind::Tap : Kind::Down;
            entry.points.push_back(target);
        } else if (action == "hold") {
            if (words.size() != 3 || !ParseFrames(words[2], 1, entry.frames)) {
                return fail(lineNumber,
                            "\"hold\" takes a number of frames (1 to " + std::to_string(kMaxFrames) + ")");
            }
            entry.kind = Kind::Hold;
        } else if (action == "move") {
            const std::string form = "\"move\" takes one or more points (" + std::string(kPointForm) +
                                     ") and then a number of frames (1 to " + std::to_string(kMaxFrames) +
                                     ")";
            // Four words are the least possible: time, action, a one-word point and the frames.
            if (words.size() < 4 || !ParseFrames(words.back(), 1, entry.frames)) {
                return fail(lineNumber, form);
            }
            // The last word is always the frame count and is taken off first, so that it cannot be
            // read as a coordinate. "5 move 10 20 30 40 12" gives the points (10, 20) and (30, 40)
            // in 12 frames. The time and action stay in the path because `at` still indexes from
            // the start of the line.
            const std::vector<std::string_view> path(words.begin(), words.end() - 1);
            while (at < path.size()) {
                ScriptedPoint next;
                if (!ParsePoint(path, at, next, problem)) {
                    return formError(form);
                }
                entry.points.push_back(next);
            }
            entry.kind = Kind::Move;
        } else if (action == "store") {
            // The outcome is checked now because Run later takes the parsed value without testing
            // it.
            if (words.size() != 3 || !vendor::ParseStandInPurchaseOutcome(words[2])) {
                return fail(lineNumber,
                            "\"store\" takes one outcome: pay, cancel, decline, unavailable or duplicate");
            }
            entry.kind = Kind::Store;
            entry.name = std::string(words[2]);
        } else if (action == "up") {
            if (words.size() != 2) {
                return fail(lineNumber, "\"up\" takes nothing after it");
            }
            entry.kind = Kind::Up;
        } else if (action == "shot") {
            if (words.size() != 3) {
                return fail(lineNumber, "\"shot\" takes one file (a path without spaces)");
            }
            entry.kind = Kind::Shot;
            entry.name = std::string(words[2]);
        } else if (action == "drag") {
            const std::string form = "\"drag\" takes two points (" + std::string(kPointForm) +
                                     "), then optionally \"hold <frames>\" and the frames of the move";
            ScriptedPoint from;
            ScriptedPoint to;
            if (!point(from) || !point(to)) {
                return formError(form);
            }
            // Both defaults are set first and replaced only by what the line gives. "9 drag map:3
            // map:5 hold 20 15" holds 20 frames and moves in 15, while leaving out "hold 20" keeps
            // the default hold.
            entry.holdFrames = ScriptedInputEntry::kDefaultDragHoldFrames;
            entry.frames = ScriptedInputEntry::kDefaultDragMoveFrames;
            if (at < words.size() && words[at] == "hold") {
                // Zero is allowed here, unlike for the \"hold\" action: the drag may then move
                // straight after the press.
                if (at + 1 >= words.size() || !ParseFrames(words[at + 1], 0, entry.holdFrames)) {
                    return fail(lineNumber, form);
                }
                at += 2;
            }
            if (at < words.size()) {
                if (!ParseFrames(words[at], 1, entry.frames)) {
                    return fail(lineNumber, form);
                }
                ++at;
            }
            if (at != words.size()) {
                return fail(lineNumber, form);
            }
            entry.kind = Kind::Drag;
            // Run takes the front point as the start and the back one as the end.
            entry.points = {from, to};
        } else {
            return fail(lineNumber, "unknown action \"" + std::string(action) + "\" (expected " +
                                        std::string(kActions) + ")");
        }
        // One check serves all actions; an entry without points passes it.
        for (const ScriptedPoint& given : entry.points) {
            if (!LiesOnScreen(given, screen)) {
                return fail(lineNumber, "the point (" + Number(given.position.x) + ", " +
                                            Number(given.position.y) + ") is off the screen, which is " +
                                            std::to_string(screen.width) + " x " +
                                            std::to_string(screen.height) + " pixels (x 0 to " +
                                            std::to_string(screen.width - 1) + ", y 0 to " +
                                            std::to_string(screen.height - 1) + ")");
            }
        }
        // Taken out before the finger checks because NeedsFingerDown is false for it, and the
        // second check would then refuse a picture between "down" and "up".
        if (entry.kind == Kind::Shot) {
            script.entries.push_back(std::move(entry));
            continue;  // a picture is taken with the finger where it is
        }
        if (NeedsFingerDown(entry.kind) && downAt == 0) {
            return fail(lineNumber,
                        "\"" + std::string(action) + "\" needs the finger down (a \"down\" before it)");
        }
        // Whatever does not act on a finger already down needs it up, including "store" and a
        // second "down".
        if (!NeedsFingerDown(entry.kind) && downAt != 0) {
            return fail(lineNumber, "\"" + std::string(action) + "\" while the finger is down since line " +
                                        std::to_string(downAt) + " (an \"up\" is missing)");
        }
        if (entry.kind == Kind::Down) {
            // Lines are counted from 1, so 0 is free to mean that the finger is up.
            downAt = lineNumber;
        } else if (entry.kind == Kind::Up) {
            downAt = 0;
        }
        script.entries.push_back(std::move(entry));
    }
    if (downAt != 0) {
        // Names the line of the open "down", which is where the missing "up" belongs, and not the
        // last line.
        return fail(downAt, "the finger is still down at the end of the script (an \"up\" is missing)");
    }
    return script;
}

// Each refusal comes back as a script with an error and no entries, in the same shape as a parsing
// error, so a caller has one thing to test.
ScriptedInputScript LoadScriptedInput(const std::filesystem::path& path, ScriptedScreen screen) {
    const auto refused = [&path](std::string_view problem) {
        ScriptedInputScript script;
        script.error = ConsoleText(path.string() + ": " + std::string(problem));
        return script;
    };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // The type is tested before the error code, so a missing file gets its own message even where
    // the system reports it as an error too.
    if (status.type() == std::filesystem::file_type::not_found) {
        return refused("does not exist");
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return refused("is a folder, not a script file");
    }
    // Pipes and devices are refused, since reading one to its end might never finish.
    if (error || status.type() != std::filesystem::file_type::regular) {
        return refused("is not a regular file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return refused("cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The file's own state is tested, not that of `text`: an empty file makes the insertion set
    // failbit on `text`, yet it is a valid script without entries.
    if (file.bad()) {
        return refused("cannot be read");
    }
    return ParseScriptedInput(text.str(), path.string(), screen);
}

ScriptedInput::ScriptedInput(std::vector<ScriptedInputEntry> entries, engine::Engine& engine,
                             ui::EventSystem& events, input::PointerInput& pointer)
    : m_entries(std::move(entries)), m_engine(engine), m_events(events), m_touches(pointer) {
    // Noted once so that OnFrame asks whether the game is ready only for scripts that count from
    // it.
    for (const ScriptedInputEntry& entry : m_entries) {
        m_waitsForReady = m_waitsForReady || entry.afterReady;
    }
}

// To be called once per frame, since each call plays at most one step of the queued touches.
// framesRun is on the same scale as the frame numbers in the script.
void ScriptedInput::OnFrame(std::int64_t framesRun) {
    // A script that has run to its end (or none) has nothing more to give: most frames of a run.
    // Only a frame that gets past here changes what this asks, so once it holds it holds for good.
    if (m_spent) {
        return;
    }
    if (Done() && !m_fingerDown && (!m_waitsForReady || m_readyFrame)) {
        m_spent = true;
        return;
    }
    // Stored only once, so later times keep counting from the first ready frame. It comes before
    // the loop so that "ready+0" can run in this same frame.
    if (m_waitsForReady && !m_readyFrame && ScriptedGameReady(m_engine)) {
        m_readyFrame = framesRun;
    }
    // Entries that queue no touches, such as "press" and "store", can run several to a frame; one
    // that does ends the loop until its touches are played. A homing drag also blocks the next
    // entry, because the queue runs empty between its corrections while the finger is still down.
    while (m_next < m_entries.size() && m_touches.Done() && !m_homing && Due(m_entries[m_next], framesRun)) {
        if (!Run(m_entries[m_next])) {
            ReportWait(m_entries[m_next]);
            break;
        }
        ++m_next;
        // The next entry starts with a fresh wait and may give its own warning.
        m_waitingSince.reset();
        m_waitReported = false;
    }
    Feed();
}

// Warns once per entry, and only for a press by name; an entry waiting for a map target is first
// mentioned by Finish. The wait counts from the first failed try, not from the frame the entry was
// due.
void ScriptedInput::ReportWait(const ScriptedInputEntry& entry) {
    const double now = m_engine.Time().unscaledTime;
    if (!m_waitingSince) {
        m_waitingSince = now;
    }
    if (m_waitReported || entry.kind != Kind::Press ||
        now - *m_waitingSince + engine::kFrameTimeTolerance < kPressWaitReportSeconds) {
        return;
    }
    m_waitReported = true;
    // The "5 s" is fixed text and must be changed together with kPressWaitReportSeconds.
    FD_LOG_WARNING(LoggingChannel::Debug, "Scripted input: line " + std::to_string(entry.line) + " (" +
                                              entry.text + ") has waited 5 s for \"" +
                                              ConsoleText(entry.name) + "\"; " + PressableNamesLine());
}

// Plans the next stretch of a drag's end each time the queue runs empty: a correction, one
// settling hold, or the release. With the target's centre at (400, 300), an offset of (5, 0) and
// the finger at (390, 300), the aim is (405, 300) and the gap of 15 starts a move. Once both axes
// are within 2 pixels the finger settles, and if it is still near after that it lets go.
void ScriptedInput::Home() {
    // At most this many corrections; each moves in a few frames, then the finger settles once more.
    constexpr int kMaxMoves = 20;
    constexpr int kMoveFrames = 10;
    constexpr float kNearEnough = 2.0f;
    Homing& homing = *m_homing;
    const std::optional<engine::Vector2> centre =
        ScriptedMapObjectCentre(m_engine, homing.mapId, homing.target);
    // The limit keeps a target that never stops moving from holding the script forever. When it is
    // reached, or the target is gone, the finger is released where it is.
    if (centre && homing.moves < kMaxMoves) {
        const engine::Vector2 aim = *centre + homing.offset;
        const engine::Vector2 gap = aim - m_touches.FingerPosition();
        if (std::abs(gap.x) > kNearEnough || std::abs(gap.y) > kNearEnough) {
            m_touches.DragAlong({aim}, kMoveFrames);
            ++homing.moves;
            // A correction cancels the earlier settling, so the finger must come to rest again
            // before the release.
            homing.settled = false;
            return;
        }
        if (!homing.settled) {
            m_touches.Hold(ScriptedInputEntry::kDragSettleFrames);
            homing.settled = true;
            return;
        }
    }
    m_touches.Release();
    // Ends the drag; the next entry can start once the queued release has been played.
    m_homing.reset();
}

// The order matters: homing may fill the empty queue, a resting finger fills it otherwise, and
// only then is one step given. A finger that is down thus has a touch in each frame between its
// entries.
void ScriptedInput::Feed() {
    if (m_touches.Done() && m_homing) {
        Home();
    }
    if (m_touches.Done() && m_fingerDown) {
        // No entry moves the finger in this frame: it stays where it is.
        m_touches.Hold(1);
    }
    if (!m_touches.Done()) {
        m_touches.Step();
        m_touching = true;
    } else if (m_touching) {
        // Steps once more after the queue has run empty, then leaves the touches alone until new
        // ones are queued.
        m_touches.Step();
        m_touching = false;
    }
}

// Lists the entries that were never started, a limited number singly and the rest as one range of
// lines. With 10 entries, m_next at 3 and a limit of 4, indexes 3 to 6 get a line each and the
// last three are summed up.
void ScriptedInput::Finish() {
    const std::size_t shown = std::min(m_entries.size(), m_next + kMaxWaitingLines);
    for (std::size_t index = m_next; index < shown; ++index) {
        const ScriptedInputEntry& entry = m_entries[index];
        FD_LOG_WARNING(LoggingChannel::Debug, "Scripted input: line " + std::to_string(entry.line) + " (" +
                                                  entry.text + ") was still waiting when the run ended");
    }
    if (shown < m_entries.size()) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "Scripted input: " + std::to_string(m_entries.size() - shown) +
                           " more entries (lines " + std::to_string(m_entries[shown].line) + " to " +
                           std::to_string(m_entries.back().line) + ") were still waiting when the run ended");
    }
}

namespace {

// Climbs from the object to its root and then joins the names in reverse, giving for example
// "Canvas/Shop/Buy".
std::string PathOf(const engine::GameObject& object) {
    std::vector<const engine::GameObject*> chain;
    for (const engine::GameObject* at = &object; at != nullptr; at = at->Parent()) {
        chain.push_back(at);
    }
    std::string path;
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*at)->Name();
    }
    return path;
}

// Matches whole names only: "Shop/Buy" is found by "Buy", but "Shop/RedBuy" is not, because the
// character before the match is no '/'.
bool EndsWithPath(std::string_view path, std::string_view name) {
    if (path.size() < name.size() || path.substr(path.size() - name.size()) != name) {
        return false;
    }
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

// Whether `object` has an active handler of clicks (a button, a toggle, a list item).
bool TakesClicks(const engine::GameObject& object) {
    for (const engine::Component* component : object.GetComponents<engine::Component>()) {
        // Click handling is an interface that any component may implement, so each is tested by
        // cast. Handlers on a parent do not count.
        if (component->IsActiveAndEnabled() &&
            dynamic_cast<const ui::IPointerClickHandler*>(component) != nullptr) {
            return true;
        }
    }
    return false;
}

// Whether `point` lies on the screen of the camera that shows `object`'s world-space canvas (any
// point for a screen canvas's widget).
bool OnScreen(const engine::GameObject& object, engine::Vector2 point) {
    const ui::Canvas* world = ui::WorldCanvasOf(object);
    const input::Camera* camera = world != nullptr ? world->WorldCamera() : nullptr;
    if (world == nullptr) {
        return true;
    }
    // A world canvas without a camera is shown nowhere, so none of its widgets can be reached.
    return camera != nullptr && point.x >= 0.0f && point.y >= 0.0f &&
           point.x <= static_cast<float>(camera->pixelWidth) &&
           point.y <= static_cast<float>(camera->pixelHeight);
}

}  // namespace

// Tells whether a finger at the middle of the widget would press it now. Each obstacle gives
// false, which callers treat as not yet reachable.
bool ScriptedInput::PressReaches(const ui::RectTransform& rect) const {
    const engine::GameObject& object = rect.GetGameObject();
    // A button or toggle that does not take presses yet (its panel still waits for an answer)
    // is waited for: pressed now, it would do nothing and the script would run on without it.
    if (const auto* widget = object.GetComponent<ui::Selectable>();
        widget != nullptr && !widget->IsInteractable()) {
        return false;
    }
    // Over the map, a world-space canvas's widget is pressed where the camera shows it, once
    // it shows on the screen (a finger cannot reach it before).
    const std::optional<engine::Vector2> centre = ui::ShownScreenCenter(rect);
    if (!centre || !OnScreen(object, *centre)) {
        return false;
    }
    const engine::GameObject* hit = m_events.RaycastTop(*centre);
    // What lies on top must belong to the widget: its own label may cover the middle, but a panel
    // in front of it blocks the press.
    return hit != nullptr && hit->IsChildOf(object);
}

// Keeps the engine's search order, the same one FindPressable walks; PressableNames relies on this
// to tell which object a name would pick.
std::vector<ScriptedInput::Reachable> ScriptedInput::ReachableObjects() const {
    std::vector<Reachable> reachable;
    for (ui::RectTransform* rect : m_engine.FindObjectsOfType<ui::RectTransform>()) {
        engine::GameObject& object = rect->GetGameObject();
        if (object.ActiveInHierarchy() && PressReaches(*rect)) {
            reachable.push_back({&object, PathOf(object)});
        }
    }
    return reachable;
}

engine::GameObject* ScriptedInput::FindPressable(std::string_view name) const {
    for (ui::RectTransform* rect : m_engine.FindObjectsOfType<ui::RectTransform>()) {
        engine::GameObject& object = rect->GetGameObject();
        // The name is compared before PressReaches so that only objects with a fitting path cost a
        // raycast. If several fit, the first reachable one wins.
        if (object.ActiveInHierarchy() && EndsWithPath(PathOf(object), name) && PressReaches(*rect)) {
            return &object;
        }
    }
    return nullptr;
}

// Gives each clickable object the shortest name a script can press it by. An object that shares
// even its full path with an earlier one gets no name, since a press would go to the other.
std::vector<std::string> ScriptedInput::PressableNames() const {
    const std::vector<Reachable> reachable = ReachableObjects();
    std::vector<std::string> names;
    for (const Reachable& candidate : reachable) {
        if (!TakesClicks(*candidate.object)) {
            continue;
        }
        // The shortest end of the path, in whole names, whose first match is this object.
        for (std::size_t start = candidate.path.size(); start != std::string::npos;) {
            start = start == 0 ? std::string::npos : candidate.path.rfind('/', start - 1);
            const std::string_view name = start == std::string::npos
                                              ? std::string_view(candidate.path)
                                              : std::string_view(candidate.path).substr(start + 1);
            // The search always finds something, as the candidate is in the list itself and its
            // path ends with the name. All reachable objects are compared, not just clickable
            // ones, because FindPressable does not ask for a click handler.
            const auto first = std::ranges::find_if(
                reachable, [name](const Reachable& other) { return EndsWithPath(other.path, name); });
            if (first->object == candidate.object) {
                names.emplace_back(name);
                break;
            }
        }
    }
    return names;
}

std::string ScriptedInput::PressableNamesLine() const {
    const std::vector<std::string> names = PressableNames();
    if (names.empty()) {
        return "nothing on the screen can be pressed";
    }
    std::string line = "pressable names on the screen: ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        line += (i > 0 ? ", " : "") + ConsoleText(names[i]);
    }
    return line;
}

// With the game ready at frame 240, "ready+30" is due from frame 270 on. An entry stays due once
// it is, which lets a delayed one still run.
bool ScriptedInput::Due(const ScriptedInputEntry& entry, std::int64_t framesRun) const {
    if (!entry.afterReady) {
        return entry.frame <= framesRun;
    }
    return m_readyFrame.has_value() && *m_readyFrame + entry.frame <= framesRun;
}

// Gives all points or none, so an entry never starts with half its targets known. Map targets are
// looked up afresh on each try, and an empty list gives an empty result, which lets "hold" and
// "up" pass.
std::optional<std::vector<engine::Vector2>> ScriptedInput::Resolve(
    const std::vector<ScriptedPoint>& points) const {
    std::vector<engine::Vector2> resolved;
    resolved.reserve(points.size());
    for (const ScriptedPoint& point : points) {
        if (!point.mapId) {
            resolved.push_back(point.position);
            continue;
        }
        const std::optional<engine::Vector2> shown =
            ScriptedMapObjectPoint(m_engine, m_events, *point.mapId, point.target);
        if (!shown) {
            return std::nullopt;
        }
        resolved.push_back(*shown);
    }
    return resolved;
}

// Returns false only when a target is not there yet, before anything has been clicked or queued,
// so a repeat has no double effect. True means done or given up: a missing store or picture writer
// is logged and the script goes on.
bool ScriptedInput::Run(const ScriptedInputEntry& entry) {
    std::string done;
    if (entry.kind == Kind::Store) {
        if (m_appStore == nullptr) {
            FD_LOG_WARNING(LoggingChannel::Debug,
                           "Scripted input: no app store to tell \"" + entry.name + "\"");
            return true;
        }
        // The parser accepted this name with the same function, so the result holds a value.
        m_appStore->SetOutcome(*vendor::ParseStandInPurchaseOutcome(entry.name));
        FD_LOG(LoggingChannel::Debug, "Scripted input: the store ends purchases with \"" + entry.name + "\"");
        return true;
    }
    if (entry.kind == Kind::Press) {
        engine::GameObject* target = FindPressable(entry.name);
        if (target == nullptr) {
            return false;
        }
        // The click goes straight to the object without touches, so a press uses up no frames of
        // the queue.
        m_events.Click(*target);
        done = "pressed " + entry.name;
        FD_LOG(LoggingChannel::Debug, "Scripted input: " + done);
        return true;
    }
    if (entry.kind == Kind::Shot) {
        const std::string file = ConsoleText(entry.name);
        if (!m_shotWriter) {
            FD_LOG_WARNING(LoggingChannel::Debug,
                           "Scripted input: no picture of the screen written to " + file +
                               ": this run draws no screen (a build without the renderer)");
            return true;
        }
        // The writer returns an empty text on success and otherwise the problem. It gets the path
        // as written in the script; only the log shows the escaped form.
        if (const std::string error = m_shotWriter(entry.name); !error.empty()) {
            FD_LOG_WARNING(LoggingChannel::Debug, "Scripted input: no picture of the screen written to " +
                                                      file + ": " + ConsoleText(error));
            return true;
        }
        FD_LOG(LoggingChannel::Debug, "Scripted input: wrote the screen to " + file);
        return true;
    }
    const std::optional<std::vector<engine::Vector2>> at = Resolve(entry.points);
    if (!at) {
        return false;
    }
    const auto shown = [&](std::size_t index) { return Shown(entry.points[index], (*at)[index]); };
    switch (entry.kind) {
        // These three have returned above and are named here only to complete the switch.
        case Kind::Press:
        case Kind::Store: break;
        case Kind::Shot: break;
        case Kind::Tap:
            // A touch down and up, which the UI event system and the input layer checker both hear
            // and share out as a finger's: the UI takes it where it has a target under the point.
            m_touches.Press(at->front()).Release();
            done = (entry.points.front().mapId ? "pressed " : "tapped ") + shown(0);
            // Asked only for the wording of the log line. The touch itself is just queued here and
            // is played by Feed.
            if (!entry.points.front().mapId && m_events.RaycastTop(at->front()) != nullptr) {
                done += " on the UI";
            }
            break;
        case Kind::Down:
            m_touches.Press(at->front());
            // From here on Feed holds the finger in place whenever no entry moves it.
            m_fingerDown = true;
            done = "down at " + shown(0);
            break;
        case Kind::Hold:
            m_touches.Hold(entry.frames);
            done = "held for " + std::to_string(entry.frames) + " frames";
            break;
        case Kind::Move:
            m_touches.DragAlong(*at, entry.frames);
            done = "moved to";
            for (std::size_t i = 0; i < at->size(); ++i) {
                done += (i > 0 ? ", " : " ") + shown(i);
            }
            done += " in " + std::to_string(entry.frames) + " frames";
            break;
        case Kind::Up: {
            const engine::Vector2 finger = m_touches.FingerPosition();
            m_touches.Release();
            // Cleared as the release is queued, so that Feed adds no hold after it.
            m_fingerDown = false;
            done = "up at (" + Number(finger.x) + ", " + Number(finger.y) + ")";
            break;
        }
        case Kind::Drag: {
            const std::optional<int> target = entry.points.back().mapId;
            const ScriptedTarget kind = entry.points.back().target;
            // The target's centre at the start of the drag, the reference for the homing offset
            // below.
            const std::optional<engine::Vector2> centre =
                target ? ScriptedMapObjectCentre(m_engine, *target, kind) : std::nullopt;
            // A map object dragged onto another is carried by the finger where it was gripped: the
            // finger ends as far from the middle of the target's cells as it started from the middle
            // of the dragged object's, so the object lands on the target wherever each happened to
            // lie on top.
            engine::Vector2 end = at->back();
            const ScriptedPoint& from = entry.points.front();
            const bool objects = from.mapId && from.target == ScriptedTarget::MapObject && target &&
                                 kind == ScriptedTarget::MapObject;
            const std::optional<engine::Vector2> grip =
                objects ? ScriptedMapObjectFootprintMiddle(m_engine, *from.mapId) : std::nullopt;
            const std::optional<engine::Vector2> onto =
                objects ? ScriptedMapObjectFootprintMiddle(m_engine, *target) : std::nullopt;
            if (grip && onto) {
                // With the dragged object's middle at (100, 100), the finger at (110, 95) and the
                // target's middle at (300, 200), the finger ends at (310, 195). If either middle
                // is unknown, the end stays at the target's shown point.
                end = *onto + (at->front() - *grip);
            }
            m_touches.Press(at->front()).Hold(entry.holdFrames).DragAlong({end}, entry.frames);
            // A camera that follows the lifted object moves the target on screen meanwhile: the
            // finger homes in on where the target shows now before it lets go.
            if (centre) {
                // The release is left to Home. Its offset keeps the finger's planned distance from
                // the target's centre, so if the target has shifted 40 pixels to the left by then,
                // the aim shifts by the same 40.
                m_homing = Homing{*target, kind, end - *centre};
            } else {
                // A fixed screen position cannot move away, so settling and release are queued at
                // once.
                m_touches.Hold(ScriptedInputEntry::kDragSettleFrames).Release();
            }
            // Shows the end as planned at the start; homing may let go somewhere else.
            done = "dragged from " + shown(0) + " to " + Shown(entry.points.back(), end) + ", held " +
                   std::to_string(entry.holdFrames) + " frames, moved in " + std::to_string(entry.frames);
            break;
        }
    }
    FD_LOG(LoggingChannel::Debug, "Scripted input: " + done);
    return true;
}

}  // namespace fd
