#include "platform/bundles/BundlePaths.h"

#include "platform/engine/Log.h"
#include "platform/prefs/DataFolders.h"

namespace fd::bundles {

bool IsSafeBundleName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char character : name) {
        const auto code = static_cast<unsigned char>(character);
        // '%' would be read as an escape once the name is in an address ("%2e%2e%2f" is "../" to
        // the store), and '?' and '#' would end its path there; no bundle name needs any of them.
        if (character == '/' || character == '\\' || character == ':' || character == '%' ||
            character == '?' || character == '#' || code < 0x20 || code == 0x7f) {
            return false;
        }
    }
    return true;
}

namespace {

// The name as it may appear in a log line: control characters become "?".
std::string Printable(std::string_view text) {
    std::string printable(text);
    for (char& character : printable) {
        const auto code = static_cast<unsigned char>(character);
        if (code < 0x20 || code == 0x7f) {
            character = '?';
        }
    }
    return printable;
}

}  // namespace

std::optional<std::string> JoinBundlePath(std::string_view left, std::string_view part) {
    if (!IsSafeBundleName(part)) {
        engine::Log::Error("[AssetBundles] Refused bundle path part \"" + Printable(part) +
                           "\": a bundle name may not hold path separators, escapes or \"..\".");
        return std::nullopt;
    }
    std::string joined(left);
    if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') {
        joined += '/';
    }
    joined += part;
    return joined;
}

std::optional<std::string> JoinBundlePath(std::string_view root,
                                          std::initializer_list<std::string_view> parts) {
    std::string joined(root);
    for (const std::string_view part : parts) {
        std::optional<std::string> next = JoinBundlePath(joined, part);
        if (!next) {
            return std::nullopt;
        }
        joined = std::move(*next);
    }
    return joined;
}

std::string LocalBundleRoot() {
    return (prefs::DataFolders::ReadOnlyDataPath() / "AssetBundles").string();
}

}  // namespace fd::bundles
