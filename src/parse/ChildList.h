// The child list of a token: std::vector's interface in 16 bytes (a pointer
// and two 32-bit counts), for the one list every token carries.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>

class Token;

class ChildList {
public:
    using value_type = Token*;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = Token*&;
    using const_reference = Token* const&;
    using pointer = Token**;
    using const_pointer = Token* const*;
    using iterator = Token**;
    using const_iterator = Token* const*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    ChildList() = default;
    explicit ChildList(size_t n, Token* v = nullptr) { insert(end(), n, v); }
    ChildList(std::initializer_list<Token*> l) { insert(end(), l.begin(), l.end()); }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    ChildList(It first, It last) {
        insert(end(), first, last);
    }
    ChildList(const ChildList& o) { insert(end(), o.begin(), o.end()); }
    ChildList(ChildList&& o) noexcept : data_(o.data_), size_(o.size_), cap_(o.cap_) {
        o.data_ = nullptr;
        o.size_ = o.cap_ = 0;
    }
    ~ChildList() { std::free(data_); }
    ChildList& operator=(const ChildList& o) {
        if (this != &o) {
            clear();
            insert(end(), o.begin(), o.end());
        }
        return *this;
    }
    ChildList& operator=(ChildList&& o) noexcept {
        if (this != &o) {
            std::free(data_);
            data_ = o.data_;
            size_ = o.size_;
            cap_ = o.cap_;
            o.data_ = nullptr;
            o.size_ = o.cap_ = 0;
        }
        return *this;
    }

    size_t size() const { return size_; }
    size_t capacity() const { return cap_; }
    bool empty() const { return size_ == 0; }
    Token** data() { return data_; }
    Token* const* data() const { return data_; }
    Token*& operator[](size_t i) { return data_[i]; }
    Token* const& operator[](size_t i) const { return data_[i]; }
    Token*& front() { return data_[0]; }
    Token* const& front() const { return data_[0]; }
    Token*& back() { return data_[size_ - 1]; }
    Token* const& back() const { return data_[size_ - 1]; }
    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    const_iterator cbegin() const { return data_; }
    const_iterator cend() const { return data_ + size_; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    void reserve(size_t n) {
        if (n > cap_) grow(n);
    }
    void clear() { size_ = 0; }
    void resize(size_t n, Token* v = nullptr) {
        if (n > size_)
            insert(end(), n - size_, v);
        else
            size_ = static_cast<uint32_t>(n);
    }
    void push_back(Token* v) {
        if (size_ == cap_) grow(size_ + 1);
        data_[size_++] = v;
    }
    void emplace_back(Token* v) { push_back(v); }
    void pop_back() { --size_; }

    iterator insert(const_iterator pos, Token* v) { return insert(pos, 1, v); }
    iterator insert(const_iterator pos, size_t n, Token* v) {
        const size_t at = static_cast<size_t>(pos - data_);
        if (!n) return data_ + at;
        reserve(size_ + n);
        std::memmove(data_ + at + n, data_ + at, (size_ - at) * sizeof(Token*));
        std::fill(data_ + at, data_ + at + n, v);
        size_ += static_cast<uint32_t>(n);
        return data_ + at;
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    iterator insert(const_iterator pos, It first, It last) {
        const size_t at = static_cast<size_t>(pos - data_);
        // A range of this list is copied first: growing moves it.
        ChildList copy;
        for (; first != last; ++first) copy.push_back(*first);
        const size_t n = copy.size();
        if (!n) return data_ + at;
        reserve(size_ + n);
        std::memmove(data_ + at + n, data_ + at, (size_ - at) * sizeof(Token*));
        std::memcpy(data_ + at, copy.data_, n * sizeof(Token*));
        size_ += static_cast<uint32_t>(n);
        return data_ + at;
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    void assign(It first, It last) {
        ChildList copy(first, last);
        swap(copy);
    }
    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last) {
        const size_t at = static_cast<size_t>(first - data_);
        const size_t n = static_cast<size_t>(last - first);
        std::memmove(data_ + at, data_ + at + n, (size_ - at - n) * sizeof(Token*));
        size_ -= static_cast<uint32_t>(n);
        return data_ + at;
    }
    void swap(ChildList& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(cap_, o.cap_);
    }

private:
    Token** data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t cap_ = 0;

    // Room for at least n, doubling as std::vector does.
    void grow(size_t n) {
        if (n > UINT32_MAX) throw std::bad_alloc();
        const size_t c = std::min<size_t>(UINT32_MAX, std::max<size_t>(n, cap_ ? 2 * static_cast<size_t>(cap_) : 1));
        void* p = std::realloc(data_, c * sizeof(Token*));
        if (!p) throw std::bad_alloc();
        data_ = static_cast<Token**>(p);
        cap_ = static_cast<uint32_t>(c);
    }
};

inline bool operator==(const ChildList& a, const ChildList& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
inline bool operator!=(const ChildList& a, const ChildList& b) { return !(a == b); }
