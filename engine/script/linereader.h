// ReadLine: turns the physical lines of a script text (CP932, CR LF) into
// logical lines. A NUL byte or the end of the buffer ends the text.
#pragma once
#include <cstddef>
#include <cstdint>

// A logical line, joined parts included, fits in this many bytes with its NUL.
constexpr size_t kLineBufferSize = 65536;

struct ScriptCursor {
    const uint8_t* p;
    const uint8_t* end;

    uint8_t Peek(size_t k = 0) const { return static_cast<size_t>(end - p) > k ? p[k] : 0; }
    bool AtEnd() const { return p >= end || *p == 0; }
};

// Reads the next logical line into `out` (kLineBufferSize bytes, always
// NUL-terminated) and advances the cursor. Comment lines are skipped; an
// empty or ignored line gives an empty `out`. `textMode` 2 stops text lines
// from joining unless a name tag was read. Returns 1 for a line, 0 at the
// end of the text (then `out` is empty).
int ReadLine(char* out, ScriptCursor& cursor, int textMode);

// Moves the cursor past blank space and the comment lines ReadLine would
// skip, so that it stands on the physical line the next logical line
// starts on (for naming lines by their place in the source).
void SkipCommentLines(ScriptCursor& cursor);
