/*
 * Reads a folder's clip manifest line by line into named clips with lengths. The folder name is
 * checked before it becomes part of a path, and a refused folder or unopened manifest ends the
 * load with one error. A bad line costs only itself: it adds an error and reading goes on.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioClip.h"

namespace fd::audio {

namespace {

bool IsSafeFolder(const std::string& folder) {
    if (folder.find('\\') != std::string::npos || folder.find('\0') != std::string::npos) {
        return false;
    }
    const std::filesystem::path path(folder);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return false;
    }
    // Compares whole path components, so "a/../b" is refused while a folder named "a..b" passes.
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::string Trim(const std::string& text) {
    // The carriage return is included so that lines ending in CRLF do not keep it in their last
    // word.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

ClipLoadResult AudioResources::LoadAllClips(const std::string& root, const std::string& folder) {
    ClipLoadResult result;
    if (!IsSafeFolder(folder)) {
        result.errors.push_back("refused resource folder \"" + folder +
                                "\": it must stay inside the resources");
        return result;
    }
    const std::filesystem::path manifest = std::filesystem::path(root) / folder / kManifestName;
    std::ifstream in(manifest);
    if (!in) {
        result.errors.push_back("no clip manifest at " + manifest.string());
        return result;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Splitting at the last blank lets names hold blanks: "Big hit 1.5" gives the name "Big
        // hit" and the length 1.5. A lone "1.5" has no blank, so its name stays empty and the line
        // is rejected below.
        const auto split = line.find_last_of(" \t");
        const std::string name = split == std::string::npos ? std::string() : Trim(line.substr(0, split));
        const std::string lengthText = split == std::string::npos ? line : line.substr(split + 1);
        float length = 0.0f;
        std::istringstream numberIn(lengthText);
        numberIn.imbue(std::locale::classic());
        // The eof test demands that the number uses up the whole word: "1.5s" leaves the "s"
        // unread and is refused.
        if (name.empty() || !(numberIn >> length) || !numberIn.eof() || !std::isfinite(length) ||
            length < 0.0f) {
            result.errors.push_back(manifest.string() + ":" + std::to_string(number) +
                                    ": expected a name and a length");
            continue;
        }
        result.clips.push_back(std::make_shared<const AudioClip>(AudioClip{name, length}));
    }
    return result;
}

}  // namespace fd::audio
