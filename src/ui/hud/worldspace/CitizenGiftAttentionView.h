#pragma once

#include <functional>

#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace tween {
class Tweener;
}
namespace ui {
class Button;
}

class ISoundManager;
class MapObjectView;
class MapObjectLooker;

// The bubble of one citizen gift over a building, pooled by the world-space canvas. Init makes it
// follow the building (the root's MapObjectLooker, pivot Random at the given offset) and hooks its
// button; Show grows its body from nothing over kAnimationSeconds, Hide shrinks it, each calling
// back at its end (a new Show or Hide, or the pool taking it back, ends the running one without its
// callback). A press while Interactable plays the collect sound and raises ClaimClicked with the
// gift's id. Template "CitizenGiftAttentionView": the view and the looker on the root, the child
// "Body" (a rectangle) holding the button "ClaimButton" and the icon holder "Icon". Main thread
// only.
class CitizenGiftAttentionView final : public engine::CloneableComponent<CitizenGiftAttentionView, ioc::View>,
                                       public IPoolable {
public:
    static constexpr const char* kTemplateName = "CitizenGiftAttentionView";
    static constexpr const char* kBody = "Body";
    static constexpr const char* kClaimButton = "ClaimButton";
    static constexpr const char* kIcon = "Icon";
    static constexpr double kAnimationSeconds = 1.0;

    CitizenGiftAttentionView() = default;
    CitizenGiftAttentionView(const CitizenGiftAttentionView& other) : CloneableComponent(other) {}
    ~CitizenGiftAttentionView() override;

    void Inject(ioc::Injector& in) override;
    tween::Tweener* jTweener = nullptr;      // not owned
    ISoundManager* jSoundManager = nullptr;  // not owned

    void Init(int giftId, MapObjectView* view, Vector3F offset);
    void Show(std::function<void()> onShowFinished);
    void Hide(std::function<void()> onHideFinished);
    bool Interactable() const;
    void Interactable(bool value);
    // Drops the target, clears the icon, disables the button, stops the animation and unhooks the
    // button.
    void Dispose();
    signals::Signal<int>& ClaimClicked() { return m_claimClicked; }

    int GiftId() const { return m_giftId; }
    MapObjectView* Target() const;
    ui::Button* ClaimButton() const;
    engine::GameObject* Body() const;
    // The press of the button (what a tap on it runs).
    void OnClaimPressed();

    // IPoolable.
    void Retain() override;
    void Release() override;
    void Restore() override { Dispose(); }
    bool IsRetained() const override { return m_retained; }

protected:
    void OnDestroy() override;

private:
    MapObjectLooker* Looker() const;
    void ScaleBody(float to, std::function<void()> done);

    int m_giftId = 0;
    bool m_retained = false;
    tween::Tween m_animation;
    signals::ScopedConnection m_click;
    signals::Signal<int> m_claimClicked;
};

// Registers the bubble's template "CitizenGiftAttentionView" (see the view); a name already taken
// is left as it is.
void RegisterCitizenGiftAttentionTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
