/*
 * Builds a dialog line either from separate values or from a configured tutorial message. The
 * message's bubble arrives as raw JSON and is reduced here to its id. Members that a constructor
 * does not set keep the defaults of the struct.
 */
#include "data/tutorial/DialogData.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace fd {

// The initializers follow the declaration order of the members, which differs from the parameter
// order: the bubble position is passed before the expression but stored after it.
DialogData::DialogData(std::string dialogText, fd::CharacterType characterTypeToShow,
                       fd::CharacterType secondCharacterTypeToShow, fd::BubblePosition bubblePosition,
                       fd::CharacterExpression characterExpression, bool useDarkness, bool showAcceptButtons,
                       std::string acceptButtonText, std::string declineButtonText, bool useMessageBoxPopup,
                       bool hideOnTap)
    : DialogText(std::move(dialogText)),
      CharacterTypeToShow(characterTypeToShow),
      SecondCharacterTypeToShow(secondCharacterTypeToShow),
      CharacterExpression(characterExpression),
      BubblePosition(bubblePosition),
      UseDarkness(useDarkness),
      HideOnTap(hideOnTap),
      UseMessageBoxPopup(useMessageBoxPopup),
      ShowAcceptButtons(showAcceptButtons),
      AcceptButtonText(std::move(acceptButtonText)),
      DeclineButtonText(std::move(declineButtonText)) {}

DialogData::DialogData(const MessageData& message)
    : DialogText(message.Message),
      CharacterTypeToShow(message.CharacterType),
      SecondCharacterTypeToShow(message.SecondaryCharacterType),
      CharacterExpression(message.CharacterExpression),
      BubblePosition(message.BubblePosition),
      AnchorType(message.DialogAnchorType),
      DialogType(message.DialogType),
      ArrowIsEnabled(message.EnableArrow),
      HideOnTap(message.HideOnTap),
      HudIsEnabled(message.EnableHud) {
    // A missing or non-object bubble leaves Bubble empty, and the line stays a dialog. Any object
    // sets it, even one without a usable id.
    if (message.Bubble != nullptr && message.Bubble->is_object()) {
        BubbleServerData bubble;
        const auto id = message.Bubble->find("id");
        // Only a whole number is taken: {"id": 7} gives 7, while "7" or 7.0 leaves the default id
        // of BubbleServerData.
        if (id != message.Bubble->end() && id->is_number_integer()) {
            bubble.Id = id->get<int>();
        }
        Bubble = std::move(bubble);
    }
}

}  // namespace fd
