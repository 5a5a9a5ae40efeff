#pragma once

#include <string>

#include "core/sound/SoundChannel.h"

namespace fd {

class ISoundManager;
class SoundSettings;
class SoundtrackPlaylist;

// Plays a playlist's tracks on the music channel one after the other (in order, wrapping, or at
// random), starting the next track when one ends, until stopped.
class PlaylistPlayer {
public:
    static constexpr SoundChannel kPlaylistChannel = SoundChannel::Music;

    PlaylistPlayer(ISoundManager& soundManager, SoundSettings& soundSettings)
        : _soundManager(&soundManager), _soundSettings(&soundSettings) {}

    // Stops the current track, then starts the playlist: a random track when shuffling, else the
    // first. A missing or empty playlist plays nothing.
    void Play(const std::string& playlistName, bool shuffle);
    // Stops the track playing now; the playlist does not go on.
    void Stop();

    const std::string& CurrentTrackName() const { return _currentTrackName; }

private:
    void PlayTrack(const std::string& trackName);
    void OnTrackFinished(const std::string& trackName, unsigned run);

    ISoundManager* _soundManager;
    SoundSettings* _soundSettings;
    SoundtrackPlaylist* _currentPlaylist = nullptr;
    std::string _currentTrackName;
    bool _shuffle = false;
    // Counts Play and Stop calls, so that a track of a stopped run does not start the next one.
    unsigned m_run = 0;
};

}  // namespace fd
