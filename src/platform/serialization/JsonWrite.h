#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace fd::serialization {

// The text `document.dump()` gives (compact, UTF-8 kept as it is), byte for byte, in a fraction of
// its time for documents of long strings: the library checks and copies a string's text a byte at
// a time, this copies the runs that need no escape whole and checks only what is not ASCII. A
// document holding a string that is not well-formed UTF-8 is handed to the library, so the failure
// is its own (its type_error 316, with its message). Numbers, booleans and null are written by the
// library's own writer.
std::string DumpJson(const nlohmann::json& document);

}  // namespace fd::serialization
