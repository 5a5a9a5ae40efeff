/*
 * Checks that the attention service turns state changes of the attentions added to it into spawns
 * and destroys. A recording attention and a listener on the service's state event write into one
 * shared log, so the tests compare the order of events, spawns and destroys as one list of
 * strings. The fixture binds the services in a fresh context for each test.
 */
#include <string>
#include <vector>

#include "citylife/attentions/AttentionService.h"
#include "citylife/attentions/AttentionsBindings.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/RewardSignals.h"

#include <gtest/gtest.h>

namespace fd {
namespace attention_service_tests {

// An attention that records its spawns and destroys, and the state events the service raised
// (with the state readable then).
class RecordingAttention final : public IAttention {
public:
    explicit RecordingAttention(std::vector<std::string>& log) : m_log(log) {}

    bool IsActive() const override { return m_active; }
    // Stores the value before dispatching, so a listener reads the new state. It dispatches on an
    // unchanged value too, which lets the tests send the same state twice.
    void IsActive(bool value) override {
        m_active = value;
        m_onStateChanged.Dispatch(this);
    }
    signals::Signal<IAttention*>& OnStateChanged() override { return m_onStateChanged; }
    void Spawn() override { m_log.push_back("spawn"); }
    void Destroy() override { m_log.push_back("destroy"); }

private:
    std::vector<std::string>& m_log;
    bool m_active = false;
    signals::Signal<IAttention*> m_onStateChanged;
};

class AttentionServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        context.GetCommandBinder().BindSignal<SignalOnHideAttention>();
        BindAttentionServices(context);
        service = context.GetInjectionBinder().GetInstance<AttentionService>().get();
        // The listener reads the attention while the event runs, so an entry shows the state as it
        // was at that moment.
        events = service->OnAttentionStateChanged().AddListener([this](IAttention* attention) {
            log.push_back(attention->IsActive() ? "event active" : "event inactive");
        });
    }

    // Declared first and so destroyed last: the connection, whose listener writes to the log, goes
    // before both the log and the context.
    ioc::Context context;
    AttentionService* service = nullptr;
    std::vector<std::string> log;
    signals::ScopedConnection events;
};

TEST_F(AttentionServiceTest, IsOneInstanceOfTheContext) {
    EXPECT_EQ(context.GetInjectionBinder().GetInstance<AttentionService>().get(), service);
}

TEST_F(AttentionServiceTest, SpawnsOnBecomingActiveOnceAndDestroysOnBecomingInactive) {
    RecordingAttention attention(log);
    service->Add(&attention);
    EXPECT_EQ(log, std::vector<std::string>{"event inactive"}) << "an inactive attention is only reported";
    attention.IsActive(true);
    attention.IsActive(true);
    attention.IsActive(false);
    // The second activation adds an event but no second spawn. In both transitions the event comes
    // before the spawn or destroy it leads to.
    EXPECT_EQ(log, (std::vector<std::string>{"event inactive", "event active", "spawn", "event active",
                                             "event inactive", "destroy"}));
    EXPECT_EQ(service->Attentions().count(&attention), 1U);
    service->Remove(&attention);
    attention.IsActive(true);
    EXPECT_EQ(log.size(), 6U) << "a removed attention is no longer heard";
}

TEST_F(AttentionServiceTest, AnActiveAttentionIsSpawnedOnAddAndDestroyedOnRemoveWithoutEvent) {
    RecordingAttention attention(log);
    // Nobody listens to the attention yet, so this leaves no entry; the first one comes from Add.
    attention.IsActive(true);
    service->Add(&attention);
    service->Add(&attention);  // adding again only reports the state
    EXPECT_EQ(log, (std::vector<std::string>{"event active", "spawn", "event active"}));
    log.clear();
    // Remove destroys an active attention without changing its state, hence no event.
    service->Remove(&attention);
    EXPECT_EQ(log, std::vector<std::string>{"destroy"});
    EXPECT_TRUE(service->Attentions().empty());

    RecordingAttention inactive(log);
    service->Add(&inactive);
    log.clear();
    service->Remove(&inactive);
    EXPECT_TRUE(log.empty()) << "removing an inactive attention destroys nothing";
}

}  // namespace attention_service_tests
}  // namespace fd
