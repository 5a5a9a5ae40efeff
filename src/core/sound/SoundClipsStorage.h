#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/sound/SoundChannel.h"
#include "core/sound/SoundtrackPlaylist.h"
#include "platform/audio/AudioClip.h"

namespace fd {

// The settings asset that finds clips by name: every clip of the effects folder (under
// UpgradeName of its file name) and of the playlists folder (under its own name), loaded once,
// and the playlists. Folder paths are project paths under "Assets/Resources/"; `ResourcesRoot` is
// where the resources lie on disk. Messages go straight to the engine log.
class SoundClipsStorage {
public:
    static constexpr std::string_view kResourcesPrefix = "Assets/Resources/";
    static constexpr std::string_view kSeparators = "_ ";

    // Loads both folders (effects first); a key met again keeps its first clip, with a warning.
    // A path outside "Assets/Resources/" is refused with an error and loads nothing. The asset
    // outlives the game scenes, each of which initializes its sound settings: the cache is loaded
    // once per load of the asset, so a later call (a reloaded scene's) keeps what was loaded.
    void InitializeCache();
    bool IsCacheInitialized() const { return m_cacheInitialized; }
    // Forgets every cached clip (the asset is unloaded); the next InitializeCache loads again.
    void Unload() {
        _cachedAudioClips.clear();
        m_cacheInitialized = false;
    }

    // Splits at every underscore and blank, upper-cases the first letter of each non-empty piece
    // and joins them: "area_unlocked" and "area unlocked" both give "AreaUnlocked".
    static std::string UpgradeName(std::string_view input);

    std::shared_ptr<const audio::AudioClip> GetClip(const std::string& clipName) const;
    std::shared_ptr<const audio::AudioClip> GetSfxClip(SfxSoundTypes clip) const;
    // The first playlist of that name, or nullptr with a logged error.
    SoundtrackPlaylist* GetPlayList(const std::string& playlistName);

    std::string ResourcesRoot;
    std::vector<SoundtrackPlaylist> _playlists;
    std::string _playlistsPath;
    std::string _soundsPath;

private:
    void LoadFolder(const std::string& path, bool upgradeNames);

    std::map<std::string, std::shared_ptr<const audio::AudioClip>> _cachedAudioClips;
    bool m_cacheInitialized = false;
};

}  // namespace fd
