#pragma once
// The printed pages as a PDF, one PDF page per sheet, of the sheet's size.

#include "printview/page_model.h"

#include <string>
#include <vector>

namespace velmora::printview {

bool writePagesPdf(const std::string& path, const std::vector<Page>& pages, std::string& error);

} // namespace velmora::printview
