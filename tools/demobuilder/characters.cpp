// The characters in every expression the story uses (kind 32), and each
// one's plain face as a part animation (kind 2) whose eyes blink.
#include <string>

#include "tools/demobuilder/art.h"
#include "tools/demobuilder/figures.h"

namespace {

// One row of the table stands for one output file. The braces fill Expression by position, so
// reordering its fields would silently change these faces.
struct Pose {
    const char* file;
    Who who;
    Expression e;
};

// File names: ak = Akari, mi = Mio, so = Souji; then the expression.
const Pose kPoses[] = {
    {"ak_smile.abm", Who::Akari, {Eyes::Smile, Brows::Soft, Mouth::Grin, 0.4, false}},
    {"ak_surprise.abm", Who::Akari, {Eyes::Wide, Brows::Raised, Mouth::Open, 0.1, false}},
    {"ak_sad.abm", Who::Akari, {Eyes::HalfLid, Brows::Worried, Mouth::Frown, 0, false}},
    {"ak_cry.abm", Who::Akari, {Eyes::Closed, Brows::Worried, Mouth::Frown, 0.3, true}},
    {"ak_angry.abm", Who::Akari, {Eyes::Open, Brows::Cross, Mouth::Pout, 0.2, false}},
    {"ak_shy.abm", Who::Akari, {Eyes::HalfLid, Brows::Soft, Mouth::Smile, 0.95, false}},
    {"mi_smile.abm", Who::Mio, {Eyes::Smile, Brows::Soft, Mouth::Smile, 0.25, false}},
    {"mi_sad.abm", Who::Mio, {Eyes::HalfLid, Brows::Worried, Mouth::Neutral, 0, false}},
    {"mi_surprise.abm", Who::Mio, {Eyes::Wide, Brows::Raised, Mouth::Open, 0, false}},
    {"mi_far.abm", Who::Mio, {Eyes::Narrow, Brows::Soft, Mouth::Neutral, 0, false}},
    {"mi_cry.abm", Who::Mio, {Eyes::Open, Brows::Worried, Mouth::Smile, 0.2, true}},
    {"so_laugh.abm", Who::Souji, {Eyes::Smile, Brows::Soft, Mouth::Laugh, 0, false}},
    {"so_stern.abm", Who::Souji, {Eyes::Narrow, Brows::Cross, Mouth::Neutral, 0, false}},
    {"so_sad.abm", Who::Souji, {Eyes::Closed, Brows::Worried, Mouth::Frown, 0, false}},
};

// The row number is a template argument, so each pose becomes a plain function with nothing to
// capture, the same shape as the other jobs.
template <int I>
void PoseJob(GameFolder& out) {
    const Pose& p = kPoses[I];
    Canvas c(kFigureWidth, kFigureHeight);
    DrawFigure(c, p.who, p.e);
    out.Picture32(p.file, c);
}

// Copies the box row by row into a tightly packed picture. The box must lie wholly inside the full
// picture, since the indices are not clamped.
BgraPicture Crop(const BgraPicture& full, const EyeBox& b) {
    BgraPicture out;
    out.width = b.w;
    out.height = b.h;
    out.pixels.resize(size_t(b.w) * size_t(b.h) * 4);
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w * 4; ++x)
            out.pixels[size_t(y) * size_t(b.w) * 4 + size_t(x)] =
                full.pixels[(size_t(b.y + y) * size_t(full.width) + size_t(b.x)) * 4 + size_t(x)];
    return out;
}

// Frame 0 is the whole figure with open eyes; group 1 holds the half-shut
// and shut eyes. The eye group blinks (play mode 1) through 0, 1, 2, 1,
// frame index 0 standing for the open eyes of the base.
void Blinking(GameFolder& out, const char* file, Who who, Expression open) {
    // Both copies start from the open face and change only the eyes. Whatever differs outside the
    // eye rectangle would be lost, because only that rectangle is kept from them.
    Expression half = open, shut = open;
    half.eyes = Eyes::HalfLid;
    shut.eyes = Eyes::Closed;
    Canvas a(kFigureWidth, kFigureHeight), b(kFigureWidth, kFigureHeight), c(kFigureWidth, kFigureHeight);
    DrawFigure(a, who, open);
    DrawFigure(b, who, half);
    DrawFigure(c, who, shut);
    const EyeBox box = EyeRectangle(who);
    std::vector<PartFrameSource> frames;
    frames.push_back({0, 0, 0, a.ToBgra()});
    // The crop is stored with the place it was cut from, so the patch lands exactly over the eyes
    // of frame 0.
    frames.push_back({box.x, box.y, 1, Crop(b.ToBgra(), box)});
    frames.push_back({box.x, box.y, 1, Crop(c.ToBgra(), box)});
    // The numbers index the frames vector as a whole, not within a group, so the order of the
    // pushes above matters: 1 is half shut, 2 is shut. The last 1 reopens the eyes by way of the
    // half-shut frame before the loop returns to 0.
    std::vector<PictureSequence> sequences{{0, {0}}, {1, {0, 1, 2, 1}}};
    out.PartAnimation(file, kFigureWidth, kFigureHeight, frames, sequences);
}

void AkariPlain(GameFolder& out) { Blinking(out, "ak_normal.abm", Who::Akari, {Eyes::Open, Brows::Neutral, Mouth::Smile, 0.1, false}); }
void MioPlain(GameFolder& out) { Blinking(out, "mi_normal.abm", Who::Mio, {Eyes::Open, Brows::Soft, Mouth::Neutral, 0, false}); }
void SoujiPlain(GameFolder& out) { Blinking(out, "so_normal.abm", Who::Souji, {Eyes::Open, Brows::Neutral, Mouth::Smile, 0, false}); }

// The fold over the comma operator pushes the jobs from left to right, in table order.
template <int... I>
void AddPoses(std::vector<Job>& jobs, std::integer_sequence<int, I...>) {
    (jobs.push_back(PoseJob<I>), ...);
}

}  // namespace

void AddCharacterJobs(std::vector<Job>& jobs) {
    // The count comes from the table itself: its 14 rows give PoseJob<0> to PoseJob<13>, and a new
    // row gets its job without any change here. The blinking faces are not in the table and have
    // to be listed by hand below.
    AddPoses(jobs, std::make_integer_sequence<int, int(std::size(kPoses))>());
    jobs.insert(jobs.end(), {AkariPlain, MioPlain, SoujiPlain});
}
