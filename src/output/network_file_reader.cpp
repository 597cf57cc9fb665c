// Reading a network file in three steps: the lines read, the elements they
// put in use checked, the items taken over.
//
//   readNetworkFileItems ... the lines as the file holds them
//   findElementDamage ...... kinds and connections of the rows in use
//   takeNetworkFileItems ... the items into the layout's places

#include "output/network_file_reader.h"

#include "network/element_kinds.h"
#include "network/network_state.h"
#include "platform/number_text.h"
#include "platform/text_file.h"

#include <string>
#include <string_view>

namespace velmora {

namespace {

constexpr size_t countLine = 4;
constexpr size_t firstElementLine = 62;
constexpr size_t elementFields = 6;

// Line n of the element table: row r, field f.
size_t elementLine(int row, int field) {
    return firstElementLine + elementFields * static_cast<size_t>(row) + static_cast<size_t>(field);
}

bool isOneOf(double code, std::string_view codes) {
    for (const char c : codes)
        if (code == static_cast<unsigned char>(c)) return true;
    return false;
}

// The letters of every kind, in the table's order.
std::string kindLetters() {
    std::string letters;
    for (const ElementKindRow& kind : elementKinds()) letters += kind.letter;
    return letters;
}

// A code as the message shows it: its number text without the sign's blank.
std::string codeText(double code) {
    const NumberText text = numberText(code);
    std::string_view shown = text.view();
    if (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
    return std::string(shown);
}

std::string listed(std::string_view codes) {
    std::string text;
    for (const char c : codes) {
        if (!text.empty()) text += ", ";
        text += c;
    }
    return text;
}

NetworkFileDamage codeDamage(size_t line, int row, const char* which, double code,
                             std::string_view codes) {
    return {line, "element " + std::to_string(row) + " has the " + which + " code " +
                      codeText(code) + ", which is none of " + listed(codes)};
}

} // namespace

NetworkFileItems readNetworkFileItems(TextFile& file, const NetworkFileLayout& lines) {
    NetworkFileItems items;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool read = lines[i].number != nullptr ? file.readNumberItem(items.numbers[i])
                                                     : file.readTextItem(items.texts[i]);
        if (!read) break;
        items.linesRead = i + 1;
    }
    return items;
}

bool hasNetworkFileSignature(const NetworkFileItems& items, const std::string& signature) {
    return items.linesRead >= 1 && items.texts[0] == signature;
}

// A code the file does not reach is not its own: it stays what the earlier
// network left there, as every item after a file's end does.
NetworkFileDamage findElementDamage(const NetworkFileItems& items) {
    const auto fromFile = [&items](size_t line) { return line <= items.linesRead; };
    const double count = fromFile(countLine) ? items.numbers[countLine - 1] : 0;
    const std::string kinds = kindLetters();
    for (int k = 1; k <= elementRowsInUse(count); ++k) {
        const size_t kindAt = elementLine(k, field::kindCode);
        if (!fromFile(kindAt)) break;
        const double kind = items.numbers[kindAt - 1];
        const ElementKindRow* row = elementKindOf(kind);
        if (row == nullptr) return codeDamage(kindAt, k, "kind", kind, kinds);
        const size_t connectionAt = elementLine(k, field::connectionCode);
        if (!fromFile(connectionAt)) break;
        const double connection = items.numbers[connectionAt - 1];
        const std::string_view connections = row->connections;
        if (!isOneOf(connection, connections))
            return codeDamage(connectionAt, k, "connection", connection, connections);
    }
    return {};
}

std::string describeNetworkFileDamage(const NetworkFileDamage& damage) {
    return "line " + std::to_string(damage.line) + ": " + damage.what;
}

void takeNetworkFileItems(const NetworkFileItems& items, const NetworkFileLayout& lines) {
    for (size_t i = 1; i < items.linesRead; ++i) {
        if (lines[i].number != nullptr)
            *lines[i].number = items.numbers[i];
        else
            *lines[i].text = items.texts[i];
    }
}

} // namespace velmora
