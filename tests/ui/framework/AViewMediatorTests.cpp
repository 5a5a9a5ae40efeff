#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "ui/framework/AView.h"
#include "ui/framework/AViewMediator.h"

#include <gtest/gtest.h>

namespace fd {
namespace a_view_mediator_tests {

struct Service {
    int value = 7;
};

// Writes each step to the journal, with whether it had been injected by then.
class JournalViewMediator final : public AViewMediator {
public:
    void Inject(ioc::Injector& in) override { in(jService); }
    Service* jService = nullptr;
    std::vector<std::string>* journal = nullptr;

    using AViewMediator::TryRegister;

protected:
    void PreRegister() override { Write("PreRegister"); }
    void OnRegister() override { Write("OnRegister"); }
    void OnRemove() override { Write("OnRemove"); }

private:
    void Write(const std::string& step) {
        journal->push_back(step + (jService != nullptr ? " injected" : ""));
    }
};

using Journal = std::vector<std::string>;

// The object is made inactive so that the journal is set before Awake.
JournalViewMediator& Make(engine::Engine& engine, Journal& journal) {
    engine::GameObject& object = engine.CreateGameObject("Mediator");
    object.SetActive(false);
    auto& view = object.AddComponent<JournalViewMediator>();
    view.journal = &journal;
    object.SetActive(true);
    return view;
}

TEST(AViewMediatorTest, RegisteredInAwakeItRunsOnRegisterOnceAfterInjection) {
    // The journal and the service outlive the engine, whose objects write to them as they go.
    Service service;
    Journal journal;
    engine::Engine engine;
    ioc::Context context;
    context.GetInjectionBinder().Bind<Service>().ToValue(service);

    JournalViewMediator& view = Make(engine, journal);
    EXPECT_EQ(journal, (Journal{"PreRegister", "OnRegister injected"}));
    EXPECT_TRUE(view.IsMediatorRegistered());

    engine.Tick(0.1f);  // Start
    view.TryRegister();
    context.GetMediationBinder().RegisterView(view);
    view.TryRegister();
    EXPECT_EQ(journal, (Journal{"PreRegister", "OnRegister injected"})) << "OnRegister runs once";

    engine::Destroy(&view.GetGameObject());
    engine.Tick(0.1f);
    EXPECT_EQ(journal.back(), "OnRemove injected");
}

TEST(AViewMediatorTest, RegisteredLaterItRunsOnRegisterAtTheFirstCheckAfterTheRegistration) {
    // The journal and the service outlive the engine, whose objects write to them as they go.
    Service service;
    Journal journal;
    engine::Engine engine;
    JournalViewMediator* view = nullptr;
    {
        engine::ScopedLogCapture log;  // no context yet: the view cannot register in Awake
        view = &Make(engine, journal);
    }
    EXPECT_EQ(journal, (Journal{"PreRegister"}));
    view->TryRegister();
    EXPECT_EQ(journal, (Journal{"PreRegister"})) << "not registered, nothing to do";

    ioc::Context context;
    context.GetInjectionBinder().Bind<Service>().ToValue(service);
    context.GetMediationBinder().RegisterView(*view);
    EXPECT_EQ(journal, (Journal{"PreRegister"})) << "the check runs at Start or on demand";
    engine.Tick(0.1f);  // Start
    EXPECT_EQ(journal, (Journal{"PreRegister", "OnRegister injected"}));
    view->TryRegister();
    engine.Tick(0.1f);
    EXPECT_EQ(journal, (Journal{"PreRegister", "OnRegister injected"}));
}

TEST(AViewTest, ShowAndHideDoNothingUnlessOverridden) {
    engine::Engine engine;
    ioc::Context context;
    engine::GameObject& object = engine.CreateGameObject("View");
    AView& view = object.AddComponent<AView>();
    view.Show();
    view.Hide();
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(view.IsRegistered());
}

}  // namespace a_view_mediator_tests
}  // namespace fd
