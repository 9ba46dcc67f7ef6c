// Script execution speed: lines per second of a loop of assignments and
// conditions, and jumps across a 20,000-line file (label jumps, subroutine
// calls and returns, section jumps), which must not walk the line list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/script/scriptengine.h"
#include "platform/msgbox.h"
#include "tests/support/fake_script_host.h"

namespace {

class Quiet : public plat::IMessageBoxes {
public:
    int Show(std::string_view, std::string_view, plat::MsgButtons, plat::MsgIcon) override { return plat::kMsgOk; }
};

// A game folder holding one START script, and an engine started on it.
struct Bench {
    explicit Bench(const std::string& source) {
        folder = (std::filesystem::temp_directory_path() / "bench_script").string();
        std::filesystem::create_directories(folder + "/txt");
        std::ofstream(folder + "/txt/START.TXT", std::ios::binary | std::ios::trunc) << source;
        image.assign(1 << 16, 0);
        packed.assign(4 << 20, 0);
        plat::SetMessageBoxes(&quiet);
        ScriptEnvironment env{folder, nullptr, ReadBuffers{image.data(), image.size(), packed.data(), packed.size()}};
        engine = std::make_unique<CScriptEngine>(host, env);
        engine->Start();
    }
    ~Bench() { plat::SetMessageBoxes(nullptr); }

    Quiet quiet;
    FakeHost host;
    std::string folder;
    std::vector<uint8_t> image, packed;
    std::unique_ptr<CScriptEngine> engine;
};

std::string Lines(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) s += std::string(l) + "\r\n";
    return s;
}

void BM_AssignmentsAndConditions(benchmark::State& state) {
    Bench b(Lines({"::START", "nop", "var%i,%a,%n", ":top", "%i=0", "^wh(%i<1000)", "%i+=1", "%a=%a*3+%i",
                   "^if(%a>100000)", "%a=%a%1000", "^elif(%a<0)", "%a=0", "^endi", "%n+=1", "^endw",
                   "^jp(top)", "::END"}));
    constexpr int kLines = 10000;
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i) b.engine->ExecuteLine();
    }
    state.counters["lines/s"] = benchmark::Counter(double(kLines) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AssignmentsAndConditions);

// ::START, :a at line 3, :c in the middle, :b near line 20,000; each cycle
// is ^jp(b), ^jsb(c), ^ret, ^jp(a).
void BM_JumpsAcross20000Lines(benchmark::State& state) {
    std::string s = Lines({"::START", "nop", ":a", "^jp(b)"});
    for (int n = 5; n < 10000; ++n) s += "%x+=1\r\n";
    s += Lines({":c", "^ret"});
    for (int n = 10002; n < 19997; ++n) s += "%x+=1\r\n";
    s += Lines({":b", "^jsb(c)", "^jp(a)", "::END"});
    Bench b(s);
    if (b.engine->Lines().Count() < 20000) state.SkipWithError("the file is too short");
    constexpr int kJumps = 10000;
    for (auto _ : state) {
        for (int i = 0; i < kJumps; ++i) b.engine->ExecuteLine();
    }
    state.counters["jumps/s"] = benchmark::Counter(double(kJumps) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JumpsAcross20000Lines);

// Two small sections at both ends of the file with a 20,000-line section
// between them; each ^go(.name) finds its section and rebuilds the labels
// of the small target section only.
void BM_SectionJumpsAcross20000Lines(benchmark::State& state) {
    std::string s = Lines({"::START", "nop", "^go(.FAR)", "::FILL"});
    for (int n = 0; n < 20000; ++n) s += "%x+=1\r\n";
    s += Lines({"::FAR", ":l", "^go(.START)", "::END"});
    Bench b(s);
    constexpr int kJumps = 10000;
    for (auto _ : state) {
        for (int i = 0; i < kJumps; ++i) b.engine->ExecuteLine();
    }
    state.counters["lines/s"] = benchmark::Counter(double(kJumps) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SectionJumpsAcross20000Lines);

}  // namespace
