// Typed Dictionary indexes and in tests tell object keys apart by identity.
#include <gtest/gtest.h>

#include <string>

#include "support/functions.h"

namespace {

class DictionaryKeys : public fntest::FnFile {
protected:
    // The body of run(o) in a class with the member m:Dictionary and the
    // local d:Dictionary declared first.
    std::string run(const std::string& code) {
        std::string body = runBody(freshClass("private var m:Dictionary;\npublic function run(o:Object):void {\n"
                                              "var d:Dictionary = new Dictionary();\n" +
                                                  code + "\n}",
                                              "import flash.utils.Dictionary;\n"));
        const size_t head = body.find('\n');
        return head == std::string::npos ? body : body.substr(head + 1);
    }
};

}  // namespace

TEST_F(DictionaryKeys, IndexesAndInTestsGoThroughTheKeyFunction) {
    _ompilerOptions_.enableDic = true;
    EXPECT_EQ(run("d[o] = 1; f(d[o], m[o], o in d, o in this.m); delete d[o];"),
              "d[BREVANE.dicKey(o)] = 1; f(d[BREVANE.dicKey(o)], this.m[BREVANE.dicKey(o)], BREVANE.dicKey(o)  in  d, "
              "BREVANE.dicKey(o)  in  this.m); delete  d[BREVANE.dicKey(o)];");
    // Other objects are indexed as they stand.
    EXPECT_EQ(run("var a:Object = {}; a[o] = 1; f(o in a);"), "var  a = {}; a[o] = 1; f(o  in  a);");
    // Without Dictionary support the index stays.
    _ompilerOptions_.enableDic = false;
    EXPECT_EQ(run("d[o] = 1;"), "d[o] = 1;");
}
