// The system commands, scene hand-overs, title returns and the command table.
#include "scriptfixture.h"

namespace {

class System : public ScriptTest {
protected:
    // Gives each call a new engine but keeps the host, so captions from several calls in one test
    // would add up.
    void Run(const std::string& lines) {
        engine.reset();
        StartWith("::START\nnop\n" + lines + "\n::END\n");
        RunToIdle();
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> c;
        for (const std::string& s : host.captions) c.push_back(U8(s));
        return c;
    }
};

}  // namespace

TEST_F(System, TitleAndMemoMakeTheCaption) {
    Run("title(\"ゲーム\")\nmemo(\"第一章\")\nmemo(\"第一章\")\nmemo(\"\")\ntitle(\"Game\")\nmemo(\"x\")\nmemo(\"X\")");
    // Seven lines make five captions. The repeated memo sets none, and neither does memo("X")
    // after memo("x"), which differs only in case. An empty memo takes the caption back to the
    // title alone, and a new title drops the old memo from it.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"ゲーム", "ゲーム － 第一章", "ゲーム", "Game", "Game － x"}));
    EXPECT_EQ(U8(Engine().GameTitle()), "Game");
    // The subtitle does take the new spelling, although the caption still shows the small x.
    EXPECT_EQ(U8(Engine().SubTitle()), "X");
}

TEST_F(System, ModesWaitsAndSwitches) {
    // The save and load columns are -1 where no line switched them, which is the value a fresh
    // host starts with.
    struct Case {
        const char* line;
        int textMode, displayMode, save, load;
        uint32_t sceneWait;
    } cases[] = {
        {"mode(2)", 2, 1, -1, -1, 0},
        {"skipdisable", 0, 0, -1, -1, 0},
        {"skipenable", 0, 1, -1, -1, 0},
        {"savedisable\nloaddisable", 0, 1, 0, 0, 0},
        {"saveenable\nloadenable", 0, 1, 1, 1, 0},
        {"mode(1)\nsaveenable\nloadenable", 1, 1, -1, -1, 0},  // only in TextMode 0
        {"pause", 0, 1, -1, -1, 4},
        {"skipdisable\npause", 0, 0, -1, -1, 4},
    };
    for (const Case& c : cases) {
        // A new host for each case, so that no mode, switch or wait left by one line counts for
        // the next.
        host = FakeHost();
        engine.reset();
        StartWith(std::string("::START\nnop\n") + c.line + "\n::END\n");
        while (!Engine().IsIdle()) RunFrame();  // keeps SceneWait as the lines left it
        EXPECT_EQ(host.textMode, c.textMode) << c.line;
        EXPECT_EQ(host.displayMode, c.displayMode) << c.line;
        EXPECT_EQ(host.saveEnabled, c.save) << c.line;
        EXPECT_EQ(host.loadEnabled, c.load) << c.line;
        EXPECT_EQ(host.sceneWait, c.sceneWait) << c.line;
    }
    // No click pause while the page shows at once.
    host = FakeHost();
    // The same command gave a wait of 4 in the cases above, where the display mode was 1 or 0.
    host.displayMode = 2;
    engine.reset();
    StartWith("::START\nnop\npause\n::END\n");
    RunFrame();
    EXPECT_EQ(host.sceneWait, 0u);
}

TEST_F(System, WaitPauseAndEffectsEndTheFrame) {
    StartWith("::START\nnop\nwait(250)\nwait(-3)\npause\nef(1)\nwndon(100)\nchon(1)\nnop\nexit\n::END\n");
    // A count of 1 shows that the run begins on wait(250) itself, past ::START and nop.
    EXPECT_EQ(RunFrame(), 1);
    EXPECT_EQ(host.waits, (std::vector<uint32_t>{250}));
    EXPECT_EQ(host.sceneWait, 2u);
    // RunFrame does not look at sceneWait, so the next line runs although the wait of 2 was never
    // cleared.
    RunFrame();
    // The negative time of wait(-3) reaches the host as 0.
    EXPECT_EQ(host.waits.back(), 0u);
    RunFrame();  // pause
    EXPECT_EQ(RunFrame(), 1);  // ef: the picture flags are cleared and the frame ends
    EXPECT_EQ(host.pictureCleared, 1);
    EXPECT_EQ(RunFrame(), 1);  // wndon
    // Neither chon nor exit ends the frame: exit files its request and the lines behind it still
    // run.
    EXPECT_EQ(RunFrame(), 5);  // chon, nop, exit, ::END, then the end of the file
    EXPECT_EQ(host.pictureChanged, 1);
    EXPECT_EQ(host.closeRequests, 1);
    // The numbers are the places of ef, wndon and chon in the command table.
    EXPECT_EQ(host.sceneCommands, (std::vector<int>{200, 224, 226}));
}

