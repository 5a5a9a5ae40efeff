/*
 * Fills the dialog panel from one DialogData, waits for the event that closes it, and then puts
 * the panel back in order for the next line. Initialize hides what an earlier line may have left,
 * then sends a line with text to SaySomeText and one without text to SetAvatarImage; both finish
 * their set-up through SetBackground and SetupHideOnTap. Parts of the panel are reached by child
 * path through Child, which still finds the dialog group and the bubble after SaySomeText has
 * moved them. The listeners lead to HidePanel, which only asks for the window to be hidden; the
 * clean-up itself runs in Hide, through Reset.
 */
#include "ui/panels/dialog/DialogPanelView.h"

#include <string>

#include "contracts/camera/InputLayerSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/FullscreenCanvasView.h"
#include "ui/panels/dialog/DialogBubble.h"

namespace fd {

namespace {

const engine::Vector3 kOne{1.0f, 1.0f, 1.0f};

// Decides both which name folder PlaceNameFolder shows and whether SaySomeText mirrors the bubble,
// so the two agree on what counts as the right side. An anchor not listed here is treated as left.
bool IsRightAnchor(AnchorType anchor) {
    return anchor == AnchorType::Right || anchor == AnchorType::TopRight;
}

// The hint's sizes by the length of its term: the background's offsets, and with an avatar the
// background's and the avatar's.
struct HintSizeRow {
    // Longest term that still uses this row, counted in bytes and inclusive.
    std::size_t upTo;
    engine::Vector2 backgroundMin;
    engine::Vector2 backgroundMax;
    // The two avatarBackground offsets are read only when this is true; rows with false leave them
    // empty and keep the plain background offsets even with an avatar.
    bool avatarChangesBackground;
    engine::Vector2 avatarBackgroundMin;
    engine::Vector2 avatarBackgroundMax;
    engine::Vector2 avatarMin;
    engine::Vector2 avatarMax;
};
// Rows must stay in ascending order of upTo, because SetHintSize takes the first one that fits.
// The last row holds the largest std::size_t, so a term of any length finds a row.
constexpr HintSizeRow kHintSizes[] = {
    {20, {350.0f, 0.0f}, {-350.0f, -50.0f}, false, {}, {}, {185.0f, 0.0f}, {-850.0f, 0.0f}},
    {40, {250.0f, 0.0f}, {-250.0f, -50.0f}, false, {}, {}, {85.0f, 0.0f}, {-950.0f, 0.0f}},
    {static_cast<std::size_t>(-1),
     {85.0f, 0.0f},
     {-85.0f, 0.0f},
     true,
     {170.0f, 0.0f},
     {0.0f, 0.0f},
     {0.0f, 0.0f},
     {-1035.0f, 0.0f}},
};

std::string Quoted(int value) {
    return "\"" + std::to_string(value) + "\"";
}

}  // namespace

DialogPanelView::DialogPanelView() : m_oneInverseY{1.0f, -1.0f, 1.0f}, m_oneInverseX{-1.0f, 1.0f, 1.0f} {}

// Copies the lists set in the template and the two mirror scales. The injected pointers, the
// connections, the background flag and the cached m_items and m_bubble start from their defaults,
// so a clone has to be injected itself and looks up its own children instead of pointing into the
// panel it was copied from.
DialogPanelView::DialogPanelView(const DialogPanelView& other)
    : CloneableComponent(other),
      IDialogPanelView(other),
      Characters(other.Characters),
      Avatars(other.Avatars),
      Anchors(other.Anchors),
      Bubbles(other.Bubbles),
      m_oneInverseY(other.m_oneInverseY),
      m_oneInverseX(other.m_oneInverseX) {}

// Has to run before the panel is initialized or shown: the signals and the sound manager are used
// without a null check. Only the translation table may be missing, in which case terms appear
// untranslated and names stay empty.
void DialogPanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jBeginTouchSignal)(jSignalHideDialogPanel)(jSoundManager)(jSignalEnableFullscreenBackground);
    in(jSignalDisableFullscreenBackground)(jTranslationTable);
}

