#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fd::engine::test {

using EventLog = std::vector<std::string>;

enum class Callback { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy, Count };

// Writes "<label>.<callback>" for each engine callback and can run a test action inside any of the
// lifecycle callbacks.
class Recorder : public CloneableComponent<Recorder> {
public:
    Recorder(EventLog& events, std::string label) : m_events(&events), m_label(std::move(label)) {}

    void When(Callback callback, std::function<void(Recorder&)> action) {
        m_actions[static_cast<std::size_t>(callback)] = std::move(action);
    }
    const std::string& Label() const { return m_label; }
    void Record(const std::string& what) { m_events->push_back(m_label + "." + what); }

protected:
    void Awake() override { Handle(Callback::Awake, "Awake"); }
    void OnEnable() override { Handle(Callback::OnEnable, "OnEnable"); }
    void Start() override { Handle(Callback::Start, "Start"); }
    void Update() override { Handle(Callback::Update, "Update"); }
    void LateUpdate() override { Handle(Callback::LateUpdate, "LateUpdate"); }
    void OnDisable() override { Handle(Callback::OnDisable, "OnDisable"); }
    void OnDestroy() override { Handle(Callback::OnDestroy, "OnDestroy"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Unpause"); }
    void OnApplicationQuit() override { Record("Quit"); }

private:
    void Handle(Callback callback, const char* name) {
        Record(name);
        // A copy: the action may replace itself or destroy this component.
        const std::function<void(Recorder&)> action = m_actions[static_cast<std::size_t>(callback)];
        if (action) {
            action(*this);
        }
    }

    EventLog* m_events;
    std::string m_label;
    std::array<std::function<void(Recorder&)>, static_cast<std::size_t>(Callback::Count)> m_actions;
};

// Fresh engine, event log and log capture for one test. The engine is destroyed first, so the
// OnDestroy calls of its teardown still reach the event log.
struct Harness {
    ScopedLogCapture logs;
    EventLog events;
    Engine engine;

    Recorder& Record(GameObject& object, std::string label) {
        return object.AddComponent<Recorder>(events, std::move(label));
    }
    void Mark(std::string text) { events.push_back(std::move(text)); }
    EventLog TakeEvents() {
        EventLog taken = std::move(events);
        events.clear();
        return taken;
    }
    // Messages of the error and exception entries of the engine log.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LogEntry& entry : logs.Entries()) {
            if (entry.type == LogType::Error || entry.type == LogType::Exception) {
                errors.push_back(entry.message);
            }
        }
        return errors;
    }
};

}  // namespace fd::engine::test
