// Outputs into pipes and FIFOs in headless runs of the real game: a reader gets what a
// file would, a FIFO no program reads from is refused at once, and a reader that takes
// nothing never keeps a quit signal from ending the game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/shell_fixtures.h"

namespace {

constexpr int kRunSeconds = 60;
// Title, attract screen, the intro, then play with some running and jumping: about
// 300 KB of trace, far more than a pipe holds.
const char kScript[] =
    "10 enter down\n12 enter up\n20 escape down\n22 escape up\n30 enter down\n32 enter up\n"
    "120 right down\n300 up down\n304 up up\n500 right up\n";
constexpr int kUpdates = 1000;

// The outputs are the test's own: the harness adds no trace.
GameLaunch Launch(const std::vector<std::string>& outputs) {
    GameLaunch launch(kScript, {"--max-updates", std::to_string(kUpdates)});
    launch.args.insert(launch.args.end(), outputs.begin(), outputs.end());
    launch.trace = false;
    launch.timeLimitSeconds = kRunSeconds;
    return launch;
}

// The read end of a FIFO made below the folder, opened before the game starts (so
// that the game finds a reader); reading is up to the test.
int OpenFifoReader(const GameFolder& folder, const std::string& name) {
    const std::string path = folder.Path() + "/" + name;
    EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    return fd;
}

// Reads a pipe on a thread of its own until the writer is gone and nothing is left.
class PipeReader {
  public:
    explicit PipeReader(int fd) : fd_(fd), thread_([this] { Read(); }) {}
    ~PipeReader() { Stop(); }
    // All that came through, once the writer has ended.
    std::string Finish() {
        Stop();
        return bytes_;
    }
    void WriterEnded() { writerEnded_ = true; }

