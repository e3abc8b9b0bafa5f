#include "platform/bands/Page.h"

#include <algorithm>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace bands {

namespace {

// Blocks grow from small, for the many short reports, to large.
constexpr size_t firstBlock = size_t(64) << 10;
constexpr size_t largestBlock = size_t(32) << 20;
// From this size on a block is mapped on its own, aligned for large pages.
constexpr size_t largePage = size_t(2) << 20;

} // namespace

PageStore::~PageStore()
{
    for (const Block& b : m_blocks) {
#ifdef __linux__
        if (b.mapped) {
            munmap(b.data, b.size);
            continue;
        }
#endif
        ::operator delete(b.data);
    }
}

void* PageStore::allocate(size_t bytes, size_t alignment)
{
    if (!m_blocks.empty()) {
        Block& b = m_blocks.back();
        const size_t start = (b.used + alignment - 1) & ~(alignment - 1);
        if (start + bytes <= b.size) {
            b.used = start + bytes;
            m_bytes += bytes;
            return b.data + start;
        }
    }
    size_t size = m_blocks.empty() ? firstBlock : std::min(m_blocks.back().size * 2, largestBlock);
    size = std::max(size, bytes);
    Block block;
#ifdef __linux__
    if (size >= largePage) {
        size = (size + largePage - 1) & ~(largePage - 1);
        // Mapped a large page wider and cut to the large-page boundary.
        void* mapped = mmap(nullptr, size + largePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            char* raw = static_cast<char*>(mapped);
            char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw) + largePage - 1) &
                                                    ~(uintptr_t(largePage) - 1));
            if (aligned > raw)
                munmap(raw, size_t(aligned - raw));
            const size_t tail = size_t(raw + size + largePage - (aligned + size));
            if (tail > 0)
                munmap(aligned + size, tail);
            madvise(aligned, size, MADV_HUGEPAGE);
            block.data = aligned;
            block.mapped = true;
        }
    }
#endif
    if (!block.data)
        block.data = static_cast<char*>(::operator new(size));
    block.size = size;
    block.used = bytes;
    m_blocks.push_back(block);
    m_bytes += bytes;
    return block.data;
}

Items PageStore::add(const std::vector<Item>& items)
{
    if (items.empty())
        return {};
    void* room = allocate(items.size() * sizeof(Item), alignof(Item));
    std::memcpy(room, items.data(), items.size() * sizeof(Item));
    return Items(static_cast<const Item*>(room), items.size());
}

QStringView PageStore::add(QStringView text)
{
    if (text.isEmpty())
        return {};
    const size_t bytes = size_t(text.size()) * sizeof(char16_t);
    void* room = allocate(bytes, alignof(char16_t));
    std::memcpy(room, text.utf16(), bytes);
    return QStringView(static_cast<const char16_t*>(room), text.size());
}

} // namespace bands
