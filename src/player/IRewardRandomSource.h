#pragma once

namespace fd {

// The random numbers of the reward pools' draws. The game binds the engine's shared source; a test
// binds its own to walk every value of a draw. Main thread only.
class IRewardRandomSource {
public:
    IRewardRandomSource() = default;
    IRewardRandomSource(const IRewardRandomSource&) = delete;
    IRewardRandomSource& operator=(const IRewardRandomSource&) = delete;
    virtual ~IRewardRandomSource() = default;

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// The engine's shared random source (random::Random).
class EngineRewardRandomSource final : public IRewardRandomSource {
public:
    int Range(int minInclusive, int maxExclusive) override;
};

}  // namespace fd
