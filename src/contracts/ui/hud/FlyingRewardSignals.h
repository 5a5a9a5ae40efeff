#pragma once

#include "platform/signals/Signal.h"

namespace fd {

class IFlyingObject;

// The flying object list has run the actions that waited for this item; the flying items land it
// (counter signal, sound, back to its pool).
class SignalOnEffectEndedProcessed : public signals::Signal<IFlyingObject*> {};
// Registers an item that flies outside the reward icons (the construction flying object) with the
// flying object list, so that scheduled actions wait for it too.
class SignalAddFlyingObject : public signals::Signal<IFlyingObject*> {};
// Cuts every reward icon in flight short: each lands at once.
class SignalCancelFlyingRewardAnimation : public signals::Signal<> {};
// A gems icon landed (no counter shows gems).
class SignalInfoQueltGemsCurrencyUpdate : public signals::Signal<> {};

}  // namespace fd
