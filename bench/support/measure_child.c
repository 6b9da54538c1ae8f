/* Runs one program and reports its time from start to exit and its peak resident memory.
 * Usage: measure_child STDOUT|- STDERR|- STATUS PROGRAM [ARG...]: standard output and error go to the files given
 * ("-": left as they are); prints "MILLISECONDS KIBIBYTES" on file descriptor 3 when the program exits with STATUS.
 * A child reports the peak of the memory it was started from as well as its own, so the benchmark drivers, which
 * hold their test data, start every measured program through this small one. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
  if (argc < 5) {
    fprintf(stderr, "usage: measure_child STDOUT|- STDERR|- STATUS PROGRAM [ARG...]\n");
    return 2;
  }
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t pid = fork();
  if (pid < 0) {
    perror("fork");
    return 2;
  }
  if (pid == 0) {
    close(3);
    for (int fd = STDOUT_FILENO; fd <= STDERR_FILENO; fd++) {
      const char* path = argv[fd];
      if (strcmp(path, "-") == 0) continue;
      const int out = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (out < 0 || dup2(out, fd) < 0) {
        perror(path);
        _exit(127);
      }
    }
    execv(argv[4], argv + 4);
    perror(argv[4]);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) {
    perror("wait4");
    return 2;
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != atoi(argv[3])) {
    fprintf(stderr, "%s ended with status %d\n", argv[4], status);
    return 1;
  }
  const double ms = (double)(end.tv_sec - start.tv_sec) * 1e3 + (double)(end.tv_nsec - start.tv_nsec) / 1e6;
  dprintf(3, "%.4f %ld\n", ms, usage.ru_maxrss);
  return 0;
}
