/*
 * Guards the loading state so that it moves only forward or stays where it is.
 */
#include "app/startup/GameLoadingModel.h"

#include <string>

#include "platform/engine/Log.h"

namespace fd {

void GameLoadingModel::SetLoadingState(GameLoadingState state) {
    // Compares the enumerators by number, so their declared order is the loading order. From 2, a
    // request for 1 is logged and dropped, while 2 again passes through to SetValue.
    if (static_cast<int>(state) < static_cast<int>(m_loadingState.Value())) {
        engine::Log::Error("[Loading] The loading state cannot go back from " +
                           std::to_string(static_cast<int>(m_loadingState.Value())) + " to " +
                           std::to_string(static_cast<int>(state)) + ".");
        return;
    }
    m_loadingState.SetValue(state);
}

}  // namespace fd
