#pragma once
// velmora-print-view STREAM OUT.png|OUT.pdf: a captured printer stream drawn
// as the printed pages. Exit status 0, 1 for a damaged or foreign stream
// (the message names the byte offset) or an output that cannot be written,
// 2 for a usage error.

#include <ostream>
#include <string>
#include <vector>

namespace velmora::printview {

int runPrintView(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace velmora::printview
