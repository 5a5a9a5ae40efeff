/*
 * Writes a count and its maximum to a label and a bar, each on its own.
 */
#include "ui/framework/UISlider.h"

#include <string>

#include "platform/ui/Label.h"
#include "ui/framework/widgets/ProgressBars.h"

namespace fd {

void UISlider::UpdateSlider(int current, int max) {
    if (ui::RichTextLabel* counter = _counter.Get()) {
        counter->SetText(max >= 1 ? std::to_string(current) + "/" + std::to_string(max)
                                  : std::to_string(current));
    }
    if (HorizontalProgressBar* bar = _slider.Get()) {
        // The casts avoid integer division: 3 of 4 gives 0.75, not 0. Nothing is clamped here, so
        // 5 of 4 passes 1.25.
        bar->SetFillAmount(max >= 1 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
    }
}

void UISlider::OnCloned(const engine::CloneMap& clones) {
    _slider = clones.Remap(_slider);
    _counter = clones.Remap(_counter);
}

}  // namespace fd
