#pragma once

#include <functional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/View.h"

namespace fd::ioc {

class MediationBinder;

// Fluent form: `mediationBinder.Bind<OrbView>().To<OrbMediator>();`; repeat To for more mediators.
template <typename V>
class MediationBinding {
public:
    explicit MediationBinding(std::vector<std::function<Mediator*(View&, InjectionBinder&)>>& makers)
        : m_makers(makers) {}

    template <typename M>
    MediationBinding& To() {
        static_assert(std::is_base_of_v<Mediator, M>, "mediators derive from ioc::Mediator");
        m_makers.push_back([](View& view, InjectionBinder& binder) -> Mediator* {
            M& mediator = view.GetGameObject().AddComponent<M>();
            // The typed view is injectable into the mediator (`V* jView`), ahead of any binding.
            V* typed = dynamic_cast<V*>(&view);
            ArgumentFrame frame;
            frame.Add(TypeIdOf<V*>(), &typed);
            try {
                binder.InjectInto(mediator, &frame);
            } catch (...) {
                // A mediator that could not be injected is not left on the view half made.
                engine::DestroyImmediate(&mediator);
                throw;
            }
            return &mediator;
        });
        return *this;
    }

private:
    std::vector<std::function<Mediator*(View&, InjectionBinder&)>>& m_makers;
};

// Binds view classes (by their exact class) to the mediator classes their views get.
// Main thread only.
class MediationBinder {
public:
    // Views registered here find `context` through `contextToken` when they go.
    explicit MediationBinder(InjectionBinder& injectionBinder, std::weak_ptr<Context*> contextToken = {})
        : m_injectionBinder(injectionBinder), m_contextToken(std::move(contextToken)) {}

    template <typename V>
    MediationBinding<V> Bind() {
        static_assert(std::is_base_of_v<View, V>, "views derive from ioc::View");
        return MediationBinding<V>(m_makers[typeid(V)]);
    }

    // Injects `view` and every not yet registered view inside its object (inactive ones included),
    // and gives each its mediators. A registered view is left alone.
    void RegisterView(View& view);
    // OnRemove on the view's mediators, which are then destroyed.
    void RemoveView(View& view);

private:
    void Mediate(View& view);

    InjectionBinder& m_injectionBinder;
    std::weak_ptr<Context*> m_contextToken;
    std::unordered_map<std::type_index, std::vector<std::function<Mediator*(View&, InjectionBinder&)>>>
        m_makers;
};

}  // namespace fd::ioc
