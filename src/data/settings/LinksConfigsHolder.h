#pragma once

#include <string>
#include <utility>

namespace fd {

// The web links the game opens (store page, ...), as the server last sent them; empty until then.
// Bound as a single instance. Main thread only.
class LinksConfigsHolder {
public:
    const std::string& GoogleAppUrl() const { return m_googleAppUrl; }
    void GoogleAppUrl(std::string value) { m_googleAppUrl = std::move(value); }

private:
    std::string m_googleAppUrl;
};

}  // namespace fd
