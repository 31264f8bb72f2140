/*
 * Starts the built velka program as a child process and judges it from outside by its exit code
 * and standard output. RunVelka writes the input to a file, lets the shell connect the streams and
 * collects the output; Lines then splits it so that answers can be matched to commands by
 * position. Runs in one test process share a preferences directory, while their input and error
 * files are numbered.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// An exit code of -1 remains when the process could not be started or did not exit normally, for
// example when a signal ended it.
struct ProcessRun {
  int exitCode = -1;
  std::string out;
};

// Runs velka with the fixture assets, feeding `input` on stdin; stderr goes to a file.
ProcessRun RunVelka(const std::string& args, const std::string& input) {
  static int counter = 0;
  // The process id keeps test processes that run at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("velka_exe_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto in = dir / ("in" + std::to_string(counter) + ".txt");
  auto err = dir / ("err" + std::to_string(counter++) + ".txt");
  // The temporary stream closes at the end of this statement, so the input is fully written before
  // the shell opens it.
  std::ofstream(in) << input;
  std::string command = std::string("VELKA_ASSETS=") + VELKA_TEST_ASSETS + " " + VELKA_EXECUTABLE + " " + args +
                        " --prefs-dir " + (dir / "prefs").string() + " < " + in.string() + " 2> " + err.string();
  ProcessRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  // Waits for the child to end; the status is known only after this.
  int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The final newline adds no empty entry, so nine terminated answers give nine lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(VelkaExecutable, AnswersOneLinePerCommandIncludingMalformedOnesAndQuits) {
  ProcessRun run = RunVelka("--headless --automation",
                     "{\"cmd\":\"step\",\"frames\":30}\n"
                     "{\"cmd\":\"scene\"}\n"
                     "{not json\n"
                     "{\"cmd\":\"find\",\"path\":\"canvas/title\"}\n"
                     "{\"cmd\":\"texts\"}\n"
                     "{\"cmd\":\"click\",\"path\":\"canvas/go\"}\n"
                     "{\"cmd\":\"step\",\"frames\":1}\n"
                     "{\"cmd\":\"find\",\"path\":\"canvas/title\"}\n"
                     "{\"cmd\":\"quit\"}\n"
                     "{\"cmd\":\"step\"}\n");
  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 9u) << run.out;  // nothing after quit
  // Thirty frames of 1/60 second: as a float 1/60 is about 0.0166666675, and thirty times that
  // gives the digits after 0.5. The whole line is compared, so key order counts too.
  EXPECT_EQ(lines[0], R"({"frame":30,"ok":true,"scene":"Lobby","time":0.5000000260770321})");
  EXPECT_EQ(lines[1], R"({"loading":false,"ok":true,"progress":0,"scene":"Lobby"})");
  EXPECT_NE(lines[2].find("\"ok\":false"), std::string::npos);
  EXPECT_NE(lines[3].find("\"active\":true"), std::string::npos);
  EXPECT_NE(lines[4].find(R"({"path":"canvas/title","text":"Lobby"})"), std::string::npos);
  EXPECT_EQ(lines[5], R"({"ok":true})");
  // Answer 3 found the title active; the click (5) and the step (6) lie between, so this shows the
  // click's effect.
  EXPECT_NE(lines[7].find("\"active\":false"), std::string::npos);
  EXPECT_EQ(lines[8], R"({"ok":true})");
}

TEST(VelkaExecutable, TwoRunsWithTheSameSeedAndFrameTimeAnswerTheSame) {
  std::string script;
  for (int i = 0; i < 5; ++i) script += "{\"cmd\":\"step\",\"frames\":20}\n{\"cmd\":\"find\",\"path\":\"sparks\"}\n";
  script += "{\"cmd\":\"get\",\"path\":\"sparks\",\"component\":\"ParticleSystem\",\"field\":\"isPlaying\"}\n{\"cmd\":\"quit\"}\n";
  ProcessRun a = RunVelka("--headless --automation --seed 7 --dt 0.02", script);
  ProcessRun b = RunVelka("--headless --automation --seed 7 --dt 0.02", script);
  EXPECT_EQ(a.exitCode, 0);
  // Five rounds of two commands plus two more make 12 answers. Without this check two empty
  // outputs would also compare equal.
  EXPECT_EQ(Lines(a.out).size(), 12u);
  EXPECT_EQ(a.out, b.out);
}

TEST(VelkaExecutable, BadFlagsAndBadValuesExitWithTwoAndTheUsage) {
  for (const char* args : {"--bogus", "--seed -1", "--dt 0", "--dt abc", "--scene", "--ads sometimes", "--vsync maybe"}) {
    // Because --headless follows, the bare --scene case also checks that a flag is not taken as a
    // scene name; an unknown scene would exit with 1, not 2.
    ProcessRun run = RunVelka(std::string(args) + " --headless", "");
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_TRUE(run.out.empty()) << args;  // the message and the usage go to stderr
  }
}

TEST(VelkaExecutable, AnUnknownStartSceneIsReportedAndEndsTheRun) {
  ProcessRun run = RunVelka("--headless --automation --scene Cellar", "{\"cmd\":\"quit\"}\n");
  EXPECT_EQ(run.exitCode, 1);
  // Even the quit command gets no answer, since the run ends before commands are read.
  EXPECT_TRUE(run.out.empty());
}

TEST(VelkaExecutable, HelpAndVersionPrintAndSucceed) {
  EXPECT_NE(RunVelka("--help", "").out.find("usage: velka"), std::string::npos);
  ProcessRun version = RunVelka("--version", "");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.out.find("Velka's House"), std::string::npos);
}
