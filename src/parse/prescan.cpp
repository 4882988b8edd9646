// The word-level pre-scan: learns the packages, classes, interfaces, package
// functions and namespaces of every source file before any file is parsed.
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TokenClass.h"
#include "TokenPackage.h"
#include "BuildState.h"
#include "TranslateSettings.h"
#include "ScriptFile.h"
#include "parallel.h"
#include "xfilemethod.h"
#include "xstringmethod.h"

namespace {

using Word = std::string_view;

bool isBracketWord(Word w) { return w.size() == 1 && (w[0] == '(' || w[0] == ')' || w[0] == '{' || w[0] == '}'); }

enum ByteKind : unsigned char { WORD_BYTE, HIGH_BYTE, BLANK, QUOTE, SLASH, BRACKET, END };

struct ByteKinds {
    ByteKind kind[256] = {};
    constexpr ByteKinds() {
        for (int c = 0; c < 256; ++c) kind[c] = c >= 0x80 ? HIGH_BYTE : WORD_BYTE;
        kind[0] = END;
        for (unsigned char c : {' ', '\t', '\n', '\r', ';'}) kind[c] = BLANK;
        kind[static_cast<unsigned char>('"')] = kind[static_cast<unsigned char>('\'')] = QUOTE;
        kind[static_cast<unsigned char>('/')] = SLASH;
        for (unsigned char c : {'(', ')', '{', '}'}) kind[c] = BRACKET;
    }
};

constexpr ByteKinds kinds;

inline ByteKind kindOf(const char* p) { return kinds.kind[static_cast<unsigned char>(*p)]; }

// Calls emit(word) for every word of the NUL-terminated text s, in order,
// until emit answers false. Words point into s.
template <class Emit>
void forEachWord(const char* s, Emit&& emit) {
    const char* p = s;
    for (;;) {
        switch (kindOf(p)) {
            case END:
                return;
            case HIGH_BYTE:  // continues a word, never starts one
            case BLANK:
                ++p;
                break;
            case QUOTE: {
                int line = 0;
                p += xstringmthod::getQuotationMarkText(p, 0, line);
                if (!*p) return;  // unterminated: the rest is the string
                ++p;
                break;
            }
            case BRACKET:
                if (!emit(Word(p, 1))) return;
                ++p;
                break;
            case SLASH:
                if (p[1] == '/' || p[1] == '*') {
                    int line = 0;
                    p += xstringmthod::getAnnotationText(p, 0, line);
                    if (!*p) return;
                    ++p;
                    break;
                }
                [[fallthrough]];
            case WORD_BYTE: {
                // The word runs to the next byte that ends one.
                const char* start = p++;
                for (;;) {
                    const ByteKind k = kindOf(p);
                    if (k == WORD_BYTE || k == HIGH_BYTE || (k == SLASH && p[1] != '/' && p[1] != '*'))
                        ++p;
                    else
                        break;
                }
                if (!emit(Word(start, static_cast<size_t>(p - start)))) return;
                break;
            }
        }
    }
}

// Every byte before the first "/*", "//" or "pa" becomes a space (the whole
// text when none occurs): the rule of Parse::_format_head, which needs no
// Parse object here.
void blankHead(std::string& text) {
    size_t stop = 0;
    const size_t n = std::strlen(text.c_str());
    while (stop < n) {
        const char a = text[stop], b = text[stop + 1];
        if ((a == '/' && (b == '*' || b == '/')) || (a == 'p' && b == 'a')) break;
        ++stop;
    }
    std::memset(&text[0], ' ', stop);
}

std::string fullNameOf(const std::string& package, Word name) {
    if (package.empty()) return std::string(name);
    std::string full;
    full.reserve(package.size() + 1 + name.size());
    full += package;
    full += '.';
    full += name;
    return full;
}

void identityRow(const std::string& name) {
    TokenPackage::GetConversionTable().try_emplace(name, name);
}

// The rules applied to each word of one file, with the next word and, when
// it exists, the one after it.
class FileScan {
public:
    explicit FileScan(ScriptFile* file) : file_(file) {}

