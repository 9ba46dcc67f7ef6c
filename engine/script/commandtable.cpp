/*
 * Builds the table that turns a command keyword into its number, handler and flags. CommandTable
 * runs BuildCommandTable once, which fills the entries through Set and ends with Seal; after that
 * the table is const and shared by its callers. The executor's CommandLine finds the number by
 * keyword, applies the entry's flags, prepares the arguments and only then calls the handler. The
 * number itself matters, since it decides how the arguments are read.
 */
#include "engine/script/commandtable.h"

#include "engine/script/scriptengine.h"

// Replaces the whole entry, so flags left out become 0. The number must lie in 0 to 255, and the
// keyword must be a string that outlives the table, because only its pointer is kept.
void CCommandTable::Set(int number, const char* keyword, CommandHandler handler, uint8_t flags) {
    m_Entries[number] = CommandEntry{keyword, handler, flags};
}

// Unused entries are indexed too, under their default keyword: "dummy" leads to 17, the first
// number left unset, whose null handler does nothing. The keys are views of the keyword literals,
// so they still hold when the table is copied or moved.
void CCommandTable::Seal() {
    m_Index.clear();
    for (int n = 0; n < kCommandCount; ++n) {
        std::string_view k = m_Entries[n].keyword;
        if (!k.empty()) m_Index.emplace(k, n);  // the first number of a keyword wins
    }
}

int CCommandTable::Find(std::string_view keyword) const {
    auto it = m_Index.find(keyword);
    return it == m_Index.end() ? -1 : it->second;
}

const CCommandTable& CScriptEngine::CommandTable() {
    // The lambda fills a local table that then becomes the static, which lets the finished table
    // be const. It runs on the first call only.
    static const CCommandTable table = [] {
        CCommandTable t;
        BuildCommandTable(t);
        return t;
    }();
    return table;
}

