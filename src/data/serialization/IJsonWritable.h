#pragma once

#include <nlohmann/json_fwd.hpp>

namespace fd {

// A model held through an interface that can write itself as one JSON object (the serializer's
// Serialize reaches such members through the pointer's dynamic type).
class IJsonWritable {
public:
    IJsonWritable() = default;
    IJsonWritable(const IJsonWritable&) = default;
    IJsonWritable& operator=(const IJsonWritable&) = default;
    virtual ~IJsonWritable() = default;

    virtual void WriteJson(nlohmann::json& json) const = 0;
};

}  // namespace fd
