/*
 * Runs a function in a forked child, under a lesser user where possible, and brings its string
 * back through a pipe.
 */
#include "as_nobody.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mq::e2e {

std::string AsNobody(const std::function<std::string()>& work) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    std::string outcome;
    // The user id goes last, because after setuid the child may no longer change its groups.
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
         ::setuid(kNobody) != 0)) {
      outcome = "could not become nobody";
    }
    outcome += work();
    [[maybe_unused]] ssize_t put =
        ::write(out[1], outcome.data(), outcome.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string outcome;
  char buffer[512];
  // Reads to the end before waitpid, so a long outcome cannot block the child.
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    outcome.append(buffer, static_cast<size_t>(got));
  }
  ::close(out[0]);
  ::waitpid(child, nullptr, 0);
  return outcome;
}

}  // namespace mq::e2e
