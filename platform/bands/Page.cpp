/*
 * Hands out room for the items and texts of finished pages from a growing list of blocks, and
 * passes whole blocks from one store to the next through a list shared by the program. Both add()
 * calls copy into room from allocate(), which fills the last block and, when that has too little
 * left, looks for a kept block before asking for new memory. Blocks never move, so views handed
 * out earlier stay valid until the store goes. The lock guards the shared list, not a store's own
 * blocks.
 */
#include "platform/bands/Page.h"

#include <algorithm>
#include <cstring>
#include <mutex>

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

struct PageStore::Kept
{
    std::mutex lock;
    std::vector<Block> blocks;
    size_t bytes = 0;
};

PageStore::Kept& PageStore::kept()
{
    // Never destroyed: a document may go after the program's statics.
    static Kept* const blocks = new Kept;
    return *blocks;
}

size_t PageStore::keptBytes()
{
    Kept& k = kept();
    const std::lock_guard guard(k.lock);
    return k.bytes;
}

PageStore::Block PageStore::takeKept(size_t size)
{
    Kept& k = kept();
    const std::lock_guard guard(k.lock);
    auto best = k.blocks.end();
    for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it) {
        if (it->size >= size && (best == k.blocks.end() || it->size < best->size))
            best = it;
    }
    if (best == k.blocks.end())
        return {};
    // Copied before the erase, which invalidates the iterator.
    const Block block = *best;
    k.blocks.erase(best);
    k.bytes -= block.size;
    return block;
}

void PageStore::keep(const Block& block)
{
    Kept& k = kept();
    {
        const std::lock_guard guard(k.lock);
        // Sixteen blocks of 32 MiB fill the 512 MiB exactly; a seventeenth goes to release()
        // below, outside the lock, so other stores need not wait for the system.
        if (k.bytes + block.size <= keptLimit) {
#ifdef __linux__
            // The system may take the memory back whenever it needs it; if
            // it has not when the block is used again, nothing is cleared.
            if (block.mapped)
                madvise(block.data, block.size, MADV_FREE);
#endif
            Block kept = block;
            kept.used = 0;
            k.blocks.push_back(kept);
            k.bytes += block.size;
            return;
        }
    }
    release(block);
}

void PageStore::release(const Block& block)
{
#ifdef __linux__
    if (block.mapped) {
        munmap(block.data, block.size);
        return;
    }
#endif
    ::operator delete(block.data);
}

PageStore::~PageStore()
{
    for (const Block& b : m_blocks)
        keep(b);
}

void* PageStore::allocate(size_t bytes, size_t alignment)
{
    if (!m_blocks.empty()) {
        Block& b = m_blocks.back();
        // Rounds the used bytes up to the alignment, which must be a power of two: 10 used bytes
        // with alignment 4 give (10 + 3) & ~3 = 12.
        const size_t start = (b.used + alignment - 1) & ~(alignment - 1);
        if (start + bytes <= b.size) {
            b.used = start + bytes;
            m_bytes += bytes;
            return b.data + start;
        }
    }
    // Sizes double from 64 KiB up to 32 MiB. A single request above that gets a block large enough
    // for it; what was left in the previous block stays unused.
    size_t size = m_blocks.empty() ? firstBlock : std::min(m_blocks.back().size * 2, largestBlock);
    size = std::max(size, bytes);
    Block block = takeKept(size);
#ifdef __linux__
    if (!block.data && size >= largePage) {
        size = (size + largePage - 1) & ~(largePage - 1);
        // Mapped a large page wider and cut to the large-page boundary.
        void* mapped = mmap(nullptr, size + largePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped != MAP_FAILED) {
            char* raw = static_cast<char*>(mapped);
            // With size 4 MiB and raw at 5 MiB, the mapping ends at 11 MiB. The block becomes 6 to
            // 10 MiB, and 1 MiB on each side is unmapped.
            char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw) + largePage - 1) &
                                                    ~(uintptr_t(largePage) - 1));
            if (aligned > raw)
                munmap(raw, size_t(aligned - raw));
            const size_t tail = size_t(raw + size + largePage - (aligned + size));
            if (tail > 0)
                munmap(aligned + size, tail);
            madvise(aligned, size, MADV_HUGEPAGE);
            block.data = aligned;
            block.size = size;
            block.mapped = true;
        }
    }
#endif
    // Also the way out when the mapping fails. Here `mapped` stays false, which makes release()
    // use operator delete instead of munmap.
    if (!block.data) {
        block.data = static_cast<char*>(::operator new(size));
        block.size = size;
    }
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
