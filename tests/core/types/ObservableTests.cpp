/*
 * Checks how an observable model keeps its listener list and when it calls the listeners.
 * Recorders append their names to one shared vector, so the content of that vector gives both the
 * number and the order of the calls. A log capture lives as long as each test and shows which
 * misuses are reported and which calls stay silent. Notification depends on the dirty flag, which
 * has to be set first and is not cleared by notifying.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/types/IObserver.h"
#include "core/types/Observable.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace fd {
namespace observable_tests {

class Model : public Observable {};

// Records the order in which listeners are called; may run an action on its first call.
class Recorder : public IObserver {
public:
    // The vector is held by reference, so it must outlive the recorder.
    Recorder(std::vector<std::string>& calls, std::string name) : m_calls(calls), m_name(std::move(name)) {}

    void OnChanged() override {
        m_calls.push_back(m_name);
        if (m_onFirstCall) {
            // The action is moved out and the member cleared before the call, so a notification
            // started from inside the action cannot run it a second time. The explicit nullptr is
            // needed because a moved-from std::function is left in an unspecified state.
            auto action = std::move(m_onFirstCall);
            m_onFirstCall = nullptr;
            action();
        }
    }

    std::function<void()> m_onFirstCall;

private:
    std::vector<std::string>& m_calls;
    std::string m_name;
};

// The order of the members matters. m_calls comes first because the recorders keep references to
// it, and the model comes after the recorders, so it is destroyed while the listeners it points to
// still exist.
class ObservableTest : public ::testing::Test {
protected:
    std::vector<std::string> m_calls;
    Recorder m_a{m_calls, "a"};
    Recorder m_b{m_calls, "b"};
    Recorder m_c{m_calls, "c"};
    Model m_model;
    engine::ScopedLogCapture m_log;
};

TEST_F(ObservableTest, NotifiesInOrderOfAdditionOnlyOnceDirtyAndStaysDirty) {
    m_model.AddListener(&m_b);
    m_model.AddListener(&m_a);

    m_model.NotifyListeners();
    EXPECT_TRUE(m_calls.empty()) << "a clean model notifies nobody";
    EXPECT_FALSE(m_model.IsDirty());

    // One SetChanged serves both calls that follow, since notifying leaves the model dirty: b, a
    // is recorded twice. The order is that of addition, not of name.
    m_model.SetChanged();
    m_model.NotifyListeners();
    m_model.NotifyListeners();

    EXPECT_TRUE(m_model.IsDirty());
    EXPECT_EQ(m_calls, (std::vector<std::string>{"b", "a", "b", "a"}));
    EXPECT_TRUE(m_log.Entries().empty());
}

TEST_F(ObservableTest, SetChangedAndNotifyNotifiesAtOnce) {
    m_model.AddListener(&m_a);
    m_model.SetChangedAndNotify();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a"}));
}

TEST_F(ObservableTest, DuplicateAddKeepsOneEntryAndReportsOnce) {
    m_model.AddListener(&m_a);
    // The second add is refused with a logged error and not an exception, and the list keeps one
    // entry, so a is called once per notification.
    m_model.AddListener(&m_a);

    EXPECT_EQ(m_model.ListenersList().size(), 1u);
    ASSERT_EQ(m_log.Entries().size(), 1u);
    EXPECT_EQ(m_log.Entries()[0].type, engine::LogType::Error);
    EXPECT_EQ(m_log.Entries()[0].message, "Can't register listener. Its already exists in listeners list.");

    m_model.SetChangedAndNotify();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a"}));
}

TEST_F(ObservableTest, RemovingAnUnknownListenerReportsAndChangesNothing) {
    m_model.AddListener(&m_a);
    m_model.RemoveListener(&m_b);

    // The list is compared by address, which shows that a is still registered after the failed
    // removal.
    EXPECT_EQ(m_model.ListenersList(), (std::vector<IObserver*>{&m_a}));
    ASSERT_EQ(m_log.Entries().size(), 1u);
    EXPECT_EQ(m_log.Entries()[0].type, engine::LogType::Error);
    EXPECT_EQ(m_log.Entries()[0].message, "Listener not exists in listeners list.");
}

TEST_F(ObservableTest, RemovedListenerIsNotCalledAndMayBeAddedAgainAtTheEnd) {
    m_model.AddListener(&m_a);
    m_model.AddListener(&m_b);
    m_model.AddListener(&m_c);
    m_model.RemoveListener(&m_a);
    // Adding a again puts it behind b and c, not back in its old first place.
    m_model.AddListener(&m_a);

    m_model.SetChangedAndNotify();

    EXPECT_EQ(m_calls, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_TRUE(m_log.Entries().empty());
}

TEST_F(ObservableTest, ListenersMayChangeTheListWhileBeingNotified) {
    m_model.AddListener(&m_a);
    m_model.AddListener(&m_b);
    m_model.AddListener(&m_c);
    // a removes itself and c; b must still be called, c must not (it may be gone already).
    m_a.m_onFirstCall = [this] {
        // Here a leaves the list during its own callback. The walk has to cope with that: b must
        // not be skipped when the entries move, and c, which has not been reached yet, must not be
        // called.
        m_model.RemoveListener(&m_a);
        m_model.RemoveListener(&m_c);
    };

    m_model.SetChangedAndNotify();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a", "b"}));

    m_calls.clear();
    // Only b is registered at this point. Its callback adds c during the walk, so this walk
    // records b alone and the next one records b, c.
    m_b.m_onFirstCall = [this] { m_model.AddListener(&m_c); };
    m_model.NotifyListeners();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"b"}))
        << "a listener added during a walk waits for the next one";
    m_calls.clear();
    m_model.NotifyListeners();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"b", "c"}));
}

TEST_F(ObservableTest, NullListenerIsAProgrammingError) {
    // Null is the one misuse here that throws instead of being logged, and nothing is added to the
    // list.
    EXPECT_THROW(m_model.AddListener(nullptr), std::invalid_argument);
    EXPECT_TRUE(m_model.ListenersList().empty());
}

}  // namespace observable_tests
}  // namespace fd
