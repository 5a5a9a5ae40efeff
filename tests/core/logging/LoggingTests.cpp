/*
 * Drives the logger through its functions, its macros, the settings asset and the Debug wrapper,
 * and compares what reaches the engine log with exact expected text. The running mask decides
 * whether an entry is written, and the colour table given to Initialize decides its tint. The mask
 * also lives in PlayerPrefs under LoggerChannels, where Initialize reads it back and SetChannels
 * writes it. Logger and preferences outlast a single test, so the fixture resets both before a
 * body runs. Two tables of cases cover the naming of masks and the conversion of colours to hex,
 * and some tests depend on whether ENABLE_LOG is defined.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "core/logging/Debug.h"
#include "core/logging/Logging.h"
#include "core/logging/LoggingChannel.h"
#include "core/logging/LoggingSettings.h"
#include "core/logging/VantorLogsProvider.h"
#include "platform/engine/Color.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace fd {
namespace logging_tests {

using engine::LogType;
using engine::PlayerPrefs;

// Equals 2^24 - 1, so bits 0 to 23 are set, one for each of the 24 named channels. A new channel
// flag changes this number along with the tables further down.
constexpr int kAll = 16777215;

// Fresh logger and preference store for every test: empty colour table, mask None, no stored mask.
class LoggingTest : public ::testing::Test {
protected:
    // The order matters. Initialize activates whatever mask is stored and stores All when there is
    // none, so the mask is set to None after it and the preferences are wiped after it too. Wiping
    // first would leave LoggerChannels present and break the tests that start without a stored
    // mask.
    void SetUp() override {
        Logging::Initialize({});
        Logging::ActiveChannels(LoggingChannel::None);
        PlayerPrefs::DeleteAll();
        // Cleared last, so that anything written during the reset does not count as output of the
        // test.
        m_capture.Clear();
    }

    std::vector<std::string> Messages() const { return m_capture.Messages(); }
    const std::vector<engine::LogEntry>& Entries() const { return m_capture.Entries(); }

    engine::ScopedLogCapture m_capture;
};

// Builds the full expected line, so Entry("12AB34", "Core", "core") gives
// <color=#12AB34><b>[Core]</b></color> core. The views are turned into strings first because
// std::string has no operator+ for string_view in the standards this code can rely on.
std::string Entry(std::string_view color, std::string_view names, std::string_view text) {
    return "<color=#" + std::string(color) + "><b>[" + std::string(names) + "]</b></color> " +
           std::string(text);
}

// --- Initialize, SetChannels, ActiveChannels -------------------------------------------------

TEST_F(LoggingTest, InitializeWithoutStoredMaskActivatesAndStoresAll) {
    // Guards the precondition: with a mask already stored, Initialize would take the other path
    // and the test would prove nothing about the default.
    ASSERT_FALSE(PlayerPrefs::HasKey("LoggerChannels"));

    Logging::Initialize({});

    EXPECT_EQ(Logging::ActiveChannels(), LoggingChannel::All);
    ASSERT_TRUE(PlayerPrefs::HasKey("LoggerChannels"));
    EXPECT_EQ(PlayerPrefs::GetInt("LoggerChannels"), kAll);
}

TEST_F(LoggingTest, InitializeActivatesStoredMaskAndUsesTheGivenColours) {
    // 4 | 32 is 36, the bits of Core and Network. It is written straight to the preferences, as an
    // earlier run would have left it.
    PlayerPrefs::SetInt("LoggerChannels", 4 | 32);

    // The table names Core alone, so the Network entry below has to fall back to 000000.
    Logging::Initialize({{LoggingChannel::Core, "12AB34"}});

    EXPECT_EQ(Logging::ActiveChannels(), LoggingChannel::Core | LoggingChannel::Network);
    EXPECT_EQ(PlayerPrefs::GetInt("LoggerChannels"), 4 | 32);
    Logging::Log(LoggingChannel::Core, "core");
    Logging::Log(LoggingChannel::Network, "net");
    // Debug is bit 1, and 36 & 1 is 0, so this call leaves no entry.
    Logging::Log(LoggingChannel::Debug, "debug");
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{Entry("12AB34", "Core", "core"), Entry("000000", "Network", "net")}));
}

TEST_F(LoggingTest, InitializeReplacesTheWholeColourTable) {
    Logging::Initialize({{LoggingChannel::Core, "111111"}});
    // The first call stored All and this one reads it back, so both channels are active even
    // though SetUp left the mask at None. Core loses 111111 here because the new table replaces
    // the old one instead of being merged into it.
    Logging::Initialize({{LoggingChannel::Network, "222222"}});

    Logging::Log(LoggingChannel::Core, "a");
    Logging::Log(LoggingChannel::Network, "b");

    EXPECT_EQ(Messages(),
              (std::vector<std::string>{Entry("000000", "Core", "a"), Entry("222222", "Network", "b")}));
}

TEST_F(LoggingTest, RunMaskOverridesWithoutTouchingTheStoredMask) {
    Logging::Initialize({});  // stores All
    // Debug is 1 and Network is 32, which gives the 33 checked next. This setter changes the
    // running mask alone; SetChannels is the one that also writes the preference.
    Logging::ActiveChannels(LoggingChannel::Debug | LoggingChannel::Network);

    EXPECT_EQ(static_cast<int>(Logging::ActiveChannels()), 33);
    // Dropped, since Core (4) shares no bit with 33. The Network line is therefore the sole entry
    // expected.
    Logging::Log(LoggingChannel::Core, "Initialized logs channels: " + ToString(Logging::ActiveChannels()));
    Logging::Log(LoggingChannel::Network, "text");

    EXPECT_EQ(Messages(), (std::vector<std::string>{"<color=#000000><b>[Network]</b></color> text"}));
    // Still the All that Initialize stored, so the override would be gone after the next
    // Initialize.
    EXPECT_EQ(PlayerPrefs::GetInt("LoggerChannels"), kAll);
}

TEST_F(LoggingTest, SwitchingSingleChannelsThroughSetChannelsIsStored) {
    // SetChannels replaces the mask and stores it in one step. To switch one channel, the caller
    // reads the running mask, adds or removes a bit and passes the whole value back: 1, then 1 |
    // 1024 = 1025, then 1025 & ~1 = 1024.
    Logging::SetChannels(LoggingChannel::Debug);
    Logging::SetChannels(Logging::ActiveChannels() | LoggingChannel::Quests);
    EXPECT_EQ(PlayerPrefs::GetInt("LoggerChannels"), 1 | 1024);

    Logging::SetChannels(Logging::ActiveChannels() & ~LoggingChannel::Debug);
    EXPECT_EQ(Logging::ActiveChannels(), LoggingChannel::Quests);
    EXPECT_EQ(PlayerPrefs::GetInt("LoggerChannels"), 1024);

    // The next start activates what was stored.
    Logging::ActiveChannels(LoggingChannel::None);
    // The running mask was set to None just before, so Quests can come back from the stored 1024
    // and from nowhere else.
    Logging::Initialize({});
    EXPECT_EQ(Logging::ActiveChannels(), LoggingChannel::Quests);
}

// --- Writing entries --------------------------------------------------------------------------

TEST_F(LoggingTest, CombinedChannelIsWrittenWhenEitherFlagIsActiveWithDefaultColour) {
    // Both single flags have a colour, yet the combined value 33 equals neither key 1 nor key 32.
    // The lookup goes by the exact value, so the entry gets 000000 and not the tint of one of its
    // parts.
    Logging::Initialize({{LoggingChannel::Debug, "FF0000"}, {LoggingChannel::Network, "00FF00"}});
    const LoggingChannel both = LoggingChannel::Debug | LoggingChannel::Network;
    const std::string expected = Entry("000000", "Debug, Network", "msg");

    Logging::ActiveChannels(LoggingChannel::Debug);
    Logging::Log(both, "msg");
    Logging::ActiveChannels(LoggingChannel::Network);
    Logging::Log(both, "msg");
    // Core | Ui has no bit in common with Debug | Network, so the third call is dropped and two
    // entries remain.
    Logging::ActiveChannels(LoggingChannel::Core | LoggingChannel::Ui);
    Logging::Log(both, "msg");

    EXPECT_EQ(Messages(), (std::vector<std::string>{expected, expected}));
}

TEST_F(LoggingTest, ColourTableKeyedByACombinationMatchesExactlyThatValue) {
    // The key is the single value 33. A message on Debug alone has the value 1, misses the key and
    // gets the default colour.
    Logging::Initialize({{LoggingChannel::Debug | LoggingChannel::Network, "ABCDEF"}});

    Logging::Log(LoggingChannel::Debug | LoggingChannel::Network, "both");
    Logging::Log(LoggingChannel::Debug, "one");

    EXPECT_EQ(Messages(), (std::vector<std::string>{Entry("ABCDEF", "Debug, Network", "both"),
                                                    Entry("000000", "Debug", "one")}));
}

TEST_F(LoggingTest, ChannelNoneIsNeverWritten) {
    // -1 sets all bits of the mask, including those without a channel. None is 0, and 0 & mask
    // stays 0, so even the widest mask lets nothing through.
    Logging::ActiveChannels(static_cast<LoggingChannel>(-1));
    Logging::Log(LoggingChannel::None, "never");
    Logging::LogError(LoggingChannel::None, "never");
    Logging::LogException(std::make_exception_ptr(std::runtime_error("never")), LoggingChannel::None);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(LoggingTest, EachOperationWritesItsSeverityInBothArgumentOrders) {
    // With the mask wide open, severity and argument order are the only things that vary between
    // the calls below.
    Logging::ActiveChannels(LoggingChannel::All);

    Logging::Log(LoggingChannel::Map, "a");
    Logging::Log("a", LoggingChannel::Map);
    Logging::LogWarning(LoggingChannel::Map, "b");
    Logging::LogWarning("b", LoggingChannel::Map);
    Logging::LogError(LoggingChannel::Map, "c");
    Logging::LogError("c", LoggingChannel::Map);

    const std::vector<std::pair<LogType, std::string>> expected = {
        {LogType::Log, Entry("000000", "Map", "a")},     {LogType::Log, Entry("000000", "Map", "a")},
        {LogType::Warning, Entry("000000", "Map", "b")}, {LogType::Warning, Entry("000000", "Map", "b")},
        {LogType::Error, Entry("000000", "Map", "c")},   {LogType::Error, Entry("000000", "Map", "c")},
    };
    // Stops the test on a wrong count, because the loop indexes Entries() by the size of the
    // expected list and would otherwise read past its end.
    ASSERT_EQ(Entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Entries()[i].type, expected[i].first);
        EXPECT_EQ(Entries()[i].message, expected[i].second);
        // No context was passed, and the entry must say so with a null pointer.
        EXPECT_EQ(Entries()[i].context, nullptr);
    }
}

TEST_F(LoggingTest, MessageIsWrittenInItsTextFormAndMissingOnesAsNull) {
    // A type the logger knows nothing about; its ToString method is what supplies the text of the
    // entry.
    struct Named {
        std::string ToString() const { return "named"; }
    };
    Logging::ActiveChannels(LoggingChannel::Ui);
    // A typed null pointer, so the call takes it as a text message that is absent. The entry is
    // still written, with the word null as its text.
    const char* missing = nullptr;

    Logging::Log(LoggingChannel::Ui, missing);
    Logging::Log(LoggingChannel::Ui, 42);
    Logging::Log(LoggingChannel::Ui, Named{});
    // A channel value serves as the message here. Its text lists the flags in ascending bit order,
    // so Map | Core comes out as "Core, Map".
    Logging::Log(LoggingChannel::Ui, LoggingChannel::Map | LoggingChannel::Core);

    EXPECT_EQ(Messages(),
              (std::vector<std::string>{Entry("000000", "Ui", "null"), Entry("000000", "Ui", "42"),
                                        Entry("000000", "Ui", "named"), Entry("000000", "Ui", "Core, Map")}));
}

TEST_F(LoggingTest, ContextGoesWithTheEntry) {
    // The test needs a distinct address and no real engine object: it merely compares the pointer
    // that went in with the one stored in the entry.
    alignas(std::max_align_t) static const unsigned char storage[16] = {};
    const auto* context = reinterpret_cast<const engine::Object*>(storage);
    Logging::ActiveChannels(LoggingChannel::All);

    Logging::LogWarning("text", LoggingChannel::Camera, context);

    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].context, context);
}

TEST_F(LoggingTest, LogExceptionWritesTheBareExceptionOnlyForAnActiveChannel) {
    const auto exception = std::make_exception_ptr(std::out_of_range("index 7"));

    // Network is active and Saves is not, so the exception is filtered by the channel passed with
    // it, just like a text message.
    Logging::ActiveChannels(LoggingChannel::Network);
    Logging::LogException(exception, LoggingChannel::Saves);
    EXPECT_TRUE(Entries().empty());

    Logging::ActiveChannels(LoggingChannel::Saves);
    Logging::LogException(exception, LoggingChannel::Saves);
    // Same call with the arguments swapped; both orders have to give identical entries.
    Logging::LogException(LoggingChannel::Saves, exception);

    ASSERT_EQ(Entries().size(), 2u);
    for (const engine::LogEntry& entry : Entries()) {
        EXPECT_EQ(entry.type, LogType::Exception);
        // The text is what() of the exception without colour or channel tag, so the channel
        // decides whether the entry appears but leaves no trace in it.
        EXPECT_EQ(entry.message, "index 7");
        // exception_ptr values compare equal when they refer to the same exception object, so this
        // shows that the original was passed on and not a new one with equal text.
        EXPECT_EQ(entry.exception, exception);
        EXPECT_EQ(entry.context, nullptr);
    }
}

// --- VantorLogsProvider ------------------------------------------------------------------------

TEST_F(LoggingTest, ProviderWritesBySeverityAndDropsAssertions) {
    // The mask is still None from SetUp, yet entries are expected. Channel filtering happens
    // before the provider, which writes what it is given.
    const VantorLogsProvider provider;
    const auto exception = std::make_exception_ptr(std::invalid_argument("bad"));

    provider.WriteToConsole("i", LogType::Log);
    provider.WriteToConsole("w", LogType::Warning);
    provider.WriteToConsole("e", LogType::Error);
    // Assert is the one severity dropped here: seven calls lead to six expected entries.
    provider.WriteToConsole("a", LogType::Assert);
    provider.WriteToConsole(exception, LogType::Exception);
    // The severity passed in wins over the kind of payload: an exception written as Warning gives
    // a Warning entry with the text of what().
    provider.WriteToConsole(exception, LogType::Warning);
    // Plain text with severity Exception. The entry must still carry an exception object, which is
    // checked at index 5.
    provider.WriteToConsole("as exception", LogType::Exception);

    const std::vector<std::pair<LogType, std::string>> expected = {
        {LogType::Log, "i"},         {LogType::Warning, "w"},   {LogType::Error, "e"},
        {LogType::Exception, "bad"}, {LogType::Warning, "bad"}, {LogType::Exception, "as exception"},
    };
    ASSERT_EQ(Entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Entries()[i].type, expected[i].first);
        EXPECT_EQ(Entries()[i].message, expected[i].second);
    }
    // Index 3 is the fifth call, because the dropped assertion takes no place in the list.
    EXPECT_EQ(Entries()[3].exception, exception);
    EXPECT_NE(Entries()[5].exception, nullptr);
}

// --- Macros -------------------------------------------------------------------------------------

TEST_F(LoggingTest, MacrosBuildNoMessageForAnInactiveChannel) {
    // Counts how often an argument is evaluated. The result alone would not show a message that
    // was built and then thrown away.
    int built = 0;
    auto message = [&built] {
        ++built;
        return std::string("built");
    };
    auto exception = [&built] {
        ++built;
        return std::make_exception_ptr(std::runtime_error("built"));
    };
    Logging::ActiveChannels(LoggingChannel::Network);

    // Core is inactive, so the macro has to test the channel before it touches the message. The
    // test stands outside the ENABLE_LOG block because the outcome is the same when the macros
    // vanish.
    FD_LOG(LoggingChannel::Core, message());
    FD_LOG_WARNING(LoggingChannel::Core, message());
    FD_LOG_ERROR(LoggingChannel::Core, message());
    FD_LOG_EXCEPTION(exception(), LoggingChannel::Core);

    EXPECT_EQ(built, 0);
    EXPECT_TRUE(Entries().empty());
}

// Builds without ENABLE_LOG drop the calls; LoggingDisabledTests.cpp covers that form.
#ifdef ENABLE_LOG
TEST_F(LoggingTest, MacrosWriteForAnActiveChannelEvaluatingEachArgumentOnce) {
    // Separate counters for message and channel, since the macro needs the channel both for the
    // check and for the entry and could easily read it twice.
    int built = 0;
    int channelReads = 0;
    auto message = [&built] {
        ++built;
        return std::string("built");
    };
    auto channel = [&channelReads] {
        ++channelReads;
        return LoggingChannel::Core;
    };
    Logging::ActiveChannels(LoggingChannel::Core);

    FD_LOG(channel(), message());
    FD_LOG_WARNING(channel(), message());
    FD_LOG_ERROR(channel(), message());
    FD_LOG_EXCEPTION(std::make_exception_ptr(std::runtime_error("boom")), channel());

    // Three, because the exception macro is given its exception directly and does not call
    // message().
    EXPECT_EQ(built, 3);
    // One read for each of the four macros. An expansion that named its channel argument twice
    // would give 8.
    EXPECT_EQ(channelReads, 4);
    ASSERT_EQ(Entries().size(), 4u);
    EXPECT_EQ(Entries()[0].type, LogType::Log);
    EXPECT_EQ(Entries()[1].type, LogType::Warning);
    EXPECT_EQ(Entries()[2].type, LogType::Error);
    EXPECT_EQ(Entries()[2].message, Entry("000000", "Core", "built"));
    EXPECT_EQ(Entries()[3].type, LogType::Exception);
    EXPECT_EQ(Entries()[3].message, "boom");
}

TEST_F(LoggingTest, MacroMessageMayContainCommasAndBeFollowedByAContext) {
    alignas(std::max_align_t) static const unsigned char storage[16] = {};
    const auto* context = reinterpret_cast<const engine::Object*>(storage);
    Logging::ActiveChannels(LoggingChannel::All);

    // The preprocessor splits at the comma inside <int, int>, as only parentheses protect commas,
    // so the message arrives in two pieces. The macro must hand the pieces on in order, commas
    // included, for the compiler to see one expression with the value 2, followed by the context.
    FD_LOG(LoggingChannel::Ads, std::pair<int, int>(1, 2).second, context);

    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].message, Entry("000000", "Ads", "2"));
    EXPECT_EQ(Entries()[0].context, context);
}
#endif  // ENABLE_LOG

// --- Channel names ------------------------------------------------------------------------------

struct ChannelNameCase {
    // Becomes the last part of the test's name, so it must be unique in the table and free of
    // spaces and punctuation.
    const char* name;
    LoggingChannel channel;
    const char* expected;
};

// Not based on LoggingTest, because ToString is checked as a function of the mask alone, with no
// logger state to reset.
class LoggingChannelName : public ::testing::TestWithParam<ChannelNameCase> {};

TEST_P(LoggingChannelName, IsTheFlagsName) {
    EXPECT_EQ(ToString(GetParam().channel), GetParam().expected);
}

// Lets the table write masks as plain numbers, including bits that no channel has. The value is
// narrowed to 32 bits on the way, so keep it within that range.
constexpr LoggingChannel Bits(std::int64_t bits) {
    return static_cast<LoggingChannel>(static_cast<std::int32_t>(bits));
}

// Zero is None and the full 24 bits are All; other masks list their flags by ascending bit,
// whatever order they were combined in. One unknown bit turns the whole value into a signed
// decimal, with no names at all: 16777216 | 33 gives 16777249, and ~4 gives -5. AllButOne spells
// out the 23 remaining names, so it breaks when a flag is added, renamed or moved.
const ChannelNameCase kChannelNameCases[] = {
    {"None", LoggingChannel::None, "None"},
    {"LowestFlag", LoggingChannel::Debug, "Debug"},
    {"SingleFlag", LoggingChannel::Network, "Network"},
    {"HighestFlag", LoggingChannel::Orbs, "Orbs"},
    {"All", LoggingChannel::All, "All"},
    {"AllAsNumber", Bits(16777215), "All"},
    {"Pair", LoggingChannel::Debug | LoggingChannel::Network, "Debug, Network"},
    {"PairInAscendingOrderWhateverTheBuildOrder", LoggingChannel::Orbs | LoggingChannel::Core, "Core, Orbs"},
    {"Three", LoggingChannel::Prompts | LoggingChannel::Editor | LoggingChannel::SpriteAtlases,
     "Editor, SpriteAtlases, Prompts"},
    {"AllButOne", LoggingChannel::All & ~LoggingChannel::Debug,
     "Editor, Core, Commands, Saves, Network, Ui, Camera, Sounds, Mechanics, Quests, Events, Map, Buildings, "
     "Tutorial, SpriteAtlases, AssetBundles, Facebook, Analytics, Purchases, Ads, Notification, Prompts, "
     "Orbs"},
    {"UnknownBitAlone", Bits(16777216), "16777216"},
    {"UnknownBitWithFlags", Bits(16777216 | 33), "16777249"},
    {"NegativeMask", ~LoggingChannel::Core, "-5"},
};

// The lambda names the tests after their rows, so a failure shows the case instead of an index.
INSTANTIATE_TEST_SUITE_P(Table, LoggingChannelName, ::testing::ValuesIn(kChannelNameCases),
                         [](const auto& row) { return std::string(row.param.name); });

// --- LoggingSettings ----------------------------------------------------------------------------

struct ColorCase {
    const char* name;
    // Red, green, blue and alpha as fractions, where 1.0 stands for 255.
    engine::Color color;
    const char* expected;
};

class LoggingSettingsColour : public ::testing::TestWithParam<ColorCase> {};

TEST_P(LoggingSettingsColour, BecomesSixUpperCaseHexDigits) {
    LoggingSettings settings;
    // Just one colour is set, so the table below must hold exactly one entry.
    settings.SetChannelColor(LoggingChannel::Sounds, GetParam().color);

    const Logging::ColorTable channels = settings.Channels();

    // Must stop the test on an empty table, because the next checks dereference begin().
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels.begin()->first, LoggingChannel::Sounds);
    EXPECT_EQ(channels.begin()->second, GetParam().expected);
}

// A component is limited to 0..1, multiplied by 255 and rounded. 0.5 gives 127.5 and so 128, which
// is 80 in hex; 10/255 gives 0A with its leading zero kept; 1.5 becomes FF and -0.2 becomes 00.
// Alpha 0 leaves the result unchanged, as the string has no digits for it.
const ColorCase kColorCases[] = {
    {"PureRed", {1.0f, 0.0f, 0.0f, 1.0f}, "FF0000"},
    {"PureGreen", {0.0f, 1.0f, 0.0f, 1.0f}, "00FF00"},
    {"PureBlue", {0.0f, 0.0f, 1.0f, 1.0f}, "0000FF"},
    {"AlphaIsDropped", {1.0f, 1.0f, 1.0f, 0.0f}, "FFFFFF"},
    {"HalfRoundsToNearest", {0.5f, 0.5f, 0.5f, 1.0f}, "808080"},
    {"SmallestStep", {1.0f / 255.0f, 2.0f / 255.0f, 10.0f / 255.0f, 1.0f}, "01020A"},
    {"OutOfRangeIsClamped", {1.5f, -0.2f, 0.0f, 1.0f}, "FF0000"},
};

INSTANTIATE_TEST_SUITE_P(Table, LoggingSettingsColour, ::testing::ValuesIn(kColorCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LoggingTest, NewSettingsAssetHasNoColoursAndMaskNone) {
    const LoggingSettings settings;
    // An empty table is valid input for Initialize: channels without an entry use 000000.
    EXPECT_TRUE(settings.Channels().empty());
    EXPECT_EQ(settings.ActiveChannels(), LoggingChannel::None);
}

TEST_F(LoggingTest, SettingsColoursFeedInitialize) {
    LoggingSettings settings;
    settings.SetChannelColor(LoggingChannel::Network, {1.0f, 0.0f, 0.0f, 1.0f});
    settings.SetChannelColor(LoggingChannel::Debug, {0.0f, 0.0f, 1.0f, 1.0f});

    // The table goes in exactly as Channels() returns it. With no stored mask Initialize activates
    // All, so both channels write without further setup.
    Logging::Initialize(settings.Channels());
    Logging::Log(LoggingChannel::Network, "n");
    Logging::Log(LoggingChannel::Debug, "d");

    EXPECT_EQ(Messages(),
              (std::vector<std::string>{Entry("FF0000", "Network", "n"), Entry("0000FF", "Debug", "d")}));
}

TEST_F(LoggingTest, ApplyStoresTheAssetMaskAndReportsItOnTheEditorChannel) {
    LoggingSettings settings;
    settings.SetActiveChannels(LoggingChannel::Editor | LoggingChannel::Debug);

    // Apply has to activate the mask before it reports. The fixture left the mask at None, so a
    // report sent first would be dropped.
    settings.Apply();

    EXPECT_EQ(Logging::ActiveChannels(), LoggingChannel::Editor | LoggingChannel::Debug);
    // Editor is 2 and Debug is 1, so the stored value is 3. The report names them by ascending
    // bit, hence "Debug, Editor".
    EXPECT_EQ(PlayerPrefs::GetInt("LoggerChannels"), 3);
#ifdef ENABLE_LOG
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{Entry("000000", "Editor", "Applied logs channels: Debug, Editor")}));
#else
    EXPECT_TRUE(Entries().empty());
#endif

    m_capture.Clear();
    // The second mask lacks Editor. It is stored and activated as before, but the report goes out
    // on a channel that has just been switched off.
    settings.SetActiveChannels(LoggingChannel::Network);
    settings.Apply();
    EXPECT_EQ(PlayerPrefs::GetInt("LoggerChannels"), 32);
    EXPECT_TRUE(Entries().empty()) << "Editor is not in the applied mask";
}

// --- IDebug -------------------------------------------------------------------------------------

#ifdef ENABLE_LOG
TEST_F(LoggingTest, DebugWritesEachOperationOnTheDebugChannel) {
    // No mask is stored, so this activates All, Debug included, and gives the Debug channel a
    // colour to recognise in the entries.
    Logging::Initialize({{LoggingChannel::Debug, "00AA00"}});
    Debug debugImpl;
    // Overloads and default arguments are resolved against the static type, so the calls go
    // through the interface as a user of IDebug would make them.
    IDebug& debug = debugImpl;
    const auto exception = std::make_exception_ptr(std::logic_error("bad state"));

    debug.Log("info");
    // The red passed here does not reach the output: the entry keeps 00AA00 from the table. The
    // extra arguments of the next call leave its entry unchanged as well.
    debug.Log("tinted", engine::Color{1.0f, 0.0f, 0.0f, 1.0f}, true);
    debug.LogError("error", true, 3);
    debug.LogWarning("warning");
    debug.LogException(exception);

    ASSERT_EQ(Entries().size(), 5u);
    const std::vector<std::pair<LogType, std::string>> expected = {
        {LogType::Log, Entry("00AA00", "Debug", "info")},
        {LogType::Log, Entry("00AA00", "Debug", "tinted")},
        {LogType::Error, Entry("00AA00", "Debug", "error")},
        {LogType::Warning, Entry("00AA00", "Debug", "warning")},
        {LogType::Exception, "bad state"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Entries()[i].type, expected[i].first);
        EXPECT_EQ(Entries()[i].message, expected[i].second);
    }
    // The wrapper passes on the same exception object, not merely its text.
    EXPECT_EQ(Entries()[4].exception, exception);
}
#else
TEST_F(LoggingTest, DebugWritesNothingWithoutEnableLog) {
    // All channels are on, so the silence below comes from the build without ENABLE_LOG and not
    // from the mask.
    Logging::ActiveChannels(LoggingChannel::All);
    Debug debug;
    debug.Log("x");
    debug.LogWarning("x");
    debug.LogError("x");
    debug.LogException(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_TRUE(Entries().empty());
}
#endif  // ENABLE_LOG

TEST_F(LoggingTest, DebugFollowsTheDebugChannelOfTheMask) {
    Debug debug;
    // The other 23 channels stay on, which shows that the wrapper depends on the Debug flag and on
    // no other. This holds in both kinds of build.
    Logging::ActiveChannels(LoggingChannel::All & ~LoggingChannel::Debug);

    debug.Log("x");
    debug.LogWarning("x");
    debug.LogError("x");
    debug.LogException(std::make_exception_ptr(std::runtime_error("x")));

    EXPECT_TRUE(Entries().empty());
}

}  // namespace logging_tests
}  // namespace fd
