#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "localserver/Routes.h"

namespace fd::localserver {

// The value of a request's first parameter of that name; empty when it has none.
std::string Param(const Parameters& parameters, std::string_view name);

// The whole text as a decimal int; none for anything else (empty, trailing characters, out of range).
std::optional<int> IntegerOfText(const std::string& text);

// An error answer of that status, with the message, in the game server's error form.
RouteAnswer ErrorAnswer(int status, const std::string& message);

// The text of the data file `name` in `dir`; false with `error` ("cannot read <path>") when it
// cannot be read.
bool ReadDataFile(const std::string& dir, std::string_view name, std::string& text, std::string& error);

// The building catalogue's entry of (type, level) in its "buildings" list; null when it has none.
const nlohmann::json* FindCatalogueEntry(const nlohmann::json& catalogue, int typeId, int level);

}  // namespace fd::localserver
