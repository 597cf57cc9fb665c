// Sequential text files item by item, bytes from a file's start, and
// whole-file loads.
//
// Files come from the user's disk and may hold anything, or be a link to a
// device that never ends: an item is read from at most maxItemBytes bytes (an
// item that needs more fails, and so does every later one, since the reader
// no longer knows where items begin), any byte is taken as a character, and
// a line ends at LF, CR LF or a lone CR.

#include "platform/text_file.h"

#include "platform/number_parser.h"
#include "platform/number_text.h"
#include "platform/regular_file.h"

#include <array>

namespace velmora {

namespace {

bool isBlank(int c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(int c) {
    return c == '\r' || c == '\n';
}
bool endsText(int c) {
    return c == ',' || isLineEnd(c) || c == EOF;
}
bool endsNumber(int c) {
    return endsText(c) || isBlank(c);
}

// The characters of one item; it is read from no more bytes than these.
struct ItemBuffer {
    std::array<char, TextFile::maxItemBytes> chars;
    size_t length = 0;
    void add(int c) {
        if (length < chars.size()) chars[length++] = static_cast<char>(c);
    }
    std::string_view view() const { return {chars.data(), length}; }
};

} // namespace

bool TextFile::openForReading(const std::string& name) {
    close();
    file_ = openRegularFile(name);
    return file_ != nullptr;
}

bool TextFile::openForWriting(const std::string& name) {
    close();
    file_ = std::fopen(name.c_str(), "wbe");
    return file_ != nullptr;
}

void TextFile::close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    overlong_ = false;
}

void TextFile::startItem() {
    itemBytesLeft_ = maxItemBytes;
}

// The next byte of the item, EOF where the file ends. Where the item has used
// all its bytes and the file goes on, the item is overlong and ends here.
int TextFile::peek() {
    if (file_ == nullptr || overlong_) return EOF;
    const int c = std::getc(file_);
    if (c == EOF) return EOF;
    std::ungetc(c, file_);
    if (itemBytesLeft_ == 0) {
        overlong_ = true;
        return EOF;
    }
    return c;
}

int TextFile::next() {
    const int c = peek();
    if (c == EOF) return EOF;
    --itemBytesLeft_;
    return std::getc(file_);
}

// Consumes the comma or line end that ends an item (nothing at the end of
// the file).
void TextFile::skipItemEnd() {
    const int c = next();
    if (c == '\r' && peek() == '\n') next();
}

bool TextFile::readTextItem(std::string& text) {
    startItem();
    while (isBlank(peek())) next();
    if (peek() == EOF) return false;
    ItemBuffer item;
    if (peek() == '"') {
        // A quoted text may hold commas; what follows its closing quote up to
        // the end of the item is not part of it.
        next();
        while (peek() != '"' && !isLineEnd(peek()) && peek() != EOF) item.add(next());
        while (!endsText(peek())) next();
    } else {
        while (!endsText(peek())) item.add(next());
    }
    skipItemEnd();
    if (!endItem()) return false;
    text.assign(item.view());
    return true;
}

bool TextFile::readNumberItem(double& v) {
    startItem();
    while (isBlank(peek())) next();
    if (peek() == EOF) return false;
    ItemBuffer item;
    while (!endsNumber(peek())) item.add(next());
    // The blanks after a number belong to it (numbers are written with one
    // after them), and so does a comma or line end that follows them.
    while (isBlank(peek())) next();
    if (peek() == ',' || isLineEnd(peek())) skipItemEnd();
    if (!endItem()) return false;
    v = parseNumber(item.view());
    return true;
}

bool TextFile::readBytes(size_t count, std::vector<uint8_t>& bytes) {
    if (file_ == nullptr) return false;
    const size_t start = bytes.size();
    bytes.resize(start + count);
    const size_t got = std::fread(bytes.data() + start, 1, count, file_);
    bytes.resize(start + got);
    return std::ferror(file_) == 0;
}

bool TextFile::writeNumberLine(double v) {
    if (file_ == nullptr) return false;
    const NumberText t = numberText(v);
    const auto length = static_cast<size_t>(t.length);
    return std::fwrite(t.chars, 1, length, file_) == length && std::fputs(" \r\n", file_) >= 0;
}

bool TextFile::writeTextLine(std::string_view plain) {
    if (file_ == nullptr) return false;
    const std::string text = textItem(plain);
    return std::fwrite(text.data(), 1, text.size(), file_) == text.size() &&
           std::fputs("\r\n", file_) >= 0;
}

std::string textItem(std::string_view text) {
    const auto holds = [&](std::string_view chars) {
        return text.find_first_of(chars) != std::string_view::npos;
    };
    const bool plainReadsBack =
        !holds(",\r\n") && (text.empty() || (!isBlank(text.front()) && text.front() != '"'));
    const bool quotedReadsBack = !holds("\"\r\n");
    if (plainReadsBack || !quotedReadsBack) return std::string(text);
    return '"' + std::string(text) + '"';
}

bool loadWholeFile(const std::string& name, std::vector<uint8_t>& bytes) {
    std::FILE* file = openRegularFile(name);
    if (file == nullptr) return false;
    bytes.clear();
    std::array<uint8_t, 65536> chunk;
    size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

} // namespace velmora
