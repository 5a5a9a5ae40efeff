#pragma once

namespace fd {

// The part of the player's wallet that takes coins in, for the code below the player's resources
// that pays coins out (a building view granting a claimed gift). The player's resources are bound
// under it too. Main thread only.
class ISoftCurrencyWallet {
public:
    ISoftCurrencyWallet() = default;
    ISoftCurrencyWallet(const ISoftCurrencyWallet&) = delete;
    ISoftCurrencyWallet& operator=(const ISoftCurrencyWallet&) = delete;
    virtual ~ISoftCurrencyWallet() = default;

    // Adds `amount` coins to the balance and announces the new balance.
    virtual void AddSoftCurrency(int amount) = 0;
};

}  // namespace fd
