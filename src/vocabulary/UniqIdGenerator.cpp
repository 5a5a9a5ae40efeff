/*
 * Takes each id from the counter held by the process object and keeps no state here.
 */
#include "vocabulary/UniqIdGenerator.h"

#include "platform/engine/Process.h"

namespace fd {

int UniqIdGenerator::GenerateId() {
    return engine::Process::NextUniqueId();
}

}  // namespace fd
