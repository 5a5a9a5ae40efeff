// frametrace --frame-start ADDRESS --ready ADDRESS [--settle FRAMES] [--frames-out FILE]
//            [--addresses-out FILE]
// Reads a `valgrind --tool=lackey --trace-mem=yes` trace on its standard input and prints the
// medians over the idle frames of what a frame touches (see FrameTrace.h). ADDRESS: the address,
// in hex, of the first instruction of the function that starts a frame and of the one that runs
// once when the program is ready, as valgrind loaded it. --frames-out writes one line a frame
// (index, instructions, code lines, data lines, code pages, data pages, idle or not);
// --addresses-out the number of idle frames ("F N") and one line for each instruction ("C") and
// data ("D") address the idle frames touched, with the number of idle frames that touched it.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "frametrace/FrameTrace.h"

namespace {

bool ReadHex(const char* text, std::uint64_t& value) {
    char* end = nullptr;
    value = std::strtoull(text, &end, 16);
    return end != text && *end == '\0';
}

int Usage() {
    std::fputs(
        "usage: frametrace --frame-start ADDRESS --ready ADDRESS [--settle FRAMES] "
        "[--frames-out FILE] [--addresses-out FILE] < trace\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fd::frametrace::FrameTrace::Options options;
    bool haveStart = false;
    bool haveReady = false;
    std::string framesOut;
    std::string addressesOut;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--frame-start") {
            haveStart = ReadHex(value, options.frameStart);
        } else if (flag == "--ready") {
            haveReady = ReadHex(value, options.ready);
        } else if (flag == "--settle") {
            options.settleFrames = std::atol(value);
        } else if (flag == "--frames-out") {
            framesOut = value;
        } else if (flag == "--addresses-out") {
            addressesOut = value;
        } else {
            return Usage();
        }
    }
    if (!haveStart || !haveReady || argc % 2 == 0) {
        return Usage();
    }

    fd::frametrace::FrameTrace trace(options);
    static char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        trace.Feed(line);
    }
    trace.Finish();

    const auto& frames = trace.Frames();
    if (frames.empty()) {
        std::fputs("frametrace: no frame started: the frame start address never ran\n", stderr);
        return 1;
    }
    if (trace.IdleFrames() == 0) {
        std::fprintf(stderr, "frametrace: %zu frames, none idle: the ready address never ran, or too late\n",
                     frames.size());
        return 1;
    }
    if (!framesOut.empty()) {
        if (FILE* out = std::fopen(framesOut.c_str(), "w")) {
            for (std::size_t i = 0; i < frames.size(); ++i) {
                const auto& f = frames[i];
                std::fprintf(out, "%zu\t%ld\t%ld\t%ld\t%ld\t%ld\t%d\n", i, f.instructions, f.codeLines,
                             f.dataLines, f.codePages, f.dataPages, f.idle ? 1 : 0);
            }
            std::fclose(out);
        } else {
            std::fprintf(stderr, "frametrace: cannot write %s: %s\n", framesOut.c_str(),
                         std::generic_category().message(errno).c_str());
            return 1;
        }
    }
    if (!addressesOut.empty()) {
        if (FILE* out = std::fopen(addressesOut.c_str(), "w")) {
            std::fprintf(out, "F %ld\n", trace.IdleFrames());
            for (const auto& [address, count] : trace.IdleCode()) {
                std::fprintf(out, "C %llx %ld\n", static_cast<unsigned long long>(address), count);
            }
            for (const auto& [address, count] : trace.IdleData()) {
                std::fprintf(out, "D %llx %ld\n", static_cast<unsigned long long>(address), count);
            }
            std::fclose(out);
        } else {
            std::fprintf(stderr, "frametrace: cannot write %s: %s\n", addressesOut.c_str(),
                         std::generic_category().message(errno).c_str());
            return 1;
        }
    }
    using fd::frametrace::FrameCounts;
    using fd::frametrace::IdleMedian;
    std::printf(
        "%ld idle frames of %zu; medians a frame: %.0f instructions, %.0f code lines, %.0f data lines, "
        "%.0f code pages, %.0f data pages\n",
        trace.IdleFrames(), frames.size(), IdleMedian(frames, &FrameCounts::instructions),
        IdleMedian(frames, &FrameCounts::codeLines), IdleMedian(frames, &FrameCounts::dataLines),
        IdleMedian(frames, &FrameCounts::codePages), IdleMedian(frames, &FrameCounts::dataPages));
    return 0;
}
