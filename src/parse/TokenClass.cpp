#include "TokenClass.h"

#include "BuildState.h"
#include "parallel.h"

std::unordered_map<std::string, std::string> TokenClass::NameSpaceMap;

// Classes are numbered 0.000001, 0.000002, ... in creation order (interfaces
// included); the count is kept whole so the numbers carry no summed error.
static double nextClassNumber() { return static_cast<double>(++buildState().classCount) * 0.000001; }

TokenClass::TokenClass(int type_, const char* value_, int position_, int line_, Token* parent_)
    : Token(type_, value_, position_, line_, parent_) {
    // In creation order over the whole build, however files are tokenized.
    parallel::shared([this] { classNumber = nextClassNumber(); });
}

std::unordered_map<std::string, TokenClass*>& TokenClass::_classMap_() {
    static std::unordered_map<std::string, TokenClass*>* map = new std::unordered_map<std::string, TokenClass*>();
    return *map;
}

TokenClass* TokenClass::GetTokenClass(const char* fullName) {
    if (!fullName) return nullptr;
    auto& map = _classMap_();
    auto it = map.find(fullName);
    return it == map.end() ? nullptr : it->second;
}
