#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fd::audio {

// A sound by name with its length in seconds. Headless: no samples.
struct AudioClip {
    std::string name;
    float length = 0.0f;
};

// The outcome of loading the clips of a resource folder: the clips in manifest order, and one
// message per line or file that could not be read (those are skipped).
struct ClipLoadResult {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::vector<std::string> errors;
};

// Loads every clip of a resource folder from its manifest "<root>/<folder>/clips.manifest": one
// clip per line, the name, then blanks, then the length in seconds as the last word (names may hold
// blanks). Empty lines and lines starting with "#" are skipped. The folder must be relative and
// may not climb out of the root ("..", absolute paths and backslashes are refused). A missing
// manifest is an empty folder, reported in `errors`.
class AudioResources final {
public:
    static constexpr const char* kManifestName = "clips.manifest";

    static ClipLoadResult LoadAllClips(const std::string& root, const std::string& folder);
};

}  // namespace fd::audio
