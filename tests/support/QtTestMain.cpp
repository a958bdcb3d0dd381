/*
 * Runs the tests with the environment prepared before QApplication reads it, then removes the
 * temporary folders.
 */
#include "TestEnv.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    listora::test::PrepareHeadlessEnvironment();
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    listora::test::RemoveTempRoot();
    return result;
}
