#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace fd::bundles {

// True when `name` can be one part of a bundle path or URL: not empty, no "/" or "\", no ":", no
// ".." anywhere, no control characters, not "." alone, and none of "%", "?" and "#", which an
// address reads as an escape ("%2e%2e%2f" is "../"), a query or a fragment. Bundle names come from
// manifests and other content, so every name becomes a path part only through this test.
bool IsSafeBundleName(std::string_view name);

// `left` and `part` joined as the platform joins paths: one "/" between them unless `left` already
// ends with "/" or "\" (or is empty). None, with a logged error ("[AssetBundles] Refused bundle path
// part ..."), when `part` is not a safe name.
std::optional<std::string> JoinBundlePath(std::string_view left, std::string_view part);

// `root` followed by every part of `parts`, joined as above; none (logged) when any part is unsafe.
// The root itself (a data folder, the store's address) is trusted and not checked.
std::optional<std::string> JoinBundlePath(std::string_view root,
                                          std::initializer_list<std::string_view> parts);

// The read-only data folder's bundle root: "<read-only data folder>/AssetBundles".
std::string LocalBundleRoot();

}  // namespace fd::bundles
