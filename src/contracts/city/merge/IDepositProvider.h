#pragma once

namespace fd {

// A map object that gives a deposit amount to a deposit consumer when dropped on it.
class IDepositProvider {
public:
    IDepositProvider() = default;
    IDepositProvider(const IDepositProvider&) = delete;
    IDepositProvider& operator=(const IDepositProvider&) = delete;
    virtual ~IDepositProvider() = default;

    virtual int DepositAmount() const = 0;
};

}  // namespace fd
