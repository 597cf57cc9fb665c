// velmora-print-view: a captured printer stream as the printed page.

#include "printview/print_view.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::printview::runPrintView(args, std::cout, std::cerr);
}
