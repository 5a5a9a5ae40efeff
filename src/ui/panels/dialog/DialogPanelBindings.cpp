/*
 * Puts together the object tree of the dialog panel and registers what the panel needs in the
 * context. BuildDialogPanel adds the view component first, then creates the children and fills the
 * view's lists; anchors, bubble places and 3D figures are listed there by path from the root.
 * Those paths and the child names have to agree, as nothing here checks them. DialogPanelBinds
 * builds no panel itself: it binds signals and the mediator and hands the builder to the template
 * registry under the view interface's name.
 */
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/FullscreenCanvasView.h"
#include "ui/framework/PanelOpenMode.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/panels/dialog/DialogBubble.h"
#include "ui/panels/dialog/DialogPanelMediator.h"

namespace fd {
namespace {

engine::GameObject& DialogMessage(engine::GameObject& parent, std::string_view name) {
    engine::GameObject& child = PanelRect(parent, name, {0.0f, 0.0f}, {700.0f, 160.0f});
    child.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
    return child;
}

// A name folder with its label.
void DialogNameFolder(engine::GameObject& parent, std::string_view name, float x) {
    engine::GameObject& folder = PanelImage(parent, name, {x, 120.0f}, {260.0f, 60.0f});
    PanelRect(folder, DialogPanelView::kNameLabel, {0.0f, 0.0f}, {240.0f, 50.0f})
        .AddComponent<ui::TextLabel>()
        .SetRaycastTarget(false);
    // The folder is built switched off, so no empty name plate appears when its dialog is turned
    // on.
    folder.SetActive(false);
}

std::string_view LastStep(std::string_view path) {
    // Gives the child's own name out of a path: "A/B/C" becomes "C". Without a slash rfind returns
    // npos, npos + 1 wraps to 0 and the whole path comes back. The result points into the
    // argument's characters, so these must outlive it.
    return path.substr(path.rfind('/') + 1);
}

ui::Sprite CharacterSprite(std::string name) {
    return ui::Sprite{std::move(name), 420.0f, 620.0f, {210.0f, 0.0f}};
}

void AddDialogCharacters(DialogPanelView& view, engine::GameObject& figures) {
    using Character = DialogPanelView::Character;
    // The two arrays run in parallel, so a new character needs an entry at the same index in both.
    // Pria, at index 1, has id 4, and its second expression gets the sprite name
    // "dialog_character_4_2". Three characters with three expressions yield nine entries.
    const CharacterType sprites[] = {CharacterType::Mayor, CharacterType::Pria, CharacterType::Sam};
    const int ids[] = {1, 4, 6};
    for (std::size_t index = 0; index < std::size(sprites); ++index) {
        for (int expression = 1; expression <= 3; ++expression) {
            Character character;
            character.CharacterType = sprites[index];
            character.Expression = static_cast<CharacterExpression>(expression);
            character.Sprite = CharacterSprite("dialog_character_" + std::to_string(ids[index]) + "_" +
                                               std::to_string(expression));
            character.CharacterId = ids[index];
            view.Characters.push_back(std::move(character));
        }
        view.Avatars.push_back(
            {sprites[index],
             ui::Sprite{"dialog_avatar_" + std::to_string(ids[index]), 180.0f, 180.0f, {90.0f, 90.0f}}});
    }
    // Duvi stands as a 3D figure, one for each place.
    for (std::string_view place : {"First", "Second"}) {
        // The names come out as DuviFirst and DuviSecond and must match the paths set below, which
        // begin with the parent's name, Characters3D.
        engine::GameObject& figure = figures.CreateChild("Duvi" + std::string(place));
        // Has to sit on the same object as DialogCharacter3D, whose StartDisappearAnimation looks
        // for it there.
        figure.AddComponent<engine::Animator>();
        figure.AddComponent<DialogCharacter3D>();
        figure.SetActive(false);
    }
    // One entry, for Expression1 alone, with figure paths in place of a sprite. No avatar is
    // added, so code that looks one up for Duvi has to cope with none.
    Character duvi;
    duvi.CharacterType = CharacterType::Duvi;
    duvi.Expression = CharacterExpression::Expression1;
    duvi.FirstDialogCharacter3D = "Characters3D/DuviFirst";
    duvi.SecondDialogCharacter3D = "Characters3D/DuviSecond";
    duvi.CharacterId = 2;
    view.Characters.push_back(std::move(duvi));
}

}  // namespace

void BuildDialogPanel(engine::GameObject& root) {
    auto& rect = root.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& view = root.AddComponent<DialogPanelView>();
    // A line opens over whatever is shown; the next line first closes the one before.
    view.SetOpenMode(PanelOpenMode::Reopen);

    engine::GameObject& darkness = PanelImage(root, DialogPanelView::kDarkness, {0.0f, 0.0f}, {0.0f, 0.0f});
    // A zero size with anchors from 0 to 1 makes the image fill its parent; the blockers and the
    // hint's background below use the same device.
    darkness.GetComponent<ui::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    darkness.SetActive(false);
    // Both take the touches over the whole screen, so a line's touch never reaches the map.
    for (std::string_view blocker : {DialogPanelView::kBlockRaycastPanel, DialogPanelView::kRaycastTarget}) {
        engine::GameObject& object = PanelImage(root, blocker, {0.0f, 0.0f}, {0.0f, 0.0f});
        object.GetComponent<ui::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        object.GetComponent<ui::Image>()->SetRaycastTarget(true);
    }

    engine::GameObject& anchors = PanelRect(root, "Anchors", {0.0f, 0.0f}, {0.0f, 0.0f});
    const std::pair<AnchorType, std::string_view> anchorPlaces[] = {
        {AnchorType::Left, "Left"},         {AnchorType::Right, "Right"},
        {AnchorType::Center, "Center"},     {AnchorType::Custom3, "Custom3"},
        {AnchorType::TopLeft, "TopLeft"},   {AnchorType::TopMiddle, "TopMiddle"},
        {AnchorType::TopRight, "TopRight"},
    };
    for (const auto& [type, name] : anchorPlaces) {
        PanelRect(anchors, name, {0.0f, 0.0f}, {1080.0f, 600.0f});
        // The object and its entry in the view take their name from the same table row, so they
        // cannot drift apart: Left is created under Anchors and listed as "Anchors/Left".
        view.Anchors.push_back({type, "Anchors/" + std::string(name)});
    }
    engine::GameObject& places = PanelRect(root, "BubblePlaces", {0.0f, 0.0f}, {0.0f, 0.0f});
    const std::pair<BubblePosition, std::string_view> bubblePlaces[] = {
        {BubblePosition::Standard, "Standard"},       {BubblePosition::Custom1, "Custom1"},
        {BubblePosition::BottomCorne, "BottomCorne"}, {BubblePosition::TopCorne, "TopCorne"},
        {BubblePosition::TopMiddle, "TopMiddle"},     {BubblePosition::Middle, "Middle"},
    };
    for (const auto& [type, name] : bubblePlaces) {
        PanelRect(places, name, {0.0f, 0.0f}, {800.0f, 300.0f});
        view.Bubbles.push_back({type, "BubblePlaces/" + std::string(name)});
    }

    engine::GameObject& items =
        PanelRect(root, DialogPanelView::kItemsContainer, {0.0f, 0.0f}, {1080.0f, 600.0f});
    // The view's constants are paths while a new child takes a bare name, hence LastStep; the
    // parent passed in has to be the one the rest of the path names.
    PanelImage(items, LastStep(DialogPanelView::kImageCharacter), {-300.0f, 0.0f}, {420.0f, 620.0f})
        .SetActive(false);
    PanelImage(items, LastStep(DialogPanelView::kSecondImageCharacter), {300.0f, 0.0f}, {420.0f, 620.0f})
        .SetActive(false);
    engine::GameObject& dialog =
        PanelRect(items, LastStep(DialogPanelView::kDialogText), {0.0f, -200.0f}, {760.0f, 220.0f});
    DialogMessage(dialog, LastStep(DialogPanelView::kMessageDialog));
    DialogNameFolder(dialog, LastStep(DialogPanelView::kNameFolderRight), 250.0f);
    DialogNameFolder(dialog, LastStep(DialogPanelView::kNameFolderLeft), -250.0f);
    engine::GameObject& hint =
        PanelRect(items, LastStep(DialogPanelView::kHintText), {0.0f, 0.0f}, {1080.0f, 240.0f});
    engine::GameObject& background = PanelImage(hint, "Background", {0.0f, 0.0f}, {0.0f, 0.0f});
    background.GetComponent<ui::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    DialogMessage(background, LastStep(DialogPanelView::kMessageHint));
    engine::GameObject& avatar = PanelRect(hint, "Avatar", {0.0f, 0.0f}, {0.0f, 0.0f});
    avatar.GetComponent<ui::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    PanelImage(avatar, "Image", {0.0f, 0.0f}, {180.0f, 180.0f});
    // Hidden on its own besides the container, so turning the container on brings up the dialog
    // text but not the hint.
    hint.SetActive(false);
    items.SetActive(false);

    engine::GameObject& bubble = PanelRect(root, DialogPanelView::kBubble, {0.0f, 0.0f}, {760.0f, 220.0f});
    // The bubble is given no label here; the messages sit under the dialog and hint objects, and
    // until SetLabels hands labels over, a Show has nothing to write to.
    bubble.AddComponent<DialogBubble>();
    PanelImage(bubble, LastStep(DialogPanelView::kBubbleArrow), {0.0f, -120.0f}, {40.0f, 40.0f})
        .SetActive(false);

    PanelImage(root, DialogPanelView::kImageDialogCharacter, {0.0f, 0.0f}, {620.0f, 620.0f}).SetActive(false);
    PanelImage(root, DialogPanelView::kArrow, {0.0f, 0.0f}, {60.0f, 60.0f}).SetActive(false);
    engine::GameObject& hide = PanelImage(root, DialogPanelView::kHide, {480.0f, 860.0f}, {80.0f, 80.0f});
    auto* hideImage = hide.GetComponent<ui::Image>();
    hideImage->SetRaycastTarget(true);
    hide.AddComponent<ui::Button>().SetTargetGraphic(hideImage);
    hide.SetActive(false);

    // This name is the first step of the figure paths in AddDialogCharacters; renaming it here
    // alone breaks them.
    engine::GameObject& figures = PanelRect(root, "Characters3D", {0.0f, 0.0f}, {0.0f, 0.0f});
    AddDialogCharacters(view, figures);
}

void DialogPanelBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::BindSignalOnce<SignalHideDialogPanel>(binder);
    ioc::BindSignalOnce<SignalEnableFullscreenBackground>(binder);
    ioc::BindSignalOnce<SignalDisableFullscreenBackground>(binder);
    // The filter and the registry are optional, so their bindings have to exist before this call
    // for the panel to be entered in them.
    if (binder.HasBinding<UIFilter>()) {
        binder.GetInstance<UIFilter>()->DefaultOnlyVisible.insert(typeid(IDialogPanelView));
    }
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<DialogPanelMediator>();
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        assets::TemplateRegistry& registry = *binder.GetInstance<assets::TemplateRegistry>();
        const std::string name = ioc::ShortTypeName(typeid(IDialogPanelView));
        // A template already registered under the name is kept, so a second call does not register
        // the builder again.
        if (!registry.Has(name)) {
            registry.Register(name, &BuildDialogPanel);
        }
    }
}

}  // namespace fd
