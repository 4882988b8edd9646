// Embed metadata on class variables: the arguments, the kind of asset, the
// asset class expression, and a compiled project run under Node.js with
// stand-ins for the library's asset classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TokenEmbed.h"
#include "TokenVar.h"
#include "support/classes.h"
#include "support/support.h"

namespace {

class Embed : public cls::ClassFiles {
protected:
    // Yields null both for a token that is not a variable and for a variable whose embed is null
    // or of another type, since dynamic_cast passes null through. A caller can therefore tell "no
    // embed" with one check.
    static TokenEmbed* embedOf(Token* var) {
        auto* v = dynamic_cast<TokenVar*>(var);
        return v ? dynamic_cast<TokenEmbed*>(v->embed) : nullptr;
    }

    static std::string attribute(TokenEmbed* e, const char* name) {
        auto it = e->attributes.find(name);
        return it == e->attributes.end() ? "<none>" : it->second;
    }

    static std::string importOf(TokenClass* k, const char* name) {
        auto& m = k->root->package->importMap;
        auto it = m.find(name);
        return it == m.end() ? "<none>" : it->second;
    }
};

// Records of class use made through the hook, for one test.
std::vector<std::string>* recorded = nullptr;
// A plain function cannot capture a test's local list, so it reaches it through the file-level
// pointer. With that pointer null, a call records nothing.
void recordUse(TokenPackage*, const char* name) {
    if (recorded) recorded->push_back(name);
}

}  // namespace

TEST_F(Embed, ReadsSourceSymbolAndKind) {
    struct Case {
        const char* metadata;
        const char* source;
        const char* kind;
        const char* symbol;  // the attribute after pretreatment
    };
    // Sources and symbols keep the quotes they were written with. The kind follows the last
    // extension, in either letter case: Photo.JPEG is an image, while a.png.xml has none. A dot in
    // a directory name does not count, and neither does a file name that is only an extension. A
    // movie without a symbol gets the text null, while rows of other kinds get no symbol entry.
    const Case cases[] = {
        {"[Embed(source=\"img/logo.png\")]", "\"img/logo.png\"", "image", "<none>"},
        {"[Embed(\"pic.jpg\")]", "\"pic.jpg\"", "image", "<none>"},
        {"[Embed( source = 'a.gif' , mimeType = \"image/gif\" )]", "'a.gif'", "image", "<none>"},
        {"[Embed(source=\"up/Photo.JPEG\")]", "\"up/Photo.JPEG\"", "image", "<none>"},
        // An unnamed source before named attributes.
        {"[Embed(\"a.png\", mimeType=\"image/png\")]", "\"a.png\"", "image", "<none>"},
        {"[Embed(source=\"movie.swf\", symbol=\"Hero\")]", "\"movie.swf\"", "swf", "\"Hero\""},
        {"[Embed(symbol=\"Hero\", source=\"movie.swf\")]", "\"movie.swf\"", "swf", "\"Hero\""},
        {"[Embed(source=\"movie.swf\")]", "\"movie.swf\"", "swf", "null"},
        // Not a picture or a movie: no kind.
        {"[Embed(source=\"data.xml\", mimeType=\"application/octet-stream\")]", "\"data.xml\"", "", "<none>"},
        {"[Embed(source=\"a.png.xml\")]", "\"a.png.xml\"", "", "<none>"},
        {"[Embed(source=\".png\")]", "\".png\"", "", "<none>"},
        {"[Embed(source=\"img/.png\")]", "\"img/.png\"", "", "<none>"},
        {"[Embed(source=\"img.d/logo\")]", "\"img.d/logo\"", "", "<none>"},
        // Malformed argument lists read what they can.
        {"[Embed(mimeType=\"image/png\")]", "", "", "<none>"},
        {"[Embed()]", "", "", "<none>"},
        {"[Embed]", "", "", "<none>"},
        {"[Embed(source=)]", "", "", "<none>"},
        {"[Embed(source)]", "source", "", "<none>"},
        {"[Embed(= = = , \"a.png\" =, , )]", "", "", "<none>"},
        {"[Embed(a = \"x\", b = \"y\", source = \"z.swf\", symbol)]", "\"z.swf\"", "swf", "null"},
    };
    for (const Case& c : cases) {
        TokenClass* k = classWith(std::string(c.metadata) + "\npublic var Asset:Class;\n");
        // The ASSERT checks guard the accesses after them and end the whole test, so later rows do
        // not run. The EXPECT checks let the remaining rows go on.
        ASSERT_NE(k, nullptr) << c.metadata;
        ASSERT_EQ(k->instanceVars.size(), 1u) << c.metadata;
        TokenEmbed* e = embedOf(k->instanceVars[0]);
        ASSERT_NE(e, nullptr) << c.metadata;
        EXPECT_EQ(e->source, c.source) << c.metadata;
        EXPECT_EQ(e->kind, c.kind) << c.metadata;
        EXPECT_EQ(attribute(e, "symbol"), c.symbol) << c.metadata;
        // Copied into a std::string so that == below compares text, not the addresses of two
        // literals.
        const std::string kind = c.kind;
        // Both imports are checked on every row, so an image row also proves that EmbedSymbol was
        // not imported, and a row without a kind proves that neither was.
        EXPECT_EQ(importOf(k, "EmbedImage"), kind == "image" ? "oskel.display.EmbedImage" : "<none>") << c.metadata;
        EXPECT_EQ(importOf(k, "EmbedSymbol"), kind == "swf" ? "oskel.display.EmbedSymbol" : "<none>") << c.metadata;
        // Comes after the last read through k and e, so that the next row parses its class against
        // fresh build state.
        buildState().reset();
    }
}

