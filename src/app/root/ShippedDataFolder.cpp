/*
 * Works out which folder a run reads its shipped data from and checks that it can be used. Choose
 * turns the named folder, or one beside the executable, into a normalised path, then tests the
 * folder and its settings subfolder, returning either a path or an error text. RunningExecutable
 * supplies a program path of the kind Choose expects.
 */
#include "app/root/ShippedDataFolder.h"

#include <system_error>

namespace fd {
namespace {

constexpr const char* kShippedFolderName = "data";
constexpr const char* kSettingsFolderName = "settings";

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

ShippedDataFolder ShippedDataFolder::Choose(const std::string& given,
                                            const std::filesystem::path& executable) {
    std::error_code error;
    const bool named = !given.empty();
    // The error code overload reports a failure through `error` instead of throwing.
    std::filesystem::path folder =
        named ? std::filesystem::absolute(given, error) : executable.parent_path() / kShippedFolderName;
    if (error) {
        // When no absolute path can be made, the text as given is still checked and named in the
        // message.
        folder = given;
    }
    // Works on the text alone, so "/a/b/../data" becomes "/a/data" without reading the disk.
    folder = folder.lexically_normal();
    const std::string what =
        named ? "the data folder '" + folder.string() + "' (--data)"
              : "the shipped data folder '" + folder.string() + "' beside the game's executable";
    if (!IsFolder(folder)) {
        std::error_code ignored;
        // Tells a plain file in the folder's place from nothing at all, so that the message names
        // the right cause.
        const bool exists = std::filesystem::exists(folder, ignored);
        return {{},
                what + (exists ? " is not a folder" : " does not exist") +
                    (named ? std::string() : "; name the data folder with --data DIR")};
    }
    const std::filesystem::path settings = folder / kSettingsFolderName;
    if (!IsFolder(settings)) {
        return {{}, what + " has no settings folder: '" + settings.string() + "' does not exist"};
    }
    return {folder, {}};
}

std::filesystem::path ShippedDataFolder::RunningExecutable(const char* argv0) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !path.empty()) {
        return path;
    }
    path = std::filesystem::absolute(argv0 != nullptr ? argv0 : "", error);
    return error ? std::filesystem::path(argv0 != nullptr ? argv0 : "") : path;
}

}  // namespace fd
