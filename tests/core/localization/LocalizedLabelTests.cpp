/*
 * Drives the localized label components through a small scene and checks the text, warnings and
 * layout that reach the underlying UI labels. The scene tests follow one path: a language object
 * is created and put in the holder, a label is built against it, an engine tick starts the label,
 * and later language changes rewrite its text. Because text appears at Start and not at creation,
 * the tick has to come before the first look at a filled label. The remaining tests call the
 * storage, alignment, string and duration helpers directly, without an engine.
 */
#include <string>

#include "core/localization/LangExtraLayout.h"
#include "core/localization/LocalizationKeys.h"
#include "core/localization/LocalizationTestSupport.h"
#include "core/localization/MLSTextUtility.h"
#include "core/localization/RichLabelExtensions.h"
#include "core/localization/UITextMLS.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Texture.h"

#include <gtest/gtest.h>

namespace fd {
namespace localized_label_tests {

using MultiLanguageSystem::ETextProperty;
using MultiLanguageSystem::TimeValuesString;
using MultiLanguageSystem::Utility;

class LocalizedLabelTest : public ::testing::Test, public test::LocalizationFixture {
protected:
    // The fixture base is constructed first, so its table already exists when these terms go in.
    // The texts carry deliberate flaws: blanks around "free" for Trim, spaced tags in BOLD for the
    // rich-text clean-up, and a term whose name is the bare "Localization/" prefix, which is what
    // an empty key looks up.
    LocalizedLabelTest() {
        AddLanguage("en", {{"Localization/FREE", "  free  "},
                           {"Localization/HELLO", "Hello"},
                           {"Localization/BOLD", "< B>x</ B>"},
                           {"Localization/", "empty key text"}});
        AddLanguage("ar", {{"Localization/HELLO", "مرحبا 👋"}, {"Localization/BOLD", "< B>ع</ B>"}});
    }

