#pragma once

namespace fd {

// Whether a reload of the game scene is under way: set by the reload command from its start until
// it requests the scene load. It lives as long as the process (ProcessState owns it) and every game
// context binds it as a value, so a reload requested while another runs is refused whichever
// context asks. Main thread only.
class ApplicationReloadState final {
public:
    bool IsReloading() const { return m_reloading; }
    void SetReloading(bool reloading) { m_reloading = reloading; }

private:
    bool m_reloading = false;
};

}  // namespace fd
