#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Log.h"

namespace fd::test {

// How many captured log lines (without their rich-text markup) contain `text`.
inline int CountLogged(const engine::ScopedLogCapture& log, std::string_view text) {
    int count = 0;
    for (const std::string& message : log.PlainMessages()) {
        count += message.find(text) != std::string::npos;
    }
    return count;
}

}  // namespace fd::test
