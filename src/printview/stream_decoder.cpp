// The stream decoder. Every command starts either with a printable
// character, one of the three line-printer controls, or ESC; the dot-matrix
// commands are ESC and one letter with binary parameters, the laser's are
// ESC, a parameter character, a group letter, a decimal number and an upper
// case terminator. Picture bytes follow the command that counts them and may
// hold any value, ESC included.
//
//   decodeCommand ... one command
//   decodeEscape .... ESC and what follows
//   decodeLaser ..... ESC * and ESC & sequences

#include "printview/stream_decoder.h"

#include <array>
#include <cstdio>

namespace velmora::printview {

namespace {

constexpr uint8_t esc = 27;
// A text run ends here even if the text goes on, so that one command moves
// the paper only a few lines.
constexpr size_t textRunLimit = 256;
// The largest number a laser command carries.
constexpr int laserNumberLimit = 32767;
constexpr int laserDigitLimit = 5;

bool printable(uint8_t b) {
    return b >= 0x20 && b <= 0x7E;
}

DecodeStatus fail(std::string& fault, std::string text) {
    fault = std::move(text);
    return DecodeStatus::fault;
}

DecodeStatus unsupported(std::span<const uint8_t> s, size_t from, size_t to, std::string& fault) {
    const char* what = to - from > 1 ? "unsupported command " : "unsupported byte ";
    return fail(fault, what + hexBytes(s, from, to) + atOffset(from));
}

DecodeStatus cutShort(std::span<const uint8_t> s, size_t from, std::string& fault) {
    return fail(fault,
                "stream ends inside the command " + hexBytes(s, from, s.size()) + atOffset(from));
}

// The picture bytes a command announces; a stream that stops short of them
// is cut off.
DecodeStatus takeData(std::span<const uint8_t> s, size_t& position, size_t count,
                      PrinterCommand& command, const char* what, std::string& fault) {
    const size_t present = s.size() - position;
    if (present < count)
        return fail(fault, std::string("stream ends inside the ") + what +
                               atOffset(command.offset) + ": " + std::to_string(count) +
                               " bytes announced, " + std::to_string(present) + " present");
    command.dataOffset = position;
    command.dataLength = count;
    position += count;
    return DecodeStatus::command;
}

DecodeStatus decodeText(std::span<const uint8_t> s, size_t& position, PrinterCommand& command) {
    command.kind = CommandKind::text;
    command.dataOffset = position;
    while (position < s.size() && printable(s[position]) &&
           position - command.dataOffset < textRunLimit)
        ++position;
    command.dataLength = position - command.dataOffset;
    return DecodeStatus::command;
}

struct LaserSequence {
    uint8_t parameter;  // '*' or '&'
    uint8_t group;      // lower-case letter
    uint8_t terminator; // upper-case letter
    CommandKind kind;
    bool takesNumber;
};

constexpr std::array<LaserSequence, 6> laserSequences{{
    {'*', 't', 'R', CommandKind::rasterResolution, true},
    {'&', 'a', 'C', CommandKind::cursorColumn, true},
    {'&', 'k', 'H', CommandKind::horizontalMotion, true},
    {'*', 'r', 'A', CommandKind::startRaster, true},
    {'*', 'b', 'W', CommandKind::rasterRow, true},
    {'*', 'r', 'B', CommandKind::endRaster, false},
}};

bool knownLaserGroup(uint8_t parameter, uint8_t group) {
    for (const LaserSequence& q : laserSequences)
        if (q.parameter == parameter && q.group == group) return true;
    return false;
}

const LaserSequence* findLaserSequence(uint8_t parameter, uint8_t group, uint8_t terminator) {
    for (const LaserSequence& q : laserSequences)
        if (q.parameter == parameter && q.group == group && q.terminator == terminator) return &q;
    return nullptr;
}

bool laserValueAccepted(CommandKind kind, int value) {
    switch (kind) {
    case CommandKind::rasterResolution:
        return value == 75 || value == 100 || value == 150 || value == 300;
    case CommandKind::startRaster:
        return value == 0 || value == 1;
    default:
        return value <= laserNumberLimit;
    }
}

// ESC, '*' or '&', a group letter, digits, a terminator. Signs, decimals and
// sequences combined with lower-case terminators are never sent and so are
// refused.
DecodeStatus decodeLaser(std::span<const uint8_t> s, size_t& position, PrinterCommand& command,
                         std::string& fault) {
    const size_t start = command.offset;
    size_t p = start + 2;
    if (p >= s.size()) return cutShort(s, start, fault);
    const uint8_t group = s[p++];
    if (!knownLaserGroup(s[start + 1], group)) return unsupported(s, start, p, fault);
    int value = 0, digits = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9' && digits <= laserDigitLimit) {
        value = value * 10 + (s[p] - '0');
        ++digits;
        ++p;
    }
    if (p >= s.size()) return cutShort(s, start, fault);
    const uint8_t terminator = s[p++];
    const LaserSequence* q = findLaserSequence(s[start + 1], group, terminator);
    if (q == nullptr || digits > laserDigitLimit || q->takesNumber != (digits > 0) ||
        !laserValueAccepted(q->kind, value))
        return unsupported(s, start, p, fault);
    command.kind = q->kind;
    command.value = value;
    position = p;
    if (q->kind == CommandKind::rasterRow)
        return takeData(s, position, static_cast<size_t>(value), command, "raster row", fault);
    return DecodeStatus::command;
}

DecodeStatus decodeEscape(std::span<const uint8_t> s, size_t& position, PrinterCommand& command,
                          std::string& fault) {
    const size_t start = command.offset;
    if (start + 1 >= s.size()) return cutShort(s, start, fault);
    const uint8_t letter = s[start + 1];
    switch (letter) {
    case 'w':
    case '3': {
        if (start + 2 >= s.size()) return cutShort(s, start, fault);
        const uint8_t n = s[start + 2];
        if (letter == 'w') {
            // Double height on or off, as a number or as a digit.
            if (n != 0 && n != 1 && n != '0' && n != '1')
                return unsupported(s, start, start + 3, fault);
            command.kind = CommandKind::doubleHeight;
            command.value = n & 1;
        } else {
            command.kind = CommandKind::lineSpacing;
            command.value = n;
        }
        position = start + 3;
        return DecodeStatus::command;
    }
    case 'Z': {
        if (start + 3 >= s.size()) return cutShort(s, start, fault);
        command.kind = CommandKind::bitImage;
        command.value = s[start + 2] + 256 * s[start + 3];
        position = start + 4;
        return takeData(s, position, static_cast<size_t>(command.value), command, "bit image",
                        fault);
    }
    case 'E':
        command.kind = CommandKind::reset;
        position = start + 2;
        return DecodeStatus::command;
    case '*':
    case '&':
        return decodeLaser(s, position, command, fault);
    default:
        return unsupported(s, start, start + 2, fault);
    }
}

} // namespace

std::string hexBytes(std::span<const uint8_t> stream, size_t from, size_t to) {
    constexpr size_t shown = 12;
    std::string text;
    for (size_t i = from; i < to && i < stream.size(); ++i) {
        if (i - from == shown) return text + " ...";
        std::array<char, 8> hex{};
        std::snprintf(hex.data(), hex.size(), "%s0x%02X", text.empty() ? "" : " ", stream[i]);
        text += hex.data();
    }
    return text;
}

DecodeStatus decodeCommand(std::span<const uint8_t> stream, size_t& position,
                           PrinterCommand& command, std::string& fault) {
    if (position >= stream.size()) return DecodeStatus::end;
    command = PrinterCommand{};
    command.offset = position;
    const uint8_t b = stream[position];
    if (printable(b)) return decodeText(stream, position, command);
    switch (b) {
    case 13:
        command.kind = CommandKind::carriageReturn;
        break;
    case 10:
        command.kind = CommandKind::lineFeed;
        break;
    case 12:
        command.kind = CommandKind::formFeed;
        break;
    case esc:
        return decodeEscape(stream, position, command, fault);
    default:
        return unsupported(stream, position, position + 1, fault);
    }
    ++position;
    return DecodeStatus::command;
}

} // namespace velmora::printview
