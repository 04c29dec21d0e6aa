#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "tests/os/os_fixture.h"
#include "tests/support/temp_dir.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace os_test {
namespace {

// Kernel files come from a proc folder of a temporary directory.
class ProcTest : public OsTest {
protected:
    void SetUp() override {
        OsTest::SetUp();
        ASSERT_EQ(mkdir(dir_.file("proc").c_str(), 0755), 0);
        sim::board::SetProcRoot(dir_.path());
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_.file("proc/" + name), std::ios::binary) << text;
    }
    std::string Path(const std::string& name) const { return dir_.file("proc/" + name); }

    testing_support::TempDir dir_;
};

const char kMtd[] = "dev:    size   erasesize  name\n"
                    "mtd0: 00100000 00020000 \"boot\"\n"
                    "mtd5: 00800000 00020000 \"adobe\"\n"
                    "mtd12: 00400000 00020000 \"rootfs\"\n";

using MtdTest = ProcTest;

TEST_F(MtdTest, FindsThePartitionsMtdNumber) {
    Write("mtd", kMtd);
    int n = -1;
    EXPECT_EQ(NoltCore_GetMTDMountPoint("adobe", &n), NOLTCORE_SUCCESS);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(NoltCore_GetMTDMountPoint("rootfs", &n), NOLTCORE_SUCCESS);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(NoltCore_GetMTDMountPoint("adob", &n), NOLTCORE_FAILURE);
    EXPECT_EQ(NoltCore_GetMTDMountPoint("name", &n), NOLTCORE_FAILURE); // the heading is no entry
    EXPECT_EQ(NoltCore_GetMTDMountPoint(nullptr, &n), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_GetMTDMountPoint("adobe", nullptr), NOLTCORE_INVALID_PARAMETER);
}

TEST_F(MtdTest, MissingOrGarbledTableFindsNothing) {
    int n = -1;
    EXPECT_EQ(NoltCore_GetMTDMountPoint("adobe", &n), NOLTCORE_FAILURE);
    Write("mtd", "dev: size erasesize name\nmtdX: zz 00 \"adobe\"\nmtd7 00 00 adobe\n\n\"\n");
    EXPECT_EQ(NoltCore_GetMTDMountPoint("adobe", &n), NOLTCORE_FAILURE);
    EXPECT_EQ(n, -1);
}

TEST_F(MtdTest, MountsTheBlockDeviceOfTheFileSystemType) {
    Write("mtd", kMtd);
    struct Case {
        const char* type;
        const char* device;
    } cases[] = {{"yaffs2", "/dev/mtdblock5"},
                 {"cramfs", "/dev/romblock5"},
                 {"cramfsx", "/dev/romblock5"},
                 {"cram", "/dev/mtdblock5"}};
    for (const Case& c : cases) {
        sim::board::Reset();
        sim::board::SetProcRoot(dir_.path());
        EXPECT_EQ(NoltCore_MountPartitionName("adobe", "/mnt/adobe", c.type, 1), NOLTCORE_SUCCESS);
        auto mounts = sim::board::Mounts();
        ASSERT_EQ(mounts.size(), 1u) << c.type;
        EXPECT_EQ(mounts[0].source, c.device);
        EXPECT_EQ(mounts[0].target, "/mnt/adobe");
        EXPECT_EQ(mounts[0].type, c.type);
        EXPECT_EQ(mounts[0].flags, 1u);
        EXPECT_FALSE(mounts[0].data);
    }
}

TEST_F(MtdTest, PartitionMountFailures) {
    Write("mtd", kMtd);
    EXPECT_EQ(NoltCore_MountPartitionName("flash", "/mnt/x", "yaffs2", 0), NOLTCORE_FAILURE);
    EXPECT_TRUE(sim::board::Mounts().empty()); // nothing mounted for an unlisted name
    EXPECT_EQ(NoltCore_MountPartitionName(nullptr, "/mnt/x", "yaffs2", 0), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_MountPartitionName("adobe", nullptr, "yaffs2", 0), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_MountPartitionName("adobe", "/mnt/x", nullptr, 0), NOLTCORE_INVALID_PARAMETER);
    sim::board::SetMountError(EBUSY);
    EXPECT_EQ(NoltCore_MountPartitionName("adobe", "/mnt/x", "yaffs2", 0), NOLTCORE_FAILURE);
}

