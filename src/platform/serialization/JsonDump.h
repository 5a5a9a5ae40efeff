#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace fd::serialization {

// The compact text of `json`, byte for byte what json.dump() writes, in a fraction of its time for
// documents that hold long texts (a text with nothing to escape is copied whole). Bytes that are
// not UTF-8 make the library's own error (type_error 316), as dump() does.
std::string DumpJson(const nlohmann::json& json);

}  // namespace fd::serialization
