// XML literals in whole files: where they are taken, the lines of what
// follows them, the XML class use of the file, malformed literals, and a
// compiled project run under Node.js with a stand-in XML class.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TokenXml.h"
#include "support/classes.h"
#include "support/support.h"
#include "support/tokens.h"

using tok::render;
using tok::rendered;
using tok::tokenize;

TEST(Xml, ListLiterals) {
    struct XmlCase {
        const char* text;
        bool xml;
    };
    const XmlCase tests[] = {
        {"<><a/><b/></>", true},
        {"<>text</>;", true},
        {"<>\n  <a x=\"1\">{v}</a>\n</>", true},
        {"<></>", true},
        {"<><a/></a></>", false},  // an extra closing tag ends the list early
        {"<><a>", false},
        {"<><a/>", false},
        {"<>", false},
        {"<> 5", false},
    };
    for (const XmlCase& c : tests) EXPECT_EQ(isXml(c.text), c.xml) << c.text;

    struct Case {
        const char* src;
        const char* expected;
    };
    const Case cases[] = {
        {"var l:XMLList = <><a/><b/></>;", R"(var l : XMLList = r:new XML("<><a/><b/></>") ;)"},
        {"f(<><c/></>)", R"(f (r:(new XML("<><c/></>"))))"},
        {"return <>{n}</>;", R"(return r:new XML("<>" o:+ (n) o:+ r:"</>") ;)"},
        {"x = a <> b", "x = a o:<> b"},
    };
    for (const Case& c : cases) EXPECT_EQ(rendered(c.src), c.expected) << c.src;
}

// Every line break of a literal counts, whether in markup, text, attribute
// values, comments, CDATA sections or embedded expressions.
TEST(Xml, TokensAfterALiteralKeepTheirLines) {
    const char* sources[] = {
        "x = <a>\n<b/>\n</a>; y",
        "x = <a\n b=\"1\"\n/>; y",
        "x = <a>one\ntwo</a>\n; y",
        "x = <a><!--\n\n--></a>; y",
        "f(<a><![CDATA[\n\n]]></a>); y",
        "x = <a>{\nn\n}</a>; y",
        "f(<a>\n{n}\n</a>); y",
        "x = <a b=\"\n\"></a\n>; y",
    };
    for (const char* src : sources) {
        const std::string lines = tok::lines(tokenize(src));
        EXPECT_NE(lines.find("y@2"), std::string::npos) << src << "\n" << lines;
    }
    // Inside an expression the tokens carry their own lines.
    EXPECT_NE(tok::lines(tokenize("x = <a>\n{\nn}</a>")).find("n@2"), std::string::npos);
}

// Broken literals end, leave the rest of the text readable where they can,
// and never read past the end.
TEST(Xml, MalformedLiteralsAreReadSafely) {
    struct Case {
        const char* src;
        const char* expected;  // null: only that reading ends
    };
    const Case cases[] = {
        {"x = <a b='", nullptr},
        {"x = <a b=\"1\"", nullptr},
        {"x = <a><![CDATA[x", nullptr},
        {"x = <a><!--", nullptr},
        {"x = <a>{", nullptr},
        {"x = <a>{'}", nullptr},
        {"x = <a>{/*}", nullptr},
        {"var x:XML = <", nullptr},
        {"var x:XML = <{", nullptr},
        {"var x:XML = <>", nullptr},
        {"f(<><a/>", nullptr},
        {"f(<a></a", nullptr},
        {"return <a/", nullptr},
        {"x = <a\xc3", nullptr},
        {"x = <a>\xe4\xb8\xad</a>; y", "x = r:new XML(\"<a>\xe4\xb8\xad</a>\") ; y"},
        // a '<' that starts no literal is an operator
        {"f(< c);\ny", "f (o:< c) ; y"},
        {"x = <c; y", "x = o:< c ; y"},
    };
    for (const Case& c : cases) {
        const std::string out = rendered(c.src);
        if (c.expected) {
            EXPECT_EQ(out, c.expected) << c.src;
        }
    }
    // the readers on their own
    for (const char* s : {"<", "<a", "<a b='", "<a>{", "</", "<!", "<![CDATA[", "<a/"}) {
        int line = 0, pos = 0;
        toXmlEnd(s, line, pos);
        Token group(TOKEN_BLOCK, "", 0, 0, nullptr);
        pos = 0;
        AddXML(s, line, pos, &group);
        EXPECT_LE(pos, static_cast<int>(strlen(s))) << s;
    }
}

namespace {

class XmlFile : public cls::ClassFiles {};

}  // namespace