// Resolves a child path to an object, or null if there is none. A path such as
// "Items/Dialog/Message" is split: "Items" comes from the cached reference and "Dialog/Message" is
// searched below it. A search for the full path from the root would no longer match once the group
// sits under an anchor.
engine::GameObject* DialogPanelView::Child(std::string_view path) const {
    auto& root = const_cast<engine::GameObject&>(GetGameObject());
    // The dialog group and the bubble move under their anchors: paths into them start from them.
    for (auto* moved : {&m_items, &m_bubble}) {
        const std::string_view name = moved == &m_items ? kItemsContainer : kBubble;
        // The name must be the whole path or be followed by a slash, so a sibling whose name
        // merely begins with "Items" or "Bubble" is still looked up from the root.
        if (path.substr(0, name.size()) != name || (path.size() > name.size() && path[name.size()] != '/')) {
            continue;
        }
        // Looked up on first use and again whenever the reference has become null; otherwise the
        // cached object is used, wherever it has been moved.
        if (moved->Get() == nullptr) {
            *moved = engine::ObjectRef<engine::GameObject>(ui::FindDescendant(root, name));
        }
        engine::GameObject* start = moved->Get();
        if (start == nullptr || path.size() == name.size()) {
            return start;
        }
        return ui::FindDescendant(*start, path.substr(name.size() + 1));
    }
    return ui::FindDescendant(root, path);
}

DialogBubble* DialogPanelView::Bubble() const {
    engine::GameObject* bubble = Child(kBubble);
    return bubble != nullptr ? bubble->GetComponent<DialogBubble>() : nullptr;
}

// A path that leads to no object is ignored, so a template may leave out optional parts. SetScale
// does the same, and the lookups below return null for a missing object or component.
void DialogPanelView::SetActive(std::string_view path, bool active) const {
    if (engine::GameObject* object = Child(path)) {
        object->SetActive(active);
    }
}

void DialogPanelView::SetScale(std::string_view path, const engine::Vector3& scale) const {
    if (engine::GameObject* object = Child(path)) {
        object->GetTransform().SetLocalScale(scale);
    }
}

ui::Image* DialogPanelView::ImageAt(std::string_view path) const {
    engine::GameObject* object = Child(path);
    return object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
}

ui::Label* DialogPanelView::LabelAt(std::string_view path) const {
    engine::GameObject* object = Child(path);
    return object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
}

ui::RectTransform* DialogPanelView::RectAt(std::string_view path) const {
    engine::GameObject* object = Child(path);
    return object != nullptr ? object->GetComponent<ui::RectTransform>() : nullptr;
}

// Collects the name label of both folders, although a line shows at most one of them. Writing the
// name to both means it does not matter that SaySomeText sets the name before PlaceNameFolder
// picks the side.
std::vector<ui::TextLabel*> DialogPanelView::NameLabels() const {
    std::vector<ui::TextLabel*> labels;
    for (std::string_view folder : {kNameFolderRight, kNameFolderLeft}) {
        if (engine::GameObject* object = Child(folder)) {
            if (engine::GameObject* name = ui::FindDescendant(*object, kNameLabel)) {
                if (auto* label = name->GetComponent<ui::TextLabel>()) {
                    labels.push_back(label);
                }
            }
        }
    }
    return labels;
}

std::string DialogPanelView::Translate(std::string_view term) const {
    return jTranslationTable != nullptr ? LocalizationUtils::LocalizeL2(*jTranslationTable, term)
                                        : std::string(term);
}

void DialogPanelView::UpdateCharName(std::string_view name) {
    for (ui::TextLabel* label : NameLabels()) {
        label->SetText(name);
    }
}

// ---- set-up ----

