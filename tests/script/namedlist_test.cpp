/*
 * Checks NamedList against its promises: lookup returns the first item of a name, PopToItem cuts
 * the chain behind the last one, and items can change type in place. Items hang on a chain walked
 * through next, and a list built with true also keeps an index for lookups. The index must never
 * change an answer, so the last test drives an indexed and a plain list through the same steps and
 * compares them after each one.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/script/namedlist.h"

namespace {

// Joins the names in chain order, so one string comparison checks order, count and content
// together.
std::string Names(const NamedList& l) {
    std::string s;
    for (const NamedItem* p = l.Head(); p; p = p->next) s += std::string(p->Name()) + ";";
    return s;
}

}  // namespace

TEST(NamedList, FirstMatchWithAndWithoutIndex) {
    for (bool indexed : {false, true}) {
        NamedList l(indexed);
        NamedItem* a = l.AddInt("x", 1);
        l.AddInt("y", 2);
        NamedItem* b = l.AddInt("x", 3);
        EXPECT_EQ(l.FindItem("x"), a);
        EXPECT_EQ(l.FindLastItem("x"), b);
        EXPECT_EQ(l.FindItem("X"), nullptr);  // byte for byte
        l.RemoveItem(a);                      // the later item of the name takes over
        EXPECT_EQ(l.FindItem("x"), b);
        EXPECT_EQ(l.FindItem("x")->Int(), 3);
        l.RemoveItem(b);
        EXPECT_EQ(l.FindItem("x"), nullptr);
        EXPECT_EQ(Names(l), "y;");
    }
}

TEST(NamedList, PopToItemCutsAfterTheLastOfTheName) {
    NamedList l;
    l.AddInt("top", 0);
    l.AddList("gsb");
    l.AddInt("wh", 5);
    l.AddList("gsb");
    l.AddInt("wh", 9);
    NamedItem* last = l.PopToItem("gsb");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(l.Tail(), last);
    EXPECT_EQ(Names(l), "top;gsb;wh;gsb;");
    // No item of the name: everything goes.
    EXPECT_EQ(l.PopToItem("jsb"), nullptr);
    EXPECT_EQ(l.Count(), 0u);
    EXPECT_EQ(l.Head(), nullptr);
}

TEST(NamedList, ValuesChangeTypeAndNestedListsAreFreed) {
    NamedList l(true);
    NamedItem* reg = l.AddString("reg", "abc");
    EXPECT_STREQ(reg->Str(), "abc");
    // After the change to an integer, Str() gives an empty text and not the old "abc".
    NamedList::SetInt(reg, -7);
    EXPECT_EQ(reg->type, kTypeInt);
    EXPECT_EQ(reg->Int(), -7);
    EXPECT_STREQ(reg->Str(), "");
    NamedList::SetReal(reg, 2.5f);
    EXPECT_EQ(reg->AsInt(), 2);
    // A string may be set from its own text.
    NamedList::SetString(reg, "hello");
    // The source lies inside the text being replaced, so the new text must be taken before the old
    // one is given up.
    NamedList::SetString(reg, reg->Str() + 1);
    EXPECT_STREQ(reg->Str(), "ello");

    NamedItem* frame = l.AddList("gsb");
    frame->List()->AddString("file", "START");
    frame->List()->AddInt("line", 12);
    EXPECT_EQ(frame->List()->FindItem("line")->Int(), 12);
    l.ClearList();
    EXPECT_EQ(l.FindItem("gsb"), nullptr);

    // The name must be longer than kItemNameMax for the cut to show. The lookup with all 300
    // letters still has to find the item stored under the shortened name.
    std::string longName(300, 'n');
    NamedItem* cut = l.AddInt(longName, 1);
    EXPECT_EQ(cut->Name().size(), kItemNameMax);
    EXPECT_EQ(l.FindItem(longName), cut);
}

// Many names added and removed in random order (the index grows and closes
// the gaps of removed names behind them): the indexed list finds exactly
// what the plain chain finds.
TEST(NamedList, IndexAgreesWithTheChainThroughGrowthAndRemoval) {
    NamedList indexed(true), plain(false);
    std::mt19937 rng(5);
    std::vector<std::string> names;
    // 7919 and 1000 share no factor, so the 300 names are distinct: v0, v919, v838 and so on.
    for (int i = 0; i < 300; ++i) names.push_back("v" + std::to_string(i * 7919 % 1000));
    for (int step = 0; step < 4000; ++step) {
        const std::string& name = names[rng() % names.size()];
        if (rng() % 3 == 0) {
            // FindItem gives null for a name that is not in the list, so RemoveItem is also called
            // with null here.
            indexed.RemoveItem(indexed.FindItem(name));
            plain.RemoveItem(plain.FindItem(name));
        } else {
            indexed.AddInt(name, step);
            plain.AddInt(name, step);
        }
        const std::string& probe = names[rng() % names.size()];
        const NamedItem* a = indexed.FindItem(probe);
        const NamedItem* b = plain.FindItem(probe);
        ASSERT_EQ(a == nullptr, b == nullptr) << probe << " at step " << step;
        if (a) {
            // The items live in different lists, so their pointers cannot be compared. The value
            // is the step that added the item, so equal values mean both lists found the same one
            // of several duplicates.
            ASSERT_EQ(a->Int(), b->Int()) << probe << " at step " << step;
        }
    }
    indexed.ClearList();
    EXPECT_EQ(indexed.FindItem(names[0]), nullptr);
    // The index has to work again after ClearList, not just be empty.
    indexed.AddInt(names[0], 1);
    EXPECT_EQ(indexed.FindItem(names[0])->Int(), 1);
}
