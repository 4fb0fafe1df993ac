#pragma once
// The rate of a device counter from successive readings. The device reports its counters as
// INTEGER: a counter kept in the positive range wraps at 2^31, one that is really unsigned shows
// negative above 2^31 and wraps at 2^32. A counter that went down by more than half its range
// restarted (the device rebooted or cleared it): that interval has no rate.
#include <QString>
#include <cstdint>
#include <optional>

class VxCounterRate {
public:
  // The increase from `previous` to `current`, wraps included; none when the counter restarted.
  static std::optional<uint64_t> Increase(uint32_t previous, uint32_t current);

  // Takes a reading (the counter's value text, the time in milliseconds it arrived) and returns the
  // rate per second since the last usable reading; none for the first reading, for a value that is
  // no number (the reading is dropped and the next one starts afresh) and across a restart.
  std::optional<double> Add(const QString &value, int64_t timeMs);
  void Reset() { HavePrevious = false; }

private:
  bool HavePrevious = false;
  uint32_t Previous = 0;
  int64_t PreviousMs = 0;
};
