#pragma once

#include <string>
#include <vector>

namespace fd {

// One named parameter as the server sends it in lists of parameters (award actions, condition
// triggers): {"attribute_name": ..., "value": ...}. JSON form in SerializebleKeyValuePairJson.h.
class SerializebleKeyValuePair {
public:
    std::string KeyName;
    std::string KeyValue;

    // The value of the first pair named `key` (exact comparison); the empty text when none is.
    static std::string GetValue(const std::vector<SerializebleKeyValuePair>& paramsArray,
                                const std::string& key);
};

}  // namespace fd
