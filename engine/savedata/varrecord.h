// A variable as the save files store it: name, type character and value.
// The decoders build these first and hand them over only once the whole
// file has been read, so a damaged file changes nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/script/namedlist.h"

struct VarRecord {
    std::string name;
    char type = kTypeInt;
    int32_t word = 0;   // % value, or the bits of a ! value
    std::string text;   // $ value
    std::vector<VarRecord> elements;  // * value
};

VarRecord RecordOf(const NamedItem& item);
std::vector<VarRecord> RecordsOf(const NamedList& list);
// Appends the records to `list` (which the caller has cleared). False when
// memory runs out.
bool AddRecords(NamedList& list, const std::vector<VarRecord>& records);
