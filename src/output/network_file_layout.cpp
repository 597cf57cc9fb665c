// Writing the lines of a network file, and the item that links a start point
// to its measurement.

#include "output/network_file_layout.h"

#include "platform/number_text.h"
#include "platform/text_file.h"
#include "program/program.h"

#include <cmath>

namespace velmora {

double& measurementLinkItem() {
    return g.network.elementTable[0][field::spare3];
}

std::optional<std::string> networkFileTextOf(const NetworkFileLayout& lines) {
    std::string file;
    for (const NetworkFileLine& line : lines) {
        if (line.number != nullptr) {
            const double v = *line.number;
            // NAN and INF would read back as other numbers.
            if (!std::isfinite(v)) return std::nullopt;
            file += (line.exact ? exactNumberText(v) : numberText(v)).view();
            file += ' ';
        } else {
            file += textItem(*line.text);
        }
        file += "\r\n";
    }
    return file;
}

} // namespace velmora
