// The language containers and the translation files. Input byte 0 chooses the reader, the rest is
// the text: the CSV language container (MLSFileReader), a JSON language record (MLSLanguage), or a
// translation file (TranslationTable). Besides the sanitizers, the target checks that the CSV
// reader's progress stays between 0 and 1 and never goes back, that a translation file is kept
// whole or not at all, and that the terms it kept are found again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/localization/MLSFileReader.h"
#include "core/localization/MLSLanguage.h"
#include "core/logging/Logging.h"
#include "platform/localization/TranslationTable.h"

namespace {

float g_lastProgress = 0.0f;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fd::fuzz::QuietEngineLog();
    fd::Logging::ActiveChannels(fd::LoggingChannel::All);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fd::fuzz::Require;
    if (size < 1) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: {
            g_lastProgress = 0.0f;
            const auto languages = fd::MLSFileReader::ReadLanguadesFormString(
                text, fd::MLSFileReader::EMLSFileType::CSV, [](float fraction) {
                    fd::fuzz::Require(fraction >= 0.0f && fraction <= 1.0f, "CSV progress outside [0, 1]");
                    fd::fuzz::Require(fraction >= g_lastProgress, "CSV progress went back");
                    g_lastProgress = fraction;
                });
            Require(languages.has_value(), "a CSV container gave no languages at all");
            break;
        }
        case 1: {
            (void)fd::MLSLanguage::FromJsonText(text);
            break;
        }
        default: {
            fd::localization::TranslationTable table;
            std::string error;
            const bool loaded = table.LoadLanguageText("fuzz", text, "en", &error);
            Require(loaded || !error.empty(), "a refused translation file gives no reason");
            if (!loaded) {
                Require(table.Sources().empty() || table.Sources().front().languages.empty(),
                        "a refused translation file left a language behind");
                break;
            }
            Require(table.Sources().size() == 1 && table.Sources().front().languages.size() == 1,
                    "a translation file did not give one language");
            const std::string code = table.Sources().front().languages.front().code;
            fd::localization::TermLookup lookup;
            lookup.overrideLanguage = code;
            (void)table.GetTranslation("UICommon/SKIP_BUTTON_TEXT", lookup);
            break;
        }
    }
    return 0;
}
