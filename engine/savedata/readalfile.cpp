/*
 * Writes and reads the read history as a run of key, type and value records closed by a zero word;
 * the decoder gathers them in a local list and hands it over only when the whole file was
 * accepted.
 */
#include "engine/savedata/readalfile.h"

#include "engine/savedata/words.h"

std::vector<uint8_t> EncodeReadHistory(const NamedList& records) {
    CWordWriter w;
    for (const NamedItem* i = records.Head(); i; i = i->next) {
        w.Padded(i->Name());
        w.Word(kTypeInt);
        w.Word(i->Int());
    }
    w.Word(0);
    return std::move(w.Bytes());
}

bool DecodeReadHistory(const uint8_t* bytes, size_t size, std::vector<VarRecord>& records) {
    std::vector<VarRecord> out;
    if (size > 0) {
        CWordReader r(bytes, size);
        while (r.Ok()) {
            // A key with text begins with a nonzero byte, so a zero here is the end word. Running
            // out of bytes without it makes the reader fail and the file is refused.
            if (r.Remaining() >= 4 && bytes[r.Position()] == 0) {
                r.Word();
                break;
            }
            VarRecord rec;
            rec.name = r.Padded();
            if (r.Word() != kTypeInt) return false;
            rec.word = r.Word();
            out.push_back(std::move(rec));
        }
        if (!r.Ok()) return false;
    }
    records = std::move(out);
    return true;
}
