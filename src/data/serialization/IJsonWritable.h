#pragma once

#include <nlohmann/json_fwd.hpp>

namespace fd {

class JsonWriteContext;

// A model held through an interface that can write itself as one JSON object (the serializer's
// Serialize reaches such members through the pointer's dynamic type). Its members held by pointer
// are written with WriteValue within `context` (SerializationConvertersJson.h), which leaves out
// one that leads back to an object being written.
class IJsonWritable {
public:
    IJsonWritable() = default;
    IJsonWritable(const IJsonWritable&) = default;
    IJsonWritable& operator=(const IJsonWritable&) = default;
    virtual ~IJsonWritable() = default;

    virtual void WriteJson(nlohmann::json& json, JsonWriteContext& context) const = 0;
};

}  // namespace fd
