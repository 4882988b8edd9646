/*
 * Pins down how XML literals inside script source are told apart from the less-than operator and
 * turned into new XML(...) tokens. The first tests call the helpers directly: isXml decides,
 * _IsXMLNode steps over one node at a time, toXmlEnd yields the compacted literal as a string
 * body, and AddXML pushes the pieces into a group. The later ones run the whole tokenizer and
 * compare its rendered tree. Failure matters as much as success: a rejected literal must leave the
 * read position and the group as they were, so that the same characters can be read again as
 * operators.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Parse.h"
#include "Token.h"
#include "TokenXml.h"
#include "support/tokens.h"

using tok::render;
using tok::rendered;
using tok::tokenize;

TEST(TokXml, IsXml) {
    struct XmlCase {
        const char* text;
        bool xml;
    };
    // The name must follow "<" at once and the first element must be closed; what comes after it
    // is ignored, as in the "+ more" case. A ">" inside braces, a comment or CDATA does not count,
    // but a bare one in text rejects the literal.
    const XmlCase cases[] = {
        {"<a/>", true},
        {"<a>t</a>", true},
        {"<a b=\"1\" c='2'><c/>text</a> + more", true},
        {"<a>{x > 1}</a>", true},
        {"<a b={x > 1}/>", true},
        {"<a><!-- <b> --><b/></a>", true},
        {"<a><![CDATA[x<y]]></a>", true},
        {"<ns:a x:y=\"1\"/>", true},
        {"< c;", false},
        {"<c;", false},
        {"<= b", false},
        {"<< 2", false},
        {"</a>", false},
        {"< a/>", false},
        {"<5>", false},
        {"<a>", false},
        {"<a>x > y</a>", false},
        {"<a.b/>", false},
        {"<a b=\"open/>", false},
        {"<!-- c --><a/>", false},
        {"", false},
    };
    for (const XmlCase& c : cases) EXPECT_EQ(isXml(c.text), c.xml) << c.text;
}

TEST(TokXml, NodesOneByOne) {
    const char* s = "<a><b/>text</a>";
    // The odd starting status shows that the call itself sets it to 0.
    int depth = 0, status = -5;
    const char* p = _IsXMLNode(s, depth, status);
    ASSERT_EQ(p, s + 3);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(status, 0);
    p = _IsXMLNode(p, depth, status);  // an empty element
    ASSERT_EQ(p, s + 7);
    EXPECT_EQ(depth, 1);
    p = _IsXMLNode(p, depth, status);  // text up to the next tag
    ASSERT_EQ(p, s + 11);
    p = _IsXMLNode(p, depth, status);
    EXPECT_EQ(p, s + 15);
    EXPECT_EQ(depth, 0);
    // An attribute quote that never closes gives a null pointer and a negative status, so the
    // result must be tested before it is passed on.
    EXPECT_EQ(_IsXMLNode("<a b=\"1>", depth, status), nullptr);
    EXPECT_LT(status, 0);
}

TEST(TokXml, CompactText) {
    struct TextCase {
        const char* literal;
        const char* text;  // as a JavaScript string body
    };
    // Blanks at the ends of a text go while inner ones stay, and blank text between tags
    // disappears. A line break between attributes becomes one blank, but inside a value or CDATA
    // it is kept as an escape.
    const TextCase cases[] = {
        {"<a>t</a>", "<a>t</a>"},
        {"<a> hello  world </a>", "<a>hello  world</a>"},
        {"<a>\n  <b/>\n  <c x=\"1\"/>\n</a>", R"(<a><b/><c x=\"1\"/></a>)"},
        {"<a\n   b=\"1\"\n   c='2'/>", R"(<a b=\"1\" c='2'/>)"},
        {"<a b='say \"hi\"' c=\"d\\e\"/>", R"(<a b='say \"hi\"' c=\"d\\e\"/>)"},
        {"<a b=\"1\n2\"/>", R"(<a b=\"1\n2\"/>)"},
        {"<u>http://a.b/c</u>", "<u>http://a.b/c</u>"},
        {"<p>don't \"quote\"</p>", R"(<p>don't \"quote\"</p>)"},
        {"<a><!-- gone --><b/></a>", "<a><b/></a>"},
        {"<a><![CDATA[x<\"y\"\n]]></a>", R"(<a><![CDATA[x<\"y\"\n]]></a>)"},
        {"<a >x</a > tail", "<a >x</a>"},
    };
    for (const TextCase& c : cases) {
        int line = 0, pos = 10;
        EXPECT_EQ(toXmlEnd(c.literal, line, pos), c.text) << c.literal;
        std::string lit(c.literal);
        size_t len = lit.find(" tail") == std::string::npos ? lit.size() : lit.find(" tail");
        // The position moves by the source length, not by that of the shorter result: "<a >x</a >"
        // has 10 characters, so 10 becomes 20.
        EXPECT_EQ(pos, 10 + static_cast<int>(len)) << c.literal;
    }
    int line = 0, pos = 3;
    EXPECT_EQ(toXmlEnd("<a></a", line, pos), "xml err");
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(stringToText("a\"b\nc\\d"), R"(a\"b\nc\\d)");
}

TEST(TokXml, EmbeddedExpressions) {
    Token group(TOKEN_BLOCK, "", 0, 0, nullptr);
    int line = 0, pos = 0;
    const char* s = "<a>{n} and more</a>;";
    EXPECT_EQ(AddXML(s, line, pos, &group), "");
    // The literal is 3 + 3 + 9 + 4 = 19 characters long, which leaves the ";" unread.
    EXPECT_EQ(pos, 19);
    EXPECT_EQ(render(&group), R"(r:new XML("<a>" o:+ (n) o:+ r:" and more</a>"))");
    // a value in an attribute gets the attribute's quotes
    Token attr(TOKEN_BLOCK, "", 0, 0, nullptr);
    pos = 0;
    // Neighbouring expressions still get an empty text between them, so texts and expressions
    // alternate.
    AddXML("<a b={v} c=\"1\">{x}{y}</a>", line, pos, &attr);
    EXPECT_EQ(render(&attr),
              R"(r:new XML("<a b=\"" o:+ (v) o:+ r:"\" c=\"1\">" o:+ (x) o:+ r:"" o:+ (y) o:+ r:"</a>"))");
    // an unterminated expression leaves nothing behind
    Token broken(TOKEN_BLOCK, "", 0, 0, nullptr);
    pos = 4;
    EXPECT_EQ(AddXML("<a>{n</a>", line, pos, &broken).substr(0, 8), "xml err:");
    EXPECT_TRUE(broken.childs.empty());
    EXPECT_EQ(pos, 4);
}

TEST(TokXml, WhereLiteralsAreRead) {
    struct Case {
        const char* src;
        const char* expected;
    };
    // Directly after "=" or return the new expression stands bare; as an argument, array element,
    // ternary branch or object value it is parenthesised.
    const Case cases[] = {
        {"f(<a>t</a>)", R"(f (r:(new XML("<a>t</a>"))))"},
        {"f(a, <b c=\"1\"/>)", R"(f (a , r:(new XML("<b c=\"1\"/>"))))"},
        {"x = [<a/>, <b/>]", R"(x = [r:(new XML("<a/>")) , r:(new XML("<b/>"))])"},
        {"var x:XML = <a/>;", R"(var x : XML = r:new XML("<a/>") ;)"},
        {"var x:* = <a/>;", R"(var x : o:* = r:new XML("<a/>") ;)"},
        {"var doc = <root/>;", R"(var doc = r:new XML("<root/>") ;)"},
        {"{ doc = <root/>; }", R"({doc = r:new XML("<root/>") ;})"},
        {"return <a b=\"1\"/>;", R"(return r:new XML("<a b=\"1\"/>") ;)"},
        {"x = c ? <a/> : <b/>", R"(x = c ? r:(new XML("<a/>")) : r:(new XML("<b/>")))"},
        {"o = {k: <a/>}", R"(o = {k : r:(new XML("<a/>"))})"},
        {"x = <a>{n} and more</a>;", R"(x = r:new XML("<a>" o:+ (n) o:+ r:" and more</a>") ;)"},
        {"f(<a>{x}</a>)", R"(f ((r:new XML("<a>" o:+ (x) o:+ r:"</a>"))))"},
        {"x = <a>{<b/>}</a>", R"(x = r:new XML("<a>" o:+ (r:(new XML("<b/>"))) o:+ r:"</a>"))"},
        {"var l:XML = <><a/></>;", R"(var l : XML = r:new XML("<><a/></>") ;)"},
        // not XML: operators
        {"x = < c;", "x = o:< c ;"},
        {"x = a <b> c", "x = a o:< b o:> c"},
        {"if (i <n) x", "ctl:if (i o:< n) x"},
        {"var x:XML = <a>{n</a>", "var x : XML = o:< a o:> {n o:< o:/ a o:>}"},
    };
    for (const Case& c : cases) EXPECT_EQ(rendered(c.src), c.expected) << c.src;
}

TEST(TokXml, LayoutAndFileFlag) {
    Parse* p = tokenize("x = <a/>; y = 1");
    EXPECT_EQ(p->usesXml, 1);
    // Child 2 is the literal, after x and "="; its leading text is the blank that followed the
    // "=".
    EXPECT_EQ(p->childs[2]->leadingText, " ");  // the literal keeps its place in the layout
    EXPECT_EQ(tokenize("x = a < b")->usesXml, 0);
}
