/*
 * Runs a program with its standard streams on three pipes, and compiles C sources by the same
 * route. RunProgram forks, feeds the input and drains both outputs in one poll loop, and waits for
 * the child only after both outputs have ended, so that neither side blocks on a full pipe.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "support/temp_folder.h"

namespace segcode::test {
namespace {

struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe MakePipe() {
  std::array<int, 2> fds{};
  // Without close-on-exec the program would inherit a copy of in.write and never see the end of
  // its own input. The copies that dup2 makes do not carry the flag.
  if (pipe2(fds.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  return {fds[0], fds[1]};
}

// The -1 makes a second call harmless and tells the poll loop that this end is done.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, std::string_view input,
                         const std::optional<std::string>& folder) {
  // Everything the child needs is prepared before the fork.
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(argStrings.size() + 1);
  // The pointers lead into argStrings, which must stay unchanged until execv.
  for (std::string& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  Pipe in = MakePipe();
  Pipe out = MakePipe();
  Pipe err = MakePipe();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // An ignored signal stays ignored across execv, and an earlier call may have left SIGPIPE
    // ignored here.
    signal(SIGPIPE, SIG_DFL);
    if (dup2(in.read, STDIN_FILENO) < 0 || dup2(out.write, STDOUT_FILENO) < 0 || dup2(err.write, STDERR_FILENO) < 0) {
      _exit(126);
    }
    if (folder && chdir(folder->c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied from
    // the parent.
    _exit(127);
  }
  // If the parent kept out.write or err.write open, the reads below would never reach the end of
  // the output.
  CloseFd(in.read);
  CloseFd(out.write);
  CloseFd(err.write);

  // The child may stop reading early; a broken pipe must not end the test.
  signal(SIGPIPE, SIG_IGN);
  ProgramResult result;
  std::size_t written = 0;
  if (input.empty()) CloseFd(in.write);
  // A write that could block would wait for a child that itself waits for its output to be read: the child may
  // answer as it reads.
  if (in.write >= 0) fcntl(in.write, F_SETFL, fcntl(in.write, F_GETFL) | O_NONBLOCK);
  while (out.read >= 0 || err.read >= 0) {
    // poll skips negative descriptors and sets their revents to 0, so closed ends can stay in the
    // array.
    std::array<pollfd, 3> fds{pollfd{out.read, POLLIN, 0}, pollfd{err.read, POLLIN, 0}, pollfd{in.write, POLLOUT, 0}};
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    if (fds[2].revents != 0) {
      const ssize_t count =
          write(in.write, input.data() + written, std::min<std::size_t>(input.size() - written, 65536));
      if (count > 0) written += static_cast<std::size_t>(count);
      // EAGAIN and EINTR leave the pipe open for the next round; another error, such as EPIPE,
      // gives up the remaining input.
      if ((count < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) CloseFd(in.write);
    }
    const std::array<int*, 2> readers{&out.read, &err.read};
    const std::array<std::string*, 2> texts{&result.out, &result.err};
    for (std::size_t index = 0; index < readers.size(); ++index) {
      int& fd = *readers[index];
      if (fd < 0 || fds[index].revents == 0) continue;
      std::array<char, 65536> buffer{};
      const ssize_t count = read(fd, buffer.data(), buffer.size());
      if (count > 0) {
        texts[index]->append(buffer.data(), static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        CloseFd(fd);
      }
    }
  }
  CloseFd(in.write);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  // A program ended by SIGKILL, signal 9, gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

ProgramResult CompileC(const TempFolder& folder, const std::string& source, const std::vector<std::string>& flags) {
  folder.Write("check.c", source);
  std::vector<std::string> args = flags;
  args.insert(args.end(), {"-I", folder.Path(), "-o", folder.File("check"), folder.File("check.c")});
  return RunProgram(SEGCODE_TEST_C_COMPILER, args);
}

}  // namespace segcode::test
