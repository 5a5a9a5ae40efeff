#include "app/root/ScriptedInput.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace fd {

namespace {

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

bool ParseFrame(std::string_view word, std::int64_t& frame) {
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), frame);
    return ec == std::errc() && ptr == word.data() + word.size() && frame >= 0;
}

bool ParseCoordinate(std::string_view word, float& value) {
    // from_chars for floats is not in every standard library this builds with.
    const std::string text(word);
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> value;
    return !stream.fail() && stream.eof() && std::isfinite(value);
}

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

bool EndsWithPath(std::string_view path, std::string_view name) {
    if (path.size() < name.size() || path.substr(path.size() - name.size()) != name) {
        return false;
    }
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

std::string Describe(const ScriptedInputEntry& entry) {
    if (entry.kind == ScriptedInputEntry::Kind::Press) {
        return entry.name;
    }
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << entry.position.x << " " << entry.position.y;
    return text.str();
}

}  // namespace

ScriptedInputScript ParseScriptedInput(std::string_view text, std::string_view source) {
    ScriptedInputScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.size() - start : end - start);
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& problem) {
            script.entries.clear();
            script.error = std::string(source) + ":" + std::to_string(lineNumber) + ": " + problem;
        };
        ScriptedInputEntry entry;
        entry.line = lineNumber;
        if (!ParseFrame(words[0], entry.frame)) {
            fail("expected a frame number, got \"" + std::string(words[0]) + "\"");
            return script;
        }
        if (words.size() < 2) {
            fail("expected \"press <name>\" or \"tap <x> <y>\" after the frame");
            return script;
        }
        if (words[1] == "press") {
            if (words.size() != 3) {
                fail("\"press\" takes one name (names separated by '/', no spaces)");
                return script;
            }
            entry.kind = ScriptedInputEntry::Kind::Press;
            entry.name = std::string(words[2]);
            if (entry.name.front() == '/' || entry.name.back() == '/' ||
                entry.name.find("//") != std::string::npos) {
                fail("the name \"" + entry.name + "\" has an empty part");
                return script;
            }
        } else if (words[1] == "tap") {
            if (words.size() != 4 || !ParseCoordinate(words[2], entry.position.x) ||
                !ParseCoordinate(words[3], entry.position.y)) {
                fail("\"tap\" takes two numbers, the x and y of a screen position");
                return script;
            }
            entry.kind = ScriptedInputEntry::Kind::Tap;
        } else {
            fail("unknown action \"" + std::string(words[1]) + "\" (expected \"press\" or \"tap\")");
            return script;
        }
        script.entries.push_back(std::move(entry));
    }
    return script;
}

ScriptedInputScript LoadScriptedInput(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ScriptedInputScript script;
        script.error = path.string() + ": cannot be read";
        return script;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScriptedInput(text.str(), path.string());
}

ScriptedInput::ScriptedInput(std::vector<ScriptedInputEntry> entries, engine::Engine& engine,
                             ui::EventSystem& events)
    : m_entries(std::move(entries)), m_engine(engine), m_events(events) {}

void ScriptedInput::OnFrame(std::int64_t framesRun) {
    while (m_next < m_entries.size() && m_entries[m_next].frame <= framesRun) {
        if (!Run(m_entries[m_next])) {
            return;
        }
        ++m_next;
    }
}

void ScriptedInput::Finish() {
    for (std::size_t index = m_next; index < m_entries.size(); ++index) {
        const ScriptedInputEntry& entry = m_entries[index];
        FD_LOG_WARNING(LoggingChannel::Debug, "Scripted input: line " + std::to_string(entry.line) + " (" +
                                                  Describe(entry) + ") was still waiting when the run ended");
    }
}

engine::GameObject* ScriptedInput::FindPressable(std::string_view name) const {
    for (ui::RectTransform* rect : m_engine.FindObjectsOfType<ui::RectTransform>()) {
        engine::GameObject& object = rect->GetGameObject();
        if (!object.ActiveInHierarchy() || !EndsWithPath(PathOf(object), name)) {
            continue;
        }
        const engine::GameObject* hit = m_events.RaycastTop(rect->ScreenRect().Center());
        if (hit != nullptr && hit->IsChildOf(object)) {
            return &object;
        }
    }
    return nullptr;
}

bool ScriptedInput::Run(const ScriptedInputEntry& entry) {
    if (entry.kind == ScriptedInputEntry::Kind::Tap) {
        m_events.Click(entry.position);
    } else {
        engine::GameObject* target = FindPressable(entry.name);
        if (target == nullptr) {
            return false;
        }
        m_events.Click(*target);
    }
    FD_LOG(LoggingChannel::Debug, "Scripted input: pressed " + Describe(entry));
    return true;
}

}  // namespace fd
