// Class emission after the registration call: members, statics, the static
// initialiser and the end of the closure; the main-class start code, the
// quick-compile class cache, and the steps that JavaScript and TypeScript
// class emission share.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TranslateSettings.h"
#include "GetSetFunction.h"
#include "Parse.h"
#include "TokenClass.h"
#include "TokenFunction.h"
#include "TokenPackage.h"
#include "diagnostics.h"
#include "ScriptFile.h"
#include "tokenutil.h"
#include "xstringmethod.h"

namespace {

constexpr size_t npos = std::string::npos;

bool isPrivate(const Token* t) { return t && (t->modifierFlags & TOKEN_FLAG_PRIVATE); }

using tokenutil::sortedKeys;

// The implemented interfaces as the runtime's imps() takes them:
// "name":true pairs separated by commas, in name order.
std::string implementsList(const TokenClass& k) {
    // The map's values are written, not its keys. Sorting them makes the text independent of the
    // hash map's iteration order, so equal input gives equal output.
    std::vector<std::string> names;
    names.reserve(k.implementsMap.size());
    for (const auto& e : k.implementsMap) names.push_back(e.second);
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names) {
        out += '"';
        out += n;
        out += "\":true,";
    }
    // Each entry ends in a comma, so a non-empty list has exactly one to drop: a.I and a.J give
    // "a.I":true,"a.J":true. With no interfaces the result stays empty, which writeMethods takes
    // as no imps() call.
    if (out.size() >= 2) out.pop_back();
    return out;
}

// Bytes 0x80 and above pass for blanks here, and the text ends at a NUL.
bool blankOnly(const std::string& s) { return !xstringmthod::hasOtherChar(s.c_str(), "\r\n\t "); }

using xstringmthod::isWordChar;

// A function's own name and length are read-only: a class static of either
// name has to be defined on the class rather than assigned. text is an
// immediate assignment "X.name = value;" (possibly after a debug comment).
std::string assignedOnClass(const std::string& text, const std::string& X) {
    // Only the first occurrence of each target is examined. When it turns out not to be an
    // assignment, the loop goes on to the other name, and text that matches neither is returned
    // unchanged.
    for (const char* name : {"name", "length"}) {
        const std::string target = X + "." + name;
        const size_t at = text.find(target);
        if (at == npos) continue;
        // Rejects a match inside a longer identifier or path: for X = A, neither BA.name nor
        // b.A.name is the static of this class.
        if (at > 0 && (isWordChar(text[at - 1]) || text[at - 1] == '.')) continue;
        size_t eq = at + target.size();
        // Rejects a longer member name, such as A.nameTag when looking for A.name.
        if (eq < text.size() && isWordChar(text[eq])) continue;
        while (eq < text.size() && (text[eq] == ' ' || text[eq] == '\t')) ++eq;
        // A double equals sign is a comparison, so the text is left as it is.
        if (eq >= text.size() || text[eq] != '=' || (eq + 1 < text.size() && text[eq + 1] == '=')) continue;
        size_t end = text.size();
        // The value moves into an object literal, where a trailing semicolon would be a syntax
        // error. The bound eq + 1 keeps the scan from running back over the equals sign.
        while (end > eq + 1 && (text[end - 1] == ';' || text[end - 1] == ' ' || text[end - 1] == '\t' ||
                                text[end - 1] == '\n' || text[end - 1] == '\r'))
            --end;
        // Whatever stands before the target, such as a debug comment, is kept in front. For X = A,
        // "A.name=null;" becomes
        // "Object.defineProperty(A,'name',{value:null,writable:true,enumerable:true,configurable:true});".
        std::string out(text, 0, at);
        out += "Object.defineProperty(";
        out += X;
        out += ",'";
        out += name;
        out += "',{value:";
        out.append(text, eq + 1, end - eq - 1);
        out += ",writable:true,enumerable:true,configurable:true});";
        return out;
    }
    return text;
}

// Decides in toJsClosing whether a static variable is assigned while the closure runs or is
// registered through __static. The word list is matched exactly, so the caller strips leading
// blanks first.
bool isLiteralValue(const std::string& v) {
    static const char* const words[] = {"null", "undefine", "[]", "true", "false", "NaN", "{}", "{ }"};
    for (const char* w : words)
        if (v == w) return true;
    // The counts 11 and 9 are the lengths of the two prefixes and must change along with them.
    // Only the start of the value is compared for these forms.
    return xstringmthod::IsAllDigit(v.c_str()) != 0 || xstringmthod::IsString(v.c_str()) ||
           v.compare(0, 11, "new RegExp(") == 0 || v.compare(0, 9, "function(") == 0;
}

