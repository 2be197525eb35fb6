// The benchmark binary's operator new: malloc underneath, one count per allocation on the
// allocating thread (the game's logic runs on one thread; SDK workers do not disturb the count).
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
// Each thread has its own count starting at zero, so the increment needs no lock or atomic.
thread_local std::uint64_t t_allocations = 0;

// The count rises before malloc is tried, so a failed attempt counts too. A size of zero asks for
// one byte, because malloc(0) may return null and operator new must not.
void* allocate(std::size_t size) {
  ++t_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t align) {
  ++t_allocations;
  std::size_t a = static_cast<std::size_t>(align);
  // Rounds up to a multiple of the alignment, as aligned_alloc expects: size 40 at alignment 32
  // gives 71 / 32 * 32 = 64. Size 0 rounds to 0, so the call below asks for one full alignment
  // unit instead.
  std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace bench {
std::uint64_t allocations() {
  return t_allocations;
}
}  // namespace bench

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
// The bad_alloc from allocate must be caught here: escaping a noexcept function would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t a) {
  return allocate_aligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return allocate_aligned(size, a);
}
// free accepts blocks from both malloc and aligned_alloc, and null, so every form of delete can
// ignore its size and alignment.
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
