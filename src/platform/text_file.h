#pragma once
// Sequential text files read and written item by item (reading CR LF and LF
// line ends, writing CR LF), bytes read from a file's start, and whole-file
// loads.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// An open text file; closed when it goes out of scope or by close().
class TextFile {
  public:
    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile() { close(); }

    // False when the file cannot be opened or is no regular file (a named
    // pipe, a device, a folder); the open never waits.
    bool openForReading(const std::string& name);
    bool openForWriting(const std::string& name); // replaces the file
    bool isOpen() const { return file_ != nullptr; }
    void close();

    // Read one item: leading blanks skipped; a number runs to the next comma,
    // blank or line end and is valued by the number parser; a text runs to the
    // next comma or line end (a quoted text may hold commas). False when the
    // file has ended before the item, and when the item does not end within
    // maxItemBytes: the file is then damaged, and no further item is read
    // from it.
    bool readNumberItem(double& v);
    bool readTextItem(std::string& text);

    // Append up to count more bytes as they stand (fewer where the file
    // ends). False when the file cannot be read.
    bool readBytes(size_t count, std::vector<uint8_t>& bytes);

    // Write the number text and one blank, or the text as textItem writes
    // it, then CR LF.
    bool writeNumberLine(double v);
    bool writeTextLine(std::string_view text);

    // Every byte one item is read from: the blanks before it, its quotes
    // and characters, the blanks and the comma or line end after it. Twice
    // the longest path the system takes (4096 bytes with its final zero), so
    // that no data path, number text or text the program writes comes near
    // it, while a file that never ends an item (an endless device, a huge
    // file without a separator) is given up after a few kilobytes.
    static constexpr size_t maxItemBytes = 8192;

  private:
    void startItem();
    bool endItem() const { return !overlong_; }
    int peek();
    int next();
    void skipItemEnd();
    std::FILE* file_ = nullptr;
    size_t itemBytesLeft_ = 0; // of the item being read
    bool overlong_ = false;    // an item ran past maxItemBytes
};

// A text as an item that reads back as that text: plain where it can (every
// text the program itself makes), quoted where the plain form would read
// back otherwise (a comma, a leading blank or quote). A text that holds a
// quote or a line end has no form that reads back whole; it is written plain.
std::string textItem(std::string_view text);

// The whole file into bytes; false when it cannot be read or is no regular
// file.
bool loadWholeFile(const std::string& name, std::vector<uint8_t>& bytes);

} // namespace velmora
