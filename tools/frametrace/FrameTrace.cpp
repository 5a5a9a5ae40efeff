/*
 * Turns trace lines into per-frame counts in one pass. Feed parses a line, opens a frame when the
 * start instruction runs and collects the touched addresses in two sets; CloseFrame reduces the
 * sets to line and page counts, adds idle frames to the totals and clears the state for the next
 * frame. Finish must be called after the last line, or the open frame is missing from the results.
 */
#include "frametrace/FrameTrace.h"

#include <algorithm>
#include <charconv>

namespace fd::frametrace {
namespace {

constexpr int kLineBits = 6;
constexpr int kPageBits = 12;

// "ADDRESS,SIZE" in hex and decimal; false for anything else.
bool ReadAccess(std::string_view text, std::uint64_t& address, std::uint64_t& size) {
    const char* end = text.data() + text.size();
    // Base 16 in from_chars takes bare hex digits without a 0x prefix.
    auto [afterAddress, error] = std::from_chars(text.data(), end, address, 16);
    if (error != std::errc() || afterAddress == end || *afterAddress != ',') {
        return false;
    }
    auto [afterSize, sizeError] = std::from_chars(afterAddress + 1, end, size, 10);
    if (sizeError != std::errc()) {
        return false;
    }
    // A size of 0 becomes 1, since the last byte is worked out as address + size - 1 and would
    // otherwise lie before the address.
    size = std::max<std::uint64_t>(size, 1);
    return true;
}

template <int Bits>
long Distinct(const std::unordered_set<std::uint64_t>& addresses) {
    std::unordered_set<std::uint64_t> units;
    units.reserve(addresses.size());
    for (const std::uint64_t address : addresses) {
        units.insert(address >> Bits);
    }
    return static_cast<long>(units.size());
}

}  // namespace

FrameTrace::FrameTrace(Options options) : m_options(options) {}

void FrameTrace::Feed(std::string_view line) {
    bool instruction = false;
    if (line.size() > 3 && line[0] == 'I' && line[1] == ' ') {
        instruction = true;
        line.remove_prefix(1);
    } else if (line.size() > 3 && line[0] == ' ' && (line[1] == 'L' || line[1] == 'S' || line[1] == 'M') &&
               line[2] == ' ') {
        line.remove_prefix(2);
    } else {
        return;
    }
    // With nothing but spaces left, find_first_not_of gives npos, and min turns that into removing
    // the whole rest.
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    std::uint64_t address = 0;
    std::uint64_t size = 0;
    if (!ReadAccess(line, address, size)) {
        return;
    }
    // Runs before the counting below, so the start instruction belongs to the frame it opens, not
    // to the one it closes.
    if (instruction && address == m_options.frameStart) {
        if (m_inFrame) {
            CloseFrame(false);
        }
        m_inFrame = true;
    }
    if (!m_inFrame) {
        return;
    }
    // An access that runs over a line's end touches the next line too: its last byte is kept.
    const std::uint64_t last = address + size - 1;
    if (instruction) {
        ++m_current.instructions;
        if (address == m_options.ready && m_readyFrame < 0) {
            m_readyFrame = static_cast<long>(m_frames.size());
        }
        m_code.insert(address);
        if ((last >> kLineBits) != (address >> kLineBits)) {
            m_code.insert(last);
        }
    } else {
        m_data.insert(address);
        if ((last >> kLineBits) != (address >> kLineBits)) {
            m_data.insert(last);
        }
    }
}

void FrameTrace::Finish() {
    if (m_inFrame) {
        CloseFrame(true);
        m_inFrame = false;
    }
}

void FrameTrace::CloseFrame(bool last) {
    // The open frame is not in m_frames yet, so the size is its index; Feed sets m_readyFrame the
    // same way.
    const long index = static_cast<long>(m_frames.size());
    m_current.codeLines = Distinct<kLineBits>(m_code);
    m_current.codePages = Distinct<kPageBits>(m_code);
    m_current.dataLines = Distinct<kLineBits>(m_data);
    m_current.dataPages = Distinct<kPageBits>(m_data);
    m_current.idle = !last && m_readyFrame >= 0 && index >= m_readyFrame + m_options.settleFrames;
    if (m_current.idle) {
        ++m_idleFrames;
        for (const std::uint64_t address : m_code) {
            // m_code is a set, so an address run many times in this frame still adds 1: the map
            // counts frames, not runs.
            ++m_idleCode[address];
        }
        for (const std::uint64_t address : m_data) {
            ++m_idleData[address];
        }
    }
    m_frames.push_back(m_current);
    m_current = {};
    m_code.clear();
    m_data.clear();
}

double IdleMedian(const std::vector<FrameCounts>& frames, long FrameCounts::*figure) {
    std::vector<long> values;
    for (const FrameCounts& frame : frames) {
        if (frame.idle) {
            values.push_back(frame.*figure);
        }
    }
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // For 4 values middle is 2, and the median is the mean of the sorted values 1 and 2; for 5 it
    // is value 2 itself.
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1
               ? static_cast<double>(values[middle])
               : (static_cast<double>(values[middle - 1]) + static_cast<double>(values[middle])) / 2.0;
}

}  // namespace fd::frametrace
