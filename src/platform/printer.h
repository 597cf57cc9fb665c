#pragma once
// The printer: three channels (single bytes, line-printer texts and line
// ends, and the device byte stream) that all write, in order, into one sink:
// a file (appended) or the standard input of a command ("|command"). A sink
// that cannot be opened, fails or stalls makes the rest of the job do
// nothing; the program goes on.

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

// End the print job: flush and close the sink. A command that stalled has
// been ended and reaped already and the job ends at once; any other command
// is waited for, within the stall limit. The next byte starts a new job,
// tried afresh.
void closePrinter();

} // namespace velmora