    // Builds a label the way a scene would: the UI label goes on the object before the localized
    // component that writes to it, and key and localization are set before any tick can start it.
    // The engine owns the object, so the returned reference is good until that object is
    // destroyed.
    template <typename Label, typename Localized>
    Localized& MakeLabel(const std::string& key, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = m_engine.CreateGameObject("Label", parent);
        object.AddComponent<Label>();
        Localized& localized = object.AddComponent<Localized>();
        localized.LocalizedKey = key;
        // The holder is read at this moment, so a test has to create its language object before it
        // calls MakeLabel.
        localized.SetLocalization(m_holder.Get());
        return localized;
    }
};

TEST_F(LocalizedLabelTest, RichLabelRefreshesAtStartAndOnEveryChange) {
    LocalizationMLS& mls = MakeInitialized("en");
    UITextMLS& label = MakeLabel<ui::RichTextLabel, UITextMLS>("HELLO");
    // Creating the label writes nothing; the first tick runs Start, which does the first lookup.
    EXPECT_EQ(label.Label()->Text(), "") << "nothing before Start";
    m_engine.Tick(0.016f);
    EXPECT_EQ(label.Label()->Text(), "Hello");
    mls.ChangeLanguage("ar");
    EXPECT_EQ(label.Label()->Text(), "مرحبا 👋") << "a rich-text label is not reversed";
}

// The language object exists here but Init has not run, so Start finds nothing to show. Init alone
// then fills the label, with no ChangeLanguage call and no second tick, which shows that
// initialisation also notifies listeners.
TEST_F(LocalizedLabelTest, LabelStartedBeforeInitialisationWaitsForTheFirstChange) {
    LocalizationMLS& mls = MakeLocalization([](LocalizationMLS&) {});
    UITextMLS& label = MakeLabel<ui::RichTextLabel, UITextMLS>("HELLO");
    m_engine.Tick(0.016f);
    EXPECT_EQ(label.Label()->Text(), "");
    mls.Init();
    EXPECT_EQ(label.Label()->Text(), "Hello");
}

// The properties work on the looked-up text: "  free  " is trimmed to "free", then raised to
// "FREE". The two BOLD labels share a key and differ in IsRichText, which is on by default: on, "<
// B>x</ B>" becomes "<b>x</b>"; off, the text passes through untouched.
TEST_F(LocalizedLabelTest, TextPropertiesAndRichTextFlagApply) {
    MakeInitialized("en");
    UITextMLS& free = MakeLabel<ui::RichTextLabel, UITextMLS>("FREE");
    free.TextProperties = {ETextProperty::Trim, ETextProperty::Upper};
    UITextMLS& bold = MakeLabel<ui::RichTextLabel, UITextMLS>("BOLD");
    UITextMLS& raw = MakeLabel<ui::RichTextLabel, UITextMLS>("BOLD");
    raw.IsRichText = false;
    m_engine.Tick(0.016f);
    EXPECT_EQ(free.Label()->Text(), "FREE");
    EXPECT_EQ(bold.Label()->Text(), "<b>x</b>");
    EXPECT_EQ(raw.Label()->Text(), "< B>x</ B>");
}

// A plain label gets its Arabic text in reversed order, while English stays as it is. Reversal
// goes by whole characters, so the four-byte emoji moves from the end to the front without its
// bytes being swapped.
TEST_F(LocalizedLabelTest, PlainLabelIsReversedInArabicWithCharactersIntact) {
    LocalizationMLS& mls = MakeInitialized("en");
    UIRegularTextMLS& label = MakeLabel<ui::TextLabel, UIRegularTextMLS>("HELLO");
    m_engine.Tick(0.016f);
    EXPECT_EQ(label.Label()->Text(), "Hello");
    mls.ChangeLanguage("ar");
    EXPECT_EQ(label.Label()->Text(), "👋 ابحرم");
}

// An empty key is reported but not refused: the lookup still runs with the bare prefix and finds
// "empty key text". The warning names the object by its path, hence the parent panel.
TEST_F(LocalizedLabelTest, EmptyKeyWarnsAndStillShowsItsLookup) {
    MakeInitialized("en");
    engine::GameObject& panel = m_engine.CreateGameObject("Panel");
    UITextMLS& label = MakeLabel<ui::RichTextLabel, UITextMLS>("", &panel);
    // Opened before the tick because the warning comes from Start; a capture opened later would
    // miss it.
    engine::ScopedLogCapture log;
    m_engine.Tick(0.016f);
    EXPECT_EQ(label.Label()->Text(), "empty key text");
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(log.Messages()[0], "No key assigned for Panel/Label");
}

// Covers two conditions under which a label must keep what it shows: the language object is marked
// as quitting, or it no longer exists. Both leave "Hello" in place instead of blanking the label.
TEST_F(LocalizedLabelTest, QuittingOrNoLocalizationLeavesTheTextAlone) {
    LocalizationMLS& mls = MakeInitialized("en");
    UITextMLS& label = MakeLabel<ui::RichTextLabel, UITextMLS>("HELLO");
    m_engine.Tick(0.016f);
    mls.SetQuitting(true);
    mls.ChangeLanguage("ar");
    EXPECT_EQ(label.Label()->Text(), "Hello");
    mls.SetQuitting(false);

    // From here on `mls` refers to a destroyed object and must not be used. The label was built
    // with that localization, so Refresh has to notice that it is gone.
    engine::DestroyImmediate(&mls.GetGameObject());
    label.Refresh();
    EXPECT_EQ(label.Label()->Text(), "Hello");
}

TEST_F(LocalizedLabelTest, DestroyedLabelStopsListening) {
    LocalizationMLS& mls = MakeInitialized("en");
    UITextMLS& label = MakeLabel<ui::RichTextLabel, UITextMLS>("HELLO");
    // The label must have started before it is destroyed, since a started label is the one that
    // language changes reach.
    m_engine.Tick(0.016f);
    engine::DestroyImmediate(&label.GetGameObject());
    mls.ChangeLanguage("ar");  // must not reach the destroyed label (AddressSanitizer would tell)
    SUCCEED();
}

TEST_F(LocalizedLabelTest, TimeUnitNamesAreTranslated) {
    AddLanguage("en", {{"Localization/TIME_NONE", "-"},
                       {"Localization/TIME_D", " days"},
                       {"Localization/TIME_H", "h"},
                       {"Localization/TIME_M", "min"},
                       {"Localization/TIME_S", "sec"},
                       {"Localization/TIME_MS", "msec"},
                       {"Localization/TIME_DELIMETER", ","}});
    const LocalizationMLS& mls = MakeInitialized("en");
    const TimeValuesString names = LocalizationKeys::GetTimeLocalizeClass(&mls);
    EXPECT_EQ(names.None, "-");
    EXPECT_EQ(names.MS, "msec");
    // 90061.5 s is 86400 + 3600 + 60 + 1 + 0.5, so each unit appears once. The blank in "1 days"
    // comes from the term " days" itself, and the translated delimiter "," stands between seconds
    // and milliseconds.
    EXPECT_EQ(Utility::CovertTimeFromSecond(90061.5, true, names), "1 days 1h 1min 1sec,500msec");
    EXPECT_EQ(Utility::CovertTimeFromSecond(0, true, names), "-");
}

// Walks one label from its default layout to the Arabic one and back, then repeats the change with
// a key the storage does not hold. All three properties differ between the two layouts, so a
// property that was not switched or not restored would show.
TEST_F(LocalizedLabelTest, ExtraLayoutSwitchesWithTheLanguage) {
    LocalizationMLS& mls = MakeInitialized("en");
    ExtraLayoutStorage storage;
    storage.SettingsList.Set(LayoutKey{"ShopPanel", "Title"}, ExtraLayoutItem{});
    ExtraLayoutItem arabic;
    arabic.ArabicSettings = ExtraLayoutSettings(20.0f, true, false);
    // The second Set for the same key replaces the blank item stored just above; the 20-point font
    // expected later comes from this one.
    storage.SettingsList.Set(LayoutKey{"ShopPanel", "Title"}, arabic);

    engine::GameObject& object = m_engine.CreateGameObject("Title");
    ui::RichTextLabel& text = object.AddComponent<ui::RichTextLabel>();
    text.SetFontSize(30.0f);
    text.SetWordWrapping(true);
    text.SetAutoSize(false);
    LangExtraLayout& layout = object.AddComponent<LangExtraLayout>();
    layout.SetLocalization(&mls);
    // Takes the label's present values as the defaults to return to, so it must follow the three
    // setters above. Called earlier, it would not record size 30 with wrapping on and auto-size
    // off.
    layout.SaveDefaultSettings(text);
    layout.SetLayoutStorageLink(&storage);
    layout.SetPersistentID(LayoutKey{"ShopPanel", "Title"});
    m_engine.Tick(0.016f);
    EXPECT_EQ(text.FontSize(), 30.0f);

    mls.ChangeLanguage("ar");
    EXPECT_EQ(text.FontSize(), 20.0f);
    EXPECT_TRUE(text.AutoSize());
    EXPECT_FALSE(text.WordWrapping());

    mls.ChangeLanguage("en");
    EXPECT_EQ(text.FontSize(), 30.0f);
    EXPECT_TRUE(text.WordWrapping());
    EXPECT_FALSE(text.AutoSize());

    layout.SetPersistentID(LayoutKey{"ShopPanel", "Unknown"});
    mls.ChangeLanguage("ar");
    EXPECT_EQ(text.FontSize(), 30.0f) << "a label the storage lacks keeps its default layout";
}

// Works on the storage alone: copying the full list into the list used for lookups, finding an
// item, listing the panels and filtering by panel.
TEST(ExtraLayoutStorageTest, EditingOperations) {
    ExtraLayoutStorage storage;
    storage.SettingsListFull.Set(LayoutKeyExt{{"Shop", "A"}}, ExtraLayoutItem{});
    storage.SettingsListFull.Set(LayoutKeyExt{{"Quest", "B"}}, ExtraLayoutItem{});
    storage.SettingsListFull.Set(LayoutKeyExt{{"Shop", "C"}}, ExtraLayoutItem{});

    storage.DummyCopy();
    EXPECT_EQ(storage.SettingsList.Size(), 3u);
    EXPECT_NE(storage.GetItem("Quest", "B"), nullptr);
    // "Quest" and "A" both occur, but in different entries; a lookup has to match the pair.
    EXPECT_EQ(storage.GetItem("Quest", "A"), nullptr);
    // Panel names come in entry order with repeats kept, followed by one empty string.
    EXPECT_EQ(storage.FindKey(), (std::vector<std::string>{"Shop", "Quest", "Shop", ""}));

    storage.filterPicker = "Shop";
    storage.UseKey();
    EXPECT_TRUE(storage.enableSearchResult);
    EXPECT_EQ(storage.SearchResult.Size(), 2u);
    // A filter without matches turns off the flag that the "Shop" search turned on, and an empty
    // filter gives no result either.
    storage.filterPicker = "Nothing";
    storage.UseKey();
    EXPECT_FALSE(storage.enableSearchResult);
    storage.filterPicker.clear();
    storage.UseKey();
    EXPECT_FALSE(storage.enableSearchResult);
}

// Properties are applied from first to last: " MiXed " becomes " MIXED " and then " mixed ", with
// None changing nothing. The outer blanks survive because Trim is not in that list. Trim also
// removes tabs and line feeds, so a text of nothing but whitespace ends up empty.
TEST(UtilityTest, StringPropertiesApplyInOrder) {
    const ETextProperty trimUpper[] = {ETextProperty::Trim, ETextProperty::Upper};
    const ETextProperty upperLower[] = {ETextProperty::Upper, ETextProperty::Lower, ETextProperty::None};
    EXPECT_EQ(Utility::StringProperty("  free ", trimUpper), "FREE");
    EXPECT_EQ(Utility::StringProperty(" MiXed ", upperLower), " mixed ");
    EXPECT_EQ(Utility::StringProperty(" as is ", {}), " as is ");
    const ETextProperty trim[] = {ETextProperty::Trim};
    EXPECT_EQ(Utility::StringProperty(" \t\n ", trim), "");
}

struct ReverseCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and free of
    // blanks and punctuation.
    const char* name;
    const char* in;
    const char* out;
};

class ReverseTextTest : public ::testing::TestWithParam<ReverseCase> {};

TEST_P(ReverseTextTest, ReversesWholeCharacters) {
    EXPECT_EQ(Utility::ReverseText(GetParam().in), GetParam().out);
}

// Bytes that do not form a valid UTF-8 character count as one character each, so 0xff and a lone
// 0xc3 trade places instead of being dropped. The expected literal is split before "a" because "a"
// is a hex digit and would otherwise be read as part of the \xff escape.
INSTANTIATE_TEST_SUITE_P(Table, ReverseTextTest,
                         ::testing::Values(ReverseCase{"Ascii", "abc", "cba"}, ReverseCase{"Empty", "", ""},
                                           ReverseCase{"Arabic", "سلام", "مالس"},
                                           ReverseCase{"BeyondSixteenBits", "a😀b🎉", "🎉b😀a"},
                                           ReverseCase{"InvalidBytesMoveOneByOne", "a\xff\xc3",
                                                       "\xc3\xff"
                                                       "a"}),
                         [](const auto& row) { return std::string(row.param.name); });

struct DurationCase {
    const char* name;
    double seconds;
    bool useMS;
    const char* text;
};

class CovertTimeTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(CovertTimeTest, WritesTheDurationWithDefaultUnits) {
    EXPECT_EQ(Utility::CovertTimeFromSecond(GetParam().seconds, GetParam().useMS), GetParam().text);
}

// Units with a zero value are skipped: 172805 s gives "2d 5s". The blank after a larger unit is
// written even if nothing follows, hence "1h ". Zero and NaN give the "None" text, but 0.25 s with
// milliseconds off is not zero and gives an empty string. With them on, the delimiter appears even
// without seconds: ".250ms".
INSTANTIATE_TEST_SUITE_P(Table, CovertTimeTest,
                         ::testing::Values(DurationCase{"Zero", 0, true, "None"},
                                           DurationCase{"NotANumber", std::nan(""), false, "None"},
                                           DurationCase{"HourMinutesSeconds", 3725, false, "1h 2m 5s"},
                                           DurationCase{"WholeHourKeepsItsBlank", 3600, false, "1h "},
                                           DurationCase{"Milliseconds", 0.25, true, ".250ms"},
                                           DurationCase{"MillisecondsOff", 0.25, false, ""},
                                           DurationCase{"Days", 2 * 86400 + 5, false, "2d 5s"},
                                           DurationCase{"SecondsAndMilliseconds", 5.5, true, "5s.500ms"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Arabic alignment sends left variants to the right and leaves right ones alone; Latin alignment
// does the opposite. Either call can therefore be repeated without flipping the label back, and
// centred rows stay put.
TEST(RichLabelExtensionsTest, AlignmentMapsMirrorOnlyTheirSides) {
    ui::RichTextLabel label;
    struct Row {
        ui::TextAlignment from;
        ui::TextAlignment arabic;
        ui::TextAlignment latin;
    };
    using A = ui::TextAlignment;
    const Row rows[] = {{A::Left, A::Right, A::Left},
                        {A::TopLeft, A::TopRight, A::TopLeft},
                        {A::BottomLeft, A::BottomRight, A::BottomLeft},
                        {A::BaselineLeft, A::BaselineRight, A::BaselineLeft},
                        {A::Right, A::Right, A::Left},
                        {A::TopRight, A::TopRight, A::TopLeft},
                        {A::BottomRight, A::BottomRight, A::BottomLeft},
                        {A::BaselineRight, A::BaselineRight, A::BaselineLeft},
                        {A::Center, A::Center, A::Center},
                        {A::Top, A::Top, A::Top}};
    for (const Row& row : rows) {
        label.SetAlignment(row.from);
        RichLabelExtensions::SetArabicAlignment(label);
        EXPECT_EQ(label.Alignment(), row.arabic) << static_cast<int>(row.from);
        // Set again because the Arabic call has changed the label; the Latin result must be
        // measured from the row's own start.
        label.SetAlignment(row.from);
        RichLabelExtensions::SetLatinicAlignment(label);
        EXPECT_EQ(label.Alignment(), row.latin) << static_cast<int>(row.from);
    }
    // Pins the numeric values, which the comparisons by name above would not notice changing.
    EXPECT_EQ(static_cast<int>(A::Left), 513);
    EXPECT_EQ(static_cast<int>(A::BaselineRight), 4100);
}

TEST(UtilityTest, SetValueTextWritesTheValueOrWarns) {
    ui::TextLabel plain;
    ui::RichTextLabel rich;
    Utility::SetValueText(&plain, 42);
    EXPECT_EQ(plain.Text(), "42");
    // An optional without a value clears the text rather than leaving the old one.
    Utility::SetValueText(&rich, std::optional<std::string>{});
    EXPECT_EQ(rich.Text(), "");
    engine::ScopedLogCapture log;
    // The cast gives the null pointer a label type, which a bare nullptr does not have.
    Utility::SetValueText(static_cast<ui::TextLabel*>(nullptr), std::string("x"));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    // rfind with position 0 tests for a prefix, so whatever follows the first line of the message
    // is left open.
    EXPECT_EQ(log.Entries()[0].message.rfind("Utility::SetValueText obj - NULL\n", 0), 0u);
}

TEST(UtilityTest, SetValueImageShowsTheTextureOrWarns) {
    ui::RawImage image;
    ui::Texture texture{"flag_de", 64, 32};
    Utility::SetValueImage(&image, &texture);
    // Renaming the caller's texture afterwards must not show in the image, which keeps its own
    // copy. A null texture clears the image, while a null image only logs a warning.
    texture.name = "changed later";
    ASSERT_TRUE(image.GetTexture().has_value());
    EXPECT_EQ(*image.GetTexture(), (ui::Texture{"flag_de", 64, 32}));
    Utility::SetValueImage(&image, nullptr);
    EXPECT_FALSE(image.GetTexture().has_value());

    engine::ScopedLogCapture log;
    Utility::SetValueImage(nullptr, &texture);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.Entries()[0].message, "Utility::SetValueImage obj - NULL\n");
}

}  // namespace localized_label_tests
}  // namespace fd
