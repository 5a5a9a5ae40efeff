/*
 * Picks the next track name by moving a stored position through the list, in order or at random,
 * with an empty string for an empty list.
 */
#include "core/sound/SoundtrackPlaylist.h"

#include "platform/random/Random.h"

namespace fd {

std::string SoundtrackPlaylist::GetFirst() const {
    return _trackNamesList.empty() ? std::string() : _trackNamesList[0];
}

std::string SoundtrackPlaylist::GetNext() {
    if (_trackNamesList.empty()) {
        return {};
    }
    // Three tracks go 1, 2, 0 from a fresh position of 0.
    _current = _current + 1 >= static_cast<int>(_trackNamesList.size()) ? 0 : _current + 1;
    return _trackNamesList[static_cast<std::size_t>(_current)];
}

std::string SoundtrackPlaylist::GetRandomNext() {
    if (_trackNamesList.empty()) {
        return {};
    }
    _current = random::Random::Range(0, static_cast<int>(_trackNamesList.size()));
    return _trackNamesList[static_cast<std::size_t>(_current)];
}

}  // namespace fd
