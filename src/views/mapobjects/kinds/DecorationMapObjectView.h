#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/ui/Sprite.h"
#include "views/mapobjects/AMapBuildingView.h"

namespace fd {

class IHighlightController;
class IPopupManager;

// The view of a decoration: it faces one of four directions, drawing its front sprite (`_first`)
// for 0 and 1 and its back sprite (`_second`) for 2 and 3, mirrored for the odd ones. A tap skips
// the timer of a decoration that opens through one, opens it when the timer has run, and else
// opens the decorations panel, or, while it is open, makes it follow this decoration. Main thread
// only.
class DecorationMapObjectView final
    : public engine::CloneableComponent<DecorationMapObjectView, AMapBuildingView> {
public:
    void Inject(ioc::Injector& in) override;

    // Set in the template: the front and the back sprite. A decoration without a back sprite
    // faces 0 and 1 only.
    std::optional<ui::Sprite> _first;
    std::optional<ui::Sprite> _second;
    bool SingleSprite() const { return !_second.has_value(); }

    // The building view's initialisation, then the model's direction.
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    // The building view's initialisation only.
    void BaseInitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
        AMapBuildingView::InitializeView(model);
    }
    // Shows the direction (0 to 3; another changes nothing), then turns the shadow with it. A
    // direction whose sprite the template lacks keeps the sprite shown and only mirrors it.
    void SetRotation(int direction);
    // Takes the footprint of the turned decoration (its dimensions in cells).
    void SetCellSize(engine::Vector2Int size) { SetGridDimensions(size); }
    // After a turn: the building animations follow the new direction (the shadow turns).
    void RefreshAfterRotate();

    IHighlightController* jHighlightController = nullptr;  // when bound
    IPopupManager* jPopupManager = nullptr;

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnBuildingTap() override;
};

}  // namespace fd
