/*
 * Runs the serial console's open, print and close functions against a pseudo-terminal, reading at
 * the master end what the console writes to the slave. Opens are counted: the first configures the
 * port and sets uart_fd, later ones share it, and the last close restores the earlier terminal
 * settings. Calls return 0 on success and 2 on failure, including a print or close with no port
 * open.
 */
#include "app/FactorySystem/SerialConsole.h"
#include "tests/support/serial_pty.h"
#include "tests/support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace factory_test {
namespace {

class SerialConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        // Settings the console must replace and then give back.
        termios tio = pty_.Settings();
        cfsetispeed(&tio, B9600);
        cfsetospeed(&tio, B9600);
        // Echo, line mode and output processing are all things the console must switch off, so a
        // missed setting or a missed restore is visible.
        tio.c_lflag |= ECHO | ICANON;
        tio.c_oflag |= OPOST | ONLCR;
        pty_.SetSettings(tio);
        // Read back from the terminal instead of copying tio, so later comparisons use what the
        // driver really holds.
        before_ = pty_.Settings();
        FactorySystem::SetSerialDevice(pty_.SlavePath());
    }
    void TearDown() override {
        // Each successful close drops one open, so the loop also releases the port when a test
        // stopped early with several opens outstanding.
        while (HGL_CloseUART() == 0) {
        }
    }
    static bool Same(const termios& a, const termios& b) {
        // Compared field by field, because a comparison of the raw structures could trip over
        // padding.
        return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
               a.c_lflag == b.c_lflag && cfgetospeed(&a) == cfgetospeed(&b) &&
               std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
    }
    testing_support::SerialPty pty_;
    termios before_{};
};

TEST_F(SerialConsoleTest, RawPortWhileOpenAndTheOldSettingsAfterwards) {
    ASSERT_EQ(HGL_OpenUART(), 0);
    EXPECT_GE(uart_fd, 0);
    const termios open = pty_.Settings();
    EXPECT_EQ(cfgetospeed(&open), speed_t(B115200));
    EXPECT_EQ(open.c_cflag & (CSIZE | CLOCAL | CREAD), tcflag_t(CS8 | CLOCAL | CREAD));
    EXPECT_EQ(open.c_iflag, tcflag_t(IGNPAR));
    EXPECT_EQ(open.c_oflag, 0u);
    EXPECT_EQ(open.c_lflag, 0u);
    EXPECT_EQ(open.c_cc[VMIN], 1);
    EXPECT_EQ(open.c_cc[VTIME], 0);
    // Exactly the bytes given: no output processing turns "\n" into "\r\n".
    EXPECT_EQ(HGL_PrintStringUART("Hello! Serial is now active\r\n"), 0);
    // An empty string succeeds and adds no bytes to the 29 read next.
    EXPECT_EQ(HGL_PrintStringUART(""), 0);
    EXPECT_EQ(pty_.ReadExactly(29), "Hello! Serial is now active\r\n");
    EXPECT_EQ(HGL_CloseUART(), 0);
    EXPECT_EQ(uart_fd, -1);
    EXPECT_TRUE(Same(pty_.Settings(), before_));
}

TEST_F(SerialConsoleTest, InputWaitingBeforeTheOpenIsFlushed) {
    termios quiet = before_;
    // Without echo the terminal does not send the noise back to the master. Line mode stays on, so
    // the text needs its newline to count as waiting input.
    quiet.c_lflag &= ~tcflag_t(ECHO);
    pty_.SetSettings(quiet);
    pty_.WriteToSlave("jig noise\n");
    ASSERT_TRUE(pty_.WaitSlaveInput());
    ASSERT_GT(pty_.PendingInput(), 0);
    ASSERT_EQ(HGL_OpenUART(), 0);
    EXPECT_EQ(pty_.PendingInput(), 0);
}

TEST_F(SerialConsoleTest, OverlappingOpensShareThePort) {
    ASSERT_EQ(HGL_OpenUART(), 0); // a screen holds the port
    const int fd = uart_fd;
    ASSERT_EQ(HGL_OpenUART(), 0); // a command opens, prints and closes around a line
    EXPECT_EQ(uart_fd, fd);
    EXPECT_EQ(HGL_PrintStringUART("TEST MESSAGEA\r\n"), 0);
    // This close succeeds but only gives up the command's share; the descriptor and the raw
    // settings stay for the screen.
    EXPECT_EQ(HGL_CloseUART(), 0);
    EXPECT_EQ(uart_fd, fd);
    EXPECT_FALSE(Same(pty_.Settings(), before_)); // still configured for the screen
    testing_support::TempDir dir;
    std::ofstream(dir.file("other")) << "";
    EXPECT_EQ(HGL_PrintStringUART("SEN: 5\r\n"), 0); // the screen's next line still arrives
    // 15 bytes from the command's line and 8 from the screen's, in the order they were printed.
    EXPECT_EQ(pty_.ReadExactly(23), "TEST MESSAGEA\r\nSEN: 5\r\n");
    EXPECT_EQ(HGL_CloseUART(), 0);
    EXPECT_TRUE(Same(pty_.Settings(), before_));
    EXPECT_EQ(HGL_CloseUART(), 2);
    EXPECT_EQ(HGL_PrintStringUART("late\r\n"), 2);
    std::ifstream other(dir.file("other"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "");
}

TEST_F(SerialConsoleTest, PortsThatCannotBeOpened) {
    testing_support::TempDir dir;
    std::ofstream(dir.file("plain")) << "x";
    // The plain file and /dev/null exist but are not terminals, so they must fail just like the
    // missing path and leave no open counted.
    for (const std::string& path : {dir.file("missing"), dir.file("plain"), std::string("/dev/null")}) {
        FactorySystem::SetSerialDevice(path);
        EXPECT_EQ(HGL_OpenUART(), 2) << path;
        EXPECT_EQ(uart_fd, -1);
        EXPECT_EQ(HGL_PrintStringUART("x"), 2);
        EXPECT_EQ(HGL_CloseUART(), 2);
    }
}

TEST_F(SerialConsoleTest, AWriteThatFailsReportsIt) {
    ASSERT_EQ(HGL_OpenUART(), 0);
    // Closing the master hangs up the slave, so the write fails although the console still holds
    // its descriptor.
    pty_.CloseMaster();
    EXPECT_EQ(HGL_PrintStringUART("lost\r\n"), 2);
    EXPECT_EQ(HGL_PrintStringUART(nullptr), 2);
}

} // namespace
} // namespace factory_test
