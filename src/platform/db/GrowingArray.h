#pragma once
// An array of plain values (copied as bytes) that keeps its first few in the
// object itself and grows on the heap by the C library's realloc: a block as
// large as a long list's rows (tens of megabytes, which the C library maps
// from the system on its own) grows where it lies, its pages moved rather
// than copied, so a list of a few hundred thousand rows does not stop for
// the copy of everything it read so far, each time it doubles.
#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

namespace db {

template <class T, int Prealloc>
class GrowingArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    GrowingArray() = default;
    ~GrowingArray()
    {
        if (data_ != inlineData())
            std::free(data_);
    }
    GrowingArray(const GrowingArray&) = delete;
    GrowingArray& operator=(const GrowingArray&) = delete;

    qsizetype size() const { return size_; }
    // Nothing taken from the heap: every value in the object itself.
    bool inlined() const { return data_ == reinterpret_cast<const T*>(inline_); }
    // Empty again, its room kept.
    void clear() { size_ = 0; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](qsizetype i) { return data_[i]; }
    const T& operator[](qsizetype i) const { return data_[i]; }

    void reserve(qsizetype n)
    {
        if (n > capacity_)
            reallocate(n);
    }
    void append(const T& value)
    {
        if (size_ == capacity_)
            reallocate(capacity_ * 2);
        data_[size_++] = value;
    }
    // Room for n more values at the end, returned to be written.
    T* extend(qsizetype n)
    {
        if (size_ + n > capacity_)
            reallocate(std::max(capacity_ * 2, size_ + n));
        T* room = data_ + size_;
        size_ += n;
        return room;
    }
    void append(const T* values, qsizetype n)
    {
        if (n <= 0)
            return;
        if (size_ + n > capacity_)
            reallocate(std::max(capacity_ * 2, size_ + n));
        std::memcpy(static_cast<void*>(data_ + size_), values, size_t(n) * sizeof(T));
        size_ += n;
    }

private:
    void reallocate(qsizetype capacity)
    {
        const bool inlined = data_ == inlineData();
        void* grown = inlined ? std::malloc(size_t(capacity) * sizeof(T))
                              : std::realloc(static_cast<void*>(data_), size_t(capacity) * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        if (inlined)
            std::memcpy(grown, static_cast<const void*>(inline_), size_t(size_) * sizeof(T));
        data_ = static_cast<T*>(grown);
        capacity_ = capacity;
    }

    T* inlineData() { return reinterpret_cast<T*>(inline_); }

    // Raw room, not values: made for every result, it is written only as
    // values are appended (an array of T would set each one's defaults).
    alignas(T) unsigned char inline_[Prealloc * sizeof(T)];
    T* data_ = inlineData();
    qsizetype size_ = 0;
    qsizetype capacity_ = Prealloc;
};

} // namespace db
