// Settings writes killed at random moments, and two instances saving at the same moment. A
// child process saves the window's settings over and over, its three keys in one write as
// the main window does on close (XPos, YPos, StayOnTop), alternating between two positions;
// the parent kills it with SIGKILL at a random instant, a thousand times, and each time finds
// a complete settings file of one position, never an empty, cut-off or mixed-up one. Then two
// processes save different settings released at one instant, forty times, and then over and
// over while the file is read: the file is always one process's complete set.
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TSettings {
    int X;
    int Y;
    bool StayOnTop;
};

const TSettings Left{-1920, 40, false};
// Of different lengths: a write over the other's would leave its tail.
const TSettings Right{25600, 14000, true};

void SaveSettings(const std::string& path, const TSettings& s)
{
    ProfileWriteStrings("Settings",
                        {{"XPos", std::to_string(s.X)},
                         {"YPos", std::to_string(s.Y)},
                         {"StayOnTop", s.StayOnTop ? "True" : "False"}},
                        path);
}

std::string Content(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ProfileCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dir = fs::temp_directory_path() / ("raviz-profile-crash-" + std::to_string(::getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        Path = (Dir / "Raviz.ini").string();
        // Other content around the settings, as a user's edited file may have: the longer a
        // write takes, the likelier a kill lands inside it.
        Base = "; Raviz\r\n[Settings]\r\nXPos=0\r\nYPos=0\r\nStayOnTop=False\r\n\r\n[Notizen]\r\n";
        for (int i = 0; i < 200; ++i)
            Base += "Zeile" + std::to_string(i) + "=ein Eintrag, der die Datei laenger macht\r\n";
    }
    void TearDown() override { fs::remove_all(Dir); }

    // The file as either position leaves it, in that order; nothing else is complete.
    std::vector<std::string> CompleteFiles()
    {
        std::vector<std::string> files;
        const std::string scratch = (Dir / "scratch.ini").string();
        for (const TSettings& s : {Left, Right}) {
            std::ofstream(scratch, std::ios::binary) << Base;
            SaveSettings(scratch, s);
            files.push_back(Content(scratch));
        }
        fs::remove(scratch);
        return files;
    }

    // Starts a child that saves both positions in turn, first one first, until it is
    // killed; returns once it has begun.
    pid_t StartSaving(const TSettings& first, const TSettings& second)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive a test run that broke off
            ::close(ready[0]);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            (void)!::write(ready[1], "!", 1);
            while (std::chrono::steady_clock::now() < end) {
                SaveSettings(Path, first);
                SaveSettings(Path, second);
            }
            ::_exit(3);
        }
        ::close(ready[1]);
        char c = 0;
        (void)!::read(ready[0], &c, 1);
        ::close(ready[0]);
        return pid;
    }

    // The files besides the settings file: the temporary file of a killed write.
    int StrayFiles() const
    {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(Dir))
            n += entry.path().filename() != "Raviz.ini";
        return n;
    }
    // Removes the temporary files of killed writes and says how many there were.
    int RemoveStrayFiles()
    {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(Dir)) {
            if (entry.path().filename() != "Raviz.ini") {
                fs::remove(entry.path());
                ++n;
            }
        }
        return n;
    }

    fs::path Dir;
    std::string Path;
    std::string Base;
};

TEST_F(ProfileCrash, KilledWritesLeaveACompleteFile)
{
    const std::vector<std::string> completeFiles = CompleteFiles();
    const std::set<std::string> complete(completeFiles.begin(), completeFiles.end());
    ASSERT_EQ(complete.size(), 2u);
    std::ofstream(Path, std::ios::binary) << Base;
    SaveSettings(Path, Left);

    // Kill within one round of saving both positions, so the moments spread over both
    // writes; on a slow disk within the first few of them, from either position.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) {
        SaveSettings(Path, Right);
        SaveSettings(Path, Left);
    }
    const auto round = (std::chrono::steady_clock::now() - start) / 5;
    const auto maxDelay = std::min(std::chrono::duration_cast<std::chrono::microseconds>(round),
                                   std::chrono::microseconds(8000));

    std::mt19937 rng(20261222);
    std::uniform_int_distribution<long long> delay(0, maxDelay.count());
    const int kills = 1000;
    int changed = 0, strays = 0;
    std::string last = Content(Path);
    for (int i = 0; i < kills; ++i) {
        const pid_t pid = i % 2 ? StartSaving(Right, Left) : StartSaving(Left, Right);
        ASSERT_GT(pid, 0);
        // A random moment within one save: where the kill lands is the point of the test.
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << i;

        const std::string now = Content(Path);
        ASSERT_TRUE(complete.count(now))
            << "kill " << i << " left a file of " << now.size() << " bytes";
        changed += now != last;
        last = now;
        // Left in place: the next write takes the one temporary file over, so however many
        // writes are cut off, no more than one file is ever left.
        const int n = StrayFiles();
        EXPECT_LE(n, 1) << "kill " << i;
        strays += n;
    }
    // How the kills fell: files that changed since the last kill, writes caught halfway.
    std::cout << "[ figures  ] " << kills << " kills within " << maxDelay.count()
              << " us of the start: " << changed << " changed the file, " << strays
              << " left the temporary file\n";
    EXPECT_LE(RemoveStrayFiles(), 1);
    EXPECT_EQ(ProfileReadString("Notizen", "Zeile199", "", Path),
              "ein Eintrag, der die Datei laenger macht");
}

TEST_F(ProfileCrash, TwoInstancesSavingTogetherLeaveOneCompleteSet)
{
    const std::vector<std::string> complete = CompleteFiles();
    int won[2] = {0, 0};
    for (int round = 0; round < 40; ++round) {
        std::ofstream(Path, std::ios::binary) << Base;
        // Both children wait on one pipe and start their save when it closes.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        pid_t children[2];
        for (int i = 0; i < 2; ++i) {
            children[i] = ::fork();
            if (children[i] == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                ::close(go[1]);
                char c = 0;
                (void)!::read(go[0], &c, 1);
                SaveSettings(Path, i == 0 ? Left : Right);
                ::_exit(0);
            }
        }
        ::close(go[0]);
        ::close(go[1]);
        for (const pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::string now = Content(Path);
        const auto which = std::find(complete.begin(), complete.end(), now);
        ASSERT_NE(which, complete.end()) << "round " << round << " mixed both instances";
        ++won[which - complete.begin()];
        EXPECT_EQ(RemoveStrayFiles(), 0) << "round " << round;
    }
    std::cout << "[ figures  ] of 40 rounds the first instance's set stayed " << won[0]
              << " times, the second's " << won[1] << " times\n";

    // Both save over and over; every read in between finds one complete set.
    pid_t savers[2] = {StartSaving(Left, Left), StartSaving(Right, Right)};
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    int reads = 0;
    while (std::chrono::steady_clock::now() < end) {
        const std::string now = Content(Path);
        ++reads;
        if (std::find(complete.begin(), complete.end(), now) == complete.end()) {
            ADD_FAILURE() << "read " << reads << " found " << now.size() << " bytes";
            break;
        }
    }
    for (const pid_t pid : savers) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::cout << "[ figures  ] " << reads << " reads while both saved over and over\n";
}

} // namespace
