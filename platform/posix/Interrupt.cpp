// The SIGINT watcher: a signalfd polled by a dedicated thread, with the signal blocked.
#include "platform/Interrupt.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace vindrel::platform {

namespace {

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

InterruptWatcher::InterruptWatcher(std::function<void()> onInterrupt)
    : onInterrupt_(std::move(onInterrupt)) {
  struct sigaction current {};
  if (::sigaction(SIGINT, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) return;
  const sigset_t set = InterruptSet();
  if (::pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return;
  signalFd_ = ::signalfd(-1, &set, SFD_CLOEXEC);
  stopFd_ = ::eventfd(0, EFD_CLOEXEC);
  if (signalFd_ >= 0 && stopFd_ >= 0) {
    try {
      thread_ = std::thread([this] { Watch(); });
      return;
    } catch (const std::system_error&) {
      // No thread to spare (a lowered limit): Ctrl-C is left to end the process as it would.
    }
  }
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  if (signalFd_ >= 0) ::close(signalFd_);
  if (stopFd_ >= 0) ::close(stopFd_);
  signalFd_ = stopFd_ = -1;
}

InterruptWatcher::~InterruptWatcher() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    while (::write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  if (signalFd_ >= 0) ::close(signalFd_);
  if (stopFd_ >= 0) ::close(stopFd_);
}

bool InterruptWatcher::Interrupted() {
  if (interrupted_.load()) return true;
  if (signalFd_ < 0) return false;
  sigset_t pending;
  if (::sigpending(&pending) == 0 && sigismember(&pending, SIGINT) == 1) interrupted_.store(true);
  return interrupted_.load();
}

void InterruptWatcher::Watch() {
  int seen = 0;
  for (;;) {
    pollfd fds[2] = {{signalFd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (fds[1].revents != 0) return;
    if (fds[0].revents == 0) continue;
    // Record first, then take the signal off the pending set (see Interrupted).
    interrupted_.store(true);
    if (++seen == 1) {
      if (onInterrupt_) onInterrupt_();
    } else {
      // A second Ctrl-C: the search did not stop (a long read of one file's content cannot
      // be interrupted), so leave now.
      std::_Exit(130);
    }
    signalfd_siginfo info;
    while (::read(signalFd_, &info, sizeof info) < 0 && errno == EINTR) {
    }
  }
}

}  // namespace vindrel::platform
