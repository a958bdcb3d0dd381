// Runs the built listora-convert binary.

#include "FormatsTestUtil.h"

#include <QProcess>

#include <QStringList>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace listora::test;

namespace {

// Runs the converter as a child process and checks what its caller can see: the exit code, both
// output streams, and the files left in the folder. Most tests write their input into a folder
// from TempDir, call Convert, which gathers the result in a ConvertRun, and read the output back
// byte for byte. The exit codes keep three outcomes apart: 0 for a conversion or the help, 1 for a
// conversion that failed with a numbered error, 2 for wrong arguments. The last test starts the
// program through a shell instead, because it needs a file-size limit around it.
struct ConvertRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The arguments go to the program as a list, with no shell between, so spaces and backslashes in
// paths arrive unchanged. The checks inside do not end the test: after a timeout of 30 seconds the
// caller still gets a result, along with the recorded failure.
ConvertRun Convert(const std::vector<std::string>& args) {
    QProcess process;
    QStringList arguments;
    for (const auto& arg : args) {
        arguments << QString::fromStdString(arg);
    }
    process.start(QStringLiteral(LISTORA_CONVERT_EXE), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Serves as input and as the expected end of the round trip, so the spaces around the 2, the
// spelling of the keys and the line ends all count.
const std::string kPlsText = "[playlist]\r\n"
                             "File1=C:\\a.mp3\r\n"
                             "File2=D:\\b c.wma\r\n"
                             "NumberOfEntries= 2 \r\n"
                             "CashedInfo=1\r\n"
                             "Version=2\r\n";

} // namespace

TEST(Convert, PlsToAsxToM3uToPlsByteForByte) {
    const std::string dir = TempDir("convert");
    WriteBytes(dir + "/start.pls", kPlsText);
    // Each step reads what the one before it wrote, so a failure early in the chain shows up in
    // the later steps too.
    const std::pair<const char*, const char*> steps[] = {
        {"start.pls", "step.asx"}, {"step.asx", "step.m3u"}, {"step.m3u", "end.pls"}};
    for (const auto& [in, out] : steps) {
        SCOPED_TRACE(out);
        const ConvertRun run = Convert({dir + "/" + in, dir + "/" + out, "--style", "windows"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "2 entries, 0 lines refused\n");
        EXPECT_EQ(run.err, "");
    }
    // The files in between are compared as well, since a mistake in writing one could be undone by
    // the reading of it and stay unseen in end.pls.
    EXPECT_EQ(ReadBytes(dir + "/step.asx"),
              "<Asx Version = \"3\" >\r\n<Entry>\r\n<Ref href = \"C:\\a.mp3\"/>\r\n</Entry>\r\n"
              "<Entry>\r\n<Ref href = \"D:\\b c.wma\"/>\r\n</Entry>\r\n</ASX>\r\n");
    EXPECT_EQ(ReadBytes(dir + "/step.m3u"), "C:\\a.mp3\r\nD:\\b c.wma\r\n");
    EXPECT_EQ(ReadBytes(dir + "/end.pls"), kPlsText);
}

TEST(Convert, TheHostStyleByDefaultAndTheRefusedLinesCounted) {
    const std::string dir = TempDir("convert-host");
    // Six lines that the two styles judge differently. The byte E9 before a full stop is not valid
    // UTF-8, and it must come through unchanged.
    WriteBytes(dir + "/in.m3u", "#EXTM3U\r\n#EXTINF:1,x\r\n/a.mp3\r\nC:\\b.mp3\r\n/c \xe9.mp3\r\n"
                                "# a note\r\n");
    // With no style named, the upper-case ending of OUT is accepted; under the Windows style such
    // an ending is an error.
    ConvertRun run = Convert({dir + "/in.m3u", dir + "/Out.PLS"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "3 entries, 0 lines refused\n"); // an M3U loses no line
    // The EXTINF line gives the first entry its length 1 and title x. The other entries have no
    // such line and get neither key.
    EXPECT_EQ(ReadBytes(dir + "/Out.PLS"),
              "[playlist]\r\nFile1=/a.mp3\r\nTitle1=x\r\nLength1=1\r\nFile2=C:\\b.mp3\r\n"
              "File3=/c \xe9.mp3\r\nNumberOfEntries= 3 \r\nCashedInfo=1\r\nVersion=2\r\n");
    run = Convert({"--style=windows", dir + "/in.m3u", dir + "/one.m3u"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Only the path with a drive letter is an entry in this style. The two # lines at the top, the
    // two paths starting with a slash and the note make the five refused.
    EXPECT_EQ(run.out, "1 entry, 5 lines refused\n");
    EXPECT_EQ(ReadBytes(dir + "/one.m3u"), "C:\\b.mp3\r\n");
    // A title for no entry is a line a PLS cannot keep.
    WriteBytes(dir + "/in.pls", "[playlist]\nFile1=/a.mp3\nTitle2=none\n");
    run = Convert({dir + "/in.pls", dir + "/two.xspf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "1 entry, 1 line refused\n");
}

TEST(Convert, FailuresExitNonZeroAndLeaveOutAsItWas) {
    const std::string dir = TempDir("convert-fail");
    WriteBytes(dir + "/in.pls", kPlsText);
    WriteBytes(dir + "/bad.asx", "<Asx Version = \"3\" >\r\n<ref\r\n");
    // Both possible targets hold earlier text, so a failed run that touched them would show in the
    // checks after the loop.
    WriteBytes(dir + "/out.m3u", "previous\r\n");
    WriteBytes(dir + "/out.txt", "previous text\r\n");
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The third and fourth rows show the order of the checks on IN: in.txt does not exist and
    // gives 53 although its ending is unknown too, while out.txt exists and gives 52. The /sys row
    // needs a folder in which even root cannot create a file.
    const Case cases[] = {
        {{dir + "/missing.pls", dir + "/out.m3u"}, "Error Number: 53\n"},
        {{dir + "/bad.asx", dir + "/out.m3u", "--style", "windows"}, "Error Number: 5\n"},
        {{dir + "/in.txt", dir + "/out.m3u"}, "Error Number: 53\n"},
        {{dir + "/out.txt", dir + "/out.m3u"}, "Error Number: 52\n"}, // IN's ending unknown
        {{dir + "/in.pls", dir + "/out.txt"}, "Error Number: 52\n"},  // OUT's ending unknown
        {{dir + "/in.pls", dir + "/out.M3U", "--style=windows"}, "Error Number: 52\n"},
        {{dir + "/in.pls", dir + "/gone/out.m3u"}, "Error Number: 76\n"},
        {{dir + "/in.pls", "/sys/listora-convert-test.m3u"}, "Error Number: 75\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const ConvertRun run = Convert(c.args);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        // A search from the end limited to position 0 asks whether the text starts with the error
        // line.
        EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("\nDescription : "), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadBytes(dir + "/out.m3u"), "previous\r\n");
    EXPECT_EQ(ReadBytes(dir + "/out.txt"), "previous text\r\n");
    // The exact set of names also rules out a leftover temporary file and a newly made out.M3U.
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"in.pls", "bad.asx", "out.m3u", "out.txt"}));
}

TEST(Convert, PathsKeepTheirFormOrBecomeAbsoluteOrRelative) {
    const std::string dir = TempDir("convert-paths");
    // IN and OUT lie in sibling folders, so a relative entry has to be rewritten to lead to the
    // same file: 01.mp3 beside IN is ../album/01.mp3 as seen from OUT.
    ASSERT_EQ(mkdir((dir + "/album").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir + "/other").c_str(), 0755), 0);
    WriteBytes(dir + "/album/in.m3u", "01.mp3\ncd2/02.mp3\nhttp://radio.example/s\n");
    struct Case {
        std::vector<std::string> options;
        std::string expected;
    };
    // Keeping the form means that a relative path stays relative, not that its text stays the
    // same. With this input keep, relative and no option therefore agree; an absolute entry, tried
    // after the loop, is what relative changes. The web address is left alone in each case.
    const Case cases[] = {
        {{}, "../album/01.mp3\n../album/cd2/02.mp3\nhttp://radio.example/s\n"},
        {{"--paths", "keep"}, "../album/01.mp3\n../album/cd2/02.mp3\nhttp://radio.example/s\n"},
        {{"--paths=absolute"},
         dir + "/album/01.mp3\n" + dir + "/album/cd2/02.mp3\nhttp://radio.example/s\n"},
        {{"--paths", "relative"}, "../album/01.mp3\n../album/cd2/02.mp3\nhttp://radio.example/s\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<std::string> args = {dir + "/album/in.m3u", dir + "/other/out.m3u"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ConvertRun run = Convert(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadBytes(dir + "/other/out.m3u"), c.expected);
    }
    // An absolute list made relative to the folder of OUT.
    WriteBytes(dir + "/abs.m3u", dir + "/album/01.mp3\r\n");
    EXPECT_EQ(Convert({dir + "/abs.m3u", dir + "/other/rel.m3u", "--paths", "relative"}).exitCode,
              0);
    // The line ends follow the input: this list was written with CR LF, those in the table with LF
    // alone.
    EXPECT_EQ(ReadBytes(dir + "/other/rel.m3u"), "../album/01.mp3\r\n");
}

TEST(Convert, WrongArgumentsShowTheUsage) {
    const std::vector<std::vector<std::string>> wrong = {{},
                                                         {"a.m3u"},
                                                         {"a.m3u", "b.m3u", "c.m3u"},
                                                         {"a.m3u", "b.m3u", "--style"},
                                                         {"a.m3u", "b.m3u", "--style", "dos"},
                                                         {"a.m3u", "b.m3u", "--fast"},
                                                         {"a.m3u", "b.m3u", "--paths"},
                                                         {"a.m3u", "b.m3u", "--paths", "mixed"}};
    // None of these runs gets as far as its files: a missing input would give exit code 1, and the
    // usage comes with 2.
    for (const auto& args : wrong) {
        const ConvertRun run = Convert(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage: listora-convert IN OUT [--style windows|posix]"),
                  std::string::npos)
            << run.err;
    }
    // Help that was asked for is a success and goes to standard output, unlike the usage after
    // wrong arguments, which goes to the error stream.
    const ConvertRun help = Convert({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage:"), std::string::npos);
    // The endings come from the list of formats: the Windows style knows three of them.
    EXPECT_NE(help.out.find("endings m3u, pls, asx (case-sensitive)"), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("endings m3u, m3u8, pls, asx, xspf in any letter case"),
              std::string::npos)
        << help.out;
}

TEST(Convert, AFileSizeLimitIsAFullDiskNotAKill) {
    const std::string dir = TempDir("convert-limit");
    std::string m3u;
    // A thousand entries make almost 16 KB of M3U, and the PLS is larger still, so the limit set
    // below is passed whether the shell counts in blocks of 512 or of 1024 bytes.
    for (int i = 0; i < 1000; ++i) {
        m3u += "/music/" + std::to_string(i) + ".mp3\r\n";
    }
    WriteBytes(dir + "/in.m3u", m3u);
    WriteBytes(dir + "/out.pls", "previous\r\n");
    QProcess process;
    // The words after the script become $0, $1 and $2, so the shell never parses the paths.
    // Through exec the converter takes the shell's place, and the exit status seen here is its
    // own.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("ulimit -f 4; exec \"$0\" \"$1\" \"$2\""),
                   QStringLiteral(LISTORA_CONVERT_EXE), QString::fromStdString(dir + "/in.m3u"),
                   QString::fromStdString(dir + "/out.pls")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const std::string err = process.readAllStandardError().toStdString();
    // Going over the limit raises SIGXFSZ, which by default ends the process; a normal exit shows
    // that the failure was met as a write error instead.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(err.rfind("Error Number: 61\n", 0), 0u) << err;
    EXPECT_EQ(ReadBytes(dir + "/out.pls"), "previous\r\n");
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"in.m3u", "out.pls"}));
}