TEST_F(Embed, AssetExpressionAndClassUse) {
    TokenClass* k = classWith(
        "[Embed(source=\"a.png\")] public var Logo:Class;\n"
        "[Embed(source=\"m.swf\", symbol=\"Hero\")] public var Hero:Class;\n"
        "[Embed(source=\"m.swf\")] public var Any:Class;\n"
        "[Embed(source=\"d.txt\")] public var Text:Class;\n");
    ASSERT_EQ(k->instanceVars.size(), 4u);
    std::vector<std::string> uses;
    // No ASSERT stands between here and the restore below, so a failed check cannot leave the hook
    // installed or the pointer aimed at a dead local.
    recorded = &uses;
    auto saved = Token::RecordClassUse;
    Token::RecordClassUse = recordUse;
    std::string unused;
    std::vector<std::string> js;
    // The variable's own name is passed in and becomes the name of the generated function, such as
    // Logo.
    for (Token* v : k->instanceVars) js.push_back(embedOf(v)->getJsScript(v->childs[0]->value, unused, k->root, 10, 0));
    Token::RecordClassUse = saved;
    recorded = nullptr;

    // The text starts with "=" because it continues a declaration. The generated function shares
    // the prototype of _super, which is how this.load resolves, and it loads its file after
    // running the _super constructor.
    EXPECT_EQ(js[0],
              "=(function (){\n\tvar _super=oskel.display.EmbedImage;\n\tfunction Logo(){\n"
              "\t\t_super.apply(this,arguments);\n\t\tthis.load(\"a.png\");\n\t}\n"
              "\tLogo.prototype=_super.prototype;\n\treturn Logo;\n})();\n");
    EXPECT_EQ(js[1],
              "=(function (){\n\tvar _super=oskel.display.EmbedSymbol;\n\tfunction Hero(){\n"
              "\t\t_super.apply(this,arguments);\n\t\tthis.load(\"m.swf\",\"Hero\");\n\t}\n"
              "\tHero.prototype=_super.prototype;\n\treturn Hero;\n})();\n");
    EXPECT_NE(js[2].find("this.load(\"m.swf\",null);"), std::string::npos) << js[2];
    EXPECT_EQ(js[3], "");
    // One record per written expression, in field order: EmbedSymbol appears twice, for Hero and
    // Any, and the text file adds none.
    EXPECT_EQ(uses, (std::vector<std::string>{"oskel.display.EmbedImage", "oskel.display.EmbedSymbol",
                                              "oskel.display.EmbedSymbol"}));
    EXPECT_TRUE(unused.empty());

    // A value that is not a string literal is written as one.
    TokenEmbed* e = embedOf(k->instanceVars[0]);
    // Unlike the parsed sources, this value has no quotes around it. The writer must add them and
    // escape the inner one.
    e->source = "img/a\"b.png";
    EXPECT_NE(e->getJsScript("Logo", unused, k->root, 10, 0).find("this.load(\"img/a\\\"b.png\");"),
              std::string::npos);
    // The metadata itself writes nothing.
    EXPECT_EQ(e->toJsScript(unused, k->root, 0, 0), 0);
    EXPECT_TRUE(unused.empty());
}

