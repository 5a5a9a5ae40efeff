#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vocabulary/MapObjectId.h"
#include "vocabulary/Vector3F.h"

namespace fd {

class WorthData;

// What the mine button over a rock shows: where, the rock's name, the current partition's price,
// its place among the rock's partitions, the seconds of its timer (0 when none is to be shown) and
// what its press does (buys the partition).
struct MineButtonData {
    Vector3F Position;
    std::string Title;
    std::shared_ptr<WorthData> Price;
    MapObjectId Building;
    int IndexPartition = 0;
    int PartitionCount = 0;
    int TimerSeconds = 0;
    // The rock lies in the farm sector (a tree): its button harvests rather than mines.
    bool InFarm = false;
    // Buying the partition takes a worker.
    bool NeedWorker = false;
    // The highest level of the rock's type: above 1 the button offers the rock's info.
    int MaxLevel = 0;
    std::function<void()> Action;
};

// The pooled mine world button over a rock. Taken from the world-space canvas's pool, shown,
// hidden and given back. Main thread only.
class IMineWorldButton {
public:
    IMineWorldButton() = default;
    IMineWorldButton(const IMineWorldButton&) = delete;
    IMineWorldButton& operator=(const IMineWorldButton&) = delete;
    virtual ~IMineWorldButton() = default;

    virtual void Show(const MineButtonData& data) = 0;
    virtual void Hide() = 0;
};

}  // namespace fd
