#pragma once

#include "contracts/ui/panels/ILevelStars.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Image;
}

namespace fd {

// A star whose image fills to a fraction (the image of its own object when none is given).
class FillStarController final : public engine::CloneableComponent<FillStarController>,
                                 public IFillStarController {
public:
    FillStarController() = default;
    FillStarController(const FillStarController& other)
        : CloneableComponent(other), IFillStarController(other), _image(other._image) {}

    void FillStar(float value) override;
    void SetStarActive(bool active) override;
    // The fill shown; 0 without an image.
    float Fill() const;

    engine::ObjectRef<ui::Image> _image;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    ui::Image* StarImage() const;
};

// A row of level stars made from a star template under the row (its own object when no row is
// given): UpdateStars cleans the row and makes one star per level (as the template is filled),
// the last filled to the experience. Without a template it only cleans.
class LevelStarsController final : public engine::CloneableComponent<LevelStarsController>,
                                   public ILevelStarsController {
public:
    LevelStarsController() = default;
    LevelStarsController(const LevelStarsController& other)
        : CloneableComponent(other),
          ILevelStarsController(other),
          _starTemplate(other._starTemplate),
          _starsRow(other._starsRow) {}

    void Clean() override;
    void UpdateStars(int currentLevel, float experience) override;

    // Not in the row: a template object outside it, or a switched-off child the row keeps.
    engine::ObjectRef<FillStarController> _starTemplate;
    engine::ObjectRef<engine::GameObject> _starsRow;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::GameObject& Row();
};

}  // namespace fd
