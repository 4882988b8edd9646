#include "Token.h"

Token::Token(int type_, const char* value_, int position_, int line_, Token* parent_)
    : value(value_ ? value_ : ""),
      parent(parent_),
      line(line_),
      endLine(line_),
      position(position_),
      type(static_cast<int8_t>(type_)),
      superCallMark(0),
      typeUseRecorded(0),
      readsBeforeLocal(0),
      renamedLocal(0) {}

Token::Token(int type_, std::string&& value_, int position_, int line_, Token* parent_)
    : value(std::move(value_)),
      parent(parent_),
      line(line_),
      endLine(line_),
      position(position_),
      type(static_cast<int8_t>(type_)),
      superCallMark(0),
      typeUseRecorded(0),
      readsBeforeLocal(0),
      renamedLocal(0) {}

std::string Token::getValue() { return value; }

// This base version never finds a class itself: it asks each parent in turn, and the answer is
// null unless an override on the way up supplies one.
TokenClass* Token::getTokenClass() { return parent ? parent->getTokenClass() : nullptr; }

TokenFunction* Token::getTokenFunction() { return parent ? parent->getTokenFunction() : nullptr; }

TokenFunction* Token::getClassTokenFunction() { return parent ? parent->getClassTokenFunction() : nullptr; }

bool Token::isInlineFunction() { return parent ? parent->isInlineFunction() : false; }

void Token::pretreatmentAnsy(Parse*, TokenFunction*, Token*) {}

// The modifier counts for everything below it, so a token inside a static member is static too.
bool Token::isInStatic() {
    if (isStatic()) return true;
    return parent ? parent->isInStatic() : false;
}

TokenVarMap* Token::getVarMap() { return parent ? parent->getVarMap() : nullptr; }

// Looks only in the map that getVarMap() returns; a name missing there is not searched for further
// out.
Token* Token::getTokenInVarMap(const char* name) {
    TokenVarMap* map = getVarMap();
    if (!map || !name) return nullptr;
    auto it = map->find(name);
    return it == map->end() ? nullptr : it->second;
}

void Token::push(Token* child) {
    child->index = static_cast<int32_t>(childs.size());
    child->parent = this;
    child->root = root;
    // Three slots fill malloc's smallest chunk: no growth from one to two to
    // four children.
    if (childs.capacity() == 0) childs.reserve(3);
    childs.push_back(child);
}

Token* Token::getNextToken(Token* t, int offset, TokenVector_t* v) {
    if (!v) v = &childs;
    long i = static_cast<long>(t->index) + offset;
    if (i < 0 || i >= static_cast<long>(v->size())) return nullptr;
    return (*v)[i];
}

// Null means either a position outside the children or a cleared slot.
Token* Token::childAt(Token* t, int offset) const {
    long i = static_cast<long>(t->index) + offset;
    if (i < 0 || i >= static_cast<long>(childs.size())) return nullptr;
    return childs[i];
}

std::string Token::getNextValue(Token* t, int offset) {
    Token* n = childAt(t, offset);
    return n ? n->value.str() : std::string();
}

int Token::getNextType(Token* t, int offset) {
    Token* n = childAt(t, offset);
    return n ? n->type : TOKEN_TYPE_NONE;
}

bool Token::checkNextType(Token* t, int offset, int type_) {
    Token* n = childAt(t, offset);
    return n && n->type == type_;
}

bool Token::clearNextToken(Token* t, int offset) {
    long i = static_cast<long>(t->index) + offset;
    if (i < 0 || i >= static_cast<long>(childs.size()) || !childs[i]) return false;
    // Only the last child is really removed. Elsewhere the slot is set to null, so the indexes of
    // the later siblings stay right.
    if (i == static_cast<long>(childs.size()) - 1)
        childs.pop_back();
    else
        childs[i] = nullptr;
    return true;
}

int Token::findThisType(int type_, int from) {
    if (from < 0) return -1;
    for (size_t i = from; i < childs.size(); ++i)
        if (childs[i] && childs[i]->type == type_) return static_cast<int>(i);
    return -1;
}

bool Token::eraseChild(int i) {
    if (i < 0 || i >= static_cast<int>(childs.size())) return false;
    childs.erase(childs.begin() + i);
    // The later children move down one place and need new indexes: after erasing 1 from a, b, c,
    // the token c has index 1.
    for (size_t k = i; k < childs.size(); ++k)
        if (childs[k]) childs[k]->index = static_cast<int32_t>(k);
    return true;
}

bool Token::isClassMember() {
    if (!parent) return false;
    return parent->type == TOKEN_BLOCK && parent->parent && parent->parent->type == TOKEN_CLASS;
}

static bool isLineBreakType(int t) {
    return t == TOKEN_RETURN || t == TOKEN_COMMA || t == TOKEN_SEMICOLON || t == TOKEN_ASSIGN || t == TOKEN_OPERATOR;
}

// Index of the first child of the expression around i: in a = b c with i at 3, the scan meets = at
// 1 and returns 2. Without a break before it the answer is 0, as it is for i outside the list.
int Token::getPreLineInChilds(int i) {
    if (i <= 0 || i >= static_cast<int>(childs.size())) return 0;
    for (int k = i; k >= 0; --k)
        if (childs[k] && isLineBreakType(childs[k]->type)) return k + 1;
    return 0;
}

// Index of the break that ends the expression, or the list size if there is none: in a = b ; c
// with i at 2 it returns 3. A question mark also ends it here, unlike in the backward scan. 0
// means that i was not above 0 or lay past the end.
int Token::getNextLineInChilds(TokenVector_t* v, int i) {
    if (!v) v = &childs;
    int n = static_cast<int>(v->size());
    if (i <= 0 || i >= n) return 0;
    for (int k = i; k < n; ++k) {
        Token* c = (*v)[k];
        if (c && (isLineBreakType(c->type) || c->type == TOKEN_QUESTION)) return k;
    }
    return n;
}

void Token::setTypeDeclaration(Token* t) {
    typeToken = t;
    // The flag is only ever set here, so a later type other than Function does not clear it.
    if (t && !isFunctionType && t->value == "Function") isFunctionType = 1;
}

std::string Token::toTypeDeclaration(Parse*) {
    // The name is taken over once; after that a new typeToken does not change a text already
    // stored.
    if (typeToken && typeDeclaration.empty()) typeDeclaration = typeToken->value;
    return typeDeclaration;
}
