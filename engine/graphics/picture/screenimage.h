// ScreenImage: the decoded form of a picture for the game screens, one
// 32-bit pixel buffer (or the frame strip, or kind 2's frame buffers), and
// DecodeScreenImage, which fills it from the bytes ReadGraphicFile returned.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/graphics/screen/buffer.h"
#include "engine/graphics/picture/format.h"
#include "engine/graphics/picture/parts.h"

struct ScreenImage {
    ScreenImage() = default;
    ~ScreenImage();
    ScreenImage(const ScreenImage&) = delete;
    ScreenImage& operator=(const ScreenImage&) = delete;

    // The picture, or for kinds 1 and 3 the frames one below the other
    // (frame height = buffer height / frame count); released for kind 2.
    CBuffer m_Buffer;
    int8_t m_cKind = 0;  // 8 and 24 both stored as 24
    int m_nFrames = 0;
    int m_nSeqCount = 0;
    // Kind 2: group rectangles (nX, nY, nWidth, nHeight), frame buffers and
    // patches, prepared as for the slot.
    PartSet m_Parts{};
    std::vector<uint8_t> m_SeqTable;  // copy of the SequenceTable

    // The frame height of a strip (the buffer height for other kinds).
    int FrameHeight() const;
};

// Decodes the picture file `block` (size bytes, an EngineAlloc block such
// as ReadGraphicFile returns) into `image` and frees the block. Returns 1.
// Every read is checked against the block and every write against the
// buffer: damaged data shows "不正なグラフィック指定：" + name (title
// "ファイルリードエラー"), leaves the image as it was and returns 0.
int DecodeScreenImage(ScreenImage& image, uint8_t* block, size_t size, std::string_view name);
