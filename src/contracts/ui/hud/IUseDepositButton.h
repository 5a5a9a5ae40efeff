#pragma once

namespace fd {

class MapObjectView;

// The use-deposit button over a map object that a consumer on the map waits for, shown when
// ShowUseDepositButtonSignal asks for it over the object's view. The provider keeps the button it
// shows (ICommonDepositProvider::UseDepositButtonView) while it is shown. Its use button hands the
// object to that consumer (IMapObjectProvider::SendToMapObjectConsumer) and hides it. Main thread
// only.
class IUseDepositButton {
public:
    IUseDepositButton() = default;
    IUseDepositButton(const IUseDepositButton&) = delete;
    IUseDepositButton& operator=(const IUseDepositButton&) = delete;
    virtual ~IUseDepositButton() = default;

    // Shows the button over `view`, whose model is the provider.
    virtual void Show(MapObjectView& view) = 0;
    virtual void Hide() = 0;
    // The press of its use button.
    virtual void OnUse() = 0;
};

}  // namespace fd