void DialogPanelView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    // These parts are not switched off on every path below, so they are hidden first. A line
    // without a known speaker, for example, never reaches PlaceNameFolder and relies on both name
    // folders being hidden here.
    SetActive(kNameFolderRight, false);
    SetActive(kNameFolderLeft, false);
    SetActive(kImageCharacter, false);
    SetActive(kSecondImageCharacter, false);
    ResetFigures();
    // The pointer form of any_cast gives null for an empty or differently typed parameter instead
    // of throwing, so a wrong argument ends in the log and a hidden dialog group.
    const auto* data = std::any_cast<DialogData>(&param);
    if (data == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui,
                     "Initialize dialog exception, data can not be parsed to DialogData " +
                         std::string(param.has_value() ? param.type().name() : "(none)"));
        SetActive(kItemsContainer, false);
        SetActive(kImageDialogCharacter, false);
        return;
    }
    if (data->DialogText.empty()) {
        SetAvatarImage(*data);
    } else {
        SaySomeText(*data);
    }
}

// Hides the 3D figures of all characters. A character without a first figure is skipped together
// with its second one, which matches SetupSecondCharacter: it shows a second figure only if a
// first one is set too.
void DialogPanelView::ResetFigures() {
    for (const Character& character : Characters) {
        if (character.FirstDialogCharacter3D.empty()) {
            continue;
        }
        SetActive(character.FirstDialogCharacter3D, false);
        if (!character.SecondDialogCharacter3D.empty()) {
            SetActive(character.SecondDialogCharacter3D, false);
        }
    }
}

// Shows the lone picture for a line without text. The first entry matching both type and
// expression wins.
void DialogPanelView::SetAvatarImage(const DialogData& data) {
    SetActive(kItemsContainer, false);
    const Character* found = nullptr;
    for (const Character& character : Characters) {
        if (character.CharacterType == data.CharacterTypeToShow &&
            character.Expression == data.CharacterExpression) {
            found = &character;
            break;
        }
    }
    if (ui::Image* image = ImageAt(kImageDialogCharacter)) {
        if (found != nullptr) {
            image->SetSprite(found->Sprite);
        } else {
            // Without a match the sprite is cleared, so the picture of an earlier line does not
            // stay on screen under the wrong character.
            image->SetSprite(std::nullopt);
        }
    }
    if (found == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "Could not find character with type: " +
                           std::to_string(static_cast<int>(data.CharacterTypeToShow)) +
                           " and expression: " + std::to_string(static_cast<int>(data.CharacterExpression)));
    }
    SetActive(kImageDialogCharacter, true);
    if (data.UseDarkness) {
        ShowDarkness();
    }
    SetBackground(data);
    SetupHideOnTap(data.HideOnTap);
}