TEST_F(MtdTest, PlainMountAndUnmount) {
    int data = 0;
    EXPECT_EQ(NoltCore_MountPartition("/dev/sda1", "/mnt/usb", "vfat", 0, &data), NOLTCORE_SUCCESS);
    ASSERT_EQ(sim::board::Mounts().size(), 1u);
    EXPECT_TRUE(sim::board::Mounts()[0].data);
    EXPECT_EQ(NoltCore_MountPartition(nullptr, "/mnt/usb", "vfat", 0, nullptr), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_MountPartition("/dev/sda1", nullptr, "vfat", 0, nullptr), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_UnMountPartition("/mnt/usb"), NOLTCORE_SUCCESS);
    EXPECT_EQ(sim::board::Umounts(), std::vector<std::string>{"/mnt/usb"});
    EXPECT_EQ(NoltCore_UnMountPartition(nullptr), NOLTCORE_INVALID_PARAMETER);
    sim::board::SetMountError(ENODEV);
    sim::board::SetUmountError(EINVAL);
    EXPECT_EQ(NoltCore_MountPartition("/dev/sda1", "/mnt/usb", "vfat", 0, nullptr), NOLTCORE_FAILURE);
    EXPECT_EQ(NoltCore_UnMountPartition("/mnt/usb"), NOLTCORE_FAILURE);
}

using MountProbeTest = ProcTest;

TEST_F(MountProbeTest, PatternAnywhereInAWholeLine) {
    const std::string longOptions(150, 'o');
    Write("mounts", "rootfs / rootfs rw 0 0\n"
                    "/dev/mtdblock5 /mnt/adobe yaffs2 rw," +
                        longOptions + " 0 0\n" + "/dev/sda1 /mnt/usb/" + std::string(90, 'x') +
                        "/media vfat rw 0 0");
    struct Case {
        const char* pattern;
        int mounted;
    } cases[] = {{"/mnt/adobe", 1}, {"/media", 1}, {"o 0 0", 1}, {"/mnt/flash", 0}, {"rootfs / rootfs", 1}};
    for (const Case& c : cases) {
        int flag = -1;
        EXPECT_EQ(NoltCore_IsMounted(c.pattern, &flag), NOLTCORE_SUCCESS);
        EXPECT_EQ(flag, c.mounted) << c.pattern;
    }
    EXPECT_EQ(NoltCore_IsMounted(nullptr, nullptr), NOLTCORE_INVALID_PARAMETER);
}

TEST_F(MountProbeTest, MissingMountsFileLeavesTheFlag) {
    int flag = 7;
    char type[NOLTCORE_FSTYPE_SIZE] = "keep";
    EXPECT_EQ(NoltCore_IsMounted("/mnt", &flag), NOLTCORE_FAILURE);
    EXPECT_EQ(NoltCore_IsMounted_File("/mnt", &flag, type), NOLTCORE_FAILURE);
    EXPECT_EQ(flag, 7);
    EXPECT_STREQ(type, "keep");
}

