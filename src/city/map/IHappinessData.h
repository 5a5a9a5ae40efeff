#pragma once

namespace fd {

// The city's total happiness percentage, as the server last reported it. Main thread only.
class IHappinessData {
public:
    IHappinessData() = default;
    IHappinessData(const IHappinessData&) = delete;
    IHappinessData& operator=(const IHappinessData&) = delete;
    virtual ~IHappinessData() = default;

    virtual int Happiness() const = 0;
    virtual void UpdateData(int percent) = 0;
};

}  // namespace fd
