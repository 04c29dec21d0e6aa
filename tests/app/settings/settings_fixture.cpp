#include "tests/app/settings/settings_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

#include "app/Storage/storageFunction.h"
#include "tests/support/runtime_fixture.h"

namespace settings_test {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string WithChecksum(const std::string& lines) {
    uint16_t fcs = CalculateChecksum(reinterpret_cast<const uint8_t*>(lines.data()), int32_t(lines.size()));
    return lines + char(fcs & 0xFF) + char(fcs >> 8);
}

std::string& RuntimeTest::Output() {
    static std::string output;
    return output;
}

void RuntimeTest::SetUp() {
    Output().clear();
    JqSetOutput([](const char* text, size_t length) { Output().append(text, length); });
    StorageSetStepHook(nullptr);
    // A panic fails the test instead of halting it for good.
    JqSetPanicHandler([](const char* text) { throw std::runtime_error(text); });
    runtime_test::ApplyCollectorStress();
}

void RuntimeTest::TearDown() {
    StorageSetStepHook(nullptr);
    JqSetOutput(nullptr);
    JqSetMarkAudit(false); // a test that failed inside an audit left it on
    // With nothing locked, a collection frees every object and string of the test.
    JqReclaimMemory();
    JqSetCollectorStress(0);
    JqSetPanicHandler(nullptr);
}

} // namespace settings_test
