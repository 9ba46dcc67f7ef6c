// aostool create: writes a header, the directory and the files' bytes.
//
// Header as written here (the engine reads only the two words at 4 and 8):
//   0   4    magic "AOS\x1A"
//   4   4    data base = 273 + directory size; entry offsets start at 0
//   8   4    directory size = 40 x entries
//   12  261  the archive's own file name in CP932, NUL-padded
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "aostool.h"
#include "engine/archive/arc.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "samename.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'A', 'O', 'S', '\x1A'};
constexpr size_t kNameArea = 261;

struct Input {
    fs::path source;
    std::string name;  // CP932
    uint64_t size;
};

void PutWord(std::vector<char>& buf, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) buf[at + i] = static_cast<char>(v >> (8 * i));
}

// Files named on the command line, and every regular file below a folder,
// in name order so that the same tree always packs the same way.
bool Gather(const std::vector<std::string>& args, const fs::path& out, std::vector<fs::path>& files) {
    std::error_code ec;
    for (const std::string& arg : args) {
        fs::path p(arg);
        fs::file_status st = fs::status(p, ec);
        if (fs::is_regular_file(st)) {
            files.push_back(p);
        } else if (fs::is_directory(st)) {
            std::vector<fs::path> found;
            for (fs::recursive_directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec))
                if (it->is_regular_file(ec)) found.push_back(it->path());
            if (ec) return Refuse(arg + ": cannot read the folder: " + ec.message());
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            return Refuse(arg + ": no such file or folder");
        }
    }
    // An archive re-made in place would otherwise swallow its old self.
    std::erase_if(files, [&](const fs::path& f) {
        std::error_code e;
        if (!fs::equivalent(f, out, e)) return false;
        std::fprintf(stderr, "aostool: %s: skipped, it is the archive being written\n", f.c_str());
        return true;
    });
    return true;
}

// Names must have a CP932 form, fit 31 bytes (the 32nd holds the NUL) and
// differ as the engine compares them.
bool Name(std::vector<Input>& inputs) {
    std::vector<std::string_view> names;
    for (Input& in : inputs) {
        std::string utf8 = in.source.filename().string();
        if (!plat::Utf8ToCp932(utf8, in.name))
            return Refuse(in.source.string() + ": the name '" + utf8 + "' has no CP932 form");
        if (in.name.size() >= CArc::kNameSize)
            return Refuse(in.source.string() + ": the name '" + utf8 + "' is " + std::to_string(in.name.size()) +
                          " bytes in CP932; at most " + std::to_string(CArc::kNameSize - 1) + " fit");
        names.push_back(in.name);
    }
    size_t a, b;
    if (FindSameNames(names, a, b))
        return Refuse(inputs[b].source.string() + ": the name '" + inputs[b].source.filename().string() +
                      "' is already taken by " + inputs[a].source.string() +
                      " (names are compared without regard to ASCII case)");
    return true;
}

bool CopyInto(plat::AtomicFile& os, const Input& in) {
    std::ifstream is(in.source, std::ios::binary);
    if (!is) return Refuse(in.source.string() + ": cannot open");
    std::vector<char> buf(1 << 20);
    uint64_t done = 0;
    while (is) {
        is.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        std::streamsize got = is.gcount();
        if (got <= 0) break;
        if (!os.Write(buf.data(), size_t(got))) return Refuse(in.source.string() + ": cannot write: " + os.Error());
        done += static_cast<uint64_t>(got);
    }
    if (is.bad()) return Refuse(in.source.string() + ": read error");
    if (done != in.size) return Refuse(in.source.string() + ": the file changed while it was packed");
    return true;
}

// Written beside the archive's name and renamed into place: a link planted
// there is replaced, not written through, and a cut-off run leaves the old
// archive as it was.
bool Write(const fs::path& out, const std::vector<Input>& inputs) {
    const uint32_t dirSize = static_cast<uint32_t>(inputs.size() * CArc::kRecordSize);
    std::vector<char> head(CArc::kHeaderSize + dirSize, 0);
    std::copy(std::begin(kMagic), std::end(kMagic), head.begin());
    PutWord(head, 4, CArc::kHeaderSize + dirSize);
    PutWord(head, 8, dirSize);
    std::string own = plat::Cp932(out.filename().string()).substr(0, kNameArea - 1);
    std::copy(own.begin(), own.end(), head.begin() + 12);
    uint64_t offset = 0;
    for (size_t i = 0; i < inputs.size(); ++i) {
        size_t rec = CArc::kHeaderSize + i * CArc::kRecordSize;
        std::copy(inputs[i].name.begin(), inputs[i].name.end(), head.begin() + rec);
        PutWord(head, rec + 32, static_cast<uint32_t>(offset));
        PutWord(head, rec + 36, static_cast<uint32_t>(inputs[i].size));
        offset += inputs[i].size;
    }
    plat::AtomicFile os;
    if (!os.BeginNative(out.string())) return Refuse(out.string() + ": cannot create: " + os.Error());
    if (!os.Write(head.data(), head.size())) return Refuse(out.string() + ": cannot write: " + os.Error());
    for (const Input& in : inputs)
        if (!CopyInto(os, in)) return false;
    if (!os.Commit()) return Refuse(out.string() + ": cannot write: " + os.Error());
    return true;
}

}  // namespace

int CreateArchive(const std::string& outArg, const std::vector<std::string>& args) {
    fs::path out(outArg);
    std::vector<fs::path> files;
    if (!Gather(args, out, files)) return 1;
    if (files.empty()) return Fail("nothing to pack: an archive needs at least one entry");

    std::vector<Input> inputs(files.size());
    // The reader adds offsets to the data base in 32 bits, so every byte must
    // lie below 4 GiB.
    uint64_t end = CArc::kHeaderSize + uint64_t{CArc::kRecordSize} * files.size();
    for (size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        inputs[i].source = files[i];
        inputs[i].size = fs::file_size(files[i], ec);
        if (ec) return Fail(files[i].string() + ": " + ec.message());
        // The engine reads no entry of 0 bytes, so such an entry could never
        // be used.
        if (inputs[i].size == 0) return Fail(files[i].string() + ": the file is empty; the engine cannot read an empty entry");
        end += inputs[i].size;
        if (end > UINT32_MAX) return Fail("the archive would be larger than 4 GiB - 1 bytes, which the engine cannot address");
    }
    if (!Name(inputs)) return 1;

    return Write(out, inputs) ? 0 : 1;
}
