#pragma once

namespace fd::ioc {
class Context;
}

namespace fd {

// The signals of the city's life (contracts/citylife/CityLifeSignals.h, ObtainProductSignals.h)
// that the orbs, the map characters, their service and the attention markers send, and the quests'
// conditions and the attentions hear: one instance each for the context.
void CityLifeSignalsBinds(ioc::Context& context);

}  // namespace fd
