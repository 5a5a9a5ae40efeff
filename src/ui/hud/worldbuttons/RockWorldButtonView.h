#pragma once

#include <string>
#include <string_view>

#include "contracts/views/map/IMineWorldButton.h"
#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace ui {
class Button;
}

class IGameCamera;

// The mine button over a rock: the rock's name, the current partition's price, its place among
// the rock's partitions ("2/3") and, when the partition is timed, its seconds; a press runs the
// rock's buy action. It stands at the screen point of the rock's world point, placed again after
// each frame's moves. Shown, its object is named kObjectName. Template "RockWorldButtonView": a
// button on the root and the labels "Title", "Price", "Counter" and "Timer" (switched off for an
// untimed partition). Main thread only.
class RockWorldButtonView final : public engine::CloneableComponent<RockWorldButtonView, ioc::View>,
                                  public IMineWorldButton,
                                  public IPoolable {
public:
    static constexpr const char* kTemplateName = "RockWorldButtonView";
    static constexpr const char* kObjectName = "MineButton";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kPrice = "Price";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kTimer = "Timer";

    RockWorldButtonView() = default;
    RockWorldButtonView(const RockWorldButtonView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IGameCamera* jGameCamera = nullptr;  // not owned

    // IMineWorldButton.
    void Show(const MineButtonData& data) override;
    void Hide() override;

    // IPoolable.
    void Retain() override { m_retained = true; }
    void Release() override { m_retained = false; }
    void Restore() override;
    bool IsRetained() const override { return m_retained; }

    // The press: runs the rock's buy action while shown.
    void OnClick() const;
    bool IsShown() const { return m_shown; }
    // The text of one of the labels ("" without it).
    std::string LabelText(std::string_view part) const;
    bool TimerShown() const;
    ui::Button* Button() const;

protected:
    void LateUpdate() override { Follow(); }

private:
    void Follow();

    MineButtonData m_data;
    bool m_retained = false;
    bool m_shown = false;
    signals::ScopedConnection m_click;
};

// Registers the mine button's template "RockWorldButtonView" (see the view); a name already taken
// is left as it is.
void RegisterRockWorldButtonTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
