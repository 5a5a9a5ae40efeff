#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"

namespace fd::addressables {
class IAddressables;
}

namespace fd {

// Downloads addressable content ahead of use: everything the content system knows, with a
// running progress log, or the dependencies of one key. A standalone utility: the start-up does
// its own download of the build's labels. Progress goes to the engine's ordinary log; sizes are
// kept in kilobytes of 1000 bytes. The routines run on the caller's component; the content system
// must outlive them. Main thread only.
class ContentDownloadManager {
public:
    // Declared for listeners; no operation raises them.
    signals::Signal<std::string> OnAssetBundleLoaded;
    signals::Signal<std::uint64_t, std::uint64_t> OnLoadingProgressUpdate;

    // Initialises the content system, logs "Download kbs required: <total>", then downloads every
    // key with something to download, one after the other, logging
    // "Download progress: <percent, two decimals>% - <current>kb /<total>kb" each frame. A failed
    // initialisation ends it (logged). Start it and let it run: it reports nothing else.
    static engine::Routine DownloadAllBundlesAsync(addressables::IAddressables& content);
    // Drops the key's cached files, then downloads them when the key has a download size, ending
    // one frame after the download is done.
    static engine::Routine DownloadBundleASync(addressables::IAddressables& content, std::string key);

    static float BToKb(std::int64_t bytes) { return static_cast<float>(bytes) / 1000.0f; }
};

}  // namespace fd
