#include "core/grid/valueblocks.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {

#if defined(Q_OS_LINUX)
// Mappings of cleared blocks kept for the next large result, up to kKeptBytes (as the heap keeps
// up to 128 MB free): a list opened again finds its memory mapped and faulted in already.
constexpr size_t kKeptBytes = size_t(128) << 20;

struct KeptMappings {
    std::mutex mutex;
    std::vector<std::pair<char*, size_t>> maps;  // start, bytes
    size_t bytes = 0;
};

KeptMappings& kept()
{
    static KeptMappings k;
    return k;
}

// A kept mapping of at least `bytes`, or null.
char* takeKept(size_t& bytes)
{
    KeptMappings& k = kept();
    std::lock_guard lock(k.mutex);
    for (auto it = k.maps.begin(); it != k.maps.end(); ++it) {
        if (it->second >= bytes) {
            char* base = it->first;
            bytes = it->second;
            k.bytes -= it->second;
            k.maps.erase(it);
            return base;
        }
    }
    return nullptr;
}
#endif

// Blocks of a result that come from the heap: small results never map memory of their own.
constexpr size_t kHeapBlocks = 4;
constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kMapping = size_t(32) << 20;

}  // namespace

ValueBlocks::ValueBlocks(ValueBlocks&& other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_maps(std::move(other.m_maps))
{
    other.m_blocks.clear();
    other.m_maps.clear();
}

ValueBlocks& ValueBlocks::operator=(ValueBlocks&& other) noexcept
{
    if (this != &other) {
        clear();
        m_blocks = std::move(other.m_blocks);
        m_maps = std::move(other.m_maps);
        other.m_blocks.clear();
        other.m_maps.clear();
    }
    return *this;
}

QVariant* ValueBlocks::carve(size_t bytes)
{
#if defined(Q_OS_LINUX)
    bytes = (bytes + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (m_maps.empty() || m_maps.back().bytes - m_maps.back().used < bytes) {
        size_t want = std::max(kMapping, (bytes + kHugePage - 1) & ~(kHugePage - 1));
        char* aligned = takeKept(want);
        if (!aligned) {
            // One huge page more than wanted, so that an aligned start lies inside.
            void* p = mmap(nullptr, want + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED)
                return nullptr;
            char* base = static_cast<char*>(p);
            aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(base) + kHugePage - 1) & ~(kHugePage - 1));
            // The unaligned ends go back at once.
            if (aligned > base)
                munmap(base, size_t(aligned - base));
            char* end = aligned + want;
            if (end < base + want + kHugePage)
                munmap(end, size_t(base + want + kHugePage - end));
            madvise(aligned, want, MADV_HUGEPAGE);
        }
        m_maps.push_back({aligned, want, 0});
    }
    Mapping& m = m_maps.back();
    auto* at = reinterpret_cast<QVariant*>(m.base + m.used);
    m.used += bytes;
    return at;
#else
    Q_UNUSED(bytes);
    return nullptr;
#endif
}

QVariant* ValueBlocks::add(size_t values)
{
    values = std::max<size_t>(values, 1);
    QVariant* at = m_blocks.size() >= kHeapBlocks ? carve(values * sizeof(QVariant)) : nullptr;
    const bool heap = !at;
    if (heap)
        at = new QVariant[values]();
    else
        std::uninitialized_value_construct_n(at, values);
    m_blocks.push_back({at, values, heap});
    return at;
}

void ValueBlocks::destroy(const Block& b)
{
    if (b.heap)
        delete[] b.at;
    else
        std::destroy_n(b.at, b.values);
}

void ValueBlocks::dropLast()
{
    if (m_blocks.empty())
        return;
    // Its room in a mapping stays taken until the blocks are cleared.
    destroy(m_blocks.back());
    m_blocks.pop_back();
}

void ValueBlocks::clear()
{
    for (const Block& b : m_blocks)
        destroy(b);
    m_blocks.clear();
#if defined(Q_OS_LINUX)
    KeptMappings& k = kept();
    std::lock_guard lock(k.mutex);
    for (const Mapping& m : m_maps) {
        if (k.bytes + m.bytes <= kKeptBytes) {
            k.maps.emplace_back(m.base, m.bytes);
            k.bytes += m.bytes;
        } else {
            munmap(m.base, m.bytes);
        }
    }
#endif
    m_maps.clear();
}
