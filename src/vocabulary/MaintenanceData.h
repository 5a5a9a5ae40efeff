#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vocabulary/WorthData.h"

namespace fd {

// The maintenance notice of a status 700 answer. Action "server_switch" asks for a forced switch
// of game server; "maintenance" says the server is down, and the popup offers a restart.
struct MaintenanceData {
    static constexpr const char* kServerSwitch = "server_switch";
    static constexpr const char* kMaintenance = "maintenance";

    int Id = 0;                                      // "id"
    std::string Action;                              // "action"
    std::string Title;                               // "title"
    std::string Message;                             // "text"
    std::vector<std::shared_ptr<WorthData>> Reward;  // "data"
};

}  // namespace fd
