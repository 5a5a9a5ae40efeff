#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fd::prefs {

// Writing a whole file so that a crash never leaves it half-written: the bytes go to a temporary
// file beside the target ("<name>.tmp"), are flushed to the device, and the temporary file is then
// renamed over the target. Until the rename the previous file stays intact; afterwards the new
// one is complete. Files are created readable and writable by the owner only. Any thread, but
// not two writers of one path at once.
class AtomicFile final {
public:
    // Called after the temporary file is complete and before the rename; returning false stops
    // the write there, as a crash would (tests use it). Process-wide; null by default.
    using BeforeRenameHook = std::function<bool(const std::filesystem::path& target)>;
    static void SetBeforeRenameHook(BeforeRenameHook hook);

    // Writes `bytes` to `path`, creating missing folders. On failure returns why, and the previous
    // content of `path` is untouched.
    static std::optional<std::string> Write(const std::filesystem::path& path, std::string_view bytes);

    // The whole content of `path`, or none when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);

    static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
};

}  // namespace fd::prefs
