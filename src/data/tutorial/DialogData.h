#pragma once

#include <optional>
#include <string>

#include "data/tutorial/TutorialData.h"
#include "platform/ui/Sprite.h"

namespace fd {

// One line of a character dialog or hint, the argument with which the dialog panel
// (IDialogPanelView) is opened: the text term (empty for a line that shows only the character's
// picture), the characters with their expression, where the bubble and the dialog group stand and
// how the line closes (on the next touch, or when SignalHideDialogPanel comes). The last members
// are the tutorials' own and the panel does not read them.
struct DialogData {
    std::string DialogText;
    fd::CharacterType CharacterTypeToShow = fd::CharacterType::None;
    fd::CharacterType SecondCharacterTypeToShow = fd::CharacterType::None;
    fd::CharacterExpression CharacterExpression = fd::CharacterExpression::Hide;
    fd::BubblePosition BubblePosition = fd::BubblePosition::Standard;
    fd::AnchorType AnchorType = fd::AnchorType::Left;
    fd::DialogType DialogType = fd::DialogType::None;
    bool ArrowIsEnabled = false;
    bool UseDarkness = false;
    bool HideOnTap = false;
    // A full-screen picture behind the line, or none.
    std::optional<ui::Sprite> Background;

    bool UseMessageBoxPopup = false;
    bool ShowAcceptButtons = false;
    std::string AcceptButtonText;
    std::string DeclineButtonText;
    bool HudIsEnabled = false;
};

}  // namespace fd
