// The chart diagrams and their picture file.
//
//   toggleOverlay ..... one pass over an overlay's words, xor into plane k
//   loadPictureFile ... find kvx.pic, check its header, copy its data bytes
//                       (only the header and the data bytes it announces are read)
//
// An overlay is a list of words: v >= 1000 selects screen row v - 999, any
// other word toggles screen column v of the current row (row 0 until the
// first row code). Overlay k lives in bit plane k, so the diagrams combine
// with each other and with everything else drawn by exclusive-or.

#include "chart/picture_file.h"

#include "chart/chart_state.h"
#include "platform/screen.h"
#include "platform/text_file.h"
#include "program/program.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

namespace {

constexpr int overlayCount = 3;
constexpr int16_t firstRowCode = 1000;
constexpr int rowCodeBase = 999;
constexpr int bytesPerPlaneRow = screenWidth / 8;
constexpr int planeBytes = bytesPerPlaneRow * screenHeight;

constexpr uint8_t pictureSignature = 0xFD;
constexpr size_t headerBytes = 7;
constexpr size_t lengthField = 5; // L, little-endian, after signature, segment, offset
constexpr size_t storeBytes = sizeof(ChartState::overlayStore);

const char* const pictureFileName = "kvx.pic";

// Column word v of the row starting at plane byte rowBase. A damaged store
// can hold negative columns or rows past the screen; those toggle nothing.
void toggleColumn(int plane, int rowBase, int v) {
    if (v < 0) return;
    const int offset = rowBase + v / 8;
    if (offset >= planeBytes) return;
    const auto mask = static_cast<uint8_t>(128 >> (v % 8));
    writePlaneByte(plane, offset, static_cast<uint8_t>(readPlaneByte(plane, offset) ^ mask));
}

bool hasPictureHeader(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= headerBytes && bytes[0] == pictureSignature;
}

// L, the number of data bytes after the header.
size_t announcedLength(const std::vector<uint8_t>& bytes) {
    const size_t low = bytes[lengthField];
    const size_t high = bytes[lengthField + 1];
    return low | high << 8;
}

// The header and then the L data bytes it announces, fewer where the file
// ends first; nothing beyond them is read, so a huge file or a link to a
// device that never ends costs no more than a complete picture file. False
// when the file cannot be opened or read.
bool readPictureBytes(const std::string& name, std::vector<uint8_t>& bytes) {
    TextFile file;
    bytes.clear();
    if (!file.openForReading(name) || !file.readBytes(headerBytes, bytes)) return false;
    if (!hasPictureHeader(bytes)) return true;
    return file.readBytes(announcedLength(bytes), bytes);
}

// Where the picture file is looked for, in order: the current folder, the
// program's own folder (a build tree), and the data folder of an installed
// tree beside it (../share/velmora), wherever that tree was moved.
std::vector<std::string> picturePlaces() {
    std::vector<std::string> places{pictureFileName};
    const std::string& folder = g.chart.installedDataFolder;
    if (folder.empty()) return places;
    const std::filesystem::path programFolder(folder);
    places.push_back((programFolder / pictureFileName).string());
    places.push_back(
        (programFolder / ".." / "share" / "velmora" / pictureFileName).lexically_normal().string());
    return places;
}

// The picture file's bytes from the first place where it can be read; the
// place, or empty when it can be read nowhere.
std::string readPictureFile(const std::vector<std::string>& places, std::vector<uint8_t>& bytes) {
    for (const std::string& place : places)
        if (readPictureBytes(place, bytes)) return place;
    return {};
}

// The chart stays empty without its diagrams, and the screen has no place to
// say why: the one line goes to the standard error stream.
void reportMissingPicture(const std::vector<std::string>& places) {
    std::string searched;
    for (const std::string& place : places) searched += (searched.empty() ? "" : ", ") + place;
    std::fprintf(stderr,
                 "velmora: the chart picture file was not found (looked for %s); the chart "
                 "stays empty: reinstall velmora or copy its kvx.pic into the current folder\n",
                 searched.c_str());
}

void reportDamagedPicture(const std::string& place, const char* fault) {
    std::fprintf(stderr,
                 "velmora: the chart picture file %s is damaged (%s); the chart stays "
                 "incomplete: reinstall velmora or copy its kvx.pic into the current folder\n",
                 place.c_str(), fault);
}

// Data byte j of the file goes to byte j of the store, words little-endian,
// as a memory image would be loaded: an odd last byte sets only the low byte
// of its word.
void copyIntoStore(const std::vector<uint8_t>& bytes, size_t count) {
    auto& store = g.chart.overlayStore;
    for (size_t j = 0; j < count; ++j) {
        auto word = static_cast<uint16_t>(store[j / 2]);
        const uint8_t b = bytes[headerBytes + j];
        word = j % 2 == 0 ? static_cast<uint16_t>((word & 0xFF00) | b)
                          : static_cast<uint16_t>((word & 0x00FF) | b << 8);
        store[j / 2] = static_cast<int16_t>(word);
    }
}

} // namespace

void toggleOverlay(int16_t k) {
    if (k < 0 || k >= overlayCount) return;
    const int plane = k; // 1. only plane k changes
    int rowBase = 0;     // 2.
    const auto first = static_cast<size_t>(k) * overlayWords;
    const int last =
        std::min<int>(g.chart.overlayWordCounts[static_cast<size_t>(k)], overlayWords - 1);
    for (int i = 0; i <= last; ++i) { // 3.
        const int16_t v = g.chart.overlayStore[first + static_cast<size_t>(i)];
        if (v >= firstRowCode)
            rowBase = (v - rowCodeBase) * bytesPerPlaneRow;
        else
            toggleColumn(plane, rowBase, v);
    }
}

void loadPictureFile() {
    std::vector<uint8_t> bytes;
    const std::vector<std::string> places = picturePlaces();
    const std::string place = readPictureFile(places, bytes); // 1.
    if (place.empty()) {
        reportMissingPicture(places);
        return;
    }
    if (!hasPictureHeader(bytes)) {
        reportDamagedPicture(place, "it does not begin as a picture file does");
        return;
    }
    // 2. L bytes, but never more than the file holds or the store can take.
    const size_t held = bytes.size() - headerBytes;
    if (held < announcedLength(bytes)) reportDamagedPicture(place, "it ends before its data");
    copyIntoStore(bytes, std::min({announcedLength(bytes), held, storeBytes}));
}

} // namespace velmora
