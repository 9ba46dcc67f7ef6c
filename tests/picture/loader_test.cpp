// The picture lookup: loose files in GRP before GRP.AOS, the candidate
// order, packed candidates, and the raw readers of screens and effects.
#include <gtest/gtest.h>

#include "engine/archive/arc.h"
#include "engine/graphics/picture/imageslot.h"
#include "engine/graphics/picture/loader.h"
#include "engine/core/heap.h"
#include "fixtures.h"
#include "support/bitmap.h"
#include "tools/common/huffpack.h"

namespace {

const BgraPicture kA = TestPicture(4, 3, 1, 0);
const BgraPicture kB = TestPicture(4, 3, 2, 0);
const BgraPicture kC = TestPicture(4, 3, 3, 0);

Bytes Packed(const Bytes& b) { return PackHuffman(b.data(), b.size()); }

class PictureLookup : public ::testing::Test {
protected:
    // Loose files go in GRP; archive entries in GRP.AOS.
    void Build(const std::vector<std::pair<std::string, Bytes>>& loose,
               const std::vector<std::pair<std::string, Bytes>>& archived) {
        m_Folder = ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (const auto& [name, bytes] : loose) testsupport::WriteFileBytes(m_Folder / "GRP" / name, bytes);
        // An archive needs at least one entry to open.
        testsupport::WriteFileBytes(m_Folder / "GRP.AOS", ArchiveBytes(archived.empty() ? decltype(archived){{"unused", {0}}} : archived));
        ASSERT_EQ(m_Archive.Open((m_Folder / "GRP.AOS").string(), 0), 1);
        m_pLoader = std::make_unique<CPictureLoader>(m_Buffers.buffers, m_Archive, m_Folder.string());
    }

    // The 32-bit picture the slot holds after the load.
    BgraPicture Load(const std::string& name) {
        LoadImageSlot(*m_pLoader, m_Slot.slot, name, 0, nullptr, false);
        return FromPixels(m_Slot.slot.m_pcPix, m_Slot.slot.m_wWidth, m_Slot.slot.m_wHeight);
    }

    std::filesystem::path m_Folder;
    TestBuffers m_Buffers;
    CArc m_Archive;
    std::unique_ptr<CPictureLoader> m_pLoader;
    OwnedSlot m_Slot;
    testsupport::BoxRecorder m_Boxes;
};

}  // namespace

TEST_F(PictureLookup, EveryLooseCandidateComesBeforeTheArchive) {
    Build({{"a.bmp", Write24(kA)}, {"b.abm", Write24(kA)}, {"B.BMP", Write24(kB)}},
          {{"a.abm", Write24(kB)}, {"c.bmp", Write24(kA)}, {"c.cmp", Packed(Write24(kB))}});
    EXPECT_EQ(Load("a").pixels, kA.pixels);  // loose .bmp over archive .abm
    EXPECT_EQ(Load("b").pixels, kA.pixels);  // loose .abm over loose .bmp
    EXPECT_EQ(Load("c").pixels, kA.pixels);  // archive .bmp over archive .cmp
    EXPECT_TRUE(m_Boxes.boxes.empty());
    EXPECT_EQ(std::string(m_Slot.slot.m_szName), "c");
}

TEST_F(PictureLookup, PackedCandidatesAreUnpacked) {
    Build({{"d.cmp", Packed(Write24(kB))}}, {{"e.cmp", Packed(Write24(kC))}});
    EXPECT_EQ(Load("d").pixels, kB.pixels);
    EXPECT_EQ(Load("e").pixels, kC.pixels);
    EXPECT_TRUE(m_Boxes.boxes.empty());
}

TEST_F(PictureLookup, ANameWithAnExtensionIsReadAsIsAndNeverUnpacked) {
    // A 1 x 1 picture packs to fewer bytes than a picture header.
    BgraPicture dot = TestPicture(1, 1, 5, 0);
    Build({}, {{"wipe.msk", Kind8File(1280, 720, 1280)}, {"f.cmp", Packed(Write24(dot))}});
    LoadImageSlot(*m_pLoader, m_Slot.slot, "wipe.msk", kRequestMask, nullptr, false);
    EXPECT_EQ(m_Slot.slot.m_cKind, 8);
    EXPECT_EQ(m_Slot.slot.m_wWidth, 1280);
    EXPECT_EQ(m_Slot.slot.m_pcPix[1280 + 5], uint8_t(5 + 3));
    EXPECT_TRUE(m_Boxes.boxes.empty());

    // Read raw, the packed bytes are no picture: refused, the mask stays.
    LoadImageSlot(*m_pLoader, m_Slot.slot, "f.cmp", 0, nullptr, false);
    ASSERT_EQ(m_Boxes.boxes.size(), 1u);
    EXPECT_EQ(m_Boxes.boxes[0].title, "ファイルリードエラー");
    EXPECT_EQ(m_Boxes.boxes[0].text, "不正なグラフィック指定：f.cmp");
    EXPECT_EQ(m_Slot.slot.m_cKind, 8);
    EXPECT_EQ(std::string(m_Slot.slot.m_szName), "wipe.msk");
    EXPECT_EQ(Load("f").pixels, dot.pixels);  // as the packed candidate it unpacks
}

