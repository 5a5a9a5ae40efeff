#pragma once

#include <unordered_set>

namespace fd {

// What one Serialize writes through: the objects held by pointer that are being written, so that
// a member leading back to one of them is left out instead of written again without end. Made by
// whoever starts the writing (SerializeObject) and handed to every writer below it, so two
// writings never share one, on one thread or on several.
class JsonWriteContext final {
public:
    // Marks `object` as being written; false when it already is (the member would loop).
    bool Enter(const void* object) { return m_writing.insert(object).second; }
    // `object` is written.
    void Leave(const void* object) { m_writing.erase(object); }

private:
    std::unordered_set<const void*> m_writing;
};

}  // namespace fd
