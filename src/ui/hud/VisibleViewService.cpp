/*
 * Hides the registered views while the construct controller is on and shows them again when it
 * goes off. One flag holds the current state; the signal flips it and Push hands it to the views,
 * while Add brings a newcomer in line. Views are kept as raw pointers, so each must be removed
 * before it is destroyed.
 */
#include "ui/hud/VisibleViewService.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/ui/hud/IVisibleView.h"
#include "contracts/ui/hud/IVisibleViewService.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {
namespace {

// The registered views in the order they came. A push walks them by index; a view removed during a
// push is blanked and the list closed up after it, and one added meanwhile gets the flag from Add.
class VisibleViewService final : public IVisibleViewService, public IGameService {
public:
    void Inject(ioc::Injector& in) { in(jSignalOnConstructControllerChangeState); }
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;

    void Init() override {
        m_isVisible = true;
        Push();
        m_construct = jSignalOnConstructControllerChangeState->AddListener(
            [this](bool on) { OnConstructControllerChanged(on); });
    }
    void PostInit() override {}
    void Dispose() override { m_construct.Disconnect(); }

    // A second Add of the same view does nothing. A view removed during a push can be added again
    // at once: its old slot is blank, so it gets a new one at the end.
    void Add(IVisibleView& view) override {
        if (std::find(m_views.begin(), m_views.end(), &view) != m_views.end()) {
            return;
        }
        m_views.push_back(&view);
        if (view.Visible() != m_isVisible) {
            view.SetVisible(m_isVisible);
        }
    }

    void Remove(IVisibleView& view) override {
        const auto found = std::find(m_views.begin(), m_views.end(), &view);
        if (found == m_views.end()) {
            return;
        }
        if (m_pushing > 0) {
            *found = nullptr;
            m_blanked = true;
            return;
        }
        m_views.erase(found);
    }

    void SetVisibleViews(bool /*visible*/) override { Push(); }
    bool IsVisible() const override { return m_isVisible; }

private:
    void OnConstructControllerChanged(bool constructing) {
        m_isVisible = !constructing;
        Push();
    }

    // The count is fixed at the start, so views added meanwhile are not visited. SetVisible may
    // lead back here; m_pushing counts the depth, and only the outermost push closes up the list,
    // so indexes stay valid. If B of A, B, C is removed while A is being set, its slot turns null,
    // is skipped, and A, C remain.
    void Push() {
        ++m_pushing;
        const std::size_t count = m_views.size();
        for (std::size_t i = 0; i < count && i < m_views.size(); ++i) {
            if (IVisibleView* view = m_views[i]) {
                view->SetVisible(m_isVisible);
            }
        }
        if (--m_pushing == 0 && m_blanked) {
            m_views.erase(std::remove(m_views.begin(), m_views.end(), nullptr), m_views.end());
            m_blanked = false;
        }
    }

    std::vector<IVisibleView*> m_views;
    bool m_isVisible = true;
    int m_pushing = 0;
    bool m_blanked = false;
    signals::ScopedConnection m_construct;
};

}  // namespace

void BindVisibleViewService(ioc::InjectionBinder& binder) {
    binder.Bind<IVisibleViewService>().To<VisibleViewService>().ToSingleton();
}

}  // namespace fd
