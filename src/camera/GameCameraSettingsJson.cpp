/*
 * Turns the camera settings asset and its six records into JSON and back. Each record reader hands
 * a small lambda to ReadRecord, which parses the text, fills a new record and assigns it to the
 * caller's only on success; the record writers build an ordered object and dump it to text. The
 * asset goes through from_json and to_json, which the nlohmann library finds by argument type, and
 * from_json fills the asset in place. Both forms store the drag settings through the same pair of
 * helpers.
 */
#include "camera/GameCameraSettingsJson.h"

#include <exception>
#include <functional>
#include <memory>

#include "data/serialization/ValueReadersJson.h"
#include "platform/serialization/JsonParse.h"

namespace fd {

namespace {

// Leaves `into` as it is when the key is missing or holds something other than an object, so a
// stored null or number does not disturb the default. find also gives end() when `json` itself is
// not an object.
void ReadVector2(const nlohmann::json& json, std::string_view key, engine::Vector2& into) {
    if (const auto it = json.find(key); it != json.end() && it->is_object()) {
        ReadMember(*it, "x", into.x);
        ReadMember(*it, "y", into.y);
    }
}

nlohmann::ordered_json WriteVector2(engine::Vector2 value) {
    nlohmann::ordered_json json;
    json["x"] = value.x;
    json["y"] = value.y;
    return json;
}

// Overwrites fields in the object the caller passes. Both callers pass a newly made one, so a
// stored object holding just an OuterEllipseSpeed of 8 yields that speed with the default radius
// of 0.7.
void ReadDragSettings(const nlohmann::json& json, ObjectDragSettings& into) {
    ReadMember(json, "MoveObjectSmooth", into.MoveObjectSmooth);
    ReadMember(json, "MoveCropsSmooth", into.MoveCropsSmooth);
    ReadMember(json, "MoveObjectSmoothSpeedMult", into.MoveObjectSmoothSpeedMult);
    ReadMember(json, "MoveObjectMinDistToDrag", into.MoveObjectMinDistToDrag);
    ReadMember(json, "MoveObjectMaxDistToDrag", into.MoveObjectMaxDistToDrag);
    ReadMember(json, "MoveObjectSpeedDragToCenterX", into.MoveObjectSpeedDragToCenterX);
    ReadMember(json, "MoveObjectSpeedDragToCenterY", into.MoveObjectSpeedDragToCenterY);
    ReadMember(json, "OuterEllipseRadius", into.OuterEllipseRadius);
    ReadMember(json, "OuterEllipseSpeed", into.OuterEllipseSpeed);
    ReadMember(json, "OuterEllipseTrigger", into.OuterEllipseTrigger);
}

// ordered_json keeps keys in the order they are added, where plain nlohmann::json sorts them by
// name, so the order of these lines is the order in a dumped record.
nlohmann::ordered_json WriteDragSettings(const ObjectDragSettings& value) {
    nlohmann::ordered_json json;
    json["MoveObjectSmooth"] = value.MoveObjectSmooth;
    json["MoveCropsSmooth"] = value.MoveCropsSmooth;
    json["MoveObjectSmoothSpeedMult"] = value.MoveObjectSmoothSpeedMult;
    json["MoveObjectMinDistToDrag"] = value.MoveObjectMinDistToDrag;
    json["MoveObjectMaxDistToDrag"] = value.MoveObjectMaxDistToDrag;
    json["MoveObjectSpeedDragToCenterX"] = value.MoveObjectSpeedDragToCenterX;
    json["MoveObjectSpeedDragToCenterY"] = value.MoveObjectSpeedDragToCenterY;
    json["OuterEllipseRadius"] = value.OuterEllipseRadius;
    json["OuterEllipseSpeed"] = value.OuterEllipseSpeed;
    json["OuterEllipseTrigger"] = value.OuterEllipseTrigger;
    return json;
}

// Parses `text` as one JSON object and reads it into a copy of `into` with `read`; `into` takes the
// copy only when everything was read.
template <typename T>
Result<bool> ReadRecord(std::string_view text, T& into,
                        const std::function<void(const nlohmann::json&, T&)>& read) {
    // Tested before parsing because an empty text is not valid JSON and would end up as an error.
    if (text.empty()) {
        return false;
    }
    try {
        const nlohmann::json json = serialization::ParseJson(text);
        // A text of just null is valid JSON, so it has to be caught ahead of the object test
        // below, which would report it as an error.
        if (json.is_null()) {
            return false;
        }
        // Arrays and bare values stop here, before `read` looks for members. For the text [1] the
        // message is "expected a JSON object, got array".
        if (!json.is_object()) {
            return Error{std::string("expected a JSON object, got ") + json.type_name()};
        }
        // Starts from the type's own defaults, not from what `into` holds, so members missing in
        // the text do not keep their earlier values: {"TimeToZoomRatio":0.1} read over ratios of
        // 0.05 and 0.05 gives a distance ratio of 0 and a zoom ratio of 0.1.
        T record;
        read(json, record);
        // Reached only if `read` did not throw; an exception part-way through affects just the
        // local record.
        into = std::move(record);
        return true;
    } catch (const nlohmann::json::parse_error& error) {
        // parse_error also derives from std::exception, so this handler must stay ahead of the
        // general one or the byte position would be lost.
        return Error{"not valid JSON at byte " + std::to_string(error.byte)};
    } catch (const std::exception& error) {
        return Error{error.what()};
    }
}

}  // namespace

// Works without a temporary copy, unlike ReadRecord: if a read throws, the members before it
// already hold their new values. A member the JSON leaves out keeps what the asset held, which is
// 4 for _minZoom in a new asset.
void from_json(const nlohmann::json& json, GameCameraSettings& asset) {
    ReadMember(json, "_minZoom", asset._minZoom);
    ReadMember(json, "_maxZoom", asset._maxZoom);
    ReadMember(json, "_defaultZoom", asset._defaultZoom);
    ReadMember(json, "_normalZoom", asset._normalZoom);
    ReadMember(json, "_minZoomOverflow", asset._minZoomOverflow);
    ReadMember(json, "_maxZoomOverflow", asset._maxZoomOverflow);
    ReadMember(json, "_zoomSensitivity", asset._zoomSensitivity);
    ReadMember(json, "_autoZoomDefaultSpeed", asset._autoZoomDefaultSpeed);
    ReadMember(json, "_autoZoomSpeed", asset._autoZoomSpeed);
    ReadMember(json, "_defaultTutorialZoom", asset._defaultTutorialZoom);
    ReadMember(json, "_defaultTutorialCameraSpeed", asset._defaultTutorialCameraSpeed);
    // The stored list replaces the old one whole: an empty array clears it, while a missing key or
    // a value that is not an array keeps it.
    if (const auto it = json.find("_mapObjectZoom"); it != json.end() && it->is_array()) {
        std::vector<MapObjectZoom> zooms;
        for (const nlohmann::json& entry : *it) {
            MapObjectZoom zoom;
            ReadMember(entry, "_zoomObject", zoom._zoomObject);
            if (const auto dimension = entry.find("_dimensionObject");
                dimension != entry.end() && dimension->is_object()) {
                // Read by hand because Vector2F names its parts X and Y, while ReadVector2 fills
                // an engine::Vector2; the stored keys are lower-case in both cases.
                ReadMember(*dimension, "x", zoom._dimensionObject.X);
                ReadMember(*dimension, "y", zoom._dimensionObject.Y);
            }
            zooms.push_back(zoom);
        }
        asset._mapObjectZoom = std::move(zooms);
    }
    ReadMember(json, "_swipeSensitivityMin", asset._swipeSensitivityMin);
    ReadMember(json, "_swipeSensitivityMax", asset._swipeSensitivityMax);
    ReadMember(json, "_autoSwipeSpeed", asset._autoSwipeSpeed);
    ReadMember(json, "_swipeObjectCoefficient", asset._swipeObjectCoefficient);
    ReadVector2(json, "_minSwipeObjectBorder", asset._minSwipeObjectBorder);
    ReadVector2(json, "_maxSwipeObjectBorder", asset._maxSwipeObjectBorder);
    ReadMember(json, "_inertialLag", asset._inertialLag);
    ReadMember(json, "_inertialDamp", asset._inertialDamp);
    ReadMember(json, "_inertialThreshold", asset._inertialThreshold);
    ReadMember(json, "_easingFunction", asset._easingFunction);
    ReadMember(json, "_timeToDistanceRatio", asset._timeToDistanceRatio);
    ReadMember(json, "_timeToZoomRatio", asset._timeToZoomRatio);
    if (const auto it = json.find("_objectDragSettings"); it != json.end() && it->is_object()) {
        // Makes a new object instead of writing into the present one, so records that share the
        // old pointer do not change, and fields missing in the stored object take the defaults
        // rather than the asset's earlier values.
        auto drag = std::make_shared<ObjectDragSettings>();
        ReadDragSettings(*it, *drag);
        asset._objectDragSettings = std::move(drag);
    }
    ReadMember(json, "_shouldFocusAfterMoved", asset._shouldFocusAfterMoved);
    ReadMember(json, "_shouldFocusAfterSelected", asset._shouldFocusAfterSelected);
    ReadMember(json, "_isZoomElastic", asset._isZoomElastic);
    ReadMember(json, "_correctDragVelocity", asset._correctDragVelocity);
}

void to_json(nlohmann::json& json, const GameCameraSettings& asset) {
    nlohmann::ordered_json out;
    out["_minZoom"] = asset._minZoom;
    out["_maxZoom"] = asset._maxZoom;
    out["_defaultZoom"] = asset._defaultZoom;
    out["_normalZoom"] = asset._normalZoom;
    out["_minZoomOverflow"] = asset._minZoomOverflow;
    out["_maxZoomOverflow"] = asset._maxZoomOverflow;
    out["_zoomSensitivity"] = asset._zoomSensitivity;
    out["_autoZoomDefaultSpeed"] = asset._autoZoomDefaultSpeed;
    out["_autoZoomSpeed"] = asset._autoZoomSpeed;
    out["_defaultTutorialZoom"] = asset._defaultTutorialZoom;
    out["_defaultTutorialCameraSpeed"] = asset._defaultTutorialCameraSpeed;
    // Made an array explicitly since a default ordered_json is null: an asset without zooms then
    // stores [], which from_json accepts as an empty list.
    nlohmann::ordered_json zooms = nlohmann::ordered_json::array();
    for (const MapObjectZoom& zoom : asset._mapObjectZoom) {
        nlohmann::ordered_json entry;
        entry["_zoomObject"] = zoom._zoomObject;
        entry["_dimensionObject"] = WriteVector2({zoom._dimensionObject.X, zoom._dimensionObject.Y});
        zooms.push_back(std::move(entry));
    }
    out["_mapObjectZoom"] = std::move(zooms);
    out["_swipeSensitivityMin"] = asset._swipeSensitivityMin;
    out["_swipeSensitivityMax"] = asset._swipeSensitivityMax;
    out["_autoSwipeSpeed"] = asset._autoSwipeSpeed;
    out["_swipeObjectCoefficient"] = asset._swipeObjectCoefficient;
    out["_minSwipeObjectBorder"] = WriteVector2(asset._minSwipeObjectBorder);
    out["_maxSwipeObjectBorder"] = WriteVector2(asset._maxSwipeObjectBorder);
    out["_inertialLag"] = asset._inertialLag;
    out["_inertialDamp"] = asset._inertialDamp;
    out["_inertialThreshold"] = asset._inertialThreshold;
    // Stored as the enumerator's number, so reordering the values of tween::Ease would change the
    // meaning of JSON already written.
    out["_easingFunction"] = static_cast<int>(asset._easingFunction);
    out["_timeToDistanceRatio"] = asset._timeToDistanceRatio;
    out["_timeToZoomRatio"] = asset._timeToZoomRatio;
    // A null pointer is written as a full set of default drag settings, so the stored member is an
    // object in either case and from_json can make a non-null pointer from it.
    out["_objectDragSettings"] =
        WriteDragSettings(asset._objectDragSettings ? *asset._objectDragSettings : ObjectDragSettings{});
    out["_shouldFocusAfterMoved"] = asset._shouldFocusAfterMoved;
    out["_shouldFocusAfterSelected"] = asset._shouldFocusAfterSelected;
    out["_isZoomElastic"] = asset._isZoomElastic;
    out["_correctDragVelocity"] = asset._correctDragVelocity;
    // ordered_json and json are different types, so the result crosses over as text. The target
    // sorts its keys by name, so the order built above does not carry over into `json`.
    json = serialization::ParseJson(out.dump());
}

// A present object gets its own new ObjectDragSettings, shared with no asset until a CopyTo. With
// the member missing or null the read still succeeds, and the assignment in ReadRecord replaces
// any pointer `into` had with null.
Result<bool> ReadJsonText(std::string_view text, ObjectDragCameraSettings& into) {
    // The type argument is written out because a lambda is not a std::function: with T left to
    // deduction the call would not compile.
    return ReadRecord<ObjectDragCameraSettings>(text, into, [](const nlohmann::json& json, auto& record) {
        if (const auto it = json.find("ObjectDragSettings"); it != json.end() && it->is_object()) {
            record.ObjectDragSettings = std::make_shared<ObjectDragSettings>();
            ReadDragSettings(*it, *record.ObjectDragSettings);
        }
    });
}

Result<bool> ReadJsonText(std::string_view text, MiscCameraSettings& into) {
    return ReadRecord<MiscCameraSettings>(text, into, [](const nlohmann::json& json, auto& record) {
        ReadMember(json, "ShouldFocusAfterMoved", record.ShouldFocusAfterMoved);
        ReadMember(json, "ShouldFocusAfterSelected", record.ShouldFocusAfterSelected);
        ReadMember(json, "IsZoomElastic", record.IsZoomElastic);
        ReadMember(json, "CorrectDragVelocity", record.CorrectDragVelocity);
    });
}

Result<bool> ReadJsonText(std::string_view text, TimingCameraSettings& into) {
    return ReadRecord<TimingCameraSettings>(text, into, [](const nlohmann::json& json, auto& record) {
        ReadMember(json, "TimeToDistanceRatio", record.TimeToDistanceRatio);
        ReadMember(json, "TimeToZoomRatio", record.TimeToZoomRatio);
    });
}

// The object {} is accepted as a record: the result is true and all three values become 0.
Result<bool> ReadJsonText(std::string_view text, InertiaCameraSettings& into) {
    return ReadRecord<InertiaCameraSettings>(text, into, [](const nlohmann::json& json, auto& record) {
        ReadMember(json, "InertialLag", record.InertialLag);
        ReadMember(json, "InertialDamp", record.InertialDamp);
        ReadMember(json, "InertialThreshold", record.InertialThreshold);
    });
}

Result<bool> ReadJsonText(std::string_view text, SwipeCameraSettings& into) {
    return ReadRecord<SwipeCameraSettings>(text, into, [](const nlohmann::json& json, auto& record) {
        ReadMember(json, "SwipeSensitivityMin", record.SwipeSensitivityMin);
        ReadMember(json, "SwipeSensitivityMax", record.SwipeSensitivityMax);
        ReadMember(json, "AutoSwipeSpeed", record.AutoSwipeSpeed);
        ReadMember(json, "SwipeObjectCoefficient", record.SwipeObjectCoefficient);
    });
}

// The nine keys must match those in the ZoomCameraSettings writer: a key renamed on one side is no
// longer found, and its value ends as 0.
Result<bool> ReadJsonText(std::string_view text, ZoomCameraSettings& into) {
    return ReadRecord<ZoomCameraSettings>(text, into, [](const nlohmann::json& json, auto& record) {
        ReadMember(json, "MinZoom", record.MinZoom);
        ReadMember(json, "MaxZoom", record.MaxZoom);
        ReadMember(json, "DefaultZoom", record.DefaultZoom);
        ReadMember(json, "NormalZoom", record.NormalZoom);
        ReadMember(json, "MinZoomOverflow", record.MinZoomOverflow);
        ReadMember(json, "MaxZoomOverflow", record.MaxZoomOverflow);
        ReadMember(json, "ZoomSensitivity", record.ZoomSensitivity);
        ReadMember(json, "DefaultTutorialZoom", record.DefaultTutorialZoom);
        ReadMember(json, "DefaultTutorialCameraSpeed", record.DefaultTutorialCameraSpeed);
    });
}

std::string WriteJsonText(const ObjectDragCameraSettings& value) {
    nlohmann::ordered_json json;
    // Both branches of the conditional need one type, hence the explicit ordered_json around
    // nullptr.
    json["ObjectDragSettings"] = value.ObjectDragSettings ? WriteDragSettings(*value.ObjectDragSettings)
                                                          : nlohmann::ordered_json(nullptr);
    return json.dump();
}

std::string WriteJsonText(const MiscCameraSettings& value) {
    nlohmann::ordered_json json;
    json["ShouldFocusAfterMoved"] = value.ShouldFocusAfterMoved;
    json["ShouldFocusAfterSelected"] = value.ShouldFocusAfterSelected;
    json["IsZoomElastic"] = value.IsZoomElastic;
    json["CorrectDragVelocity"] = value.CorrectDragVelocity;
    return json.dump();
}

std::string WriteJsonText(const TimingCameraSettings& value) {
    nlohmann::ordered_json json;
    json["TimeToDistanceRatio"] = value.TimeToDistanceRatio;
    json["TimeToZoomRatio"] = value.TimeToZoomRatio;
    return json.dump();
}

std::string WriteJsonText(const InertiaCameraSettings& value) {
    nlohmann::ordered_json json;
    json["InertialLag"] = value.InertialLag;
    json["InertialDamp"] = value.InertialDamp;
    json["InertialThreshold"] = value.InertialThreshold;
    return json.dump();
}

// dump() without an argument gives one line without spaces. The asset's defaults come out as
// {"SwipeSensitivityMin":5.0,"SwipeSensitivityMax":20.0,"AutoSwipeSpeed":3.0,"SwipeObjectCoefficient":0.0}.
std::string WriteJsonText(const SwipeCameraSettings& value) {
    nlohmann::ordered_json json;
    json["SwipeSensitivityMin"] = value.SwipeSensitivityMin;
    json["SwipeSensitivityMax"] = value.SwipeSensitivityMax;
    json["AutoSwipeSpeed"] = value.AutoSwipeSpeed;
    json["SwipeObjectCoefficient"] = value.SwipeObjectCoefficient;
    return json.dump();
}

// Writes all nine members whatever they hold, a zero as 0.0, so the text does not lean on the
// reader's defaults.
std::string WriteJsonText(const ZoomCameraSettings& value) {
    nlohmann::ordered_json json;
    json["MinZoom"] = value.MinZoom;
    json["MaxZoom"] = value.MaxZoom;
    json["DefaultZoom"] = value.DefaultZoom;
    json["NormalZoom"] = value.NormalZoom;
    json["MinZoomOverflow"] = value.MinZoomOverflow;
    json["MaxZoomOverflow"] = value.MaxZoomOverflow;
    json["ZoomSensitivity"] = value.ZoomSensitivity;
    json["DefaultTutorialZoom"] = value.DefaultTutorialZoom;
    json["DefaultTutorialCameraSpeed"] = value.DefaultTutorialCameraSpeed;
    return json.dump();
}

}  // namespace fd
