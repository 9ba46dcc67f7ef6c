// Entry names of archives are CP932 bytes compared without regard to the
// case of ASCII letters. The second byte of a double-byte character is
// compared exactly: 0x83 0x41 and 0x83 0x61 are two different characters
// even though the bytes look like 'A' and 'a'.
#pragma once
#include <string_view>

// True when `a` and `b` name the same entry.
bool ArcNameEqual(std::string_view a, std::string_view b);
