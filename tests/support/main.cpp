#include <gmock/gmock.h>

// The engine and the game are singletons that start once, so tests cannot share a process. CTest runs them one by one.
int main(int argc, char** argv) {
    struct OneTestOnly : testing::EmptyTestEventListener {
        void OnTestProgramStart(const testing::UnitTest& tests) override {
            if (tests.test_to_run_count() <= 1) return;
            std::fputs("Each test needs its own process: run ctest, or pick one with --gtest_filter.\n", stderr);
            std::exit(EXIT_FAILURE);
        }
    };
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneTestOnly);
    return RUN_ALL_TESTS();
}
