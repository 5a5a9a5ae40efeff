#pragma once

#include <cstdint>

#include "contracts/tutorial/StepType.h"
#include "data/tutorial/TutorialData.h"
#include "platform/signals/Signal.h"

namespace fd {

class TutorialAction;

// The signals the tutorial's actions, steps and panels talk by. Each is one instance of the context
// (the guide's registration binds them); the ones that units below hear are in
// contracts/tutorial/TutorialSignals.h.

// An action has done what it waited for (not dispatched for a cancelled one); the argument is it.
class TutorialActionCompleteSignal : public signals::Signal<TutorialAction*> {};
// Switches the images of the pointer of that kind on the highlight panel of that kind.
class SignalEnableTutorialPointerImage
    : public signals::Signal<TutorialPointerType, TutorialCanvasType, bool> {};
class SignalTutorialHowToAnimationEnded : public signals::Signal<> {};
// The opening tutorial has started, or moved to, a step.
class SignalOnTutorialStepStarted : public signals::Signal<StepType> {};
class SignalOnTutorialStepChanged : public signals::Signal<StepType> {};

// The short tutorials that a feature may launch: their kinds and signals (no kind is built yet).
enum class SoftTutorialType : std::int32_t {
    None = 0,
    Cinema = 1,
    Shop1 = 2,
    Shop2 = 3,
    BurgerGame = 4,
    QueltCertificates = 5,
    PremiumCurrency = 6,
    QueltCrystalsAndAmazonCoupons = 7,
};
class SignalLaunchSoftTutorial : public signals::Signal<SoftTutorialType, bool> {};
class SignalSoftTutorialStarted : public signals::Signal<SoftTutorialType> {};
class SignalSoftTutorialCompleted : public signals::Signal<SoftTutorialType> {};

}  // namespace fd