// Lays out a line with text: picks the characters, fills the dialog or hint group, moves the group
// and the bubble, connects the closing events and starts the text. Mirroring comes last because
// earlier steps set some of the same scales to one.
void DialogPanelView::SaySomeText(const DialogData& data) {
    SetActive(kItemsContainer, true);
    SetActive(kImageDialogCharacter, false);
    SetActive(kHide, false);
    SetActive(kBubbleArrow, false);
    UpdateCharName("");

    const Character* first = nullptr;
    const Character* second = nullptr;
    // Both characters are looked up with the line's single expression, so a second character that
    // lacks an entry for it is not shown. The first match wins for each place, and one entry may
    // fill both places if the two types are equal.
    for (const Character& character : Characters) {
        if (character.Expression != data.CharacterExpression) {
            continue;
        }
        if (first == nullptr && character.CharacterType == data.CharacterTypeToShow) {
            first = &character;
        }
        if (second == nullptr && character.CharacterType == data.SecondCharacterTypeToShow) {
            second = &character;
        }
    }
    const Avatar* avatar = nullptr;
    for (const Avatar& candidate : Avatars) {
        if (candidate.CharacterType == data.CharacterTypeToShow) {
            avatar = &candidate;
            break;
        }
    }

    const bool hint = data.DialogType == DialogType::Hint;
    switch (data.DialogType) {
        case DialogType::None:
        case DialogType::Dialog:
            SetActive(kDialogText, true);
            SetScale(kDialogText, kOne);
            SetActive(kHintText, false);
            // The second character and the name folder depend on the first: if the first is not
            // found, neither is shown.
            if (first != nullptr) {
                SetupFirstCharacter(*first);
                if (second != nullptr) {
                    SetupSecondCharacter(*second);
                }
                // The error below is kept for lines that name a character. Type None or expression
                // Hide means a line without a visible speaker and is not reported.
                PlaceNameFolder(data.AnchorType);
            } else if (data.CharacterTypeToShow != CharacterType::None &&
                       data.CharacterExpression != CharacterExpression::Hide) {
                FD_LOG_ERROR(LoggingChannel::All, "Init dialog exception. Can not find character : " +
                                                      Quoted(static_cast<int>(data.CharacterTypeToShow)) +
                                                      " with expression " +
                                                      Quoted(static_cast<int>(data.CharacterExpression)));
            }
            break;
        case DialogType::Hint:
            SetActive(kDialogText, false);
            SetActive(kHintText, true);
            if (avatar != nullptr) {
                if (ui::Image* image = ImageAt(kImageAvatar)) {
                    image->SetSprite(avatar->Sprite);
                }
                SetActive(kImageAvatar, true);
                SetActive(kAvatar, true);
            } else {
                SetActive(kAvatar, false);
                if (data.CharacterTypeToShow != CharacterType::None) {
                    FD_LOG_WARNING(LoggingChannel::Ui,
                                   "The dialog panel has no avatar of character " +
                                       std::to_string(static_cast<int>(data.CharacterTypeToShow)));
                }
            }
            // The size follows the untranslated term in DialogText, not the translated text that
            // the bubble prints.
            SetHintSize(data.DialogText, avatar != nullptr);
            break;
        case DialogType::Bubble: break;
    }

    // The dialog group and the bubble go to the line's anchor and bubble place.
    engine::GameObject* items = Child(kItemsContainer);
    engine::GameObject* bubbleObject = Child(kBubble);
    engine::GameObject* anchorTarget = nullptr;
    for (const MainAnchor& anchor : Anchors) {
        if (anchor.AnchorType == data.AnchorType) {
            anchorTarget = Child(anchor.Target);
            break;
        }
    }
    // True both when no entry has this anchor type and when the entry's target path leads to no
    // object. The dialog group then goes directly under the panel, while a bubble without a place
    // stays under its current parent.
    if (anchorTarget == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Ui,
                       "The dialog panel has no anchor " + std::to_string(static_cast<int>(data.AnchorType)));
    }
    if (items != nullptr) {
        items->SetParent(anchorTarget != nullptr ? anchorTarget : &GetGameObject(), false);
    }
    engine::GameObject* bubbleTarget = nullptr;
    for (const BubbleContainer& place : Bubbles) {
        if (place.BubblePosition == data.BubblePosition) {
            bubbleTarget = Child(place.Target);
            break;
        }
    }
    if (bubbleTarget == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Ui, "The dialog panel has no bubble place " +
                                               std::to_string(static_cast<int>(data.BubblePosition)));
    }
    if (bubbleObject != nullptr && bubbleTarget != nullptr) {
        bubbleObject->SetParent(bubbleTarget, false);
    }

    SetActive(kArrow, false);
    // SetupFirstCharacter may have shown the arrow already. This flag also brings it up for lines
    // that do not go through there, such as hints.
    if (data.ArrowIsEnabled) {
        SetActive(kBubbleArrow, true);
        SetScale(kBubbleArrow, kOne);
    }
    if (data.UseDarkness) {
        ShowDarkness();
    }
    SetBackground(data);
    SetupHideOnTap(data.HideOnTap);

    if (DialogBubble* bubble = Bubble()) {
        // The bubble gets its labels before the text, since Show is told only whether the line is
        // a hint and not which labels to use.
        bubble->SetLabels(LabelAt(kMessageDialog), LabelAt(kMessageHint));
        bubble->Show(Translate(data.DialogText), hint);
    }
    for (std::string_view path : {kMessageDialog, kMessageHint}) {
        engine::GameObject* object = Child(path);
        if (auto* label = object != nullptr ? object->GetComponent<ui::RichTextLabel>() : nullptr) {
            label->SetAlignment(ui::TextAlignment::Left);
        }
    }
    // Has to follow the steps above: the dialog case, SetupFirstCharacter and the arrow flag set
    // the dialog text or the arrow to scale one and would wipe out the mirroring. Left anchors
    // write nothing here and rely on Reset having restored the bubble and the hint.
    if (IsRightAnchor(data.AnchorType)) {
        SetScale(kBubble, m_oneInverseY);
        SetScale(kDialogText, m_oneInverseX);
        SetScale(kHintText, m_oneInverseX);
        SetScale(kBubbleArrow, m_oneInverseX);
    }
}

