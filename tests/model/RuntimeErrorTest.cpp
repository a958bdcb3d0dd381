/*
 * Checks that the error box text puts number and description on separate lines, with exact
 * spacing.
 */
#include "RuntimeError.h"

#include <gtest/gtest.h>

using namespace listora;

TEST(RuntimeError, ErrorBoxTextJoinsNumberAndDescriptionWithCrLf) {
    const RuntimeError error(53, "File not found");
    EXPECT_EQ(ErrorBoxText(error), "Error Number: 53\r\nDescription : File not found");
    EXPECT_EQ(error.Number(), 53);
}
