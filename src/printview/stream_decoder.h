#pragma once
// Splits a captured printer stream into the commands of printer_commands.h.
// A byte or a sequence that is not one of those commands, or a command that
// the stream cuts short, is a fault: its text names the byte offset.

#include "printview/printer_commands.h"

#include <cstdint>
#include <span>
#include <string>

namespace velmora::printview {

enum class DecodeStatus : uint8_t { command, end, fault };

// The command at `position`, which moves past it. At the end of the stream:
// end. A fault leaves `position` where the bad command starts.
DecodeStatus decodeCommand(std::span<const uint8_t> stream, size_t& position,
                           PrinterCommand& command, std::string& fault);

// "0x1B 0x40": the bytes [from, to) in hexadecimal, the first twelve at most.
std::string hexBytes(std::span<const uint8_t> stream, size_t from, size_t to);

} // namespace velmora::printview
