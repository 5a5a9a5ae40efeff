#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "contracts/data/conditions/ConditionData.h"
#include "contracts/triggers/IConditionTrigger.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}

class ConditionTriggeredSignal;
class IGeneralTutorial;
class TriggersService;

// One configured condition turned into a trigger: it watches the game's events while it is active
// and, when its condition is met, dispatches ConditionTriggeredSignal with itself. Firing neither
// deactivates the trigger nor marks it done: an active trigger fires again at each later event that
// meets its test, until its owner deactivates it. Every kind derives from this class directly and
// is made by the triggers service (TriggerKinds.h). Main thread only.
class ConditionTrigger : public IConditionTrigger, public std::enable_shared_from_this<ConditionTrigger> {
public:
    ConditionTrigger();
    ConditionTrigger(const ConditionTrigger&) = delete;
    ConditionTrigger& operator=(const ConditionTrigger&) = delete;
    ~ConditionTrigger() override;

    // A kind with services of its own lists them in its Inject after calling this one.
    void Inject(ioc::Injector& in);

    // Keeps a copy of the record and parses its parameters into the kind's fields.
    void SetData(const fd::ConditionData& data);

    // Starts watching, then judges the current state (a kind that can fires here at once). Nothing
    // happens when the trigger is active already. The flag is set first, so a trigger that fires
    // inside counts as active and a listener that deactivates it leaves it cleanly inactive.
    void Activate() override;
    // Stops watching, active or not.
    void Deactivate() override;
    // Judges the current state once more, as activation does.
    void IsCompleteOnActivatePub() override;

    // Whether the condition holds now. Only the kinds that can tell answer; the others write an
    // error to the engine's log and answer false.
    bool IsCompleted() override;

    bool IsActivated() const override { return m_isActivated; }

    // The record as the trigger was made from it. A group writes its ids into it, and owners of
    // loose triggers read their cached ids back from it.
    fd::ConditionData& ConditionData() override { return m_data; }
    const fd::ConditionData& ConditionData() const override { return m_data; }

    // The class name the kind table gives the trigger's kind (what the logs name).
    std::string_view ClassName() const override { return m_className; }

protected:
    // Reads the kind's parameters from ConditionData().ServerParams.
    virtual void InitServerData() = 0;
    // Adds the kind's listeners.
    virtual void OnActivate() = 0;
    // Removes what OnActivate added; harmless on an inactive trigger. The base drops every
    // connection kept with Listen.
    virtual void OnDeactivate();
    // Right after OnActivate: a kind that can judge the current state fires here when it holds.
    virtual void IsCompleteOnActivate() = 0;

    // Whether the parameters read by InitServerData make a trigger; a kind that refuses some logs why.
    // A refused trigger is neither handed out nor filed by the service.
    virtual bool HasValidData() const { return true; }

    // Fires: dispatches ConditionTriggeredSignal with this trigger, synchronously.
    void PushHintTriggeredEvent();

    // Keeps a listener until the trigger is deactivated (or destroyed).
    void Listen(signals::Connection connection) { m_listeners += std::move(connection); }
    void StopListening() { m_listeners.DisconnectAll(); }

    // `sum` + `change`, held inside the int range: counts and amounts come from the server and
    // from signals, so their sums are not trusted to fit.
    static int AddClamped(int sum, std::int64_t change);

    // The parameter under `key` ("value_1", "value_2", "value_3") as a 32-bit integer; `fallback`
    // when it is missing, is not an integer (surrounding blanks allowed) or lies outside 32 bits.
    int IntParam(std::string_view key, int fallback = 0) const;
    // The parameter under `key` as it was sent; empty when it is missing.
    std::string TextParam(std::string_view key) const;

    ConditionTriggeredSignal* jConditionTriggeredSignalDispatch = nullptr;
    // Read only by the kind that waits for a tutorial step; absent while the tutorial is not built.
    IGeneralTutorial* jTutorial = nullptr;

private:
    friend class TriggersService;

    fd::ConditionData m_data;
    std::string_view m_className = "ConditionTrigger";
    bool m_isActivated = false;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
