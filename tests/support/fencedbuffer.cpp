/*
 * Maps whole pages plus one inaccessible page, and sets the members only once both calls have
 * succeeded, so a failure leaves the object empty.
 */
#include "fencedbuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <utility>

namespace QuibTest {

FencedBuffer::FencedBuffer(size_t bytes)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // With 4096-byte pages, 5000 bytes round up to 8192, and 0 stays 0.
    const size_t usable = (bytes + page - 1) / page * page;
    void *mapping = mmap(nullptr, usable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return;
    auto *base = static_cast<quint8 *>(mapping);
    if (mprotect(base + usable, page, PROT_NONE) != 0) {
        munmap(mapping, usable + page);
        return;
    }
    m_mapping = mapping;
    m_mappingSize = usable + page;
    // The slack goes in front, 3192 bytes in that example, so the last byte touches the fence.
    m_data = base + usable - bytes;
    m_size = bytes;
}

FencedBuffer::~FencedBuffer()
{
    release();
}

FencedBuffer::FencedBuffer(FencedBuffer &&other) noexcept
{
    *this = std::move(other);
}

FencedBuffer &FencedBuffer::operator=(FencedBuffer &&other) noexcept
{
    if (this != &other) {
        // Emptied first, this object swaps only null and zero into other, so the mapping keeps one
        // owner.
        release();
        std::swap(m_mapping, other.m_mapping);
        std::swap(m_mappingSize, other.m_mappingSize);
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
    }
    return *this;
}

void FencedBuffer::release()
{
    if (m_mapping)
        munmap(m_mapping, m_mappingSize);
    m_mapping = nullptr;
    m_mappingSize = 0;
    m_data = nullptr;
    m_size = 0;
}

} // namespace QuibTest
