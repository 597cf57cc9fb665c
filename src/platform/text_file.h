#pragma once
// Sequential text files read and written item by item (reading CR LF and LF
// line ends, writing CR LF), and whole-file loads.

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

    bool openForReading(const std::string& name);
    bool openForWriting(const std::string& name); // replaces the file
    bool isOpen() const { return file_ != nullptr; }
    void close();

    // Read one item: leading blanks skipped; a number runs to the next comma,
    // blank or line end and is valued by the number parser; a text runs to the
    // next comma or line end (a quoted text may hold commas). False when the
    // file has ended before the item.
    bool readNumberItem(double& v);
    bool readTextItem(std::string& text);

    // Write the number text and one blank, or the text, then CR LF.
    bool writeNumberLine(double v);
    bool writeTextLine(std::string_view text);

  private:
    int peek();
    int next();
    void skipItemEnd();
    std::FILE* file_ = nullptr;
};

// The whole file into bytes; false when it cannot be read.
bool loadWholeFile(const std::string& name, std::vector<uint8_t>& bytes);

} // namespace velmora
