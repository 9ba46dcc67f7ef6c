// demobuilder: makes every picture, sound and list of the demo game.
//
//   demobuilder OUT --scripts DIR [--preview DIR] [--jobs N]
//
// OUT receives the staging folders grp, bgm, se, cv and dat (see
// gamefolder.h) and the opening movie in movie/. The scripts are read for their voice cues, which become
// voice files, and for every picture and sound they name, which must all
// have been made: a missing one fails the build instead of showing the
// player a message box.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tools/demobuilder/art.h"
#include "tools/demobuilder/audio/sounds.h"
#include "tools/demobuilder/movie.h"
#include "tools/demobuilder/scriptrefs.h"
#include "tools/demobuilder/text.h"

namespace {

const char kUsage[] = "usage: demobuilder OUT --scripts DIR [--preview DIR] [--jobs N]\n";

}  // namespace

int main(int argc, char** argv) {
    std::string out, scripts, preview;
    // Past eight threads the drawing only waits on memory.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--scripts" || a == "--preview" || a == "--jobs") && i + 1 < argc) {
            const std::string v = argv[++i];
            if (a == "--scripts") scripts = v;
            else if (a == "--preview") preview = v;
            else threads = unsigned(std::max(1, std::atoi(v.c_str())));
        } else if (out.empty() && a.rfind("--", 0) != 0) {
            out = a;
        } else {
            std::fputs(kUsage, stderr);
            return 1;
        }
    }
    if (out.empty() || scripts.empty()) {
        std::fputs(kUsage, stderr);
        return 1;
    }

    ScriptReferences refs;
    if (!ReadScriptReferences(scripts, refs)) return 1;

    GameFolder folder(out, preview);
    std::vector<Job> jobs;
    AddBackgroundJobs(jobs);
    AddEventJobs(jobs);
    AddCharacterJobs(jobs);
    AddWindowJobs(jobs);
    AddTitleJobs(jobs);
    AddSaveLoadJobs(jobs);
    AddConfigJobs(jobs);
    AddGalleryJobs(jobs);
    AddExtraJobs(jobs);
    AddEffectJobs(jobs);
    AddListJobs(jobs);
    RunJobs(jobs, folder, threads);
    const bool sounds = MakeSounds(folder, refs.voices, threads);
    if (!MakeOpeningMovie(out)) folder.Fail("the opening movie was not made");
    if (!MakeLanternMovie(out)) folder.Fail("the ending movie was not made");
    ReleaseFaces();

    if (!sounds) {
        // Without an encoder only the pictures can be checked.
        std::erase_if(refs.files, [](const ScriptReference& r) { return r.folder != "grp"; });
    }
    if (!CheckScriptReferences(refs, folder)) folder.Fail("the scripts name files that were not made");
    if (folder.Failed()) return 1;
    std::printf("demobuilder: %zu files\n", folder.Count());
    return 0;
}
