#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class PromptData;

// A prompt ended for good: completed without recounting, switched off by its off conditions, or
// dropped after one of its tips failed to prepare. Dispatched by the prompt service.
class CompletePromptSignal : public signals::Signal<std::shared_ptr<PromptData>> {};

}  // namespace fd
