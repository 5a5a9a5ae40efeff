/*
 * Fills one name-to-clip cache from two folders and answers lookups from it. Effect names are
 * normalised on loading so that they match the enum names GetSfxClip asks for, while playlist
 * clips keep their own names.
 */
#include "core/sound/SoundClipsStorage.h"

#include <cctype>
#include <utility>

#include "platform/engine/Log.h"

namespace fd {

std::string SoundClipsStorage::UpgradeName(std::string_view input) {
    std::string result;
    bool startOfPiece = true;
    for (const char c : input) {
        if (kSeparators.find(c) != std::string_view::npos) {
            // Only sets a flag, so repeated, leading or trailing separators add nothing:
            // "_fly__meal" gives "FlyMeal".
            startOfPiece = true;
            continue;
        }
        // std::toupper is undefined for negative values other than EOF, hence the cast to unsigned
        // char first. Later letters of a piece keep their case.
        result.push_back(startOfPiece ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        startOfPiece = false;
    }
    return result;
}

void SoundClipsStorage::InitializeCache() {
    // The flag is set before loading, so a folder that fails to load is not tried again until
    // Unload clears it.
    if (std::exchange(m_cacheInitialized, true)) {
        return;
    }
    LoadFolder(_soundsPath, true);
    LoadFolder(_playlistsPath, false);
}

void SoundClipsStorage::LoadFolder(const std::string& path, bool upgradeNames) {
    if (!path.starts_with(kResourcesPrefix)) {
        engine::Log::Error("[Sound] The sound folder " + path + " is not under " +
                           std::string(kResourcesPrefix));
        return;
    }
    // The loader gets the path relative to the resources root: "Assets/Resources/Sounds" is passed
    // as "Sounds".
    const audio::ClipLoadResult loaded =
        audio::AudioResources::LoadAllClips(ResourcesRoot, path.substr(kResourcesPrefix.size()));
    for (const std::string& error : loaded.errors) {
        engine::Log::Warning("[Sound] " + error);
    }
    for (const auto& clip : loaded.clips) {
        const std::string key = upgradeNames ? UpgradeName(clip->name) : clip->name;
        if (!_cachedAudioClips.emplace(key, clip).second) {
            engine::Log::Warning("[Sound] AudioClip " + key +
                                 " is already contained in cached audio clips list.");
        }
    }
}

std::shared_ptr<const audio::AudioClip> SoundClipsStorage::GetClip(const std::string& clipName) const {
    const auto found = _cachedAudioClips.find(clipName);
    if (found == _cachedAudioClips.end()) {
        engine::Log::Info("[Sound] AudioClip: " + clipName + " not found in cached audio clips list.");
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<const audio::AudioClip> SoundClipsStorage::GetSfxClip(SfxSoundTypes clip) const {
    return GetClip(ToString(clip));
}

SoundtrackPlaylist* SoundClipsStorage::GetPlayList(const std::string& playlistName) {
    for (SoundtrackPlaylist& playlist : _playlists) {
        if (playlist.Name() == playlistName) {
            // Points into _playlists, so adding or removing playlists can invalidate a pointer the
            // caller still holds.
            return &playlist;
        }
    }
    engine::Log::Error("[Sound] There is no such playlist " + playlistName);
    return nullptr;
}

}  // namespace fd
