#pragma once

#include <QtGlobal>

#include <cstddef>

namespace QuibTest {

// Bytes that end right before a page the process may not touch: a read or a
// write one byte past them faults at once, in any build, without a sanitizer.
class FencedBuffer
{
public:
    FencedBuffer() = default;
    explicit FencedBuffer(size_t bytes);
    ~FencedBuffer();
    FencedBuffer(FencedBuffer &&other) noexcept;
    FencedBuffer &operator=(FencedBuffer &&other) noexcept;
    FencedBuffer(const FencedBuffer &) = delete;
    FencedBuffer &operator=(const FencedBuffer &) = delete;

    bool isValid() const { return m_mapping != nullptr; }
    quint8 *data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    void release();

    void *m_mapping = nullptr;
    size_t m_mappingSize = 0;
    quint8 *m_data = nullptr;
    size_t m_size = 0;
};

} // namespace QuibTest