// A file with a literal uses the library's XML class: a release build
// follows the class's file.
TEST_F(XmlFile, LiteralMakesTheFileUseTheXmlClass) {
    const bool release = __ISRELEASE__;
    __ISRELEASE__ = true;
    prescan("oskel/xml/XMLElement.as", "package oskel.xml {\npublic class XMLElement {\n}\n}\n");
    Parse* with = parse("a/B.as", "package a {\npublic class B {\nvar x:Object = <a/>;\n}\n}\n");
    Parse* without = parse("a/C.as", "package a {\npublic class C {\nvar x:Object = a < b;\n}\n}\n");
    __ISRELEASE__ = release;
    ASSERT_NE(with->scriptFile, nullptr);
    ASSERT_NE(without->scriptFile, nullptr);
    EXPECT_EQ(with->usesXml, 1);
    EXPECT_EQ(with->scriptFile->usedFiles.count(pathOf("oskel/xml/XMLElement.as")), 1u);
    EXPECT_EQ(without->usesXml, 0);
    EXPECT_EQ(without->scriptFile->usedFiles.count(pathOf("oskel/xml/XMLElement.as")), 0u);
}

// Literals in statics, fields, locals, arguments and results, with
// expressions in text and attributes, nested literals, comments, CDATA and
// lists; XML is a stand-in that keeps its text.
TEST(XmlNode, LiteralsBuildTheirText) {
    if (!support::haveNode()) GTEST_SKIP() << "node is not installed";
    support::TempDir dir("vellox_xml");
    dir.write("app.as3proj", support::projectFile());
    dir.write("src/Main.as",
              "package\n{\n\tpublic class Main\n\t{\n"
              "\t\tpublic static const TAG:String = \"k\";\n"
              "\t\tpublic static var Shared:XML = <s k=\"v\"/>;\n"
              "\t\tpublic static var Built:XML = <t>{Main.make()}</t>;\n"
              "\t\tpublic var name:String = \"nm\";\n"
              "\t\tprivate var field:XML = <i n={name}/>;\n"
              "\t\tpublic static function make():String { return \"made\"; }\n"
              "\t\tpublic function Main()\n\t\t{\n"
              "\t\t\tvar n:int = 3;\n"
              "\t\t\tvar x:XML = <a b=\"1\"><c>{n} and more</c></a>;\n"
              "\t\t\ttrace(x.toXMLString());\n"
              "\t\t\ttrace(show(<a>t</a>), show(<p x='1' y=\"2\">{name + n}</p>));\n"
              "\t\t\tvar z:XML = <a c={name}>{<b>{n * 2}</b>}</a>;\n"
              "\t\t\ttrace(z.toXMLString());\n"
              "\t\t\ttrace(Shared.toXMLString(), Built.toXMLString(), field.toXMLString());\n"
              "\t\t\tvar w:XML = <w>\n"
              "\t\t\t\t<q a=\"x\ny\"/>\n"
              "\t\t\t\t<!-- note -->\n"
              "\t\t\t\t<d><![CDATA[1 < 2 && \"q\" \\ ]]></d>\n"
              "\t\t\t</w>;\n"
              "\t\t\ttrace(w.toXMLString());\n"
              "\t\t\tvar l:XMLList = <><a/><b/></>;\n"
              "\t\t\ttrace(l.toXMLString(), show(<><c/></>));\n"
              "\t\t\ttrace(build().toXMLString());\n"
              "\t\t\tif (n < 4) trace(\"lt\", n <5, n> 2);\n"
              "\t\t}\n"
              "\t\tprivate function show(v:XML):String { return v.toXMLString(); }\n"
              "\t\tprivate function build():XML { return <r v={TAG}>{name}</r>; }\n"
              "\t}\n}\n");
    const support::fs::path stub =
        dir.write("xml.js",
                  "window.XML=function(s){this.s=String(s);};\n"
                  "XML.prototype.toXMLString=function(){return this.s;};\n"
                  "XML.prototype.toString=XML.prototype.toXMLString;\n");
    const support::RunResult run = support::buildAndRun(dir.path() / "app.as3proj", {stub});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "<a b=\"1\"><c>3 and more</c></a>\n"
              "<a>t</a> <p x='1' y=\"2\">nm3</p>\n"
              "<a c=\"nm\"><b>6</b></a>\n"
              "<s k=\"v\"/> <t>made</t> <i n=\"nm\"/>\n"
              "<w><q a=\"x\ny\"/><d><![CDATA[1 < 2 && \"q\" \\ ]]></d></w>\n"
              "<><a/><b/></> <><c/></>\n"
              "<r v=\"k\">nm</r>\n"
              "lt true true\n")
        << support::slurp(support::mainScript(dir.path() / "app.as3proj"));
}
