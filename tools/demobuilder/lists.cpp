// The gallery lists: "cglist00.dat" (event pictures by thumbnail group)
// and "hmlist00.dat" (replayable scenes). Each record's name is also the
// global variable whose existence unlocks it; the scripts declare them.
#include <algorithm>
#include <cstring>
#include <string>

#include "tools/demobuilder/art.h"

namespace {

void Word(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// A 48-byte record: the name in 32 bytes, then four words.
void Record(std::vector<uint8_t>& out, const std::string& name, uint32_t w1, uint32_t w2, uint32_t w3) {
    uint8_t field[32] = {};
    std::memcpy(field, name.data(), std::min<size_t>(name.size(), 31));
    out.insert(out.end(), field, field + 32);
    Word(out, 0);  // unlocked flag, filled in at run time
    Word(out, w1);
    Word(out, w2);
    Word(out, w3);
}

void Lists(GameFolder& out) {
    std::vector<uint8_t> cg;
    const char* pictures[] = {"ev01", "ev02", "ev03", "ev04"};
    for (uint32_t i = 0; i < 4; ++i) Record(cg, pictures[i], i + 1, 0, 0);
    Word(cg, 4);  // records
    Word(cg, 4);  // groups (thumbnails)
    out.Data("cglist00.dat", cg);

    std::vector<uint8_t> hm;
    const char* scenes[] = {"hm01", "hm02", "hm03", "hm04"};
    for (uint32_t i = 0; i < 4; ++i) Record(hm, scenes[i], 0, 0, i + 1);
    Word(hm, 4);
    out.Data("hmlist00.dat", hm);
}

}  // namespace

void AddListJobs(std::vector<Job>& jobs) { jobs.push_back(Lists); }
