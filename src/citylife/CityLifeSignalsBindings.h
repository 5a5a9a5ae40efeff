#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The signals of the city's life (contracts/citylife/CityLifeSignals.h, ObtainProductSignals.h)
// that the orbs, the map characters and their service send and the quests' conditions hear: one
// instance each for the context, bound once whichever of this group and the attentions' runs first.
void CityLifeSignalsBinds(ioc::Context& context);

}  // namespace fd
