#pragma once

namespace fd {

// The city's happiness in percent, kept in the player's city record. Every write announces
// itself (UpdatePopulationSatisfactionSignal, then SignalOnUpdatedHappiness), also when the
// value is unchanged. Main thread only.
class IHappinessData {
public:
    IHappinessData() = default;
    IHappinessData(const IHappinessData&) = delete;
    IHappinessData& operator=(const IHappinessData&) = delete;
    virtual ~IHappinessData() = default;

    virtual int TotalHappinessPercent() const = 0;
    // Writes the value that the server returned (with a confirmed move or a finished
    // construction, or asked for by UpdateHappiness).
    virtual void UpdateData(int happinessPercent) = 0;
    // The value before the last write.
    virtual int PreviousHappinessPercent() const = 0;
    virtual void PreviousHappinessPercent(int value) = 0;
    // Asks the server for the happiness and writes its answer; a failed request changes nothing.
    virtual void UpdateHappiness() = 0;
};

}  // namespace fd
