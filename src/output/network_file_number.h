#pragma once
// The file-number dialog that saving and loading share, and the name of a
// numbered network file.

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Asks for a file number in the prompt area under the title, again while it
// lies outside 1..999999. Nothing for 0 or an empty answer, with the prompt
// area put back. Otherwise the file name (networkFileName of the typed
// number), the prompt area still showing the dialog.
std::optional<std::string> askFileNumber(std::string_view title);

// The highest file number the dialog takes.
inline constexpr double highestFileNumber = 999999;

// The data path, the number exactly as typed, the extension (".kvx"). Empty
// when the typed number holds a ".": the name would hold a second "." (or,
// leading, be a hidden file), which no numbered file has.
std::string numberedFileName(const std::string& typed, std::string_view extension);
// The numbered network file: numberedFileName with ".kvx".
std::string networkFileName(const std::string& typed);

// Why the numbered file typed as `typed` cannot be opened for reading: its
// name (the data path, the number as typed, the extension), ": " and the
// reason.
std::string numberedFileProblem(const std::string& typed, std::string_view extension);

// The prompt area as the dialog found it.
void restoreFileDialogArea();

} // namespace velmora