    // Feeds the next word; false once the scan has ended.
    bool push(Word w) {
        if (count_ < 2) {
            window_[count_++] = w;
            return true;
        }
        rule(window_[0], window_[1], &w);
        window_[0] = window_[1];
        window_[1] = w;
        return !stopped_;
    }

    // The last word is never examined as a keyword.
    void finish() {
        if (!stopped_ && count_ == 2) rule(window_[0], window_[1], nullptr);
    }

private:
    void rule(Word w, Word next, const Word* after) {
        // Every keyword is 5 to 9 bytes long and starts with one of these.
        if (w.size() < 5 || w.size() > 9) return;
        const char c = w[0];
        if (c != 'p' && c != 'i' && c != 'c' && c != 'n' && c != 'f') return;
        if (w == "package") {
            hasPackage_ = true;
            if (file_) file_->hasPackage = true;
            package_ = isBracketWord(next) ? std::string() : std::string(next);
            if (!package_.empty()) {
                const std::string top = package_.substr(0, package_.find('.'));
                // A number already handed out for the name is never lowered.
                if (!top.empty()) {
                    parallel::shared([top] {
                        int& n = TokenClass::_MiniClassMap_()[top];
                        if (n < 1) n = 1;
                    });
                }
            }
        } else if (w == "import") {
            if (!hasPackage_) return stop();
            if (isBracketWord(next)) return;
            parallel::shared([name = std::string(next)] {
                identityRow(name);
                TokenClass::_classMap_().try_emplace(name, nullptr);
            });
        } else if (w == "class" || w == "interface") {
            if (!hasPackage_) return stop();
            const bool first = !declSeen_;
            declSeen_ = true;
            if (first && !isBracketWord(next)) registerType(next);
        } else if (declSeen_) {
            // namespaces and functions count only before the first class
        } else if (w == "namespace") {
            if (!hasPackage_) return stop();
            if (after && *after == "=" && !isBracketWord(next))
                parallel::shared([full = fullNameOf(package_, next), name = std::string(next)] {
                    TokenClass::NameSpaceMap[full] = name;
                });
        } else if (w == "function" && !functionSeen_) {
            if (!hasPackage_) return stop();
            if (isBracketWord(next)) return;  // a function expression declares no name
            parallel::shared([full = fullNameOf(package_, next)] {
                ScriptFile::GlobalFunctionWidthFileMap.try_emplace(full, nullptr);
            });
            functionSeen_ = true;
        }
    }

    // The file's first class or interface: known by name and file.
    void registerType(Word name) {
        parallel::shared([full = fullNameOf(package_, name), shortName = std::string(name), file = file_] {
            identityRow(full);
            auto& classes = TokenClass::_classMap_();
            auto it = classes.find(full);
            // A declaration already pretreated keeps its token and its file.
            if (it == classes.end() || !it->second) {
                if (it == classes.end()) classes.emplace(full, nullptr);
                auto& files = ScriptFile::GlobalClassWidthFileMap;
                if (file)
                    files[full] = file;
                else
                    files.try_emplace(full, nullptr);
            }
            TokenClass::_addToOnlyClassNameMap_(shortName, full);
        });
    }

    void stop() { stopped_ = true; }

