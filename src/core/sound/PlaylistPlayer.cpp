/*
 * Chains a playlist's tracks through the sound manager's finished callback: each track that ends
 * picks and starts the next. Every callback carries the run number it was started under, and Stop
 * raises that number to break the chain.
 */
#include "core/sound/PlaylistPlayer.h"

#include "core/sound/ISoundManager.h"
#include "core/sound/SoundClipsStorage.h"
#include "core/sound/SoundSettings.h"

namespace fd {

void PlaylistPlayer::Play(const std::string& playlistName, bool shuffle) {
    _shuffle = shuffle;
    Stop();
    _currentPlaylist = _soundSettings->_soundClipsStorage != nullptr
                           ? _soundSettings->_soundClipsStorage->GetPlayList(playlistName)
                           : nullptr;
    if (_currentPlaylist == nullptr || _currentPlaylist->TrackNamesList().empty()) {
        return;
    }
    PlayTrack(_shuffle ? _currentPlaylist->GetRandomNext() : _currentPlaylist->GetFirst());
}

void PlaylistPlayer::PlayTrack(const std::string& trackName) {
    _currentTrackName = trackName;
    const unsigned run = m_run;
    _soundManager->Play(trackName, kPlaylistChannel, false,
                        [this, run](const std::string& finished) { OnTrackFinished(finished, run); });
}

void PlaylistPlayer::OnTrackFinished(const std::string& /*trackName*/, unsigned run) {
    if (run != m_run || _currentPlaylist == nullptr) {
        return;  // this run was stopped
    }
    PlayTrack(_shuffle ? _currentPlaylist->GetRandomNext() : _currentPlaylist->GetNext());
}

void PlaylistPlayer::Stop() {
    // Raised before the sound manager is called, because stopping a source also fires its
    // callback. A track started in run 3 then finds m_run at 4 and starts nothing.
    ++m_run;
    _soundManager->Stop(_currentTrackName, kPlaylistChannel);
}

}  // namespace fd
