// The pretreatment pass over a token's children.
#include "Token.h"

int Token::pretreatment(Parse* parse) {
    for (size_t i = 0; i < childs.size(); ++i) {
        if (childs[i]) i += childs[i]->pretreatment(parse);
    }
    return 0;
}
