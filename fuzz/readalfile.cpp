// The readal.dat reader on arbitrary bytes, and the records into the read
// history as loading puts them there.
#include <cstddef>
#include <cstdint>

#include "engine/savedata/readalfile.h"
#include "engine/script/readhistory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<VarRecord> records;
    if (!DecodeReadHistory(data, size, records)) return 0;
    CReadHistory history;
    for (const VarRecord& r : records) history.AddRecord(r.name, r.word);
    EncodeReadHistory(history.List());
    return 0;
}
