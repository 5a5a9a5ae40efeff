#pragma once

#include <string>

namespace fd {

// The view of a flying orb, as far as the quests read it. Main thread only.
class IOrbView {
public:
    IOrbView() = default;
    IOrbView(const IOrbView&) = delete;
    IOrbView& operator=(const IOrbView&) = delete;
    virtual ~IOrbView() = default;

    // The art id of the orb's data ("art_id").
    virtual const std::string& ArtId() const = 0;
};

}  // namespace fd
