/*
 * Packs a name and the binding function, not yet called, into a Subsystem.
 */
#include "tutorial/guide/GuideSubsystem.h"

#include "tutorial/guide/GuideBindings.h"

namespace fd {

Subsystem TutorialGuideSubsystem() {
    Subsystem subsystem;
    subsystem.name = "tutorial/guide";
    subsystem.bind = &TutorialGuideBinds;
    return subsystem;
}

}  // namespace fd
