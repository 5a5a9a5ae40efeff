#pragma once

#include <memory>

#include "vocabulary/WorthData.h"

namespace fd {

// The price of finishing a countdown at once, from the seconds left.
class ISkipTimerHelper {
public:
    ISkipTimerHelper() = default;
    ISkipTimerHelper(const ISkipTimerHelper&) = delete;
    ISkipTimerHelper& operator=(const ISkipTimerHelper&) = delete;
    virtual ~ISkipTimerHelper() = default;

    virtual std::shared_ptr<WorthData> GetWorthDataForTime(int timeInSeconds) const = 0;
    // A fresh copy of the price for that many seconds left (the caller may change it), or nullptr
    // when the price table has no row for it.
    virtual std::shared_ptr<WorthData> GetWorthDataForTime(float timeInSeconds) const = 0;
};

}  // namespace fd
