// Palette reduction for the 8-bit kinds: exact palettes when a picture has
// at most 256 colours, median cut otherwise.
#include <algorithm>
#include <unordered_map>

#include "tools/common/picwriter.h"

namespace {

// One distinct colour of the histogram; `count`, its number of pixels, weights the medians and
// means. Channel 0 is red, 1 green and 2 blue, the reverse of the byte order in pixels and
// palette.
struct Colour {
    uint32_t rgb;  // blue << 16 | green << 8 | red
    uint64_t count;
    int Channel(int c) const { return int(rgb >> (8 * c)) & 0xFF; }
};

// Alpha is dropped, so pixels that differ only in alpha share one histogram entry.
uint32_t Pack(const uint8_t* bgra) { return uint32_t(bgra[0]) << 16 | uint32_t(bgra[1]) << 8 | bgra[2]; }

void SetEntry(IndexedPicture& out, size_t i, int b, int g, int r) {
    out.palette[4 * i] = uint8_t(b);
    out.palette[4 * i + 1] = uint8_t(g);
    out.palette[4 * i + 2] = uint8_t(r);
    out.palette[4 * i + 3] = 0;
}

// A box of colours [begin, end) of the histogram.
struct Box {
    size_t begin, end;
};

// Starting `range` at -1 lets channel 0 win even at width 0; on equal widths the lower channel
// stays.
int WidestChannel(const std::vector<Colour>& colours, const Box& box, int& range) {
    int best = 0;
    range = -1;
    for (int c = 0; c < 3; ++c) {
        int lo = 255, hi = 0;
        for (size_t i = box.begin; i < box.end; ++i) {
            lo = std::min(lo, colours[i].Channel(c));
            hi = std::max(hi, colours[i].Channel(c));
        }
        if (hi - lo > range) {
            range = hi - lo;
            best = c;
        }
    }
    return best;
}

// Splits boxes at the weighted median of their widest channel until there
// are `limit` boxes or none can be split.
std::vector<Box> MedianCut(std::vector<Colour>& colours, size_t limit) {
    std::vector<Box> boxes{{0, colours.size()}};
    while (boxes.size() < limit) {
        size_t pick = boxes.size();
        int pickRange = 0;
        int pickChannel = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            if (boxes[b].end - boxes[b].begin < 2) continue;
            int range;
            int channel = WidestChannel(colours, boxes[b], range);
            if (range > pickRange) {
                pickRange = range;
                pick = b;
                pickChannel = channel;
            }
        }
        if (pick == boxes.size()) break;
        Box box = boxes[pick];
        // Only the chosen box's stretch is reordered, so the bounds of the other boxes still name
        // the same colours.
        std::sort(colours.begin() + long(box.begin), colours.begin() + long(box.end),
                  [&](const Colour& a, const Colour& b) { return a.Channel(pickChannel) < b.Channel(pickChannel); });
        uint64_t total = 0;
        for (size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
        uint64_t half = 0;
        size_t cut = box.begin + 1;
        // Stops one short of the end so the right half keeps at least one colour. Counts 1, 1, 8
        // total 10: the running sums 1 and 2 stay below half, and the cut falls before the third
        // colour.
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            half += colours[i].count;
            cut = i + 1;
            if (half * 2 >= total) break;
        }
        boxes[pick] = {box.begin, cut};
        boxes.push_back({cut, box.end});
    }
    return boxes;
}

}  // namespace

// `picture.pixels` must hold 4 bytes for each of width x height pixels. A histogram of the counted
// pixels yields the palette and a colour-to-entry lookup; a second pass turns pixels into indexes
// through that lookup.
IndexedPicture QuantisePicture(const BgraPicture& picture, bool alphaAsMask) {
    IndexedPicture out;
    out.width = picture.width;
    out.height = picture.height;
    const size_t n = size_t(picture.width) * size_t(picture.height);
    out.index.assign(n, 0);
    out.mask.assign(n, 255);
    auto counted = [&](size_t i) { return !alphaAsMask || picture.pixels[4 * i + 3] != 0; };

    std::unordered_map<uint32_t, uint64_t> histogram;
    for (size_t i = 0; i < n; ++i) {
        if (alphaAsMask) out.mask[i] = picture.pixels[4 * i + 3];
        if (counted(i)) ++histogram[Pack(&picture.pixels[4 * i])];
    }
    std::vector<Colour> colours;
    colours.reserve(histogram.size());
    for (const auto& [rgb, count] : histogram) colours.push_back({rgb, count});
    // The hash map's order is unspecified; sorting makes the palette order depend on the colours
    // alone.
    std::sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) { return a.rgb < b.rgb; });

    std::unordered_map<uint32_t, uint8_t> lookup;
    // With no counted pixel the palette stays all zero and each index 0.
    if (colours.size() <= 256) {
        for (size_t i = 0; i < colours.size(); ++i) {
            const Colour& c = colours[i];
            SetEntry(out, i, c.Channel(2), c.Channel(1), c.Channel(0));
            lookup[c.rgb] = uint8_t(i);
        }
    } else {
        std::vector<Box> boxes = MedianCut(colours, 256);
        for (size_t b = 0; b < boxes.size(); ++b) {
            uint64_t sum[3] = {0, 0, 0};
            uint64_t total = 0;
            for (size_t i = boxes[b].begin; i < boxes[b].end; ++i) {
                for (int c = 0; c < 3; ++c) sum[c] += uint64_t(colours[i].Channel(c)) * colours[i].count;
                total += colours[i].count;
            }
            int mean[3];
            // Rounded to nearest: value 10 three times and 13 once sum to 43, and (43 + 2) / 4
            // gives 11. `total` cannot be 0, as each box holds a colour seen at least once.
            for (int c = 0; c < 3; ++c) mean[c] = int((sum[c] + total / 2) / total);
            SetEntry(out, b, mean[2], mean[1], mean[0]);
        }
        // Each colour takes the nearest palette entry, which need not be
        // that of its own box.
        for (const Colour& c : colours) {
            int best = 0;
            long bestDistance = -1;
            for (size_t e = 0; e < boxes.size(); ++e) {
                long d = 0;
                for (int ch = 0; ch < 3; ++ch) {
                    // Entries are stored blue first, so channel 0 (red) sits at offset 2.
                    long diff = long(c.Channel(ch)) - long(out.palette[4 * e + 2 - size_t(ch)]);
                    d += diff * diff;
                }
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    best = int(e);
                }
            }
            lookup[c.rgb] = uint8_t(best);
        }
    }
    // Pixels not counted have no lookup entry; they keep index 0, which may be a real colour, and
    // their mask of 0 marks them transparent.
    for (size_t i = 0; i < n; ++i) {
        if (counted(i)) out.index[i] = lookup[Pack(&picture.pixels[4 * i])];
    }
    return out;
}
