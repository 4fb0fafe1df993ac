#pragma once
// A list of numbers read from a delimited text, such as "1.3.6" or "0,2,5".
#include <QString>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

template <typename T>
class VxNumList {
  static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>, "32-bit integers only");

public:
  std::vector<T> Items;
  QChar Delimiter = QLatin1Char('.');
  // True when the last Parse met an item too large for T; that item holds T's maximum.
  bool Overflow = false;

  int Count() const { return int(Items.size()); }

  // Each item collects its decimal digits; other characters are skipped, and a full stop that is
  // not the delimiter starts a fraction, which is dropped. An empty text gives no items.
  void Parse(const QString &text) {
    Items.clear();
    Overflow = false;
    if (text.isEmpty()) return;
    constexpr uint64_t kMax = uint64_t(std::numeric_limits<T>::max());
    uint64_t acc = 0;
    bool fraction = false;
    for (QChar c : text) {
      if (c == Delimiter) {
        Items.push_back(T(acc));
        acc = 0;
        fraction = false;
      } else if (c == QLatin1Char('.')) {
        fraction = true;
      } else if (!fraction && c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
        acc = acc * 10 + uint64_t(c.unicode() - '0');
        if (acc > kMax) {
          acc = kMax;  // clamped; kMax * 10 + 9 still fits in 64 bits
          Overflow = true;
        }
      }
    }
    Items.push_back(T(acc));
  }

  int IndexOf(T value) const {
    for (size_t i = 0; i < Items.size(); ++i)
      if (Items[i] == value) return int(i);
    return -1;
  }

  bool InRange(T min, T max) const {
    for (T v : Items)
      if (v < min || v > max) return false;
    return true;
  }
};
