// Members declared in a custom namespace: the qualifier is dropped and the
// member is public, unless the class also declares the name outside the
// namespace; then the namespaced member is written as ns$name and the
// qualified names follow.
#include <gtest/gtest.h>

#include <string>

#include "Parse.h"
#include "support/functions.h"

namespace {

using ScopeNamespaces = fntest::FnFile;

// The package name is a single character at offset 8, right after "package ", and the test below
// replaces it by that position.
const char* kSpace = "package g {\n public namespace inner_ns = \"urn:g\";\n}\n";

TEST_F(ScopeNamespaces, NamesOfNamespacedMembers) {
    struct Case {
        const char* what;
        const char* members;
        const char* expected[3];
    };
    // The accessor pair appears in both orders, because the choice of inner_ns$x must not depend
    // on which declaration is read first. The variables case mixes a qualified and a plain read in
    // one expression, so each must reach its own member. Unused slots of expected are null.
    const Case cases[] = {
        {"alone: the plain name, the qualifier word gone",
         "inner_ns function reset():void {}\n public function run():void { inner_ns::reset(); }",
         {"__proto.reset=", "this.reset();", nullptr}},
        {"namespaced accessor first",
         "inner_ns function get x():int { return 1; }\n public function get x():int { return inner_ns::x; }",
         {"'inner_ns$x',function(){ return 1; }", "'x',function(){ return (this.inner_ns$x)|0; }", nullptr}},
        {"namespaced accessor last",
         "public function get x():int { return this.inner_ns::x; }\n inner_ns function get x():int { return 1; }",
         {"'inner_ns$x',function(){ return 1; }", "'x',function(){ return (this.inner_ns$x)|0; }", nullptr}},
        {"variables",
         "public var n:int = 1;\n inner_ns var n:int = 2;\n public function run():int { return inner_ns::n + n; }",
         {"this.n = 1;", "this.inner_ns$n = 2;", "(this.inner_ns$n + this.n)|0"}},
    };
    int k = 0;
    for (const Case& c : cases) {
        // Each case gets its own package, g0 to g3, so its Box and its inner_ns stay apart from
        // those of the other cases.
        const std::string dir = "g" + std::to_string(k++);
        // Only the package name changes, for example to "package g0 {"; the namespace's own string
        // stays "urn:g".
        prescan(dir + "/inner_ns.as", std::string(kSpace).replace(8, 1, dir));
        Parse* p = parse(dir + "/Box.as", "package " + dir + " {\n public class Box {\n " + c.members + "\n }\n}\n");
        // The new variable hides the fixture's method of the same name even in its own
        // initializer, so this-> is required.
        const std::string js = this->js(p);
        for (const char* e : c.expected) {
            if (!e) continue;
            EXPECT_NE(js.find(e), std::string::npos) << c.what << "\n" << js;
        }
        EXPECT_EQ(js.find("namespace*/"), std::string::npos) << c.what << "\n" << js;
    }
}

}  // namespace