  private:
    void Read() {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got > 0) {
                bytes_.append(buffer, static_cast<size_t>(got));
            } else if (got == 0 && writerEnded_) {
                return;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    void Stop() {
        if (thread_.joinable()) {
            writerEnded_ = true;
            thread_.join();
            close(fd_);
        }
    }
    int fd_;
    std::atomic<bool> writerEnded_{false};
    std::string bytes_;
    std::thread thread_;
};

// Every output into a FIFO with a reader, and the trace into a pipe through
// /dev/stdout: the readers get the bytes the same run writes into files.
TEST(PipeOutputRun, ReadersGetWhatAFileWouldHold) {
    GameFolder files;
    files.CopyBuiltMedia();
    const GameRun written = RunGame(files, Launch({"--trace", "trace.jsonl", "--record",
                                                   "record.input", "--shot", "400:shot.bmp"}));
    ASSERT_EQ(written.exitCode, 3) << written.errorText;
    const std::string trace = ReadFile(files.TracePath());
    ASSERT_GT(trace.size(), 100000u);

    GameFolder pipes;
    pipes.CopyBuiltMedia();
    PipeReader traceReader(OpenFifoReader(pipes, "trace.fifo"));
    PipeReader recordReader(OpenFifoReader(pipes, "record.fifo"));
    PipeReader shotReader(OpenFifoReader(pipes, "shot.bmp"));
    const GameRun piped = RunGame(pipes, Launch({"--trace", "trace.fifo", "--record", "record.fifo",
                                                 "--shot", "400:shot.bmp"}));
    EXPECT_EQ(piped.exitCode, 3) << piped.errorText;
    EXPECT_EQ(traceReader.Finish(), trace);
    EXPECT_EQ(recordReader.Finish(), ReadFile(files.Path() + "/record.input"));
    EXPECT_EQ(shotReader.Finish(), ReadFile(files.Path() + "/shot.bmp"));

    // The game inherits the test's standard output, turned into a pipe for the start.
    GameFolder stdoutRun;
    stdoutRun.CopyBuiltMedia();
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    std::fflush(stdout);
    const int savedStdout = dup(STDOUT_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    GameProcess game(stdoutRun, Launch({"--trace", "/dev/stdout"}));
    dup2(savedStdout, STDOUT_FILENO);
    close(savedStdout);
    close(ends[1]);
    PipeReader stdoutReader(ends[0]);
    EXPECT_EQ(game.Finish().exitCode, 3);
    EXPECT_EQ(stdoutReader.Finish(), trace);
}

TEST(PipeOutputRun, AFifoWithoutAReaderIsRefusedAtOnce) {
    const struct {
        const char* name;
        std::vector<std::string> outputs;
        int exitCode;
        const char* message;
    } cases[] = {
        {"trace", {"--trace", "out.fifo"}, 2, "cannot write the trace file out.fifo: "},
        {"record", {"--record", "out.fifo"}, 2, "cannot write the input record out.fifo: "},
        // A shot's FIFO is opened at its flip; its reader may come any time before.
        {"shot", {"--shot", "5:out.bmp"}, 1, "cannot write the shot out.bmp: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        WriteGermanTextTables(folder);
        ASSERT_EQ(mkfifo((folder.Path() + "/out.fifo").c_str(), 0644), 0);
        ASSERT_EQ(mkfifo((folder.Path() + "/out.bmp").c_str(), 0644), 0);
        const GameRun run = RunGame(folder, Launch(c.outputs));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errorText;
        EXPECT_NE(run.errorText.find(std::string(c.message) +
                                     "no program reads from this FIFO (start its reader first)"),
                  std::string::npos)
            << run.errorText;
    }
}

// A pipe whose contents stay the same for this many polls 10 ms apart is full.
// Asks the kernel whether the pipe of a FIFO is full: a write end of the same pipe that
// polls not writable could not take one byte, and neither can the game's. The bytes
// waiting (FIONREAD) cannot tell against the capacity (F_GETPIPE_SZ): a page that a
// short write began stays part-filled, so the game's trace fills the pipe at 61 908 of
// its 65 536 bytes. A game that is merely slow never reads as full.
class PipeFullness {
  public:
    explicit PipeFullness(const std::string& path)
        : fd_(open(path.c_str(), O_WRONLY | O_NONBLOCK)) {
        EXPECT_GE(fd_, 0) << path;
    }
    ~PipeFullness() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    PipeFullness(const PipeFullness&) = delete;
    PipeFullness& operator=(const PipeFullness&) = delete;

    bool Full() const {
        pollfd writer = {fd_, POLLOUT, 0};
        return fd_ >= 0 && poll(&writer, 1, 0) == 0;
    }

  private:
    int fd_;
};

// A reader that opens the FIFO and never reads: the game fills the pipe and waits, in
// the middle of a play frame or inside a flip, and a quit signal still ends it through
// its shutdown with the signal's code.
TEST(PipeOutputRun, AReaderThatTakesNothingCannotKeepASignalFromEndingTheGame) {
    const struct {
        const char* name;
        std::vector<std::string> outputs;  // the output into out.fifo, beside the trace
        int signal;
    } cases[] = {
        {"the trace", {"--trace", "out.fifo"}, SIGTERM},
        {"the trace, hung up", {"--trace", "out.fifo"}, SIGHUP},
        {"a shot inside its flip",
         {"--trace", "trace.jsonl", "--shot", "400:out.fifo.bmp"},
         SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        folder.CopyBuiltMedia();
        const bool shot = c.outputs.size() > 2;
        const std::string fifo = shot ? "out.fifo.bmp" : "out.fifo";
        const int reader = OpenFifoReader(folder, fifo);
        const PipeFullness pipe(folder.Path() + "/" + fifo);
        GameProcess game(folder, Launch(c.outputs));
        // The game cannot go on once the pipe is full: whatever it writes next waits.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(kRunSeconds);
        while (!pipe.Full() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(pipe.Full());
        const auto signalled = std::chrono::steady_clock::now();
        ASSERT_TRUE(game.Signal(c.signal));
        const GameRun run = game.Finish();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
        EXPECT_EQ(run.exitCode, 128 + c.signal) << run.errorText;
        // Not a speed figure: a hang would last until the time limit.
        EXPECT_LT(seconds, 5.0);
        EXPECT_NE(run.errorText.find(std::string(shot ? "out.fifo.bmp" : "out.fifo") +
                                     " was cut short: the game quit while no program read"),
                  std::string::npos)
            << run.errorText;
        if (shot) {
            // The other outputs are complete, with the signal's exit line.
            ASSERT_FALSE(run.trace.empty());
            EXPECT_EQ(run.trace.back().value("t", ""), "exit");
            EXPECT_EQ(run.trace.back().value("code", 0), 128 + c.signal);
        }
        close(reader);
    }
}

}  // namespace
