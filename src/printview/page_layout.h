#pragma once
// From a captured printer stream to its printed pages. The stream may hold
// several prints one after the other (the program appends to its capture
// file), for either printer; each print's listing goes to the printer whose
// commands follow it.

#include "printview/page_model.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velmora::printview {

// More pages, or pages that hold more, are no capture of this program's
// prints (a print's page holds a few hundred kilobytes).
inline constexpr size_t pageLimit = 1000;
inline constexpr size_t storedByteLimit = size_t{128} << 20; // 128 MiB

// The pages, or false and a fault that names the byte offset.
bool layOutPages(std::span<const uint8_t> stream, std::vector<Page>& pages, std::string& fault);

} // namespace velmora::printview
