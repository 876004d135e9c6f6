// The shared colour blend and the atlas program's record form of it.
#include "NColors.h"
#include "ZEPH_NColors.h"

#include <gtest/gtest.h>

namespace {

TEST(Colours, BlendAnswersInOneSharedArray)
{
    // Blend hands back the address of one array, so the second call overwrites what the first
    // pointer shows: first[0] turns from 1 to 0. Copy the values before blending again.
    float *first = NColors::Blend(NColors::Rot, 0.25f);
    EXPECT_EQ(first[0], 1.0f);
    EXPECT_EQ(first[3], 0.25f);
    float *second = NColors::Blend(NColors::Blau, 0.5f);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[0], 0.0f);
    EXPECT_EQ(first[2], 1.0f);
    EXPECT_EQ(first[3], 0.5f);

    const ZEPH_SColor *atlas = ZEPH_NColors::Blend(NColors::Gelb, 0.75f);
    EXPECT_EQ(atlas->r, 1.0f);
    EXPECT_EQ(atlas->g, 1.0f);
    EXPECT_EQ(atlas->b, 0.0f);
    EXPECT_EQ(atlas->a, 0.75f);
    // The record form also answers at one fixed address.
    EXPECT_EQ(ZEPH_NColors::Blend(NColors::Rot, 1.0f), atlas);
}

} // namespace
