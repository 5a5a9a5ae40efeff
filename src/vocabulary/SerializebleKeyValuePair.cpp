/*
 * Looks up a parameter by a linear search; an empty result can mean a missing key or an empty
 * value.
 */
#include "vocabulary/SerializebleKeyValuePair.h"

namespace fd {

std::string SerializebleKeyValuePair::GetValue(const std::vector<SerializebleKeyValuePair>& paramsArray,
                                               const std::string& key) {
    for (const SerializebleKeyValuePair& pair : paramsArray) {
        if (pair.KeyName == key) {
            return pair.KeyValue;
        }
    }
    return {};
}

}  // namespace fd
