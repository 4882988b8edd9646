// Class emission after the registration call: members, statics, the static
// initialiser and the end of the closure; the main-class start code and the
// quick-compile class cache.
//
// Still to come here: the members, accessors and static methods of
// toJsMembers, the static variables of toJsClosing (js.statics), the start
// code and the quick-compile cache.
#include <string>

#include "Parse.h"
#include "TokenClass.h"
#include "xstringmethod.h"

void TokenClass::toJsMembers(ClassScriptParts&, Parse*, int) {}

void TokenClass::toJsClosing(ClassScriptParts& js, Parse*, int) {
    std::string& head = js.head;
    head += js.body;

    // Class-body statements and file-internal classes run when the class is
    // first initialised.
    if (!xstringmthod::hasOtherChar(js.statements.c_str(), "\r\n,;\t ")) js.statements.clear();
    if (!js.internals.empty() || !js.statements.empty()) {
        usesStaticInit = 1;
        head += shortName;
        head += ".__init$=function(){\n";
        head += js.statements;
        head += js.internals;
        head += "\n}\n";
    }

    head += "return ";
    head += shortName;
    head += ";\n})(";
    if (!superName.empty()) {
        TokenClass* super = GetTokenClass(superName.c_str());
        head += super ? super->miniName : superName;
    }
    head += ")\n";
    if (fullName == "oskel.xml.XMLElement")
        head += "var XML=window.XML=oskel.xml.XMLElement;\n";
    else if (fullName == "oskel.xml.XMLElementList")
        head += "var XMLList=window.XMLList=oskel.xml.XMLElementList;\n";
}

void TokenClass::recordStartCode(Parse*) {}

bool TokenClass::reuseCachedScript(std::string&, ClassScriptParts&, Parse*) { return false; }

void TokenClass::updateScriptCache(ClassScriptParts&, Parse*) {}