void replaceFirst(std::string& s, const std::string& from, const std::string& to) {
    const size_t at = s.find(from);
    if (at != npos) s.replace(at, from.size(), to);
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// text cannot loop forever. The searched text must not be empty.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// "var __proto=X.prototype;", written once before the first piece that
// uses it.
struct ProtoLine {
    // Refers to the class body being built, so the line lands wherever the body ends when write()
    // is called. The string has to outlive this object.
    std::string& body;
    const std::string line;
    // write() sets this but does not test it. A caller that may come after another user of __proto
    // checks the flag itself.
    bool written = false;
    void write() {
        body += line;
        written = true;
    }
};

// [Bindable] variables: accessors over the stored value that announce a
// change through the library's event class; a standalone build has none
// and only stores.
void writeBindableAccessors(TokenClass& k, ProtoLine& proto) {
    // Returning before proto.write() leaves the prototype line to the first later piece that needs
    // it.
    if (k.bindableProps.empty()) return;
    std::string& body = proto.body;
    const std::string& X = k.shortName;
    proto.write();
    for (const std::string& n : sortedKeys(k.bindableProps)) {
        // The stored value "0" selects an instance accessor on the prototype, and any other value
        // a static one on the class itself. An instance variable n begins
        // "__getset(0,__proto,'n',function(){return this._bind$_n;}".
        body += k.bindableProps[n] == "0" ? "__getset(0,__proto," : "__getset(1," + X + ",";
        body += "'" + n + "',function(){return this._bind$_" + n + ";},function(value){";
        body += k.bindableStore(n);
        body += "});\n";
    }
}

// Interfaces and methods; the names of the methods that are not to be
// enumerated go to hidden.
void writeMethods(TokenClass& k, ClassScriptParts& js, ProtoLine& proto, std::string& hidden, Parse* parse,
                  int flag) {
    std::string& body = js.body;
    const std::string imps = implementsList(k);
    const std::string impsLine = "Quor.imps(__proto,{" + imps + "})\n";
    // A class without methods needs the prototype line here only for its interfaces. Accessors
    // that follow ask for it themselves.
    if (k.methods.empty()) {
        if (!imps.empty()) {
            proto.write();
            body += impsLine;
        }
        return;
    }
    if (!proto.written) proto.write();
    if (!imps.empty()) body += impsLine;
    for (Token* m : k.methods) {
        if (!m) continue;
        // Marks the body before the method's comment and the "__proto." prefix, so that both can
        // be taken back if the method writes nothing.
        const size_t before = body.size();
        if (TranslateSettings::ReservedComment) body += m->comment;
        body += "\n__proto.";
        const size_t from = body.size();
        m->toJsScript(body, parse, EMIT_MEMBER, flag);
        // Only the text after the prefix is tested, since the prefix itself is never blank.
        if (blankOnly(body.substr(from))) {
            // Nothing to assign: no "__proto." may join the next piece.
            body.resize(before);
        } else if (m->modifierFlags & TOKEN_FLAG_NOENUMERATION) {
            // Each name is quoted and followed by a comma; toJsMembers drops the last comma and
            // writes the list once the accessors are done.
            hidden += "'" + m->getSelfValue() + "',";
        }
        // The stub declares every method that is not private, even one that wrote no JavaScript
        // above, and it uses getValue() where the hidden list uses getSelfValue().
        if (!isPrivate(m)) js.methodStub += "\tpublic function " + m->getValue() + "(){};\r\n";
    }
    body += '\n';
}

// The accessor pair n: one __getset call, a missing half taken from the
// super class.
void writeAccessorPair(TokenClass& k, ClassScriptParts& js, ProtoLine& proto, const std::string& n,
                       const GetSetFunction& pair, Parse* parse, int flag) {
    std::string& body = js.body;
    TokenFunction* getter = pair.getter;
    TokenFunction* setter = pair.setter;
    // At least one half must exist, or the setter would be read through a null pointer.
    // accessorsInOrder guarantees this by leaving out pairs with neither.
    const bool isStaticEntry = getter ? getter->isStatic() : setter->isStatic();
    if (!isStaticEntry && !proto.written) proto.write();
    std::string getText, setText;
    // Both halves are written into strings of their own, because whether each is blank decides
    // what the __getset call receives in its place.
    if (getter) getter->toJsScript(getText, parse, EMIT_ACCESSOR, flag);
    if (setter) setter->toJsScript(setText, parse, EMIT_ACCESSOR, flag);
    if (TranslateSettings::ReservedComment) {
        if (setter) body += setter->comment;
        if (getter) body += getter->comment;
    }
    body += isStaticEntry ? "__getset(1," + k.shortName + ",'" : "__getset(0,__proto,'";
    // A private accessor that a subclass's member would shadow is
    // registered under the adjusted name its uses are written with;
    // it takes no half from the super class.
    const std::string* name = &n;
    std::string adjusted;
    if (!isStaticEntry) {
        adjusted = k.accessorName(n);
        if (adjusted != n) name = &adjusted;
    }
    body += *name;
    body += "',";
    // A half that writes nothing counts as missing.
    TokenClass* super = k.superClass && !k.superClass->isInterface && name == &n ? k.superClass : nullptr;
    if (!blankOnly(getText)) {
        body += getText;
    } else if (!super) {
        // The getter's place must be filled even when it is missing, because the setter follows it
        // by position. A missing setter is last and is simply left out.
        body += "null";
    } else if (!isStaticEntry) {
        // A subclass that declares only the setter of size still passes
        // _super.prototype._$get_size when a getter exists up the chain. Otherwise it passes null.
        body += super->hasThisGetOrSetFun(n.c_str(), "get") ? "_super.prototype._$get_" + n : "null";
    } else {
        // For a static pair the super class's half is named by its full name, without first asking
        // whether that half exists.
        body += super->fullName + "._$GET_" + n;
    }
    const char* lead = isStaticEntry ? "\tpublic static function " : "\tpublic function ";
    // The stub lists the halves this class declares itself, under the plain name n. Inherited
    // halves and private ones do not appear.
    if (setter && !isPrivate(setter)) js.accessorStub += lead + std::string("set ") + n + "(value:*):void{};\r\n";
    if (getter && !isPrivate(getter)) js.accessorStub += lead + std::string("get ") + n + "():*{};\r\n";
    if (!blankOnly(setText)) {
        body += ',';
        body += setText;
    } else if (super && !isStaticEntry) {
        if (super->hasThisGetOrSetFun(n.c_str(), "set")) body += ",_super.prototype._$set_" + n;
    } else if (super) {
        body += "," + super->fullName + "._$SET_" + n;
    }
    body += ");\n\n";
}

}  // namespace

