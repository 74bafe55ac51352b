/*
 * Checks that crt::srand alone fixes the values crt::rand returns next, through state that the
 * calls share.
 */
#include "game/services/random.h"

#include <gtest/gtest.h>

TEST(Random, SeedOneGivesTheRuntimeSequence) {
    crt::srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) {
        EXPECT_EQ(crt::rand(), value);
    }
}

TEST(Random, ReseedingStartsTheSequenceAgain) {
    crt::srand(12345);
    const int first = crt::rand();
    const int second = crt::rand();
    crt::srand(12345);
    EXPECT_EQ(crt::rand(), first);
    EXPECT_EQ(crt::rand(), second);
    // Seed 0: the first state is 2531011, which gives 38.
    crt::srand(0);
    // 2531011 / 65536 is about 38.6, and dropping the fraction leaves 38.
    EXPECT_EQ(crt::rand(), 38);
}
