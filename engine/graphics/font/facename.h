// Face names: CP932 bytes in the 32-byte field of the logical-font record.
#pragma once
#include <cstddef>
#include <string>

constexpr size_t kFaceNameSize = 32;

// The name as compared "without regard to case": ASCII letters folded,
// the trail bytes of double-byte characters kept as they are. Reads at
// most kFaceNameSize bytes.
std::string FoldFaceName(const char* name);
bool SameFaceName(const char* a, const char* b);

// Copies at most kFaceNameSize - 1 bytes, never half a double-byte
// character, and zero-fills the rest of the field.
void CopyFaceName(char* field, const char* name);
