#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace fd::serialization {

// JSON text read into a document, as nlohmann::json::parse reads it, in about two thirds of its
// time: simdjson reads the text, and the document is built from what it read.
//
// A text the JSON library reads gives the same document: the same values of the same types
// (integers as unsigned when they are not negative, as signed when they are, as floating-point
// numbers when they fit neither), members in the library's order, the last of repeated names. A
// text it refuses is handed to the library, so the failure is its own: ParseJson throws the
// library's parse_error (its message and byte), ParseJsonOrDiscarded gives a discarded value.
// Any depth of nesting is read.
nlohmann::json ParseJson(std::string_view text);
nlohmann::json ParseJsonOrDiscarded(std::string_view text);

// Frees what `document` holds and leaves it null: the values of each container first, then the
// container, for the depths ParseJson copies (deeper ones go the library's way). The library's own
// destruction moves every element of a document onto a list of its own before it frees it; a
// reader that is done with a large document hands it here instead.
void FreeJson(nlohmann::json& document) noexcept;

}  // namespace fd::serialization
