// The effect queue's rules: set, add, finish and clear.
#include <gtest/gtest.h>

#include "engine/scene/compose/effectqueue.h"

namespace {

std::vector<int32_t> Kinds(const CEffectQueue& q) {
    std::vector<int32_t> k;
    for (int i = 0; i < kEffectSlots; ++i) k.push_back(q.Slot(i).kind);
    return k;
}

TEST(EffectQueue, SetWritesSlotZeroAndClearsTheParallelKinds) {
    CEffectQueue q;
    EXPECT_EQ(q.Add(68, {1, 2, 3, 4, 5}), 1);
    EXPECT_EQ(q.Add(69, {1}), 2);
    q.Running().p[8] = 77;
    q.Running().p[9] = 78;
    q.Set(6, {0, 0, 1280, 720, 1000, 5000, 9, 10});
    EXPECT_EQ(Kinds(q), (std::vector<int32_t>{6, 0, 0, 0, 0, 0, 0, 0}));
    const EffectRequest& r = q.Slot(0);
    EXPECT_EQ(r.Duration(), 1000);
    EXPECT_EQ(r.Start(), 5000u);
    EXPECT_EQ(r.p[6], 9);
    EXPECT_EQ(r.p[7], 10);
    EXPECT_EQ(r.p[8], 0);  // the last two parameters are cleared
    EXPECT_EQ(r.p[9], 0);
}

TEST(EffectQueue, AddPlacesKindsAbove67InTheFirstFreeParallelSlot) {
    struct Case {
        int32_t kind;
        int slot;
    };
    // Seven parallel moves fit; the eighth is dropped. Kinds up to 67 go to
    // slot 0 whatever the parallel slots hold.
    const Case cases[] = {{68, 1}, {69, 2}, {70, 3}, {68, 4}, {65, 0}, {68, 5}, {69, 6}, {70, 7}, {68, -1}, {39, 0}};
    CEffectQueue q;
    for (const Case& c : cases) EXPECT_EQ(q.Add(c.kind, {1, 2, 3, 4, 5, 6, 7}), c.slot) << c.kind;
    EXPECT_EQ(Kinds(q), (std::vector<int32_t>{39, 68, 69, 70, 68, 68, 69, 70}));
    // Only five parameters are taken by add.
    EXPECT_EQ(q.Slot(1).p[4], 5);
    EXPECT_EQ(q.Slot(1).p[5], 0);
    EXPECT_EQ(q.Slot(0).p[5], 0);
}

TEST(EffectQueue, FinishMovesLaterSlotsForwardAndAFreedSlotIsReused) {
    CEffectQueue q;
    q.Add(65, {500});
    q.Add(68, {1});
    q.Add(69, {2});
    q.Finish();
    EXPECT_EQ(Kinds(q), (std::vector<int32_t>{68, 69, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(q.Slot(0).p[0], 1);
    EXPECT_EQ(q.Add(70, {3}), 2);
    q.Clear();
    EXPECT_EQ(Kinds(q), (std::vector<int32_t>(8, 0)));
}

}  // namespace
