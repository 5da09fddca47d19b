/*
 * Times work by keeping the best wall-clock and processor time over repeated runs. It measures
 * peak memory by running the program again as a child that reports its own VmHWM through a file;
 * peakOfChild() in the parent and reportPeak() in the child work as that pair. It also reads file
 * sizes and formats byte counts.
 */
#include "bench/measure.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "system/error.h"
#include "system/files.h"

// The POSIX environment, passed unchanged to the spawned child.
extern char** environ;

namespace tts::bench {

namespace {

// The processor time this process has used, user and system, in seconds.
double processorSeconds() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  // User time plus system time, each built from seconds and microseconds: 1 s and 250000 µs give
  // 1.25.
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

void Best::run(const std::function<void()>& work) {
  const double startCpu = processorSeconds();
  const auto start = std::chrono::steady_clock::now();
  work();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  const double tookCpu = processorSeconds() - startCpu;
  // The two minima are kept separately, so the best wall time and the best processor time may come
  // from different runs. any_ lets the first run set both.
  if (!any_ || took.count() < seconds_)
    seconds_ = took.count();
  if (!any_ || tookCpu < cpu_)
    cpu_ = tookCpu;
  any_ = true;
}

double bestOf(int runs, const std::function<void()>& work, double* cpu) {
  Best best;
  // A runs of 0 or less still runs the work once.
  for (int i = 0; i < std::max(runs, 1); ++i)
    best.run(work);
  if (cpu)
    *cpu = best.cpu();
  return best.seconds();
}

uint64_t peakOfChild(const std::vector<std::string>& args, const std::string& reportFile) {
  // The child is this same executable, reached through the running process's own link.
  const std::string self = "/proc/self/exe";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(self.c_str()));
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  // The report file is always the child's last argument, after `args`.
  argv.push_back(const_cast<char*>(reportFile.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns the error number itself rather than setting errno.
  const int failed = posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0)
    throw Error(std::string("cannot start the measuring child: ") + std::strerror(failed));
  int status = 0;
  // Waits again when a signal interrupts the wait.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      throw Error(std::string("waitpid: ") + std::strerror(errno));
  }
  // A child ended by a signal or by a non-zero exit both count as failures; the message names the
  // first argument.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw Error("the measuring child failed: " + args.front());
  }
  const std::vector<uint8_t> report = files::readAll(reportFile);
  // The child writes the peak in bytes as decimal text; stoull throws if the file holds no number.
  return std::stoull(std::string(report.begin(), report.end()));
}

void reportPeak(const std::string& reportFile) {
  std::ifstream status("/proc/self/status");
  uint64_t kilobytes = 0;
  for (std::string line; std::getline(status, line);) {
    // The line looks like "VmHWM:     1234 kB": stoull skips the blanks and stops at " kB". A
    // later matching line replaces an earlier one.
    if (line.rfind("VmHWM:", 0) == 0)
      kilobytes = std::stoull(line.substr(6));
  }
  if (kilobytes == 0)
    throw Error("no VmHWM in /proc/self/status");
  // Converts kilobytes to bytes: 1234 kB is written as 1263616.
  const std::string text = std::to_string(kilobytes * 1024);
  files::writeAll(reportFile, std::vector<uint8_t>(text.begin(), text.end()));
}

uint64_t fileSize(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0)
    return 0;
  return static_cast<uint64_t>(st.st_size);
}

std::string megabytes(uint64_t bytes) {
  char text[32];
  // Decimal megabytes with one decimal place: 1263616 bytes gives "1.3 MB".
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

}  // namespace tts::bench
