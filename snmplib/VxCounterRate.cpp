/*
 * Turns successive counter readings into per-second rates: Add parses each reading and keeps the
 * last usable one with its time, and Increase measures the step between two readings across a
 * wrap.
 */
#include "VxCounterRate.h"

std::optional<uint64_t> VxCounterRate::Increase(uint32_t previous, uint32_t current) {
  if (current >= previous) return current - previous;
  // A previous value below 2^31 means a signed counter wrapping at 2^31: 2147483600 then 50 gives
  // 2147483648 - 2147483600 + 50 = 98.
  const uint64_t range = previous < 0x80000000u ? uint64_t(1) << 31 : uint64_t(1) << 32;
  const uint64_t wrapped = range - previous + current;
  if (wrapped > range / 2) return std::nullopt;
  return wrapped;
}

std::optional<double> VxCounterRate::Add(const QString &value, int64_t timeMs) {
  bool ok = false;
  const qlonglong n = value.toLongLong(&ok);
  if (!ok || n < INT32_MIN || n > int64_t(UINT32_MAX)) {
    HavePrevious = false;
    return std::nullopt;
  }
  const uint32_t current = uint32_t(n);
  std::optional<double> rate;
  if (HavePrevious && timeMs > PreviousMs) {
    if (const auto increase = Increase(Previous, current))
      rate = double(*increase) * 1000.0 / double(timeMs - PreviousMs);
  }
  // A reading at the same or an earlier time gives no rate and does not replace the base reading.
  if (!HavePrevious || timeMs > PreviousMs) {
    Previous = current;
    PreviousMs = timeMs;
    HavePrevious = true;
  }
  return rate;
}
