#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ioc/View.h"

namespace fd::test::census {

// One row of the table file.
struct CensusRow {
    int line = 0;
    std::string group;
    std::string key;
    std::string name;  // empty: the binding has none
    std::string target;
    std::string kind;
    std::string waits;  // empty: the row must resolve as its kind says
};

// What a probe works on: the started game's context and its engine (for views).
struct CensusGame {
    ioc::Context& context;
    engine::Engine& engine;
};

// Checks a row against the game; the empty text when it resolves as its kind says, else why not.
using CensusProbe = std::string (*)(CensusGame&, const CensusRow&);

struct CensusEntry {
    const char* key;
    CensusProbe probe;
    // Whether the key is bound at all (a waiting row's key must not be).
    bool (*bound)(CensusGame&, const CensusRow&);
};

// The class names a row compares: the name without namespaces, template arguments kept short.
std::string CensusName(const std::type_info& type);

template <typename T>
bool IsBound(CensusGame& game, const CensusRow& row) {
    return game.context.GetInjectionBinder().HasBinding<T>(row.name.empty() ? ioc::BindingName{}
                                                                            : ioc::BindingName(row.name));
}

template <typename T>
std::string ProbeKey(CensusGame& game, const CensusRow& row) {
    ioc::InjectionBinder& binder = game.context.GetInjectionBinder();
    const ioc::BindingName name = row.name.empty() ? ioc::BindingName{} : ioc::BindingName(row.name);
    if (!binder.HasBinding<T>(name)) {
        return "not bound";
    }
    std::shared_ptr<T> first;
    std::shared_ptr<T> second;
    try {
        first = binder.GetInstance<T>(name);
        second = binder.GetInstance<T>(name);
    } catch (const std::exception& error) {
        return std::string("cannot be made: ") + error.what();
    }
    if (first == nullptr) {
        return "yields nothing";
    }
    const bool kept = binder.IsContainerOwned<T>(name);
    if (row.kind == "request") {
        if (kept || first == second) {
            return "not a new object per request";
        }
    } else if (!kept || first != second) {
        return "not one object for every request";
    }
    if (row.kind == "command" && !game.context.GetCommandBinder().HasCommands(typeid(T))) {
        return "runs no command";
    }
    if constexpr (std::is_polymorphic_v<T>) {
        if ((row.kind == "single" || row.kind == "request") && !row.target.starts_with("the ")) {
            const std::string made = CensusName(typeid(*first));
            if (made != row.target) {
                return "makes a " + made + ", not a " + row.target;
            }
        }
    }
    return {};
}

// A view registered with the context gets one mediator of the row's target class.
template <typename V>
std::string ProbeView(CensusGame& game, const CensusRow& row) {
    engine::GameObject& object = game.engine.CreateGameObject("BindingsCensus");
    V& view = object.AddComponent<V>();
    game.context.GetMediationBinder().RegisterView(view);
    int count = 0;
    for (ioc::Mediator* mediator : view.Mediators()) {
        count += CensusName(typeid(*mediator)) == row.target ? 1 : 0;
    }
    engine::DestroyImmediate(&object);
    return count == 1 ? std::string{} : "the view gets " + std::to_string(count) + " " + row.target;
}

template <typename V>
bool IsViewBound(CensusGame& game, const CensusRow& row) {
    return ProbeView<V>(game, row).empty();
}

// Every key type the table's rows name, by the name the rows give it.
const std::vector<CensusEntry>& CensusEntries();

}  // namespace fd::test::census
