// A token's value or leading text in one pointer. A text as read is shared:
// each distinct text is kept once, for the rest of the process, so sharing
// it never dangles; a text edited in place becomes the token's own copy.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

// Packs a pointer to a std::string and an ownership flag into one integer, p_, and offers the read
// side of std::string on top of it. Reads go through str(), which resolves p_ whether the text is
// empty, shared or owned. Construction and plain assignment look the text up through shared(),
// while edits go through edit(), which first turns a shared text into a private heap copy. Only
// that private copy is ever deleted, so release() must run before p_ is overwritten.
class TokenText {
public:
    TokenText() = default;
    TokenText(const char* s) { share(s ? s : ""); }
    TokenText(const std::string& s) { share(s); }
    TokenText(const TokenText& o) { copyFrom(o); }
    TokenText(TokenText&& o) noexcept : p_(o.p_) { o.p_ = 0; }
    ~TokenText() { release(); }

    TokenText& operator=(const TokenText& o) {
        if (this != &o) {
            // An owned string is never pointed to by two tokens, as both would delete it. Its
            // characters are copied instead, while a shared pointer can simply be duplicated.
            if (o.owned())
                *this = o.str();
            else
                setShared(o.p_);
        }
        return *this;
    }
    TokenText& operator=(TokenText&& o) noexcept {
        // Without this test a self-move would delete an owned string and then zero p_, losing the
        // text.
        if (this != &o) {
            release();
            p_ = o.p_;
            o.p_ = 0;
        }
        return *this;
    }
    TokenText& operator=(const std::string& s) {
        if (owned())
            own() = s;
        else
            share(s);
        return *this;
    }
    // The moved-from text is left empty.
    TokenText& operator=(std::string&& s) {
        if (owned())
            own() = std::move(s);
        else
            share(s);
        // Needed on both paths: sharing only reads s, and a moved-from std::string has unspecified
        // contents.
        s.clear();
        return *this;
    }
    TokenText& operator=(const char* s) { return *this = std::string(s ? s : ""); }

    TokenText& operator+=(const std::string& s) {
        // Appending nothing skips edit(), so a shared text does not turn into a heap copy for no
        // change.
        if (!s.empty()) edit() += s;
        return *this;
    }
    TokenText& operator+=(const char* s) {
        if (s && *s) edit() += s;
        return *this;
    }
    TokenText& operator+=(char c) {
        edit() += c;
        return *this;
    }

