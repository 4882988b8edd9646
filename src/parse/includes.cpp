// Included files: read in place of the directive that names them.

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "Parse.h"
#include "Token.h"
#include "BuildState.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "parallel.h"
#include "tokenizer.h"
#include "xfilemethod.h"

namespace {

// Both limits apply to one root: the counters sit in its tokenizer state, so nested and successive
// includes add up.
const size_t kMaxIncludedBytes = 256u << 20;
const int kMaxIncludes = 4096;

// "a/b.as" gives "a" and a bare name gives ".". "/b.as" gives an empty string, which still yields
// a rooted path once "/" and a name are appended.
std::string folderOf(const std::string& path) {
    const size_t sep = path.find_last_of('/');
    return sep == std::string::npos ? std::string(".") : path.substr(0, sep);
}

}  // namespace

void addInclude(Token* group, Token* parent, const char* quoted) {
    if (!group || !quoted || !group->root) return;
    // Included text is read and cleaned into its file's record: not while
    // the file is tokenized beside others.
    if (parallel::deferred()) return parallel::abandon();
    Parse* root = group->root;
    // The last child read so far stands for the directive and supplies the line for the warnings.
    Token* directive = !group->childs.empty() ? group->childs.back() : nullptr;
    const int line = directive ? directive->line : 0;

    std::string name(quoted);
    if (!name.empty() && (name[0] == '"' || name[0] == '\'')) {
        const char q = name[0];
        name.erase(0, 1);
        if (!name.empty() && name.back() == q) name.pop_back();
    }
    if (name.empty()) {
        warnAt(group, line, diagText<Diag::IncludeWithoutName>());
        return;
    }
    // A name is relative to the file that holds the directive.
    const bool absolute = name[0] == '/' || (name.size() > 1 && name[1] == ':');
    TokenizerState& st = root->tokenizer;
    // While an include is being read, its own folder is the base; otherwise the root's folder is.
    const std::string& folder = st.includes.empty() ? root->folder : st.includes.back().folder;
    const std::string path = xfilemethod::getFile_Path((absolute ? name : folder + "/" + name).c_str(), false);

    // As __INCLUDESTR__: a link that leads out of the project is not read.
    const std::string real = realPath(path);
    // An empty real path passes this test and is left to the lookup below, which reports a file it
    // can't find.
    if (!real.empty() && !insideProjectFolders(real, root)) {
        warnAt(group, line, diagText<Diag::IncludeOutsideProject>(path));
        return;
    }
    ScriptFile* file = ScriptFile::find(path);
    if (!file) {
        warnAt(group, line, diagText<Diag::IncludeNotFound>(path));
        return;
    }
    // Only the root and the includes still open count, so including the same file twice in a row
    // is no cycle.
    bool cycle = path == root->path;
    for (const TokenizerState::Include& l : st.includes) cycle = cycle || l.path == path;
    if (cycle) {
        warnAt(group, line, diagText<Diag::IncludeCycle>(path));
        return;
    }

    if (st.includedBytes + file->text.size() > kMaxIncludedBytes || st.includeCount >= kMaxIncludes) {
        // At 4096 the warning is given and the count becomes 4097, so later directives stop here
        // silently. Exceeding the byte limit ends including for this root in the same way, even
        // for small files.
        if (st.includeCount <= kMaxIncludes) warnAt(group, line, diagText<Diag::IncludeTooMuch>(path));
        st.includeCount = kMaxIncludes + 1;  // reported once
        return;
    }
    st.includedBytes += file->text.size();
    ++st.includeCount;
    st.lookahead += 16LL * static_cast<long long>(file->text.size());

    // Cleaned as a root cleans its file.
    std::string text;
    text.reserve(file->text.size());
    // Each line break becomes one line feed, which keeps line counts right: "a\r\nb\rc" turns into
    // "a\nb\nc".
    for (size_t r = 0; r < file->text.size(); ++r) {
        const char c = file->text[r];
        if (c == '\r') {
            if (r + 1 < file->text.size() && file->text[r + 1] == '\n') continue;
            text += '\n';
        } else {
            text += c;
        }
    }
    root->_format_ifdef(&text[0]);
    // The call edits the buffer in place and can't change the string's size, so the length is
    // taken again from the terminator.
    text.resize(strlen(text.c_str()));
    file->text = text;

    // Pushed before parsing so that directives inside the included text find their folder and the
    // cycle test sees this file; popped once parsing returns.
    st.includes.push_back({path, folderOf(path)});
    // The nested parse runs on the same group with its own position and line counters, so the
    // group's place in the including file is put back afterwards.
    Token* savedParent = group->parent;
    const int savedLine = group->line;
    const int savedPosition = group->position;
    const size_t before = group->childs.size();
    int pos = 0;
    int includeLine = 0;
    group->parse(&text[0], static_cast<int>(text.size()), pos, includeLine, parent);
    group->parent = savedParent;
    group->line = savedLine;
    group->position = savedPosition;
    st.includes.pop_back();
    noteIncludedTokens(group, before, path);
}

// Marks the children of group from slot `from` on, with all their descendants, as read from path.
// The map stores pointers into a deque because appending to a deque leaves its existing strings
// where they are.
void noteIncludedTokens(Token* group, size_t from, const std::string& path) {
    BuildState& build = buildState();
    std::deque<std::string>& paths = build.includedPaths;
    if (paths.empty() || paths.back() != path) paths.push_back(path);
    const std::string* p = &paths.back();
    auto& map = build.includedTokens;
    // The start is clamped in case the group now has fewer children than before.
    std::vector<Token*> stack(group->childs.begin() + static_cast<std::ptrdiff_t>(std::min(from, group->childs.size())),
                              group->childs.end());
    while (!stack.empty()) {
        Token* t = stack.back();
        stack.pop_back();
        // A nested include has noted its own tokens first.
        if (!t || !map.emplace(t, p).second) continue;
        stack.insert(stack.end(), t->childs.begin(), t->childs.end());
    }
}

// Null means that t was not recorded as coming from an include. The string belongs to the build
// state.
const std::string* includedFrom(const Token* t) {
    const auto& map = buildState().includedTokens;
    if (map.empty() || !t) return nullptr;
    auto it = map.find(t);
    return it == map.end() ? nullptr : it->second;
}
