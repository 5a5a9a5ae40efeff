#pragma once

#include <memory>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/merge/ICommonDepositProvider.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "contracts/ui/hud/IUseDepositButton.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd::testing {

// Stands in for the use-deposit button until its view lands: it shows itself over the view that
// ShowUseDepositButtonSignal names (kept by the view's model as its button), and its press hands
// that model to the consumer waiting for it, then hides.
class UseDepositButtonDouble final : public IUseDepositButton {
public:
    explicit UseDepositButtonDouble(ShowUseDepositButtonSignal& show)
        : m_show(show.AddListener([this](MapObjectView* view) {
              if (view != nullptr) {
                  Show(*view);
              }
          })) {}
    ~UseDepositButtonDouble() override { Hide(); }

    void Show(MapObjectView& view) override {
        Hide();
        m_model = view.MapObjectModel();
        if (auto* provider = dynamic_cast<ICommonDepositProvider*>(m_model.get())) {
            provider->UseDepositButtonView(this);
        }
        ++shows;
    }
    void Hide() override {
        if (auto* provider = dynamic_cast<ICommonDepositProvider*>(m_model.get());
            provider != nullptr && provider->UseDepositButtonView() == this) {
            provider->UseDepositButtonView(nullptr);
        }
        m_model = nullptr;
    }
    void OnUse() override {
        const std::shared_ptr<IMapObject> model = m_model;
        Hide();
        auto* provider = dynamic_cast<IMapObjectProvider*>(model.get());
        delivered = provider != nullptr && provider->SendToMapObjectConsumer();
    }

    bool IsShown() const { return m_model != nullptr; }
    const std::shared_ptr<IMapObject>& Model() const { return m_model; }
    int shows = 0;
    bool delivered = false;

private:
    signals::ScopedConnection m_show;
    std::shared_ptr<IMapObject> m_model;
};

}  // namespace fd::testing
