#pragma once

namespace fd {

// Erases what the game keeps of the player on this device when the game server is switched: every
// preference but the device id, and the local data file. Main thread only.
class IUserDataEraser {
public:
    IUserDataEraser() = default;
    IUserDataEraser(const IUserDataEraser&) = delete;
    IUserDataEraser& operator=(const IUserDataEraser&) = delete;
    virtual ~IUserDataEraser() = default;

    virtual void DeleteLocalData() = 0;
};

}  // namespace fd
