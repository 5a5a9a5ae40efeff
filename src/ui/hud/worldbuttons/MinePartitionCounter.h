#pragma once

#include <string_view>
#include <vector>

namespace fd {

namespace engine {
class GameObject;
}
namespace ui {
class Image;
}

// The row of a rock's partitions on its mine button: one icon per partition under a holder, the
// first on the right ("RightPartition", or "SinglePartition" alone), the second "Penultimate" (or
// "LeftPartition" when there are two), the last "LeftPartition", the others "StandardPartition".
// The partitions already mined are fully transparent. Main thread only.
class MinePartitionCounter {
public:
    static constexpr std::string_view kSingle = "SinglePartition";
    static constexpr std::string_view kRight = "RightPartition";
    static constexpr std::string_view kPenultimate = "PenultimatePartition";
    static constexpr std::string_view kStandard = "StandardPartition";
    static constexpr std::string_view kLeft = "LeftPartition";

    // The name of the icon at `position` of a row of `size`.
    static std::string_view IconName(int position, int size);

    // The holder's icons are made afresh: `size` icons, those below `index` transparent. The
    // holder's earlier children are destroyed.
    void InitCounter(engine::GameObject& holder, int size, int index);
    // The partition before `index` is mined: its icon turns transparent. An index outside the row is
    // logged and changes nothing.
    void ConsumePartition(int index);

    int Size() const { return static_cast<int>(m_icons.size()); }
    // Whether the icon at `position` shows (false outside the row).
    bool IconShown(int position) const;

private:
    std::vector<ui::Image*> m_icons;  // not owned: the holder's children own them
};

}  // namespace fd
