#pragma once

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "contracts/ui/panels/IDialogPanelView.h"
#include "data/tutorial/DialogData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/UIPanelView.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Image;
class RectTransform;
class Label;
class TextLabel;
}  // namespace fd::ui
namespace fd::localization {
class TranslationTable;
}

namespace fd {

class DialogBubble;
class ISoundManager;
class SignalDisableFullscreenBackground;
class SignalEnableFullscreenBackground;
class SignalOnBeginTouch;

// The dialog panel: one line of a character dialog or a hint, opened with a DialogData. A spoken
// line shows the dialog group ("Items": the character, its name, the text) at the anchor of the
// line and the bubble at its bubble place, and prints the translated text; a line without text
// shows the character's picture alone. The line closes on the next touch (HideOnTap) or on
// SignalHideDialogPanel; the first of either while the text still prints shows it whole. Hide
// undoes every listener and change, so each line starts from a clean panel. The characters, their
// avatars and the anchors and bubble places are lists set in the template; their targets are
// child paths. Main thread only.
class DialogPanelView final : public engine::CloneableComponent<DialogPanelView, UIPanelView>,
                              public IDialogPanelView {
public:
    // A character as the panel shows it with one expression: its sprite, or a 3D figure for the
    // first and for the second place (child paths, may be empty), and the key of its name.
    struct Character {
        fd::CharacterType CharacterType = fd::CharacterType::None;
        CharacterExpression Expression = CharacterExpression::Hide;
        ui::Sprite Sprite;
        std::string FirstDialogCharacter3D;
        std::string SecondDialogCharacter3D;
        std::string Name;
        int CharacterId = 0;
    };
    struct Avatar {
        fd::CharacterType CharacterType = fd::CharacterType::None;
        ui::Sprite Sprite;
    };
    struct MainAnchor {
        fd::AnchorType AnchorType = fd::AnchorType::Left;
        std::string Target;
    };
    struct BubbleContainer {
        fd::BubblePosition BubblePosition = fd::BubblePosition::Standard;
        std::string Target;
    };

    static constexpr std::string_view kDarkness = "Darkness";
    static constexpr std::string_view kItemsContainer = "Items";
    static constexpr std::string_view kImageCharacter = "Items/Character";
    static constexpr std::string_view kSecondImageCharacter = "Items/SecondCharacter";
    static constexpr std::string_view kDialogText = "Items/Dialog";
    static constexpr std::string_view kMessageDialog = "Items/Dialog/Message";
    static constexpr std::string_view kNameFolderRight = "Items/Dialog/NameRight";
    static constexpr std::string_view kNameFolderLeft = "Items/Dialog/NameLeft";
    static constexpr std::string_view kNameLabel = "Name";
    static constexpr std::string_view kHintText = "Items/Hint";
    static constexpr std::string_view kBackgroundSpeachHint = "Items/Hint/Background";
    static constexpr std::string_view kMessageHint = "Items/Hint/Background/Message";
    static constexpr std::string_view kAvatar = "Items/Hint/Avatar";
    static constexpr std::string_view kImageAvatar = "Items/Hint/Avatar/Image";
    static constexpr std::string_view kBubble = "Bubble";
    static constexpr std::string_view kBubbleArrow = "Bubble/Arrow";
    static constexpr std::string_view kImageDialogCharacter = "DialogCharacter";
    static constexpr std::string_view kBlockRaycastPanel = "BlockRaycast";
    static constexpr std::string_view kRaycastTarget = "RaycastTarget";
    static constexpr std::string_view kArrow = "Arrow";
    static constexpr std::string_view kHide = "HideButton";

    DialogPanelView();
    DialogPanelView(const DialogPanelView& other);

    void Inject(ioc::Injector& in) override;
    SignalOnBeginTouch* jBeginTouchSignal = nullptr;
    SignalHideDialogPanel* jSignalHideDialogPanel = nullptr;
    ISoundManager* jSoundManager = nullptr;
    SignalEnableFullscreenBackground* jSignalEnableFullscreenBackground = nullptr;
    SignalDisableFullscreenBackground* jSignalDisableFullscreenBackground = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;

    std::optional<std::type_index> PanelKey() const override { return typeid(IDialogPanelView); }

    std::vector<Character> Characters;
    std::vector<Avatar> Avatars;
    std::vector<MainAnchor> Anchors;
    std::vector<BubbleContainer> Bubbles;

    void Initialize(const std::any& param) override;
    void Show() override;
    void Hide() override;
    // Shows the rest of a text still printing; otherwise closes the panel.
    void HidePanel();
    void UpdateCharName(std::string_view name);

    DialogBubble* Bubble() const;
    engine::GameObject* Child(std::string_view path) const;
    bool FullscreenBackgroundEnabled() const { return m_fullscreenBackgroundEnabled; }

private:
    void ResetFigures();
    void SetAvatarImage(const DialogData& data);
    void SaySomeText(const DialogData& data);
    void SetupFirstCharacter(const Character& character);
    void SetupSecondCharacter(const Character& character);
    void PlaceNameFolder(fd::AnchorType anchor);
    void SetHintSize(std::string_view term, bool withAvatar);
    void ShowDarkness();
    void SetBackground(const DialogData& data);
    void SetupHideOnTap(bool hideOnTap);
    void Reset();
    void SetActive(std::string_view path, bool active) const;
    void SetScale(std::string_view path, const engine::Vector3& scale) const;
    ui::Image* ImageAt(std::string_view path) const;
    ui::Label* LabelAt(std::string_view path) const;
    ui::RectTransform* RectAt(std::string_view path) const;
    std::vector<ui::TextLabel*> NameLabels() const;
    std::string Translate(std::string_view term) const;

    engine::Vector3 m_oneInverseY;
    engine::Vector3 m_oneInverseX;
    bool m_fullscreenBackgroundEnabled = false;
    signals::ScopedConnection m_touch;
    signals::ScopedConnection m_hideSignal;
    signals::ScopedConnection m_hideButton;
    mutable engine::ObjectRef<engine::GameObject> m_items;
    mutable engine::ObjectRef<engine::GameObject> m_bubble;
};

}  // namespace fd