// The name n comes back unchanged when it is unknown, has a null token or is not private. For a
// private member the token's own current value is used, so any renaming must have been done before
// emission.
std::string TokenClass::accessorName(const std::string& n) {
    auto it = instanceMembers.find(n);
    if (it == instanceMembers.end() || !it->second || !(it->second->modifierFlags & TOKEN_FLAG_PRIVATE)) return n;
    return it->second->getSelfValue();
}

// The returned text goes inside "function(value){...}", so it relies on that parameter name. With
// Oskel the setter keeps the old value in pre and returns early when it is identical, so storing
// the same value raises no event.
std::string TokenClass::bindableStore(const std::string& n) {
    if (translateSettings().useOskel)
        return "var pre=this._bind$_" + n + ";if(pre===value) return;this._bind$_" + n +
               "=value;mx.events.PropertyChangeEvent.event(this,'" + n + "',pre,value);";
    return "this._bind$_" + n + "=value;";
}

void TokenClass::toJsMembers(ClassScriptParts& js, Parse* parse, int flag) {
    std::string& body = js.body;
    // One ProtoLine is shared by the bindable accessors, the methods and the accessor pairs, so
    // each step can see whether __proto is already declared.
    ProtoLine proto{body, "var __proto=" + shortName + ".prototype;\n"};
    writeBindableAccessors(*this, proto);
    std::string hidden;  // the prototype's non-enumerable names
    writeMethods(*this, js, proto, hidden, parse, flag);

    // Accessor pairs, instance ones first.
    for (auto* map : {&getSetMap, &staticGetSetMap})
        for (const auto& entry : accessorsInOrder(*map))
            writeAccessorPair(*this, js, proto, entry.first, *entry.second, parse, flag);

    // Names are collected only by writeMethods, which has then already declared __proto. The call
    // comes after the members have been placed on the prototype.
    if (!hidden.empty()) {
        hidden.pop_back();
        body += "__uns(__proto,[" + hidden + "]);\n";
    }

    _childsToJs_(body, parse, staticFunctions, EMIT_STATIC, "\n", flag, 0);
}

