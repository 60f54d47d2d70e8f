// Helpers for the sound tests: a sound of the pack as a player hears it (decoded by ffmpeg, which
// honours the encoder's delay and padding), its spectrum, and programs run with fixed arguments.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace zw::test {

/// Runs `argv` (no shell) and gives back what it wrote to its standard output; false when it
/// could not be started or did not exit with 0.
inline bool runProgram(const std::vector<std::string>& argv, std::string& out) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_adddup2(&io, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&io, pipeFds[0]);
  posix_spawn_file_actions_addopen(&io, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int r = posix_spawnp(&pid, args[0], &io, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  ::close(pipeFds[1]);
  out.clear();
  if (r == 0) {
    char buf[65536];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
  }
  ::close(pipeFds[0]);
  int status = 0;
  return r == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

/// The file decoded to mono float samples at 44.1 kHz; empty when ffmpeg fails.
inline std::vector<float> decodeSound(const std::string& path) {
  std::string bytes;
  if (!runProgram(
          {"ffmpeg", "-v", "error", "-i", path, "-f", "f32le", "-ac", "1", "-ar", "44100", "-"},
          bytes))
    return {};
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}

/// In-place radix-2 FFT; the size is a power of two.
inline void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

/// Power by frequency: Hann-windowed frames of 8192 samples, half overlapping, summed. Bin k is
/// k * rate / 8192 Hz.
inline std::vector<double> powerSpectrum(const std::vector<float>& s) {
  constexpr size_t n = 8192;
  std::vector<double> power(n / 2 + 1, 0);
  std::vector<std::complex<double>> frame(n);
  for (size_t at = 0; at + n <= s.size(); at += n / 2) {
    for (size_t i = 0; i < n; ++i)
      frame[i] = s[at + i] * (0.5 - 0.5 * std::cos(2 * M_PI * double(i) / n));
    fft(frame);
    for (size_t k = 0; k <= n / 2; ++k) power[k] += std::norm(frame[k]);
  }
  return power;
}

/// Share of the power in the bins from `lowHz` (inclusive) to `highHz` (exclusive).
inline double powerShare(const std::vector<double>& power, int rate, double lowHz, double highHz) {
  double all = 0, band = 0;
  const double binHz = double(rate) / (2.0 * double(power.size() - 1));
  for (size_t k = 0; k < power.size(); ++k) {
    all += power[k];
    const double hz = double(k) * binHz;
    if (hz >= lowHz && hz < highHz) band += power[k];
  }
  return all > 0 ? band / all : 0;
}

}  // namespace zw::test