TEST_F(System, FloatOpensScreens) {
    host.sceneWait = 32;
    StartWith(
        "::START\nnop\nfloat(1)\nfloat(2)\nfloat(9)\nfloat(10,5)\nfloat(10,-1)\nfloat(11)\nfloat(12,\"manual.html\")\n"
        "float(12,3)\n::END\n");
    while (!Engine().IsIdle()) RunFrame();
    std::vector<std::pair<int, int>> screens;
    for (const ScreenRequest& s : host.screens) screens.push_back({s.kind, s.page});
    // The page of float(10,n) is held between 0 and 2, so 5 becomes 2 and -1 becomes 0. Kinds 11
    // and 12 ask for no screen.
    EXPECT_EQ(screens, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {9, 0}, {10, 2}, {10, 0}}));
    EXPECT_EQ(host.cursorReturns, 2);
    // Only the text argument is opened; float(12,3) adds nothing to the list.
    EXPECT_EQ(host.shellOpens, (std::vector<std::string>{"manual.html"}));
}

TEST_F(System, SceneLinesAreHandedOver) {
    StartWith("::START\nnop\nmode(2)\n/はい/いいえ//\n\nwnd(0,NUM,2)\nbgm(\"x\")\nprint\n::END\n");
    RunFrame();
    ASSERT_EQ(host.selections.size(), 1u);
    // The choice line arrives whole, slashes included; splitting it is left to the host.
    EXPECT_EQ(U8(host.selections[0]), "/はい/いいえ//");
    RunToIdle();
    EXPECT_EQ(host.emptyLines, 1);
    // Only wnd gets through as a scene command; the bgm and print lines leave no entry.
    EXPECT_EQ(host.sceneCommands, (std::vector<int>{160}));
    ASSERT_EQ(host.sceneArgs.size(), 1u);  // the scene reads its cells
    EXPECT_EQ(host.sceneArgs[0].Count(), 3);
    EXPECT_EQ(host.sceneArgs[0].Int(2), 2);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(System, BacktitleLoadsTheTitleScript) {
    WriteText("TITLE", "::START\nnop\n%t=1\n::END\n");
    // The command stands inside a called file and below a sub label, so the return has both a call
    // frame and a label to clear away.
    WriteText("OTHER", "::START\n:inner\nbacktitle\n%r=1000\n::END\n");
    StartWith("::START\nnop\nvar%r,%t\ntitle(\"遊\")\nmemo(\"章\")\n^gsb(OTHER)\n%r=1\n::END\n");
    // Set after the start, so the 1 expected below must come from the return to the title.
    host.displayMode = 8;
    RunToIdle();
    EXPECT_EQ(U8(Engine().CurrentFile()), "TITLE");
    EXPECT_EQ(U8(Engine().CurrentSection()), "START");
    EXPECT_EQ(SubLabel(), "");
    // TITLE.TXT does not declare t. The assignment works because the variables declared by START
    // outlive the change of file.
    EXPECT_EQ(Int("t"), 1);
    // Neither the line behind backtitle nor the line behind ^gsb in the caller has run, or r would
    // be 1000 or 1.
    EXPECT_EQ(Int("r"), 0);
    // The one item left is the "top" entry that is there before any call; the frame of ^gsb is
    // gone.
    EXPECT_EQ(Engine().CallStack().Count(), 1u);
    EXPECT_EQ(host.displayMode, 1);
    EXPECT_EQ(host.titleReturns, (std::vector<TitleReturnKind>{kTitleReturnCommand}));
    EXPECT_EQ(host.readHistorySaves, 1);
    EXPECT_EQ(host.sceneResets, 1);
    EXPECT_EQ(host.contentSwitches, 1);
    // The memo is dropped from the caption while the title stays.
    EXPECT_EQ(U8(host.captions.back()), "遊");
}

TEST_F(System, TitleReturnFromTheMenuAndAfterAHaltedScript) {
    WriteText("TITLE", "::START\nnop\n%t+=1\n::END\n");
    // A ^ret with no call to go back to halts the script, so the engine is idle with nothing more
    // to run.
    StartWith("::START\nnop\nvar%t\n^ret\n::END\n");
    RunToIdle();
    EXPECT_TRUE(Engine().IsIdle());
    // Must wake the halted engine as well as change the script, which is why IsIdle is checked
    // right after.
    Engine().TitleReturn();
    EXPECT_FALSE(Engine().IsIdle());
    RunToIdle();
    // The title script adds to t, so 1 shows that it ran once and that the variable was kept.
    EXPECT_EQ(Int("t"), 1);
    EXPECT_EQ(host.readHistorySaves, 1);
    EXPECT_EQ(U8(Engine().CurrentFile()), "TITLE");
}

TEST_F(System, EveryKeywordAtItsNumber) {
    const std::pair<int, const char*> named[] = {
        {0, "nop"},          {1, "debug"},        {2, "def"},         {3, "var"},        {4, "array"},
        {5, "que"},          {6, "stack"},        {7, "pool"},        {8, "enque"},      {9, "deque"},
        {10, "push"},        {11, "pop"},         {12, "pick"},       {13, "insp"},      {14, "delp"},
        {15, "swap"},        {16, "global"},      {128, "title"},     {129, "memo"},     {130, "menu"},
        {131, "snap"},       {132, "mode"},       {133, "set"},       {134, "layer"},    {135, "msg"},
        {136, "exit"},       {137, "pause"},      {138, "wait"},      {139, "call"},     {140, "ret"},
        {141, "backtitle"},  {142, "float"},      {143, "fnt"},       {144, "save"},     {145, "load"},
        {146, "saveenable"}, {147, "savedisable"}, {148, "loadenable"}, {149, "loaddisable"},
        {150, "skipenable"}, {151, "skipdisable"}, {152, "max"},      {153, "min"},      {154, "num"},
        {155, "str"},        {156, "rand"},       {157, "clrbacklog"}, {159, "wbl"},     {160, "wnd"},
        {161, "btn"},        {162, "spr"},        {163, "ch"},        {164, "bg"},       {165, "anm"},
        {166, "ss"},         {167, "gg"},         {168, "bgm"},       {169, "env"},      {170, "se"},
        {171, "cv"},         {176, "bgmon"},      {177, "bgmoff"},    {178, "envon"},    {179, "envoff"},
        {180, "seon"},       {181, "seoff"},      {182, "cvon"},      {183, "cvoff"},    {184, "avi"},
        {185, "movie"},      {192, "cls"},        {193, "print"},     {194, "slct"},     {195, "fill"},
        {196, "mono"},       {197, "ofs"},        {198, "scroll"},    {199, "move"},     {200, "ef"},
        {201, "efex"},       {202, "bout"},       {203, "bin"},       {204, "wout"},     {205, "win"},
        {207, "ud"},         {208, "udwait"},     {209, "readal"},    {224, "wndon"},    {225, "wndoff"},
        {226, "chon"},       {227, "choff"},      {228, "bgon"},      {229, "bgoff"},    {230, "cgon"},
        {231, "cgoff"},      {232, "ssset"},      {233, "ssreset"},   {234, "sson"},     {235, "ssoff"},
        {236, "anmon"},      {237, "anmoff"},     {238, "anmenable"}, {239, "anmdisable"}, {240, "anmnum"},
        {241, "btnset"},     {242, "btnreset"},   {243, "btnon"},     {244, "btnoff"},   {245, "btnenable"},
        {246, "btndisable"}, {247, "rbtn"},       {248, "ggon"},      {249, "ggoff"},    {250, "raster"},
        {251, "bmp"},        {252, "fall"},       {253, "filter"},
    };
    // No script is started: the table is complete as soon as the engine is made.
    const CCommandTable& t = Engine().Commands();
    std::vector<bool> seen(kCommandCount, false);
    for (auto [n, k] : named) {
        EXPECT_STREQ(t.Entry(n).keyword, k) << n;
        // Looking the keyword up must lead back to the same number, so no lower entry may carry
        // the same keyword.
        EXPECT_EQ(t.Find(k), n) << k;
        seen[static_cast<size_t>(n)] = true;
    }
    // A number missing from the list above must hold "dummy", so a keyword added to the table has
    // to be added here too. The loop leaves out the last entry.
    for (int n = 0; n < kCommandCount - 1; ++n) {
        if (!seen[static_cast<size_t>(n)]) {
            EXPECT_STREQ(t.Entry(n).keyword, "dummy") << n;
        }
    }
    EXPECT_STREQ(t.Entry(255).keyword, "");
    // An empty keyword finds nothing, although entry 255 has one.
    EXPECT_EQ(t.Find(""), -1);
    // Many entries share "dummy"; the lookup gives the lowest, the first number after global.
    EXPECT_EQ(t.Find("dummy"), 17);
    // Scene handlers go to the host; the dashes do nothing.
    EXPECT_EQ(t.Entry(160).handler, t.Entry(253).handler);
    // The keyword is known but has no handler, which is why the bgm line in
    // SceneLinesAreHandedOver leaves nothing behind.
    EXPECT_EQ(t.Entry(168).handler, nullptr);
}
