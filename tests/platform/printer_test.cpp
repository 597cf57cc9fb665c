// The printer sink: the three channels in order, appending, unreachable
// targets, and a command as the target.

#include "platform/printer.h"

#include "platform/text_file.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {
namespace {

class PrinterTest : public testing::Test {
  protected:
    void SetUp() override {
        g.platform.printer = PrinterState{};
        std::filesystem::remove(outputPath);
    }
    void TearDown() override {
        closePrinter();
        std::filesystem::remove(outputPath);
    }
    static std::string printed(const std::string& p) {
        std::vector<uint8_t> bytes;
        if (!loadWholeFile(p, bytes)) return "(no file)";
        return {bytes.begin(), bytes.end()};
    }
    // Named after the test, so that tests run in parallel never share it.
    const std::string outputPath =
        (std::filesystem::path(testing::TempDir()) /
         ("velmora_printer_" +
          std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".prn"))
            .string();
};

TEST_F(PrinterTest, ThreeChannelsArriveInOrder) {
    setPrinterTarget(outputPath);
    printerSendByte(27);
    printerSendByte('@');
    printerPrintText("L1 = 1.0000E-01 uH");
    printerLineEnd();
    printerDeviceWrite("dropped: the device is not open");
    ASSERT_TRUE(printerDeviceOpen());
    printerDeviceWrite(std::string_view("\x1b*\0\x02", 4));
    printerSendByte(0);
    printerDeviceClose();
    printerPrintText("end");
    closePrinter();
    const std::string deviceBytes("\x1b*\0\x02", 4);
    EXPECT_EQ(printed(outputPath),
              "\x1b@L1 = 1.0000E-01 uH\r\n" + deviceBytes + std::string(1, '\0') + "end");
}

TEST_F(PrinterTest, LineEndsAndDeviceCloseReachTheFileAtOnce) {
    setPrinterTarget(outputPath);
    printerPrintText("row");
    printerLineEnd();
    EXPECT_EQ(printed(outputPath), "row\r\n");
    ASSERT_TRUE(printerDeviceOpen());
    printerDeviceWrite("band");
    printerDeviceClose();
    EXPECT_EQ(printed(outputPath), "row\r\nband");
}

TEST_F(PrinterTest, AppendsToWhatIsThere) {
    {
        std::FILE* f = std::fopen(outputPath.c_str(), "wb");
        std::fputs("earlier run\r\n", f);
        std::fclose(f);
    }
    setPrinterTarget(outputPath);
    printerPrintText("first");
    printerLineEnd();
    closePrinter();
    printerPrintText("second");
    printerLineEnd();
    closePrinter();
    EXPECT_EQ(printed(outputPath), "earlier run\r\nfirst\r\nsecond\r\n");
}

TEST_F(PrinterTest, NothingIsOpenedBeforeTheFirstByte) {
    setPrinterTarget(outputPath);
    closePrinter();
    EXPECT_FALSE(std::filesystem::exists(outputPath));
}

TEST_F(PrinterTest, AnUnreachableTargetMakesPrintingDoNothing) {
    for (const std::string& target :
         {(std::filesystem::path(testing::TempDir()) / "no_such_folder" / "x.prn").string(),
          std::string("|"), std::string("")}) {
        setPrinterTarget(target);
        printerSendByte('A');
        printerPrintText("text");
        printerLineEnd();
        EXPECT_FALSE(printerDeviceOpen()) << target;
        printerDeviceWrite("bytes");
        printerDeviceClose();
        EXPECT_EQ(g.platform.printer.sinkFailed, 1) << target;
        EXPECT_EQ(g.platform.printer.sink, nullptr) << target;
        closePrinter();
    }
    // A new target is tried afresh.
    setPrinterTarget(outputPath);
    printerPrintText("ok");
    closePrinter();
    EXPECT_EQ(printed(outputPath), "ok");
}

TEST_F(PrinterTest, ACommandReceivesTheBytes) {
    setPrinterTarget("|cat > '" + outputPath + "'");
    printerPrintText("piped");
    printerLineEnd();
    printerSendByte(0x0c);
    closePrinter(); // waits for the command
    EXPECT_EQ(printed(outputPath), "piped\r\n\x0c");
}

TEST_F(PrinterTest, ACommandThatEndsEarlyDoesNotEndTheProgram) {
    setPrinterTarget("|true");
    const std::string block(65536, 'x');
    for (int i = 0; i < 64; ++i) {
        printerPrintText(block);
        printerLineEnd();
    }
    closePrinter();
    // Writes into the closed pipe failed quietly and printing goes on.
    setPrinterTarget(outputPath);
    printerPrintText("after");
    closePrinter();
    EXPECT_EQ(printed(outputPath), "after");
}

} // namespace
} // namespace velmora
