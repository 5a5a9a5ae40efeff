#pragma once

#include <string>
#include <vector>

namespace fd {

// A named list of music tracks (clip names) and the position of the track chosen last.
class SoundtrackPlaylist {
public:
    static constexpr const char* kGameScenePlaylistName = "GameScenePlaylist";

    SoundtrackPlaylist() = default;
    SoundtrackPlaylist(std::string name, std::vector<std::string> tracks)
        : _name(std::move(name)), _trackNamesList(std::move(tracks)) {}

    const std::string& Name() const { return _name; }
    const std::vector<std::string>& TrackNamesList() const { return _trackNamesList; }
    int Current() const { return _current; }

    // The first track; the position is left alone. "" for an empty list.
    std::string GetFirst() const;
    // The track after the current one, wrapping to the first after the last; becomes current.
    std::string GetNext();
    // A uniformly random track (it may repeat the one just played); becomes current.
    std::string GetRandomNext();

    // Stored fields.
    std::string _name;
    std::string _folder;  // kept for the settings editor; not read
    std::vector<std::string> _trackNamesList;
    int _current = 0;
};

}  // namespace fd