void DialogPanelView::SetupFirstCharacter(const Character& character) {
    // An empty figure path means the character is a flat sprite, and the image takes the sprite's
    // own width and height. With a 3D figure the image stays hidden, as Initialize left it.
    if (character.FirstDialogCharacter3D.empty()) {
        if (ui::Image* image = ImageAt(kImageCharacter)) {
            image->SetSprite(character.Sprite);
        }
        SetActive(kImageCharacter, true);
        if (ui::RectTransform* rect = RectAt(kImageCharacter)) {
            rect->SetSizeDelta({character.Sprite.width, character.Sprite.height});
        }
    } else {
        SetActive(character.FirstDialogCharacter3D, true);
    }
    const std::string name = jTranslationTable != nullptr ? LocalizationUtils::GetCharacterName(
                                                                *jTranslationTable, character.CharacterId)
                                                          : std::string();
    UpdateCharName(name);
    SetActive(kBubbleArrow, true);
    SetScale(kBubbleArrow, kOne);
}

// Places the second speaker. The choice between figure and sprite follows this character's own
// entry, not that of the first speaker.
void DialogPanelView::SetupSecondCharacter(const Character& character) {
    if (!character.FirstDialogCharacter3D.empty()) {
        if (!character.SecondDialogCharacter3D.empty()) {
            SetActive(character.SecondDialogCharacter3D, true);
        }
        return;
    }
    ui::RectTransform* panel = RectTransform();
    ui::RectTransform* first = RectAt(kImageCharacter);
    if (engine::GameObject* secondObject = Child(kSecondImageCharacter)) {
        // The second picture is set off from the far side by the first one's x: on a panel 1920
        // wide with the first picture at 300, it goes to 1620. A missing rectangle counts as zero.
        const float width = panel != nullptr ? panel->LocalRect().Width() : 0.0f;
        const float firstX = first != nullptr ? first->AnchoredPosition().x : 0.0f;
        secondObject->GetTransform().SetLocalPosition({width - firstX, 0.0f, 0.0f});
        secondObject->SetActive(true);
        if (ui::Image* image = secondObject->GetComponent<ui::Image>()) {
            image->SetSprite(character.Sprite);
        }
        if (auto* rect = secondObject->GetComponent<ui::RectTransform>()) {
            rect->SetSizeDelta({character.Sprite.width, character.Sprite.height});
        }
    }
}

void DialogPanelView::PlaceNameFolder(AnchorType anchor) {
    const bool right = IsRightAnchor(anchor);
    SetActive(kNameFolderRight, right);
    SetActive(kNameFolderLeft, !right);
}

// Takes the first row whose upTo is not below the term's length. A term of 20 bytes uses the first
// row and one of 21 the second; one of 45 reaches the last row, where an avatar also moves the
// background's left offset from 85 to 170.
void DialogPanelView::SetHintSize(std::string_view term, bool withAvatar) {
    const HintSizeRow* row = &kHintSizes[0];
    for (const HintSizeRow& candidate : kHintSizes) {
        row = &candidate;
        if (term.size() <= candidate.upTo) {
            break;
        }
    }
    if (ui::RectTransform* background = RectAt(kBackgroundSpeachHint)) {
        const bool changed = withAvatar && row->avatarChangesBackground;
        background->SetOffsetMin(changed ? row->avatarBackgroundMin : row->backgroundMin);
        background->SetOffsetMax(changed ? row->avatarBackgroundMax : row->backgroundMax);
    }
    if (withAvatar) {
        if (ui::RectTransform* avatar = RectAt(kAvatar)) {
            avatar->SetOffsetMin(row->avatarMin);
            avatar->SetOffsetMax(row->avatarMax);
        }
    }
}

