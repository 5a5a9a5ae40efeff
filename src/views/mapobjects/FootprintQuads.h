#pragma once

#include <map>
#include <memory>
#include <utility>

namespace fd {

namespace engine {
struct Mesh;
}

// The footprint quads of a context's map object views: one immutable mesh per width and depth,
// shared by every view that has them (a city has thousands of views of a few sizes). An entry lives
// as long as a view holds its mesh. Main thread only, as the views are.
class FootprintQuads {
public:
    FootprintQuads();
    FootprintQuads(const FootprintQuads&) = delete;
    FootprintQuads& operator=(const FootprintQuads&) = delete;
    ~FootprintQuads();

    // The quad of `sx` by `sz`, made when no view holds one.
    std::shared_ptr<const engine::Mesh> Share(float sx, float sz);

    // The quad of `sx` by `sz` as the views lay it: flat on the ground, turned to the map.
    static std::shared_ptr<const engine::Mesh> Make(float sx, float sz);

private:
    std::map<std::pair<float, float>, std::weak_ptr<const engine::Mesh>> m_quads;
};

}  // namespace fd
