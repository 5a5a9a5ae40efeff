/*
 * Renders a two-component vector as text, either as two floats with a space between or as a JSON
 * object.
 */
#include "data/helpers/SerializationExtensions.h"

#include <nlohmann/json.hpp>

#include "vocabulary/TextForm.h"

namespace fd {

std::string SerializationExtensions::ToReadableValue(const Vector2F& cell) {
    return FloatToText(cell.X) + " " + FloatToText(cell.Y);
}

std::string SerializationExtensions::ToJsonString(const Vector2F& cell) {
    nlohmann::json json;
    json["x"] = cell.X;
    json["y"] = cell.Y;
    // Without an indent argument the text is one compact line.
    return json.dump();
}

}  // namespace fd