void DialogPanelView::ShowDarkness() {
    SetActive(kDarkness, true);
    if (ui::Image* darkness = ImageAt(kDarkness)) {
        darkness->SetRaycastTarget(true);
    }
}

// The flag records that this panel switched the background on, so that Reset sends the matching
// disable signal once, and not for lines that had no background.
void DialogPanelView::SetBackground(const DialogData& data) {
    if (data.Background.has_value()) {
        jSignalEnableFullscreenBackground->Dispatch(*data.Background);
        m_fullscreenBackgroundEnabled = true;
    }
}

void DialogPanelView::SetupHideOnTap(bool hideOnTap) {
    // The old connections go first, so a panel initialized again without a Hide in between does
    // not run HidePanel twice for one event.
    m_touch.Disconnect();
    m_hideSignal.Disconnect();
    m_hideButton.Disconnect();
    if (engine::GameObject* hide = Child(kHide)) {
        if (auto* button = hide->GetComponent<ui::Button>()) {
            m_hideButton = button->OnClick().AddListener([this] { HidePanel(); });
        }
    }
    // A line listens either to the next touch or to the hide signal, not to both; the hide button
    // is connected in either case.
    if (hideOnTap) {
        // A line before may have hidden it.
        SetActive(kRaycastTarget, true);
        m_touch = jBeginTouchSignal->AddListener([this] { HidePanel(); });
    } else {
        SetActive(kRaycastTarget, false);
        m_hideSignal = jSignalHideDialogPanel->AddListener([this] { HidePanel(); });
    }
    SetActive(kBlockRaycastPanel, false);
}

// ---- showing and closing ----

void DialogPanelView::Show() {
    UIPanelView::Show();
    jSoundManager->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
}

// With a text still printing, the first call completes it and returns, and the next call closes
// the panel. Without a bubble it closes at once. The dispatched type is the same key that PanelKey
// returns.
void DialogPanelView::HidePanel() {
    DialogBubble* bubble = Bubble();
    if (bubble != nullptr && !bubble->IsTheEndOfText()) {
        bubble->SkipPrintEffect();
        return;
    }
    jHideWindowSignal->Dispatch(typeid(IDialogPanelView));
}

void DialogPanelView::Hide() {
    // Runs before the base class hides the panel, so by then touches and signals no longer reach
    // HidePanel.
    Reset();
    UIPanelView::Hide();
}

// Undoes what a line changed, and can run twice without harm to the background, because the flag
// is cleared after the first disable. The dialog group and the bubble stay under their last
// parents, where Child still finds them, and the lone picture is switched by whichever path the
// next Initialize takes.
void DialogPanelView::Reset() {
    m_touch.Disconnect();
    m_hideSignal.Disconnect();
    m_hideButton.Disconnect();
    SetActive(kImageCharacter, false);
    SetActive(kSecondImageCharacter, false);
    SetActive(kDarkness, false);
    if (ui::Image* darkness = ImageAt(kDarkness)) {
        darkness->SetRaycastTarget(false);
    }
    for (std::string_view path : {kMessageDialog, kMessageHint}) {
        if (ui::Label* label = LabelAt(path)) {
            label->SetText("");
        }
    }
    SetActive(kItemsContainer, false);
    if (DialogBubble* bubble = Bubble()) {
        bubble->Clear();
    }
    // The bubble and the hint text get scale one nowhere else, so without this a left-anchored
    // line after a right-anchored one would still be mirrored.
    SetScale(kBubble, kOne);
    SetScale(kHintText, kOne);
    SetScale(kDialogText, kOne);
    for (ui::TextLabel* label : NameLabels()) {
        label->GetGameObject().GetTransform().SetLocalScale(kOne);
    }
    if (m_fullscreenBackgroundEnabled) {
        jSignalDisableFullscreenBackground->Dispatch();
        m_fullscreenBackgroundEnabled = false;
    }
    ResetFigures();
}

}  // namespace fd
