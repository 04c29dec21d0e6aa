// Shared pieces of the settings tests: a runtime that is emptied after each test, the
// console output captured, a temporary folder and small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Storage/storageEntry.h"
#include "kit/runtime/jq.h"
#include "tests/support/temp_dir.h"

namespace settings_test {

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// The lines followed by their checksum, least significant byte first.
std::string WithChecksum(const std::string& lines);

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // What JqPrint and JqTrace printed during the test.
    static std::string& Output();
    static XString S(const char* text) { return JqNewStringAnsi(text); }
    static std::string A(XString s) { return ConvertXStringToAnsi(s); }

    testing_support::TempDir dir_;
};

} // namespace settings_test
