// Rates of device counters from successive readings: steady growth, both kinds of wrap, restarts
// and readings that are no numbers.
#include <gtest/gtest.h>

#include "VxCounterRate.h"

TEST(CounterRate, IncreaseAcrossWraps) {
  struct Row {
    uint32_t previous, current;
    std::optional<uint64_t> increase;
    const char *why;
  };
  const Row rows[] = {
      {100, 350, 250, "steady growth"},
      {7, 7, 0, "no traffic"},
      {2147483600u, 40, 88, "wrapped at 2^31: a counter kept in the positive INTEGER range"},
      {2147483647u, 0, 1, "the last step before the wrap"},
      {0xFFFFFF00u, 0x10, 0x110, "wrapped at 2^32: an unsigned counter shown as negative INTEGER"},
      {2147483000u, 2147484000u, 1000, "an unsigned counter passing 2^31 (INTEGER turns negative)"},
      {5000, 100, std::nullopt, "went down from far below the top: the counter restarted"},
      {0xF0000000u, 0xE0000000u, std::nullopt, "went down in the upper half: no wrap can explain it"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(VxCounterRate::Increase(r.previous, r.current), r.increase);
  }
}

TEST(CounterRate, RatesFromReadings) {
  struct Reading {
    const char *value;
    int64_t ms;
    std::optional<double> rate;
  };
  struct Row {
    const char *why;
    std::vector<Reading> readings;
  };
  const Row rows[] = {
      {"two readings a second apart", {{"1000", 0, std::nullopt}, {"3000", 1000, 2000.0}}},
      {"per second over any interval", {{"0", 0, std::nullopt}, {"500", 250, 2000.0}, {"2500", 1250, 2000.0}}},
      {"wrapped between two readings", {{"2147483000", 0, std::nullopt}, {"352", 2000, 500.0}}},
      {"an unsigned counter turning negative", {{"2147483000", 0, std::nullopt}, {"-2147482296", 1000, 2000.0}}},
      {"a negative counter wrapping at 2^32", {{"-1000", 0, std::nullopt}, {"1000", 1000, 2000.0}}},
      {"a restart gives no rate, the next interval does",
       {{"900000", 0, std::nullopt}, {"10", 1000, std::nullopt}, {"110", 2000, 100.0}}},
      {"a reading that is no number starts afresh",
       {{"100", 0, std::nullopt}, {"(NULL)", 1000, std::nullopt}, {"300", 2000, std::nullopt}, {"400", 3000, 100.0}}},
      {"an empty or out-of-range reading is no number",
       {{"100", 0, std::nullopt},
        {"", 1000, std::nullopt},
        {"300", 2000, std::nullopt},
        {"4294967296", 3000, std::nullopt}}},
      {"two answers at the same moment give no rate",
       {{"100", 500, std::nullopt}, {"200", 500, std::nullopt}, {"300", 1500, 200.0}}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.why);
    VxCounterRate rate;
    for (const Reading &reading : r.readings) {
      SCOPED_TRACE(reading.value);
      EXPECT_EQ(rate.Add(QString::fromLatin1(reading.value), reading.ms), reading.rate);
    }
  }
}
