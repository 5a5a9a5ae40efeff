#pragma once

#include <vector>

#include "data/tutorial/TutorialData.h"

namespace fd {

// The dialogs of a quest ("dialogs" of a quest record): the "initial" messages are shown when a
// story quest starts, the "final" ones when it is completed.
struct DialogsData {
    std::vector<MessageData> Initial;  // "initial"
    std::vector<MessageData> Final;    // "final"
};

}  // namespace fd
