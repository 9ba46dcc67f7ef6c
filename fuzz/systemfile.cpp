// The system.dat reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "engine/savedata/systemfile.h"

// Decodes the bytes over a record of default settings and encodes it again only when decoding
// succeeds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SettingsRecord settings;
    SetDefaultSettings(settings);
    if (DecodeSystemFile(data, size, settings)) EncodeSystemFile(settings);
    return 0;
}