    // For an owned text the reference ends with the next assignment, clear() or destruction of
    // this token.
    const std::string& str() const { return p_ ? *ptr() : none(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    // Both tests are needed: an owned text can be edited down to "", which leaves p_ nonzero.
    bool empty() const { return !p_ || ptr()->empty(); }
    size_t size() const { return p_ ? ptr()->size() : 0; }
    size_t length() const { return size(); }
    const char* c_str() const { return str().c_str(); }
    const char* data() const { return str().data(); }
    char operator[](size_t i) const { return str()[i]; }
    char front() const { return str().front(); }
    char back() const { return str().back(); }
    // For an empty text begin() and end() both come from the single none() string, so the two
    // iterators form a valid range.
    std::string::const_iterator begin() const { return str().begin(); }
    std::string::const_iterator end() const { return str().end(); }
    template <class T>
    size_t find(const T& s, size_t pos = 0) const {
        return str().find(s, pos);
    }
    template <class T>
    size_t rfind(const T& s, size_t pos = std::string::npos) const {
        return str().rfind(s, pos);
    }
    template <class T>
    size_t find_first_of(const T& s, size_t pos = 0) const {
        return str().find_first_of(s, pos);
    }
    template <class T>
    size_t find_last_of(const T& s, size_t pos = std::string::npos) const {
        return str().find_last_of(s, pos);
    }
    template <class T>
    size_t find_first_not_of(const T& s, size_t pos = 0) const {
        return str().find_first_not_of(s, pos);
    }
    template <class T>
    int compare(const T& s) const {
        return str().compare(s);
    }
    template <class T>
    int compare(size_t pos, size_t n, const T& s) const {
        return str().compare(pos, n, s);
    }
    // As with std::string, a pos beyond size() throws std::out_of_range.
    std::string substr(size_t pos = 0, size_t n = std::string::npos) const { return str().substr(pos, n); }
    void clear() {
        release();
        p_ = 0;
    }
    // The text for in-place edits: the token's own copy from now on.
    std::string& edit() {
        if (!owned()) {
            std::string* s = p_ ? new std::string(*ptr()) : new std::string();
            // A std::string is aligned to more than one byte, so the low bit of its address is
            // free. A copy at 0x2000 is stored as 0x2001; ptr() and own() mask the bit off again.
            p_ = reinterpret_cast<uintptr_t>(s) | 1;
        }
        return own();
    }

private:
    // Zero stands for the empty text, which needs no string at all.
    uintptr_t p_ = 0;  // a std::string; low bit set when it is this token's own

    bool owned() const { return (p_ & 1) != 0; }
    const std::string* ptr() const { return reinterpret_cast<const std::string*>(p_ & ~static_cast<uintptr_t>(1)); }
    // Call only when owned() holds: writing through a shared pointer would change the text of
    // every token that holds it.
    std::string& own() { return *reinterpret_cast<std::string*>(p_ & ~static_cast<uintptr_t>(1)); }
    // Leaves p_ as it was, so a caller other than the destructor must store a new value at once.
    void release() {
        if (owned()) delete &own();
    }
    void setShared(uintptr_t p) {
        release();
        p_ = p;
    }
    // For construction only, as the second branch sets p_ without releasing. Copying an edited
    // text yields a shared one.
    void copyFrom(const TokenText& o) {
        if (o.owned())
            share(o.str());
        else
            p_ = o.p_;
    }
    void share(const std::string& s) { setShared(s.empty() ? 0 : reinterpret_cast<uintptr_t>(&shared(s.data(), s.size()))); }
    void share(const char* s) {
        // The length stops at the first NUL, whereas the std::string overload keeps embedded ones.
        const size_t n = std::strlen(s);
        setShared(n ? reinterpret_cast<uintptr_t>(&shared(s, n)) : 0);
    }
    // The kept copy of text[0..n).
    static const std::string& shared(const char* text, size_t n);
    static const std::string& none() {
        static const std::string e;
        return e;
    }
};

// Compares characters, not p_, because an owned copy may equal a shared text at another address.
inline bool operator==(const TokenText& a, const TokenText& b) { return a.str() == b.str(); }
inline bool operator!=(const TokenText& a, const TokenText& b) { return a.str() != b.str(); }
// The overloads for plain strings compare directly, without building a TokenText and so adding the
// operand to the kept texts.
inline bool operator==(const TokenText& a, const std::string& b) { return a.str() == b; }
inline bool operator==(const std::string& a, const TokenText& b) { return a == b.str(); }
inline bool operator==(const TokenText& a, const char* b) { return a.str() == b; }
inline bool operator==(const char* a, const TokenText& b) { return a == b.str(); }
inline bool operator!=(const TokenText& a, const std::string& b) { return a.str() != b; }
inline bool operator!=(const std::string& a, const TokenText& b) { return a != b.str(); }
inline bool operator!=(const TokenText& a, const char* b) { return a.str() != b; }
inline bool operator!=(const char* a, const TokenText& b) { return a != b.str(); }
inline bool operator<(const TokenText& a, const TokenText& b) { return a.str() < b.str(); }
inline std::string operator+(const TokenText& a, const TokenText& b) { return a.str() + b.str(); }
inline std::string operator+(const TokenText& a, const std::string& b) { return a.str() + b; }
inline std::string operator+(const std::string& a, const TokenText& b) { return a + b.str(); }
// Appends into the temporary's own buffer, so a chain of + does not copy the left side at each
// step.
inline std::string operator+(std::string&& a, const TokenText& b) { return std::move(a) + b.str(); }
inline std::string operator+(const TokenText& a, const char* b) { return a.str() + b; }
inline std::string operator+(const char* a, const TokenText& b) { return a + b.str(); }
inline std::string operator+(const TokenText& a, char b) { return a.str() + b; }
inline std::string operator+(char a, const TokenText& b) { return a + b.str(); }
inline std::string& operator+=(std::string& a, const TokenText& b) { return a += b.str(); }
inline std::ostream& operator<<(std::ostream& o, const TokenText& t) { return o << t.str(); }
