// Generic translation of a token to JavaScript text.
#include "Token.h"

int Token::toJsScript(std::string& text, Parse* parse, int, int flag) {
    if (!enabled) return 0;
    text += leadingText;
    text += value;
    for (size_t i = 0; i < childs.size(); ++i)
        if (childs[i]) i += childs[i]->toJsScript(text, parse, 0, flag);
    return 0;
}
