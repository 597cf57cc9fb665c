/*
 * Builds the title and keeps it in the global platform state, where a changed count tells a host
 * to show it again.
 */
#include "platform/window_title.h"

#include "program/program.h"

namespace velmora {

std::string titleWith(std::string_view detail) {
    std::string title = programName;
    if (!detail.empty()) title.append(" - ").append(detail);
    return title;
}

void setWindowTitle(std::string_view detail) {
    TitleState& t = g.platform.title;
    std::string title = titleWith(detail);
    if (title == t.text) return;
    // The move empties the local title of its use, so the comparison comes first.
    t.text = std::move(title);
    ++t.changeCount;
}

} // namespace velmora