void TokenClass::toJsClosing(ClassScriptParts& js, Parse*, int) {
    std::string& head = js.head;
    const std::string& X = shortName;
    // The body goes in first because the static assignments below refer to the constructor
    // function it declares.
    head += js.body;

    // Static variables: literal values are assigned at once, computed ones
    // registered for their first use.
    if (js.statics.size() >= 3) {
        // Each piece has the form key, comma, statement. A piece without a comma, such as the text
        // between markers, is ignored.
        std::vector<std::string> pieces;
        xstringmthod::splitstr(js.statics.c_str(), '\x03', pieces);
        std::string immediate, lazy;
        for (std::string& piece : pieces) {
            const size_t c = piece.find(',');
            if (c == npos) continue;
            // Trailing blanks are trimmed, but never past the comma at c, so the later cuts at c +
            // 1 stay in range.
            while (piece.size() > c &&
                   (piece.back() == '\t' || piece.back() == '\n' || piece.back() == '\r' || piece.back() == ' '))
                piece.pop_back();
            // Guarantees a semicolon after the comma, which the search for the end of the initial
            // value depends on.
            if (piece.find(';', c) == npos) piece += ';';
            if (piece[0] == '"') {
                // An embedded asset: a ready expression.
                std::string t = piece.substr(c + 1);
                // The assignment runs in the closure, where this is not the class, so the
                // reference is rewritten to the class name.
                replaceFirst(t, "this.", X + ".");
                immediate += assignedOnClass(t, X);
                continue;
            }
            // An equals sign counts only before the first semicolon. For "n,this.n=null;" c is 1,
            // eq is 8 and semi is 13, so the initial value is "null" and the immediate text
            // becomes "X.n=null;", with X the class's short name.
            const size_t eq = piece.find('=');
            const size_t semi = piece.find(';', c);
            std::string initial;
            if (eq != npos && eq < semi) {
                initial.assign(piece, eq + 1, semi - eq - 1);
                const size_t lead = initial.find_first_not_of(" \t");
                initial.erase(0, lead == npos ? initial.size() : lead);
            }
            // The marker forces immediate assignment even for a value that isLiteralValue would
            // reject. It is stripped again before the text is written.
            const size_t safe = piece.find("=/*[SAFE]*/");
            const bool isSafe = safe != npos && safe > 0;
            if (isSafe || isLiteralValue(initial)) {
                std::string t = piece.substr(c + 1);
                if (t.size() >= 2 && t.compare(t.size() - 2, 2, ";;") == 0) t.resize(t.size() - 2);
                replaceFirst(t, "this.", X + ".");
                if (isSafe) replaceAll(t, "=/*[SAFE]*/", "=");
                immediate += assignedOnClass(t, X);
                immediate += '\n';
            } else {
                // A computed value is wrapped in a function: "'n',this.n=make();" becomes
                // "'n',function(){return this.n=make();},". Here this is kept rather than replaced
                // by the class name.
                lazy.append(piece, 0, c);
                lazy += ",function(){return ";
                lazy.append(piece, c + 1, npos);
                lazy += "},";
            }
        }
        if (!immediate.empty()) {
            head += immediate;
            head += '\n';
        }
        const size_t fn = lazy.find("function(){");
        if (fn != npos && fn > 0) {
            // Every lazy entry ends in a comma; the last one is dropped before the list is closed.
            lazy.pop_back();
            head += "__static(" + X + ",\n[" + lazy + "\n]);\n";
        }
    }

    // Class-body statements and file-internal classes run when the class is
    // first initialised.
    if (!xstringmthod::hasOtherChar(js.statements.c_str(), "\r\n,;\t ")) js.statements.clear();
    if (!js.internals.empty() || !js.statements.empty()) {
        // This is read after emission: writeFileInternalClasses then appends the .__init$() call
        // for a file-internal class, and updateScriptCache notes it in the stub. Both therefore
        // have to come after this method.
        usesStaticInit = 1;
        head += X;
        head += ".__init$=function(){\n";
        head += js.statements;
        head += js.internals;
        head += "\n}\n";
    }

    head += "return ";
    head += X;
    head += ";\n})(";
    // Supplies the argument for the _super parameter, which writeClosureHead writes under the same
    // condition. A super class that is not registered is passed under the name as written.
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

void TokenClass::recordStartCode(Parse* parse, bool withOskel) {
    Parse* file = root ? root : parse;
    // Only a public class in the configured main file gets past this point, so the start code is
    // left alone for all others.
    if (!file || !(modifierFlags & TOKEN_FLAG_PUBLIC) || file->path != translateSettings().mainClassFile) return;
    __pMainClass__ = this;
    if (file->scriptFile) ScriptFile::firstFiles[file->scriptFile->path] = file->scriptFile;
    // Without Oskel the start code is recorded whatever withOskel says, unless wxApp is set. With
    // Oskel it is recorded only when the caller asks.
    if (!translateSettings().useOskel) {
        if (translateSettings().wxApp.empty())
            translateSettings().mainStartCode = "\r\n\t/**QuorGameStart**/\r\n\tnew " + fullName + "();\r\n";
    } else if (withOskel) {
        const TranslateSettings& o = translateSettings();
        translateSettings().mainStartCode =
            "Oskel.Start();Oskel.Run(new " + fullName + "()," + o.width + "," + o.height + ")";
    }
}

bool TokenClass::reuseCachedScript(std::string& text, ClassScriptParts& js, Parse* parse) {
    Parse* file = root ? root : parse;
    ScriptFile* sf = file ? file->scriptFile : nullptr;
    // An empty stub means there is no usable cache; updateScriptCache empties it for exactly that
    // purpose.
    if (!translateSettings().quickCompile || !(modifierFlags & TOKEN_FLAG_PUBLIC) || !sf || sf->cachedStub.empty())
        return false;
    const char* opening = "=(function(";
    // The opening has to match what writeClosureHead writes, since both texts are cut at it. The
    // part before it comes from the new head and the rest from the cache, so a changed output name
    // still takes effect.
    const size_t k = sf->cachedJs.find(opening);
    if (k == npos) {
        if (MsgBox) MsgBox(errorText.c_str(), "compile err");
        return false;
    }
    // The freshly chosen comment line and name, then the cached closure.
    text.append(js.head, 0, js.head.find(opening));
    text.append(sf->cachedJs, k, npos);
    return true;
}

void TokenClass::updateScriptCache(ClassScriptParts& js, Parse* parse) {
    if (!translateSettings().quickCompile) return;
    Parse* file = root ? root : parse;
    ScriptFile* sf = file ? file->scriptFile : nullptr;
    TokenPackage* package = file ? file->package : nullptr;
    const bool packageError = package && package->hasError;
    // A class that is not public takes the other branch and clears the stub. File-internal classes
    // are emitted before their main class gets here, so the main class's stub is the one that
    // stays.
    if ((modifierFlags & TOKEN_FLAG_PUBLIC) && !packageError && sf) {
        std::string stub = "\r\npackage ";
        if (package) stub += package->packageName;
        stub += "{\r\n";
        if (package) stub += package->importToAs3Script();
        stub += "public class " + shortName + " ";
        if (!superName.empty()) stub += "extends " + superName;
        if (!implementsMap.empty()) {
            stub += " implements ";
            for (const std::string& name : sortedKeys(implementsMap)) stub += " " + name + ",";
            stub.pop_back();
        }
        stub += "{\r\n";
        if (usesStaticInit) stub += "QUORSYSTEM_USE_STATIC;\r\n";
        stub += declarationStub;
        stub += js.methodStub;
        for (Token* f : staticFunctions)
            if (f && !isPrivate(f)) stub += "\tpublic static function " + f->getValue() + "(){};\r\n";
        stub += js.accessorStub;
        stub += "\r\n}\r\n}\r\n";
        // The head holds the whole class by now, because toJsClosing has joined the body and the
        // closing to it.
        sf->cachedJs = js.head;
        sf->cachedStub = std::move(stub);
    } else if (sf) {
        sf->cachedStub.clear();
    }
    // Runs last so that it overrides a stub stored just above: a package error, any warning or
    // being the main class file rules out reuse. A non-null sf implies a non-null file, so its
    // path can be read.
    if (sf && (packageError || !sf->warnings.empty() || file->path == translateSettings().mainClassFile)) {
        sf->cacheable = false;
        sf->cachedStub.clear();
    }
}

void TokenClass::settleSuperClass(TokenPackage* package, bool alsoLinked) {
    // Clearing the name as well as the link makes the rest of emission treat the class as having
    // no super class, without a _super parameter or super call.
    if (superName == "Object" || superName == "Function") {
        superName.clear();
        superClass = nullptr;
    }
    if (superName.empty() && !(alsoLinked && superClass)) return;
    if (!superClass) linkSuperClass(GetTokenClass(superName.c_str()));
    // The link can fail for an unregistered name or a cycle. The name is then kept, and
    // toJsClosing still passes it to the closure.
    if (!superClass) return;
    if (package) package->hasUseThisClass(superClass->fullName.c_str());
    inheritDepth = superClass->inheritDepth + 1;
    // The use is recorded and the depth set before an interface is dropped as super class, so both
    // remain in effect.
    if (superClass->isInterface) {
        superClass = nullptr;
        superName.clear();
    }
}

bool TokenClass::reportListedAsInternal(const std::vector<TokenClass*>& list, std::string& out, Parse* file) {
    // A class in its own list would be emitted from inside its own emission again and again. The
    // true result tells the caller to stop.
    if (std::find(list.begin(), list.end(), this) == list.end()) return false;
    const std::string message = diagText<Diag::ClassFileBroken>(fullName, file ? file->path : std::string());
    scriptErr(out, file, message.c_str(), true);
    if (MsgBox) MsgBox(message.c_str(), "compile err");
    report(Diag::ClassFileBroken, diagnosticPath(this, file), line + 1, message);
    Warning(this, message);
    return true;
}

void TokenClass::writeFieldList(std::string& into, Parse* file, int mode, int flag) {
    std::string piece;
    for (size_t i = 0; i < instanceVars.size(); ++i) {
        Token* v = instanceVars[i];
        if (!v) continue;
        piece.clear();
        // A positive result is the number of following entries that this call already wrote; they
        // are skipped below so that they do not appear twice.
        const int used = v->toJsScript(piece, file, mode, flag);
        if (!piece.empty() && TranslateSettings::ReservedComment) into += v->comment;
        into += piece;
        if (used > 0) i += static_cast<size_t>(used);
    }
    into += '\n';
}

bool TokenClass::hasMethod(const char* name) const {
    // Looks only at the methods this class declares, not at inherited ones.
    for (Token* m : methods)
        if (m && m->getValue() == name) return true;
    return false;
}

void TokenClass::writeRegistrationArgs(std::string& out, const std::string& errorRef, const std::string& superRef,
                                       bool withMini) const {
    const bool dic = translateSettings().enableDic;
    const bool dicOn = dic && !hasMethod("toString");
    const std::string& S = superName;
    // A linked super class that merely shares its name with a native error is an ordinary class,
    // hence the test for no link. The plain name Error counts either way.
    const bool error = S == "Error" || (!superClass && tokenutil::isNativeErrorClass(S, !translateSettings().useOskel));
    // With a super class Dictionary, the option on and no toString method, the arguments are
    // ",true,Array". With the option off they are ",Map".
    if (S == "Array" || S == "Dictionary" || S == "oskel.utils.Dictionary" || error) {
        if (dic) out += dicOn ? ",true" : ",false";
        out += ',';
        if (error)
            out += errorRef;
        else
            out += dic || S == "Array" ? "Array" : "Map";
        return;
    }
    if (dic) {
        const bool plain = !superClass || superClass->shortName == "Object" || superClass->shortName == "Array";
        out += dicOn && plain ? ",true" : ",false";
    }
    if (withMini) {
        // The mini name follows the super class by position, so null holds that place when there
        // is none: ",_super,'M'" or ",null,'M'".
        out += superClass ? "," + superRef + ",'" : std::string(",null,'");
        out += miniName;
        out += '\'';
    } else if (superClass) {
        out += ',';
        out += superRef;
    }
}

std::vector<std::pair<std::string, GetSetFunction*>> TokenClass::accessorsInOrder(
    const std::unordered_map<std::string, GetSetFunction*>& map) {
    std::vector<std::pair<std::string, GetSetFunction*>> out;
    // Pairs with neither half are left out, which both the position lookup below and
    // writeAccessorPair rely on.
    for (const auto& e : map)
        if (e.second && (e.second->getter || e.second->setter)) out.emplace_back(e.first, e.second);
    auto first = [](const GetSetFunction* g) {
        const Token* a = g->getter;
        const Token* b = g->setter;
        if (!a) return b->position;
        if (!b) return a->position;
        return std::min(a->position, b->position);
    };
    // The map's iteration order is unspecified; comparing the unique names on equal positions
    // makes the result the same on every run.
    std::sort(out.begin(), out.end(), [&](const auto& x, const auto& y) {
        const int px = first(x.second), py = first(y.second);
        return px != py ? px < py : x.first < y.first;
    });
    return out;
}
