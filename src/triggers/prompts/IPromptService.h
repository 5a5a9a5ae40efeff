#pragma once

#include <memory>

#include "vocabulary/IGameService.h"

namespace fd {

class PromptData;

// The server-configured hint prompts: arms their conditions, shows their tips and waits for the
// player's actions. A game service. Main thread only.
class IPromptService : public IGameService {
public:
    // True while a drag or merge tip has its two map objects prepared; the idle merge hints stay off
    // meanwhile.
    virtual bool IsShowingMergePrompt() const = 0;
    // True once the service holds its list of prompts, even an empty one.
    virtual bool IsInitialized() const = 0;
    // The first prompt of the list whose PromptId is `id`, or null (also before the list came).
    virtual std::shared_ptr<PromptData> GetPromptData(int id) const = 0;
};

}  // namespace fd
