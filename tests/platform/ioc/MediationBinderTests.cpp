/*
 * Adds view components to game objects and checks which mediators appear on them, in what order
 * they register and leave, and what happens when one cannot be injected or the context dies first.
 * The fixture binds a single journal, whose address reaches the panel and badge views and the
 * recorders. Recorders append a line on registration and on removal, so comparing the journal's
 * lines shows both that the callbacks ran and in what order.
 */
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/MediationBinder.h"

#include <gtest/gtest.h>

namespace fd::ioc {
namespace mediation_binder_tests {

struct MediationJournal {
    std::vector<std::string> lines;
};

class PanelView : public View {
public:
    void Inject(Injector& in) override { in(jJournal); }
    MediationJournal* jJournal = nullptr;
};

class BadgeView : public View {
public:
    void Inject(Injector& in) override { in(jJournal); }
    MediationJournal* jJournal = nullptr;
};

// The label makes two distinct types from one body, so both can be bound to the same view and told
// apart by dynamic_cast as well as by their journal lines. The callbacks use jJournal unchecked,
// so injection has to finish before OnRegister runs.
template <const char* Label>
class Recorder : public Mediator {
public:
    void Inject(Injector& in) override { in(jView)(jJournal); }
    void OnRegister() override { jJournal->lines.push_back(std::string(Label) + " registered"); }
    void OnRemove() override { jJournal->lines.push_back(std::string(Label) + " removed"); }
    PanelView* jView = nullptr;
    MediationJournal* jJournal = nullptr;
};

class BadgeMediator : public Mediator {
public:
    void Inject(Injector& in) override { in(jView); }
    BadgeView* jView = nullptr;
};

// Needs a service nobody binds.
class Unwired {};
class UnwiredMediator : public Mediator {
public:
    void Inject(Injector& in) override { in(jUnwired); }
    Unwired* jUnwired = nullptr;
};

class SplitView : public View {};
class PlainMediator : public Mediator {};

constexpr char kFirst[] = "first";
constexpr char kSecond[] = "second";

class MediationTest : public ::testing::Test {
protected:
    MediationTest() {
        m_context.GetInjectionBinder().Bind<MediationJournal>().ToValue(m_journal);
        m_context.Start();
        m_context.GetMediationBinder().Bind<PanelView>().To<Recorder<kFirst>>().To<Recorder<kSecond>>();
        m_context.GetMediationBinder().Bind<BadgeView>().To<BadgeMediator>();
    }

    // Members are destroyed in reverse order, so the journal outlives the engine and the context.
    // Recorders hold only a raw pointer to it, so keep it declared first.
    MediationJournal m_journal;
    engine::Engine m_engine;
    Context m_context;
};

TEST_F(MediationTest, OneViewBoundToTwoMediatorsGetsTwoInjectedMediators) {
    engine::GameObject& object = m_engine.CreateGameObject("panel");
    PanelView& view = object.AddComponent<PanelView>();
    EXPECT_TRUE(view.IsRegistered());
    EXPECT_EQ(view.jJournal, &m_journal) << "the view itself is injected";
    const auto mediators = view.Mediators();
    ASSERT_EQ(mediators.size(), 2u);
    EXPECT_EQ(dynamic_cast<Recorder<kFirst>*>(mediators[0])->jView, &view) << "a mediator receives its view";
    EXPECT_NE(dynamic_cast<Recorder<kSecond>*>(mediators[1]), nullptr);
    EXPECT_EQ(mediators[0]->GetView(), &view);
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"first registered", "second registered"}));
}

TEST_F(MediationTest, AMediatorThatCannotBeInjectedIsLoggedAndLeavesTheOthersInPlace) {
    // The failing mediator is bound first, so finding PlainMediator on the view shows that the
    // failure did not stop the rest of the list.
    m_context.GetMediationBinder().Bind<SplitView>().To<UnwiredMediator>().To<PlainMediator>();
    engine::ScopedLogCapture capture;
    engine::GameObject& object = m_engine.CreateGameObject("split");
    SplitView& view = object.AddComponent<SplitView>();

    EXPECT_EQ(object.GetComponent<UnwiredMediator>(), nullptr)
        << "no half-injected mediator stays on the view";
    ASSERT_EQ(view.Mediators().size(), 1u);
    EXPECT_NE(dynamic_cast<PlainMediator*>(view.Mediators()[0]), nullptr);
    ASSERT_FALSE(capture.Messages().empty());
    EXPECT_NE(capture.Messages().back().find("split"), std::string::npos);
}

TEST_F(MediationTest, ViewsInsideARegisteringViewAreInjectedAndMediatedOnce) {
    engine::GameObject& root = m_engine.CreateGameObject("root");
    engine::GameObject& child = root.CreateChild("badge");
    // Deactivating the child before adding the badge keeps it unregistered, so its later
    // registration can only come from the panel added to the root.
    child.SetActive(false);
    BadgeView& badge = child.AddComponent<BadgeView>();  // inactive: no Awake yet
    EXPECT_FALSE(badge.IsRegistered());
    root.AddComponent<PanelView>();
    EXPECT_TRUE(badge.IsRegistered()) << "the inner view registers with the outer one";
    ASSERT_EQ(badge.Mediators().size(), 1u);
    child.SetActive(true);  // its own Awake must not mediate it again
    EXPECT_EQ(badge.Mediators().size(), 1u);
    EXPECT_EQ(dynamic_cast<BadgeMediator*>(badge.Mediators()[0])->jView, &badge);
}

TEST_F(MediationTest, MediatorsGoWithTheirView) {
    engine::GameObject& object = m_engine.CreateGameObject("panel");
    object.AddComponent<PanelView>();
    // Drops the two "registered" lines, leaving only removals to compare. The tick after Destroy
    // lets a destruction that waits for the frame take place before the journal is read.
    m_journal.lines.clear();
    engine::Destroy(&object);
    m_engine.Tick(0.016f);
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"first removed", "second removed"}));
}

TEST(MediationLifetime, ViewOutlivingItsContextGoesQuietly) {
    MediationJournal journal;
    engine::Engine engine;
    // Kept outside the inner scope, like the engine, so that the object can still be destroyed
    // once the context is gone.
    engine::GameObject* object = nullptr;
    {
        Context context;
        context.GetInjectionBinder().Bind<MediationJournal>().ToValue(journal);
        context.Start();
        context.GetMediationBinder().Bind<BadgeView>().To<BadgeMediator>();
        object = &engine.CreateGameObject("badge");
        object->AddComponent<BadgeView>();
    }
    engine::DestroyImmediate(object);
    // Reaching this line is the whole check: destroying the view must not touch the dead context.
    SUCCEED();
}

}  // namespace mediation_binder_tests
}  // namespace fd::ioc