    ScriptFile* file_;
    Word window_[2];
    int count_ = 0;
    std::string package_;
    bool hasPackage_ = false;
    bool declSeen_ = false;
    bool functionSeen_ = false;
    bool stopped_ = false;
};

std::string slashes(const char* path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

// p: a path with forward slashes (slashes()).
bool scannedSlashed(const std::string& p) { return buildState().scannedFiles.count(p) != 0; }

bool scanned(const std::string& path) { return scannedSlashed(slashes(path.c_str())); }

// Marks p (slashes()) scanned and gives its record, unless the text of path
// is not scanned.
bool claimScanSlashed(const char* path, const std::string& p, const std::string& text, ScriptFile*& file) {
    if (!path || std::strstr(path, "__js__.as")) return false;
    if (text.empty()) return false;
    if (!buildState().scannedFiles.emplace(p, true).second) return false;
    file = ScriptFile::find(p);
    return true;
}

bool claimScan(const char* path, const std::string& text, ScriptFile*& file) {
    return path && claimScanSlashed(path, slashes(path), text, file);
}

// The rules over the words of text (its head blanked).
void scanText(ScriptFile* file, std::string& text) {
    blankHead(text);
    FileScan scan(file);
    forEachWord(text.c_str(), [&scan](Word w) { return scan.push(w); });
    scan.finish();
}

// Loads and scans one file unless it has been scanned already.
void scanFile(const std::string& path) {
    if (scanned(path)) return;
    std::string text = driverServices().loadSource(path.c_str());
    TokenPackage::ParseOnlyClass(path.c_str(), text);
}

// Every ".jas" file below folder, then every ".as" file, each in name order.
// The files are read on all cores first, then registered in order, then
// their words are scanned on all cores, what the scans record done in order.
void scanFolder(const char* folder) {
    std::vector<std::string> files;
    xfilemethod::dir(folder, ".jas", files, 0);
    xfilemethod::dir(folder, ".as", files, 0);
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const std::string& f : files) paths.push_back(slashes(f.c_str()));
    std::vector<size_t> unread;
    for (size_t i = 0; i < files.size(); ++i)
        if (!scannedSlashed(paths[i]) && !ScriptFile::find(paths[i])) unread.push_back(i);
    std::vector<ScriptFile::Source> sources(files.size());
    parallel::forEach(unread.size(), [&](size_t k) {
        const size_t i = unread[k];
        ScriptFile::ReadSource(paths[i], sources[i]);
    });
    struct Scan {
        ScriptFile* file = nullptr;
        std::string text;
        parallel::Effects effects;
    };
    std::vector<Scan> scans;
    for (size_t i = 0; i < files.size(); ++i) {
        if (scannedSlashed(paths[i])) continue;
        Scan s;
        s.text = driverServices().loadSource(files[i].c_str(), sources[i].read ? &sources[i] : nullptr);
        if (claimScanSlashed(files[i].c_str(), paths[i], s.text, s.file)) scans.push_back(std::move(s));
    }
    parallel::forEach(scans.size(), [&scans](size_t k) {
        parallel::Deferral deferral(scans[k].effects);
        scanText(scans[k].file, scans[k].text);
    });
    for (Scan& s : scans) parallel::replay(s.effects);
}

}  // namespace

void scriptClipToWords(char* text, std::vector<std::string>& words) {
    if (!text) return;
    forEachWord(text, [&words](Word w) {
        words.emplace_back(w);
        return true;
    });
}

void TokenPackage::ParseOnlyClass(const char* path, std::string& text) {
    ScriptFile* file = nullptr;
    if (claimScan(path, text, file)) scanText(file, text);
}

void TokenPackage::ParseOnlyClassEx(const char* path, bool isFolder) {
    if (!path) return;
    if (isFolder)
        scanFolder(path);
    else
        scanFile(path);
}

void TokenPackage::ParsePackageAllFileForClass(const char* root, const char* packageName) {
    if (!root) return;
    std::string folder = root;
    folder += '/';
    if (packageName) {
        std::string sub = packageName;
        for (char& c : sub)
            if (c == '.') c = '/';
        folder += sub;
    }
    // One key per folder however it is spelled: "\" and doubled '/' folded.
    xfilemethod::adjustfilename(folder);
    if (folder.empty() || folder.back() != '/') folder += '/';
    if (!buildState().scannedFolders.emplace(folder, true).second) return;
    scanFolder(folder.c_str());
}
