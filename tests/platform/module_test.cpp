// The platform's modules are found from the build (tests run outside the
// program's folder), and a missing module or symbol says why.
#include <gtest/gtest.h>

#include <string>

#include "platform/module.h"

TEST(Modules, TheBuildsModulesAndTheirEntryPointsAreFound) {
    std::string why;
    EXPECT_NE(plat::ModuleSymbol("libtav_movie.so", "TavOpenMovie", &why), nullptr) << why;
    EXPECT_NE(plat::ModuleSymbol("libtav_gtkbox.so", "TavGtkMessageBox", &why), nullptr) << why;
}

TEST(Modules, AMissingModuleOrSymbolGivesNullAndItsReason) {
    std::string why;
    EXPECT_EQ(plat::ModuleSymbol("libtav_nothing.so", "Anything", &why), nullptr);
    EXPECT_NE(why.find("libtav_nothing.so"), std::string::npos) << why;
    why.clear();
    EXPECT_EQ(plat::ModuleSymbol("libtav_movie.so", "NoSuchEntry", &why), nullptr);
    EXPECT_EQ(why, "NoSuchEntry is missing from libtav_movie.so");
    // Asked again, the failed module is not tried a second time but still
    // says why.
    why.clear();
    EXPECT_EQ(plat::ModuleSymbol("libtav_nothing.so", "Anything", &why), nullptr);
    EXPECT_FALSE(why.empty());
}
