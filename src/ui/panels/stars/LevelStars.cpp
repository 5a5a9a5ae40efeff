/*
 * Shows a level as a row of stars cloned from a template star, with the experience as the fill of
 * the last one. UpdateStars empties the row through Clean, clones one star per level and hands the
 * experience to the last clone that has a FillStarController. Both controllers remap their
 * references when cloned, so that a copy works on its own parts.
 */
#include "ui/panels/stars/LevelStars.h"

#include <vector>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace fd {

ui::Image* FillStarController::StarImage() const {
    if (ui::Image* image = _image.Get()) {
        return image;
    }
    return GetGameObject().GetComponent<ui::Image>();
}

void FillStarController::FillStar(float value) {
    if (ui::Image* image = StarImage()) {
        image->SetFillAmount(value);
    }
}

void FillStarController::SetStarActive(bool active) {
    GetGameObject().SetActive(active);
}

float FillStarController::Fill() const {
    const ui::Image* image = StarImage();
    return image != nullptr ? image->FillAmount() : 0.0f;
}

// Without the remap a cloned star would go on filling the image of the star it was copied from.
void FillStarController::OnCloned(const engine::CloneMap& clones) {
    _image = clones.Remap(_image);
}

engine::GameObject& LevelStarsController::Row() {
    engine::GameObject* row = _starsRow.Get();
    return row != nullptr ? *row : GetGameObject();
}

void LevelStarsController::OnCloned(const engine::CloneMap& clones) {
    _starTemplate = clones.Remap(_starTemplate);
    _starsRow = clones.Remap(_starsRow);
}

void LevelStarsController::Clean() {
    engine::GameObject& row = Row();
    const FillStarController* starTemplate = _starTemplate.Get();
    // Collected first because detaching a child shortens the row: with child 0 gone, child 1 would
    // move into its place and the index would skip it.
    std::vector<engine::GameObject*> stars;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        engine::GameObject* child = &row.GetChild(i);
        // The template may sit in the row itself and must survive for the next update.
        if ((starTemplate == nullptr || child != &starTemplate->GetGameObject())) {
            stars.push_back(child);
        }
    }
    for (engine::GameObject* star : stars) {
        star->SetActive(false);  // gone from the row's look at once; destroyed at the frame's end
        star->SetParent(nullptr);
        engine::Destroy(star);
    }
}

void LevelStarsController::UpdateStars(int currentLevel, float experience) {
    Clean();
    const FillStarController* starTemplate = _starTemplate.Get();
    if (starTemplate == nullptr) {
        return;
    }
    // At level 3 with experience 0.4, three stars appear and only the third is set to 0.4. Level 0
    // adds none.
    FillStarController* last = nullptr;
    for (int i = 0; i < currentLevel; ++i) {
        engine::GameObject* star = engine::Instantiate(starTemplate->GetGameObject(), &Row());
        if (star == nullptr) {
            continue;
        }
        star->SetActive(true);
        if (FillStarController* controller = star->GetComponent<FillStarController>()) {
            last = controller;
        }
    }
    if (last != nullptr) {
        last->FillStar(experience);
    }
}

}  // namespace fd
