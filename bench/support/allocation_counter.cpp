/*
 * Routes global new and delete through malloc and free, counting requests on the way; the default
 * array forms forward here, so they count too.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
size_t allocations = 0;
}

void* operator new(size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace velmora::bench {

size_t heapAllocations() {
    return allocations;
}

} // namespace velmora::bench