TEST_F(PictureLookup, FailuresShowTheirMessageAndKeepThePicture) {
    TestBuffers tiny(200, 64);
    Build({{"big.abm", Write24(TestPicture(10, 10, 1, 0))}, {"bigpack.cmp", Packed(Write24(kB))}},
          {{"ok.abm", Write24(kA)}, {"bad.cmp", Bytes{9, 0, 0, 0, 0xFF}}});
    Load("ok");
    CPictureLoader small(tiny.buffers, m_Archive, m_Folder.string());
    struct Case {
        std::string name;
        const char* title;
        CPictureLoader* loader;
    };
    std::vector<Case> cases = {
        {"missing", "ファイルオープンエラー", m_pLoader.get()},
        {std::string(28, 'x'), "ファイルオープンエラー", m_pLoader.get()},  // 28 + ".abm" > 31 bytes
        {"bad", "ファイルリードエラー", m_pLoader.get()},                   // does not unpack
        {"big", "ファイルリードエラー", &small},                            // larger than the image buffer
        {"bigpack", "ファイルリードエラー", &small},                        // larger than the packed buffer
    };
    for (const Case& c : cases) {
        m_Boxes.boxes.clear();
        LoadImageSlot(*c.loader, m_Slot.slot, c.name, 0, nullptr, false);
        ASSERT_EQ(m_Boxes.boxes.size(), 1u) << c.name;
        EXPECT_EQ(m_Boxes.boxes[0].title, c.title) << c.name;
        EXPECT_EQ(m_Boxes.boxes[0].text, "不正なグラフィック指定：" + c.name);
        EXPECT_EQ(FromPixels(m_Slot.slot.m_pcPix, 4, 3).pixels, kA.pixels) << c.name;
        EXPECT_EQ(std::string(m_Slot.slot.m_szName), "ok");
    }
}

TEST_F(PictureLookup, TheFilterRunsOnlyOnANewPicture) {
    struct CountingFilter : IPictureFilter {
        void Apply(ImageSlot& slot) override {
            ++calls;
            slot.m_pcPix[0] = 0x5A;
        }
        int calls = 0;
    } filter;
    Build({{"g.abm", Write24(kA)}}, {});
    LoadImageSlot(*m_pLoader, m_Slot.slot, "g", 1, &filter, true);
    EXPECT_EQ(filter.calls, 1);
    EXPECT_EQ(m_Slot.slot.m_pcPix[0], 0x5A);
    LoadImageSlot(*m_pLoader, m_Slot.slot, "nothing", 1, &filter, true);
    EXPECT_EQ(filter.calls, 1);
}

TEST_F(PictureLookup, RawReadersOfScreensEffectsAndExport) {
    Bytes a = Write24(kA), b = Write32(TestPicture(4, 3, 4, 1)), c = Write24(kC);
    Build({{"s.bmp", a}, {"fx.abm", b}}, {{"t.bmp", b}, {"u.cmp", Packed(c)}, {"fy.abm", a}, {"fz.cmp", Packed(a)}});
    // The block a raw reader returns, freed; empty for null.
    auto screen = [&](const char* name) {
        size_t size = 0;
        uint8_t* block = m_pLoader->ReadGraphicFile(name, size);
        Bytes out = block ? Bytes(block, block + size) : Bytes{};
        EngineFree(block);
        return out;
    };
    auto effect = [&](const char* name) {
        size_t size = 0;
        uint8_t* block = m_pLoader->ReadEffectPicture(name, size);
        Bytes out = block ? Bytes(block, block + size) : Bytes{};
        EngineFree(block);
        return out;
    };
    EXPECT_EQ(screen("s.bmp"), a);  // loose
    EXPECT_EQ(screen("t.bmp"), b);  // archive
    EXPECT_EQ(screen("u.bmp"), c);  // archive .cmp, unpacked
    EXPECT_EQ(screen("v.bmp"), Bytes{});
    EXPECT_EQ(effect("fx"), b);
    EXPECT_EQ(effect("fy"), a);
    EXPECT_EQ(effect("fz"), Bytes{});  // never packed
    EXPECT_TRUE(m_Boxes.boxes.empty());

    LocatedPicture found;
    ASSERT_EQ(m_pLoader->ReadExportPicture("s", found), 1);
    EXPECT_EQ(found.fileName, "s.bmp");
    EXPECT_EQ(Bytes(found.data, found.data + found.size), a);
    ASSERT_EQ(m_pLoader->ReadExportPicture("fy", found), 1);
    EXPECT_EQ(found.fileName, "fy.abm");
    EXPECT_EQ(m_pLoader->ReadExportPicture("u", found), 0);  // the packed candidate is not asked
    ASSERT_EQ(m_Boxes.boxes.size(), 1u);
    EXPECT_EQ(m_Boxes.boxes[0].title, "ファイルオープンエラー");
}
