#pragma once

// The stored forms of the camera settings: the asset's (with its underscore field names) and the
// six records' (one JSON object per record, members named as the record's fields, in order).
// Only .cpp files include this header.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "camera/GameCameraSettings.h"
#include "vocabulary/Result.h"

namespace fd {

void to_json(nlohmann::json& json, const GameCameraSettings& asset);
void from_json(const nlohmann::json& json, GameCameraSettings& asset);

// The record's text read into `into`: false for an empty text or null (`into` unchanged), an error
// for text that is not a JSON object of the record (`into` unchanged).
Result<bool> ReadJsonText(std::string_view text, ObjectDragCameraSettings& into);
Result<bool> ReadJsonText(std::string_view text, MiscCameraSettings& into);
Result<bool> ReadJsonText(std::string_view text, TimingCameraSettings& into);
Result<bool> ReadJsonText(std::string_view text, InertiaCameraSettings& into);
Result<bool> ReadJsonText(std::string_view text, SwipeCameraSettings& into);
Result<bool> ReadJsonText(std::string_view text, ZoomCameraSettings& into);

std::string WriteJsonText(const ObjectDragCameraSettings& value);
std::string WriteJsonText(const MiscCameraSettings& value);
std::string WriteJsonText(const TimingCameraSettings& value);
std::string WriteJsonText(const InertiaCameraSettings& value);
std::string WriteJsonText(const SwipeCameraSettings& value);
std::string WriteJsonText(const ZoomCameraSettings& value);

}  // namespace fd
