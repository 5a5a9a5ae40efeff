#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fd::prefs {

// Writing a whole file so that a crash never leaves it half-written: the bytes go to a new
// temporary file beside the target ("<name>.tmp-<random>"), are flushed to the device, and the
// temporary file is then renamed over the target. Until the rename the previous file stays intact;
// afterwards the new one is complete.
//
// The temporary file is always a new file of a name nobody could guess, created exclusively and
// never through a link (O_CREAT | O_EXCL | O_NOFOLLOW): a file or link planted beside the target
// is neither followed nor reused, and the rename replaces a link at the target itself, not what it
// points to. Files are created readable and writable by the owner only, and missing folders
// readable by the owner only (0700). Any thread, but not two writers of one path at once.
class AtomicFile final {
public:
    // Called after the temporary file is complete and before the rename; returning false stops
    // the write there, as a crash would (tests use it). Process-wide; null by default.
    using BeforeRenameHook = std::function<bool(const std::filesystem::path& target)>;
    static void SetBeforeRenameHook(BeforeRenameHook hook);

    // Whether a write waits for the device. `Later` still replaces the file whole, by the same
    // rename, but leaves the bytes and the rename to the system's own write-back: after a power
    // loss the file may be the previous one (or, on some file systems, empty). For a copy that only
    // backs up another file written durably right after it, in the same folder.
    enum class Flush { ToDevice, Later };

    // Writes `bytes` to `path`, creating missing folders. On failure returns why, and the previous
    // content of `path` is untouched (no temporary file is left behind).
    static std::optional<std::string> Write(const std::filesystem::path& path, std::string_view bytes,
                                            Flush flush = Flush::ToDevice);

    // Creates `path` as a new file holding `bytes`; fails (returning why) when anything, a link
    // included, already has that name. Owner-only, flushed.
    static std::optional<std::string> WriteNew(const std::filesystem::path& path, std::string_view bytes);

    // Renames `from` to `to` unless something already has the name `to`; returns why it did not.
    static std::optional<std::string> MoveWithoutReplacing(const std::filesystem::path& from,
                                                           const std::filesystem::path& to);

    // Creates `folder` and its missing parents, each readable by the owner only (0700); folders that
    // exist are left as they are. Returns why it failed.
    static std::optional<std::string> CreateFolders(const std::filesystem::path& folder);

    // The whole content of `path`, or none when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);

    // Whether `candidate`, a file beside `target`, is named as a temporary file of a write of
    // `target`. Such files that a crash left are removed by the next write.
    static bool IsTemporaryFileOf(const std::filesystem::path& target,
                                  const std::filesystem::path& candidate);
};

}  // namespace fd::prefs
