#pragma once

#include <memory>
#include <typeindex>

#include "platform/signals/Signal.h"

namespace fd {

class IMapBuilding;
class UIPanelView;

// The signals that lend the shared pieces of the building panels (a header, a reward timer, a
// rotation button, the buy-building tooltip) to the open panel. The piece manager of the game
// scene's UI hears the first two, the header the third.

// A building panel shows (true) or hides (false): every piece that serves its kind is lent to it
// or taken back. Dispatched by the panel views as they show and their mediators as they hide.
class SignalEnableUiPieces : public signals::Signal<UIPanelView*, bool> {};

// The open panel under that key now shows this building (a dwelling or decoration rebinding its
// panel to itself): the pieces that panel uses follow it. Nothing when no panel is open under the
// key.
class SignalUpdateUiPieces : public signals::Signal<std::type_index, std::shared_ptr<IMapBuilding>> {};

// The header follows this building.
class SignalShowUIPiece : public signals::Signal<std::shared_ptr<IMapBuilding>> {};

}  // namespace fd
