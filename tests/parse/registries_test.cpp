#include <gtest/gtest.h>

#include <string>

#include "support/as3.h"

namespace {

using RegTest = as3::FreshRegistries;

std::string listed(const char* shortName) {
    auto& m = TokenClass::_onlyClassNameMap_();
    auto it = m.find(shortName);
    return it == m.end() ? "<none>" : it->second;
}

}  // namespace

TEST_F(RegTest, OnlyClassNameListsEachFullNameOnceInOrder) {
    TokenClass::_addToOnlyClassNameMap_("B", "a.B");
    TokenClass::_addToOnlyClassNameMap_("B", "a.B");
    EXPECT_EQ(listed("B"), ";a.B;");
    TokenClass::_addToOnlyClassNameMap_("B", "c.B");
    TokenClass::_addToOnlyClassNameMap_("B", "a.B");
    EXPECT_EQ(listed("B"), ";a.B;;c.B;");
    // A full name that merely contains a listed one is a new entry.
    TokenClass::_addToOnlyClassNameMap_("B", "xa.B");
    EXPECT_EQ(listed("B"), ";a.B;;c.B;;xa.B;");
}

TEST_F(RegTest, OnlyClassNameRecordsTheFirstSegmentOfDottedNames) {
    struct Case {
        const char* full;
        const char* top;  // expected new row, or null
    } cases[] = {
        {"Window", nullptr}, {"a.b.B", "a"}, {"x.B", "x"}, {".B", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        buildState().reset();
        TokenClass::_addToOnlyClassNameMap_("B", c.full);
        auto& top = TokenClass::_onlyTopPathMap_();
        if (c.top) {
            ASSERT_EQ(top.size(), 1u) << c.full;
            EXPECT_EQ(top.count(c.top), 1u) << c.full;
            EXPECT_EQ(top[c.top], "1");
        } else {
            EXPECT_TRUE(top.empty()) << c.full;
        }
        EXPECT_EQ(listed("B"), std::string(";") + c.full + ";");
    }
}

TEST_F(RegTest, ConversionTableStoresIdentityRowsOnlyWhenAsked) {
    auto& table = TokenPackage::GetConversionTable();
    EXPECT_EQ(TokenPackage::ToConversionTable("a.B", false), "a.B");
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(TokenPackage::ToConversionTable("a.B", true), "a.B");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table["a.B"], "a.B");

    // A row overwritten with a mini name answers the mini name either way and
    // is never turned back into an identity row.
    table["a.B"] = "B$2";
    EXPECT_EQ(TokenPackage::ToConversionTable("a.B", false), "B$2");
    EXPECT_EQ(TokenPackage::ToConversionTable("a.B", true), "B$2");
    EXPECT_EQ(table["a.B"], "B$2");

    EXPECT_EQ(TokenPackage::ToConversionTable(nullptr, true), "");
    EXPECT_EQ(table.size(), 1u);
}

TEST_F(RegTest, LookupsNeverInsert) {
    EXPECT_FALSE(TokenClass::HasClassAndMiniName("B"));
    EXPECT_FALSE(TokenClass::HasClassAndMiniName(nullptr));
    EXPECT_TRUE(TokenClass::_classAndMiniNameMap_().empty());
    TokenClass::_classAndMiniNameMap_()["B$1"] = "a.B";
    EXPECT_TRUE(TokenClass::HasClassAndMiniName("B$1"));
    EXPECT_FALSE(TokenClass::HasClassAndMiniName("B"));
    EXPECT_EQ(TokenClass::_classAndMiniNameMap_().size(), 1u);

    // A name known only by the pre-scan has a key and no token.
    TokenClass::_classMap_()["a.B"] = nullptr;
    EXPECT_EQ(TokenClass::GetTokenClass("a.B"), nullptr);
    EXPECT_EQ(TokenClass::GetTokenClass("a.C"), nullptr);
    EXPECT_EQ(TokenClass::GetTokenClass(nullptr), nullptr);
    EXPECT_EQ(TokenClass::_classMap_().size(), 1u);

    EXPECT_EQ(ScriptFile::find("/no/such/file.as"), nullptr);
    EXPECT_TRUE(ScriptFile::LoadedFileMap.empty());
}

TEST_F(RegTest, AccessorsReturnTheSameMapEveryTime) {
    EXPECT_EQ(&TokenClass::_classMap_(), &TokenClass::_classMap_());
    EXPECT_EQ(&TokenClass::_interfacesMap_(), &TokenClass::_interfacesMap_());
    EXPECT_EQ(&TokenClass::_MiniClassMap_(), &TokenClass::_MiniClassMap_());
    EXPECT_EQ(&TokenClass::_onlyTopPathMap_(), &TokenClass::_onlyTopPathMap_());
    EXPECT_EQ(&TokenClass::_onlyClassNameMap_(), &TokenClass::_onlyClassNameMap_());
    EXPECT_EQ(&TokenClass::_classAndMiniNameMap_(), &TokenClass::_classAndMiniNameMap_());
    EXPECT_EQ(&TokenPackage::GetConversionTable(), &TokenPackage::GetConversionTable());
    EXPECT_EQ(&TokenPackage::GetPakageMap(), &TokenPackage::GetPakageMap());
    EXPECT_EQ(&TokenPackage::GetConstMap(), &TokenPackage::GetConstMap());
    EXPECT_EQ(&TokenPackage::GetDefaultFunctionMap(), &TokenPackage::GetDefaultFunctionMap());
    TokenClass::_MiniClassMap_()["Q"] = 4;
    EXPECT_EQ(TokenClass::_MiniClassMap_().at("Q"), 4);
    EXPECT_TRUE(TokenPackage::GetDefaultFunctionMap().empty());
}

TEST_F(RegTest, SeedsTheBuiltinNames) {
    for (bool oskel : {true, false}) {
        buildState().reset();
        TokenClass::seedBuiltinNames(oskel);
        auto& mini = TokenClass::_MiniClassMap_();
        for (const char* n : {"MC", "XML", "XMLList", "Window", "Document", "WebSocket", "Audio"}) {
            ASSERT_EQ(mini.count(n), 1u) << n;
            EXPECT_EQ(mini[n], 1) << n;
        }
        EXPECT_EQ(listed("MC"), ";Image;");
        EXPECT_EQ(listed("XML"), ";Image;");
        EXPECT_EQ(listed("XMLList"), ";Image;");
        for (const char* n : {"Window", "Document", "WebSocket", "Audio"})
            EXPECT_EQ(listed(n), std::string(";") + n + ";");
        EXPECT_TRUE(TokenClass::_onlyTopPathMap_().empty());
        EXPECT_EQ(mini.count("Image"), oskel ? 1u : 0u);
        EXPECT_EQ(listed("Image"), oskel ? ";Image;" : "<none>");
        EXPECT_EQ(mini.size(), oskel ? 8u : 7u);
    }
}