void CScriptEngine::BuildCommandTable(CCommandTable& t) {
    using E = CScriptEngine;
    constexpr uint8_t kEnds = kCmdEndsFrame;
    constexpr uint8_t kChanged = kCmdPictureChanged;
    // Both bits are tested one after the other in CommandLine, so these commands clear the picture
    // flags and also end the frame's run of lines, all before the handler starts.
    constexpr uint8_t kEffect = kCmdPictureClear | kCmdEndsFrame;
    // Many commands share this handler. CommandLine stores the number in m_nCommand before the
    // call, which is what tells them apart.
    const CommandHandler scene = &E::CmdScene;

    // Raw argument text.
    t.Set(0, "nop", nullptr);
    t.Set(1, "debug", &E::CmdDebug);
    t.Set(2, "def", &E::CmdDef);
    t.Set(3, "var", &E::CmdVar);
    t.Set(4, "array", &E::CmdArray);
    t.Set(5, "que", &E::CmdQue);
    t.Set(6, "stack", &E::CmdStack);
    t.Set(7, "pool", &E::CmdPool);
    t.Set(8, "enque", &E::CmdEnque);
    t.Set(9, "deque", &E::CmdDeque);
    t.Set(10, "push", &E::CmdPush);
    t.Set(11, "pop", &E::CmdPop);
    // A null handler still reserves its keyword: the lookup succeeds, so CommandLine never tries a
    // macro of the same name.
    t.Set(12, "pick", nullptr);
    t.Set(13, "insp", nullptr);
    t.Set(14, "delp", nullptr);
    t.Set(15, "swap", nullptr);
    t.Set(16, "global", &E::CmdGlobal);

    // Argument cells.
    t.Set(128, "title", &E::CmdTitle);
    t.Set(129, "memo", &E::CmdMemo);
    t.Set(130, "menu", nullptr);
    t.Set(131, "snap", nullptr);
    t.Set(132, "mode", &E::CmdMode);
    t.Set(133, "set", nullptr);
    t.Set(134, "layer", nullptr);
    t.Set(135, "msg", nullptr);
    t.Set(136, "exit", &E::CmdExit);
    t.Set(137, "pause", &E::CmdPause, kEnds);
    t.Set(138, "wait", &E::CmdWait, kEnds);
    t.Set(139, "call", nullptr);
    t.Set(140, "ret", nullptr);
    t.Set(141, "backtitle", &E::CmdBackTitle);
    t.Set(142, "float", &E::CmdFloat);
    t.Set(143, "fnt", scene);
    t.Set(144, "save", nullptr);
    t.Set(145, "load", nullptr);
    t.Set(146, "saveenable", &E::CmdSaveEnable);
    t.Set(147, "savedisable", &E::CmdSaveDisable);
    t.Set(148, "loadenable", &E::CmdLoadEnable);
    t.Set(149, "loaddisable", &E::CmdLoadDisable);
    t.Set(150, "skipenable", &E::CmdSkipEnable);
    t.Set(151, "skipdisable", &E::CmdSkipDisable);
    t.Set(152, "max", &E::CmdMax);
    t.Set(153, "min", &E::CmdMin);
    t.Set(154, "num", &E::CmdNum);
    t.Set(155, "str", &E::CmdStr);
    t.Set(156, "rand", &E::CmdRand);
    t.Set(157, "clrbacklog", scene);
    // 158 is skipped and keeps the entry defaults; the other gaps in the numbering do the same.
    t.Set(159, "wbl", scene);
    t.Set(160, "wnd", scene);
    t.Set(161, "btn", scene);
    t.Set(162, "spr", scene);
    t.Set(163, "ch", scene);
    t.Set(164, "bg", scene);
    t.Set(165, "anm", nullptr);
    t.Set(166, "ss", nullptr);
    t.Set(167, "gg", scene);
    t.Set(168, "bgm", nullptr);
    t.Set(169, "env", nullptr);
    t.Set(170, "se", nullptr);
    t.Set(171, "cv", scene);
    t.Set(176, "bgmon", scene);
    t.Set(177, "bgmoff", scene);
    t.Set(178, "envon", scene);
    t.Set(179, "envoff", scene);
    t.Set(180, "seon", scene);
    t.Set(181, "seoff", scene);
    t.Set(182, "cvon", scene);
    t.Set(183, "cvoff", scene);
    t.Set(184, "avi", scene);
    t.Set(185, "movie", scene);
    t.Set(192, "cls", scene);
    t.Set(193, "print", nullptr);
    t.Set(194, "slct", nullptr);
    // The picture is marked as changed before the handler runs, whatever the handler then does.
    t.Set(195, "fill", scene, kChanged);
    t.Set(196, "mono", scene, kChanged);
    t.Set(197, "ofs", nullptr);
    t.Set(198, "scroll", nullptr);
    t.Set(199, "move", nullptr);
    t.Set(200, "ef", scene, kEffect);
    t.Set(201, "efex", scene);
    t.Set(202, "bout", scene, kEffect);
    t.Set(203, "bin", scene, kEffect);
    t.Set(204, "wout", scene, kEffect);
    t.Set(205, "win", scene, kEffect);
    t.Set(207, "ud", scene, kEffect);
    t.Set(208, "udwait", nullptr);
    t.Set(209, "readal", scene);
    t.Set(224, "wndon", scene, kEnds);
    t.Set(225, "wndoff", scene, kEnds);
    t.Set(226, "chon", scene, kChanged);
    t.Set(227, "choff", scene, kChanged);
    t.Set(228, "bgon", scene, kChanged);
    t.Set(229, "bgoff", scene, kChanged);
    t.Set(230, "cgon", scene, kChanged);
    t.Set(231, "cgoff", scene, kChanged);
    t.Set(232, "ssset", nullptr);
    t.Set(233, "ssreset", nullptr);
    t.Set(234, "sson", nullptr);
    t.Set(235, "ssoff", nullptr);
    t.Set(236, "anmon", nullptr);
    t.Set(237, "anmoff", nullptr);
    t.Set(238, "anmenable", nullptr);
    t.Set(239, "anmdisable", nullptr);
    t.Set(240, "anmnum", scene);
    t.Set(241, "btnset", scene);
    t.Set(242, "btnreset", scene);
    t.Set(243, "btnon", scene);
    t.Set(244, "btnoff", scene);
    t.Set(245, "btnenable", scene);
    t.Set(246, "btndisable", scene);
    t.Set(247, "rbtn", scene);
    t.Set(248, "ggon", scene);
    t.Set(249, "ggoff", scene);
    t.Set(250, "raster", scene);
    t.Set(251, "bmp", scene);
    t.Set(252, "fall", scene);
    t.Set(253, "filter", scene);
    t.Set(255, "", nullptr);  // end marker
    // Must stay the last step: an entry set after it would not be found by its keyword.
    t.Seal();
}
