#pragma once

namespace fd {

class IUseDepositButton;

// A map object over which the use-deposit button is shown while a consumer waits for it (debris,
// decorations). It keeps the button shown over it; the button sets and clears it.
class ICommonDepositProvider {
public:
    ICommonDepositProvider() = default;
    ICommonDepositProvider(const ICommonDepositProvider&) = delete;
    ICommonDepositProvider& operator=(const ICommonDepositProvider&) = delete;
    virtual ~ICommonDepositProvider() = default;

    // The use-deposit button shown over the object now; null when none is.
    virtual IUseDepositButton* UseDepositButtonView() const = 0;
    virtual void UseDepositButtonView(IUseDepositButton* button) = 0;
};

}  // namespace fd
