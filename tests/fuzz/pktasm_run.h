// Runs pktasm in-process for a fuzz target, with everything it prints kept from the console.
// Source text may loop for ever (`while` on a condition that stays true) by design: the user
// ends such a run with Ctrl-C. A watchdog does the same here, raising the assembler's
// interruption flag when one run has taken longer than run_budget, so that an endless loop
// counts as an ordinary run and only a hang that ignores Ctrl-C is reported as a timeout.
#pragma once

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "run/assembly.h"

namespace fuzz {

inline constexpr auto run_budget = std::chrono::seconds(3);

class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) { thread_.detach(); }

  void arm() {
    std::lock_guard lock(mutex_);
    ++run_;
    armed_ = true;
    wake_.notify_one();
  }
  // After this no interruption is raised for the run; one raised already is cleared.
  void disarm() {
    {
      std::lock_guard lock(mutex_);
      armed_ = false;
    }
    pkt::host::take_interrupt();
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return armed_; });
      unsigned run = run_;
      if (!wake_.wait_for(lock, run_budget, [&] { return !armed_ || run_ != run; }))
        pkt::host::request_interrupt();  // as Ctrl-C would: the run ends with a fatal error
      wake_.wait(lock, [&] { return !armed_ || run_ != run; });
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  unsigned run_ = 0;
  bool armed_ = false;
  std::thread thread_;
};

// The assembler installs its own Ctrl-C and SIGTERM handler; libFuzzer's are put back after
// each run, so that Ctrl-C or SIGTERM between runs still stops the fuzzer.
inline void run_pktasm_quietly(const std::vector<std::string>& args) {
  static Watchdog* watchdog = new Watchdog;  // lives as long as the process
  struct sigaction fuzzer_handler, fuzzer_term_handler;
  ::sigaction(SIGINT, nullptr, &fuzzer_handler);
  ::sigaction(SIGTERM, nullptr, &fuzzer_term_handler);
  std::string console;
  pkt::host::set_console_sink(&console);
  watchdog->arm();
  pkt::run_assembler(args);
  watchdog->disarm();
  pkt::host::set_console_sink(nullptr);
  ::sigaction(SIGINT, &fuzzer_handler, nullptr);
  ::sigaction(SIGTERM, &fuzzer_term_handler, nullptr);
}

}  // namespace fuzz
