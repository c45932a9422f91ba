// The process's operator new and delete, counting every allocation for HeapCounter. Linked into the
// marbo executable (for --stats) and the tests that hold steady frames to no allocations.
#include <cstdlib>
#include <new>

#include "engine/core/heap_counter.h"

namespace {

void* Allocate(std::size_t size) {
    // Counted before malloc is tried, so a request that then fails is still in the count.
    marbo::HeapCounter::Note();
    // malloc(0) may return null, which here would read as out of memory, so an empty request asks
    // for one byte and gets a real pointer.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    marbo::HeapCounter::Note();
    // Rounding up by whole multiples: 40 bytes aligned to 32 become (40 + 31) / 32 * 32 = 64. A
    // size of 0 takes one full alignment unit.
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = size == 0 ? a : (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}

// Its initialiser runs with the static ones, so linking this file in is enough and main has
// nothing to call.
const bool g_counting = [] {
    marbo::HeapCounter::SetCounting();
    return true;
}();

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Does not go through Allocate: that throws, and an exception leaving a noexcept function ends the
// program. Failure comes back as null.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    marbo::HeapCounter::Note();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    marbo::HeapCounter::Note();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}

// Both malloc and aligned_alloc memory is released with free, so all the delete forms share this
// body and ignore size and alignment. Releases are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
