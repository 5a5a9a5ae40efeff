#pragma once

namespace fd {

// The tab the bank opens on; the boxed argument of ShowWindowSignal for the bank.
enum class BankTabType { Default = 0, Offers = 1, Soft = 2, Hard = 3, Gems = 4 };

// The bank panel: opened through ShowWindowSignal under this view type, with a BankTabType as its
// argument. The panel's view implements it and its mediator is mapped under it.
class IBankView {
public:
    IBankView() = default;
    IBankView(const IBankView&) = delete;
    IBankView& operator=(const IBankView&) = delete;
    virtual ~IBankView() = default;
};

}  // namespace fd
