#pragma once

#include <optional>
#include <string>

#include "contracts/citylife/BubbleSignals.h"
#include "data/tutorial/TutorialData.h"
#include "platform/ui/Sprite.h"

namespace fd {

// One line of a character dialog or hint, the argument with which the dialog panel
// (IDialogPanelView) is opened: the text term (empty for a line that shows only the character's
// picture), the characters with their expression, where the bubble and the dialog group stand and
// how the line closes (on the next touch, or when SignalHideDialogPanel comes). The last members
// are the tutorials' own and the panel does not read them; a line that carries a `Bubble` is a
// speech bubble over a map object instead of a dialog.
struct DialogData {
    DialogData() = default;
    DialogData(std::string dialogText, fd::CharacterType characterTypeToShow,
               fd::CharacterType secondCharacterTypeToShow, fd::BubblePosition bubblePosition,
               fd::CharacterExpression characterExpression, bool useDarkness = false,
               bool showAcceptButtons = false, std::string acceptButtonText = {},
               std::string declineButtonText = {}, bool useMessageBoxPopup = false, bool hideOnTap = false);
    // A configured message; darkness, accept buttons and background stay unset. Its bubble, when
    // the message has one, is read from the message's JSON (its "id").
    explicit DialogData(const MessageData& message);

    // Sets the background when a sprite is given; returns this line.
    DialogData& SetBackground(std::optional<ui::Sprite> sprite) {
        if (sprite) {
            Background = std::move(sprite);
        }
        return *this;
    }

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
    std::optional<BubbleServerData> Bubble;
};

}  // namespace fd