// A project whose assets are made by stand-ins of the library's classes: the
// instance and static assets load their files, a body that begins with a
// bracket after the field list still runs, and a source of no asset kind
// leaves its variable empty.
TEST(EmbedNode, AssetClassesLoadTheirFiles) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    support::TempDir dir("vellox_embed");
    dir.write("app.as3proj", support::projectFile());
    // The constructor body opens with [after], which looks like the start of metadata. The line
    // "first 7" in the output shows that it ran as an array and that the field already had its
    // value.
    dir.write("src/Main.as",
              "package\n{\n\tpublic class Main\n\t{\n"
              "\t\tpublic var after:int = 7;\n"
              "\t\t[Embed(source=\"img/logo.png\")]\n\t\tpublic var Logo:Class;\n"
              "\t\t[Embed(\"pic.JPG\")]\n\t\tprivate var Pic:Class;\n"
              "\t\t[Embed(source=\"data.xml\", mimeType=\"application/octet-stream\")]\n\t\tpublic var Data:Class;\n"
              "\t\t[Embed(source = \"movie.swf\", symbol = \"Hero\")]\n\t\tpublic static var Hero:Class;\n"
              "\t\t[Embed(source=\"b.swf\")]\n\t\tpublic static const B:Class;\n"
              "\t\t[Embed(source=\"notes.txt\")]\n\t\tpublic static var Notes:Class;\n"
              "\t\tpublic function Main()\n\t\t{\n"
              "\t\t\t[after].forEach(function(v:int, i:int, a:Array):void { trace('first', v); });\n"
              "\t\t\tvar l:Object = new Logo();\n"
              "\t\t\ttrace(l.kind, l.src, new Logo().src);\n"
              "\t\t\tvar p:Object = new Pic();\n"
              "\t\t\ttrace(p.kind, p.src);\n"
              "\t\t\tvar h:Object = new Hero();\n"
              "\t\t\ttrace(h.kind, h.src, h.sym);\n"
              "\t\t\tvar b:Object = new Main.B();\n"
              "\t\t\ttrace(b.src, b.sym);\n"
              "\t\t\ttrace(Data == null, Notes == null);\n"
              "\t\t}\n\t}\n}\n");
    // The load methods must sit on the prototypes, since the generated classes take over the
    // prototype of _super. The constructors set kind, which reaches the new object through
    // _super.apply.
    const support::fs::path stub = dir.write(
        "stub.js",
        "window.oskel={display:{EmbedImage:function(){this.kind='image';},"
        "EmbedSymbol:function(){this.kind='symbol';}}};\n"
        "oskel.display.EmbedImage.prototype.load=function(s){this.src=s;};\n"
        "oskel.display.EmbedSymbol.prototype.load=function(s,y){this.src=s;this.sym=y;};\n");
    const support::RunResult run = support::buildAndRun(dir.path() / "app.as3proj", {stub});
    EXPECT_EQ(run.status, 0) << run.err;
    // The line "b.swf null" shows a missing symbol arriving as a real null argument, and "true
    // true" covers the instance and the static variable without an asset kind. On a mismatch the
    // compiled script is printed.
    EXPECT_EQ(run.out,
              "first 7\n"
              "image img/logo.png img/logo.png\n"
              "image pic.JPG\n"
              "symbol movie.swf Hero\n"
              "b.swf null\n"
              "true true\n")
        << support::slurp(support::mainScript(dir.path() / "app.as3proj"));
}
