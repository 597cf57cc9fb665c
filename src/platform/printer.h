#pragma once
// The printer: three channels (single bytes, line-printer texts and line
// ends, and the device byte stream) that all write, in order, into one sink:
// a file (appended) or the standard input of a command ("|command"). A sink
// that cannot be opened makes printing do nothing.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

void setPrinterTarget(std::string target);

// Single byte to the first parallel printer.
void printerSendByte(uint8_t byte);
// Line printer.
void printerPrintText(std::string_view text);
void printerLineEnd();
// The device opened as a byte stream.
bool printerDeviceOpen();
void printerDeviceWrite(std::string_view bytes);
void printerDeviceClose();

// Flush and close the sink (at the end of the run).
void closePrinter();

} // namespace velmora