TEST_F(MountProbeTest, FileSystemTypeOfTheMatchingLine) {
    struct Case {
        const char* line;
        const char* type;
        const char* printed;
    } cases[] = {
        {"/dev/sda1 /mnt/usb vfat rw 0 0", "vfat", "This is vfat\n"},
        {"/dev/sda1 /mnt/usb ext2 rw 0 0", "ext2", "This is ext2\n"},
        {"/dev/sda1 /mnt/usb ext3 rw 0 0", "ext3", "This is ext3\n"},
        {"/dev/sda1 /mnt/usb ntfs rw 0 0", "ntfs", "This is ntfs\n"},
        {"/dev/sda1 /mnt/usb fuseblk rw 0 0", "ntfs", "This is ntfs fuseblk\n"},
        {"/dev/sda1 /mnt/usb ext2 rw,vfat 0 0", "vfat", "This is vfat\n"}, // vfat is looked for first
        {"/dev/sda1 /mnt/usb exfat rw 0 0", "unknown", "unknown\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Write("mounts", std::string("proc /proc proc rw 0 0\n") + c.line + "\n");
        int flag = -1;
        char type[NOLTCORE_FSTYPE_SIZE] = "";
        CaptureStdout();
        EXPECT_EQ(NoltCore_IsMounted_File("/mnt/usb", &flag, type), NOLTCORE_SUCCESS);
        EXPECT_EQ(GetCapturedStdout(), c.printed);
        EXPECT_EQ(flag, 1);
        EXPECT_STREQ(type, c.type);
    }
    int flag = -1;
    char type[NOLTCORE_FSTYPE_SIZE] = "keep";
    EXPECT_EQ(NoltCore_IsMounted_File("/mnt/none", &flag, type), NOLTCORE_SUCCESS);
    EXPECT_EQ(flag, 0);
    EXPECT_STREQ(type, "keep");
}

TEST(FindMatch, Positions) {
    struct Case {
        const char* text;
        const char* word;
        int index;
    } cases[] = {{"abc vfat", "vfat", 4}, {"vfat", "vfat", 0}, {"abc", "vfat", -1}, {"", "vfat", -1},
                 {"abc", "", 0},          {"", "", -1},        {nullptr, "a", -1},  {"vfvfat", "vfat", 2}};
    for (const Case& c : cases)
        EXPECT_EQ(find_match(c.text, c.word), c.index) << (c.text ? c.text : "(null)") << " / " << c.word;
}

using NfsBootTest = ProcTest;

TEST_F(NfsBootTest, CommandLineOfARegularFile) {
    const std::string pad(1100, 'p');
    struct Case {
        std::string cmdline;
        int nfs;
    } cases[] = {
        {"console=ttyS0 root=/dev/nfs nfsroot=10.0.0.1:/srv\n", 1},
        {"console=ttyS0 root=/dev/mtdblock3 rootfstype=squashfs\n", 0},
        {"", 0},
        {pad.substr(0, 1010) + " /dev/nfs", 1}, // ends at byte 1019
        {pad.substr(0, 1016) + " /dev/nfs", 0}, // runs past byte 1023
        {pad + " root=/dev/nfs", 0},            // beyond the 1024 bytes read
    };
    for (const Case& c : cases) {
        Write("cmdline", c.cmdline);
        int flag = -1;
        EXPECT_EQ(NoltCore_IsNFSBoot(&flag), NOLTCORE_SUCCESS);
        EXPECT_EQ(flag, c.nfs) << c.cmdline.size();
    }
}

// The kernel reports size 0 for its command line; a pipe does the same.
TEST_F(NfsBootTest, CommandLineOfSizeZeroEndsAtTheFirstUnusualCharacter) {
    struct Case {
        std::string cmdline;
        int nfs;
    } cases[] = {
        {"console=ttyS0\troot=/dev/nfs rw\n", 1},
        {"console=ttyS0 {root=/dev/nfs}\n", 0},
        {std::string("console=ttyS0 \0root=/dev/nfs\n", 30), 0},
        {"mem=512M root=/dev/mtdblock2\n", 0},
    };
    ASSERT_EQ(mkfifo(Path("cmdline").c_str(), 0600), 0);
    for (const Case& c : cases) {
        std::thread kernel([&] {
            const int fd = open(Path("cmdline").c_str(), O_WRONLY);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(write(fd, c.cmdline.data(), c.cmdline.size()), static_cast<ssize_t>(c.cmdline.size()));
            close(fd);
        });
        int flag = -1;
        EXPECT_EQ(NoltCore_IsNFSBoot(&flag), NOLTCORE_SUCCESS);
        kernel.join();
        EXPECT_EQ(flag, c.nfs) << c.cmdline;
    }
}

TEST_F(NfsBootTest, NoCommandLineIsNoNetworkBoot) {
    int flag = -1;
    EXPECT_EQ(NoltCore_IsNFSBoot(&flag), NOLTCORE_SUCCESS);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(NoltCore_IsNFSBoot(nullptr), NOLTCORE_INVALID_PARAMETER);
    EXPECT_EQ(NoltCore_SetRunStatus(0), NOLTCORE_SUCCESS);
}

// The process end never returns: it runs in a child whose hook checks two rounds of steps.
void CheckProcessEnd(const char*) {
    const std::vector<std::string> round = {"killpg 3", "raise 3", "raise 9", "kill 9", "system reboot"};
    const auto steps = sim::board::ProcessEndSteps();
    if (steps.size() < 2 * round.size())
        return;
    std::fflush(stdout);
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i] != round[i % round.size()])
            _exit(1);
    _exit(0);
}

TEST(ProcessEndDeathTest, RepeatsEveryStepUntilTheProcessEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO); // the print is matched on the child's error output
            sim::board::Reset();
            sim::board::SetProcessEndHook(CheckProcessEnd);
            NoltCore_Kill();
        },
        testing::ExitedWithCode(0), "Trouble killing app");
}

} // namespace
} // namespace os_test
