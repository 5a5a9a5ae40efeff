#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The buildings sub-group of the building system's group: the building catalogue, the map object
// models of every kind (a new instance per request: a model's Clone asks for its own interface, and
// the map object converter asks for the one its kind names), the finder through which models reach
// the game's services, and the signals of map objects. It also registers the kinds of the models
// bound here with the map object converter.
void BuildingsBinds(ioc::Context& context);
// The signals of the order desks, the seaport and the bazaar (OrderSignals.h) that the quests'
// conditions hear, one instance each for the context.
void OrderSignalsBinds(ioc::Context& context);

}  // namespace fd
