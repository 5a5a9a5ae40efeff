#pragma once

#include "data/serialization/IJsonReadable.h"
#include "data/serialization/IJsonWritable.h"

namespace fd {

// One record of the local data file. Its type declares itself storable by registering with
// LocalDataEntryTypes under a kind name; the file keeps each entry as its kind and its JSON.
class ILocalDataEntry : public IJsonReadable, public IJsonWritable {
public:
    // Whether the entry is a cached answer that the file's age limit expires. Records that must
    // survive until they are settled (a pending store purchase) return false.
    virtual bool ExpiresWithCache() const { return true; }
    // Entry equality for isContains and Remove: identity unless the entry says otherwise.
    virtual bool Equals(const ILocalDataEntry& other) const { return this == &other; }
};

}  // namespace fd
