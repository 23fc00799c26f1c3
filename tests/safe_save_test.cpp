/*
 * Makes saves fail in different ways and compares a snapshot of the working directory from before
 * with one from after, so that a lost, changed or leftover file shows. The fixture puts a small
 * file "old" there, which lets a test try both replacing a file and creating "new". The last two
 * tests cover saves that succeed, with the permissions and links around them.
 */
#include "engine/safe_save.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "support.h"

namespace {

namespace fs = std::filesystem;

const Bytes precious = {'k', 'e', 'e', 'p'};

struct Saving : EngineTest {
    void SetUp() override {
        // The base class must run first: it enters the temporary folder in which the relative name
        // "old" lands.
        EngineTest::SetUp();
        write_file("old", precious);
    }
};

TEST_F(Saving, AnUnusablePathFailsAndTouchesNothing) {
    fs::create_directory("folder");
    fs::create_symlink("loop", "loop");
    // Opening a pipe just for writing waits for a reader, so a save that tried it would hang here.
    ASSERT_EQ(mkfifo("pipe", 0666), 0);
    const auto before = folder_contents();

    for (const char* bad : {"", "folder", "missing/a", "missing/", "old/a", "loop", "pipe"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(output_tga(bad), -1);
        EXPECT_EQ(output_to8(bad, "old"), -1);
        // With the bad path second, the good first file must be neither replaced nor created.
        EXPECT_EQ(output_to8("old", bad), -1);
        EXPECT_EQ(output_to8("new", bad), -1);
        EXPECT_EQ(folder_contents(), before);
    }
    EXPECT_TRUE(fs::is_fifo("pipe"));
}

TEST_F(Saving, OneFileCannotBeBothColorAndPoint) {
    fs::create_symlink("old", "to-old");
    // This link dangles: "new" does not exist yet, so there is no file on disk by which the two
    // names could be compared.
    fs::create_symlink("new", "to-new");
    fs::create_hard_link("old", "twin");
    fs::create_directory_symlink(".", "here");
    const auto before = folder_contents();

    const std::pair<const char*, const char*> pairs[] = {{"old", "old"},    {"new", "./new"},
                                                         {"old", "to-old"}, {"to-new", "new"},
                                                         {"old", "twin"},   {"new", "here/new"}};
    for (const auto& [color, point] : pairs) {
        EXPECT_EQ(output_to8(color, point), -1) << color << " and " << point;
        EXPECT_EQ(folder_contents(), before);
    }
}

TEST_F(Saving, AFailedWriteIsReportedAndTouchesNothing) {
    const auto before = folder_contents();
    // The signal's default action would end the test program. Ignored, it leaves the write to fail
    // with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit normal{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &normal), 0);
    // Only the soft limit drops. The hard limit stays, so that the normal one can be restored
    // without privileges.
    const rlimit tight = {50, normal.rlim_max};

    // The low picture fits a stream's buffer and so fails only at the very end.
    for (const int height : {1, 200}) {
        // Loading writes "in.tga", so it has to happen before the limit is lowered.
        ASSERT_EQ(load(picture(160, height, {0})), 0);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        const std::array results = {output_tga("old"), output_tga("new"), output_to8("old", "new")};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &normal), 0);
        EXPECT_EQ(results, (std::array{-1, -1, -1}));
        EXPECT_EQ(folder_contents(), before);
    }
}

TEST_F(Saving, AFailedSecondRenameUndoesTheFirst) {
    const auto before = folder_contents();
    // A file cannot be renamed onto a directory, so creating one under the second name makes that
    // rename fail.
    const auto block_second = [](Streams /*files*/) { fs::create_directory("second"); };
    for (const char* first : {"old", "new"}) {
        EXPECT_EQ(save_files({first, "second"}, block_second), SaveResult::cannot_write);
        // The directory has to go before the comparison. After it, "old" must have its contents
        // back and "new" must be gone.
        fs::remove("second");
        EXPECT_EQ(folder_contents(), before);
    }
}

TEST_F(Saving, AWriteProtectedFileIsNotReplaced) {
    // The temporary folder is open to its owner alone, but the user switched to below must create
    // files in it.
    fs::permissions(".", fs::perms::all);
    fs::permissions("old", fs::perms(0444));
    const uid_t user = geteuid();
    const uid_t nobody = 65534;
    ASSERT_EQ(seteuid(user == 0 ? nobody : user), 0);  // root may write anything
    // A rename needs write permission for the folder, not for the file, so it would not stop at
    // mode 0444 by itself.
    EXPECT_EQ(output_tga("old"), -1);
    EXPECT_EQ(output_tga("new"), 0);
    ASSERT_EQ(seteuid(user), 0);
    EXPECT_EQ(read_file("old"), precious);
}

TEST_F(Saving, FollowsLinksKeepsPermissionsAndLeavesNothingElse) {
    // 255 bytes is the usual limit for a file name, which leaves no room for a temporary name made
    // by adding a suffix.
    const std::string longest_name(255, 'n');
    fs::permissions("old", fs::perms(0660));
    fs::create_directory("links");
    fs::create_symlink("../old", "links/color");
    fs::create_symlink("../" + longest_name, "links/point");

    // A new file gets 0666 less the mask 022, which is 0644, while "old" must keep its 0660.
    const mode_t earlier_mask = umask(022);
    EXPECT_EQ(output_to8("links/color", "links/point"), 0);
    umask(earlier_mask);

    const std::map<std::string, Bytes> expected = {
        {"links", {}}, {longest_name, Bytes(32)}, {"old", Bytes(32)}};
    EXPECT_EQ(folder_contents(), expected);
    EXPECT_TRUE(fs::is_symlink("links/color") && fs::is_symlink("links/point"));
    EXPECT_EQ(fs::status("old").permissions(), fs::perms(0660));
    EXPECT_EQ(fs::status(longest_name).permissions(), fs::perms(0644));
}

}  // namespace
