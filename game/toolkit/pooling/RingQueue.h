#pragma once
// A first-in first-out queue over one growing buffer: once it has reached its largest size,
// pushing and popping allocate nothing (unlike std::deque, which allocates and frees blocks as
// it slides).
#include <cstddef>
#include <utility>
#include <vector>

namespace VARN::Toolkit::Pooling {

template <class T> class RingQueue {
public:
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }
    size_t capacity() const { return buffer_.size(); }

    // The element at position i from the front (0 = oldest). No bounds check.
    T& operator[](size_t i) { return buffer_[(head_ + i) % buffer_.size()]; }
    const T& operator[](size_t i) const { return buffer_[(head_ + i) % buffer_.size()]; }
    T& front() { return buffer_[head_]; }

    void push_back(T value) {
        if (size_ == buffer_.size()) {
            Grow();
        }
        buffer_[(head_ + size_) % buffer_.size()] = std::move(value);
        ++size_;
    }
    // Removes the oldest element. Does nothing on an empty queue.
    void pop_front() {
        if (size_ == 0) {
            return;
        }
        buffer_[head_] = T{};
        head_ = (head_ + 1) % buffer_.size();
        --size_;
    }
    // Removes every element matching `pred`, keeping the order of the others. Linear.
    template <class Pred> size_t remove_if(Pred pred) {
        size_t kept = 0;
        for (size_t i = 0; i < size_; ++i) {
            T& v = (*this)[i];
            if (!pred(v)) {
                if (kept != i) {
                    (*this)[kept] = std::move(v);
                }
                ++kept;
            }
        }
        size_t removed = size_ - kept;
        for (size_t i = kept; i < size_; ++i) {
            (*this)[i] = T{};
        }
        size_ = kept;
        return removed;
    }
    void clear() {
        for (auto& v : buffer_) {
            v = T{};
        }
        head_ = size_ = 0;
    }
    void reserve(size_t n) {
        while (buffer_.size() < n) {
            Grow();
        }
    }

private:
    void Grow() {
        std::vector<T> bigger(buffer_.empty() ? 8 : buffer_.size() * 2);
        for (size_t i = 0; i < size_; ++i) {
            bigger[i] = std::move((*this)[i]);
        }
        buffer_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> buffer_;
    size_t head_ = 0;
    size_t size_ = 0;
};

} // namespace VARN::Toolkit::Pooling
