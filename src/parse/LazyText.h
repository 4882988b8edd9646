// A text field of four bytes: the number of a text in one table, or 0 while
// it is empty; for the token fields that most tokens never fill.
#pragma once

#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>

class LazyText {
public:
    LazyText() = default;
    LazyText(const LazyText& o) { assign(o.str()); }
    ~LazyText() { clear(); }
    LazyText& operator=(const LazyText& o) {
        if (this != &o) assign(o.str());
        return *this;
    }
    LazyText& operator=(const std::string& s) {
        assign(s);
        return *this;
    }
    LazyText& operator=(std::string&& s) {
        if (s.empty())
            clear();
        else
            edit() = std::move(s);
        return *this;
    }
    LazyText& operator=(const char* s) {
        if (!s || !*s)
            clear();
        else
            edit() = s;
        return *this;
    }
    LazyText& operator+=(const std::string& s) {
        if (!s.empty()) edit() += s;
        return *this;
    }
    LazyText& operator+=(const char* s) {
        if (s && *s) edit() += s;
        return *this;
    }

    const std::string& str() const { return id_ ? at(id_) : none(); }
    operator const std::string&() const { return str(); }
    bool empty() const { return !id_ || at(id_).empty(); }
    size_t size() const { return id_ ? at(id_).size() : 0; }
    size_t length() const { return size(); }
    const char* c_str() const { return str().c_str(); }
    char operator[](size_t i) const { return str()[i]; }
    char back() const { return str().back(); }
    size_t find(const std::string& s, size_t pos = 0) const { return str().find(s, pos); }
    size_t find(const char* s, size_t pos = 0) const { return str().find(s, pos); }
    size_t find(char c, size_t pos = 0) const { return str().find(c, pos); }
    size_t rfind(char c, size_t pos = std::string::npos) const { return str().rfind(c, pos); }
    int compare(size_t pos, size_t n, const std::string& s) const { return str().compare(pos, n, s); }
    std::string substr(size_t pos, size_t n = std::string::npos) const { return str().substr(pos, n); }
    void clear() {
        if (id_) release(id_);
        id_ = 0;
    }
    // The text for in-place edits; allocates on first use.
    std::string& edit() {
        if (!id_) id_ = take();
        return at(id_);
    }

private:
    enum { CHUNK_BITS = 12 };
    // The table: chunks of 4096 texts, made as they are first needed.
    static std::atomic<std::string*> chunks_[];
    static std::string& at(uint32_t id) {
        return chunks_[id >> CHUNK_BITS].load(std::memory_order_acquire)[id & ((1u << CHUNK_BITS) - 1)];
    }
    // A free number (its text empty), and one given back.
    static uint32_t take();
    static void release(uint32_t id);

    void assign(const std::string& s) {
        if (s.empty())
            clear();
        else
            edit() = s;
    }
    static const std::string& none() {
        static const std::string e;
        return e;
    }
    uint32_t id_ = 0;
};

// These overloads are spelled out because the operators of std::string are templates, and template
// deduction does not look through the conversion to const std::string&.
inline bool operator==(const LazyText& a, const std::string& b) { return a.str() == b; }
inline bool operator==(const std::string& a, const LazyText& b) { return a == b.str(); }
inline bool operator==(const LazyText& a, const char* b) { return a.str() == b; }
inline bool operator!=(const LazyText& a, const std::string& b) { return a.str() != b; }
inline bool operator!=(const std::string& a, const LazyText& b) { return a != b.str(); }
inline bool operator!=(const LazyText& a, const char* b) { return a.str() != b; }
inline std::string operator+(const LazyText& a, const std::string& b) { return a.str() + b; }
inline std::string operator+(const std::string& a, const LazyText& b) { return a + b.str(); }
inline std::string operator+(const LazyText& a, const char* b) { return a.str() + b; }
inline std::string operator+(const char* a, const LazyText& b) { return a + b.str(); }
inline std::string operator+(const LazyText& a, char b) { return a.str() + b; }
inline std::string& operator+=(std::string& a, const LazyText& b) { return a += b.str(); }
inline std::ostream& operator<<(std::ostream& o, const LazyText& t) { return o << t.str(); }
