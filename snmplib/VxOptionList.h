#pragma once
// Maps the numbers on the wire to the words shown to the operator.
#include <QString>
#include <vector>
#include "VxSNMPDefs.h"

class QComboBox;
class VxRadioGroup;

// One pair of a static pair table. The table ends with a pair whose text is null.
struct VxOptionPairDef {
  int32_t Value;
  const char *Text;
};

struct VxOptionPair {
  int32_t Value = 0;     // numeric lists
  QString ValueText;     // textual and prefix lists
  QString Text;
};

class VxOptionList {
public:
  VxOptionList(const VxOptionPairDef *pairs, int32_t kind = numeric, bool caseSensitive = false);
  VxOptionList(int32_t kind = numeric, bool caseSensitive = false);

  void Append(const VxOptionPairDef *pairs);
  void AppendText(const QString &value, const QString &text);  // textual and prefix lists
  int Count() const { return int(Pairs.size()); }
  const VxOptionPair &Item(int i) const { return Pairs[size_t(i)]; }

  int IndexOfText(const QString &text) const;
  int IndexOfValue(const QString &value) const;
  QString ValueToText(const QString &value) const;
  QString TextToValue(const QString &text) const;

  // Widget helpers (implemented in the widgets library).
  void FillComboBox(QComboBox *box) const;
  void FillRadioGroup(VxRadioGroup *group) const;
  void SelectComboBox(QComboBox *box, const QString &text) const;
  void SelectRadioGroup(VxRadioGroup *group, const QString &text) const;
  int SelectIndex(const QString &text) const;  // by text, else by value, else -1

  int32_t OptionKind;
  bool CaseSensitive;

private:
  bool Same(const QString &a, const QString &b) const;
  bool Starts(const QString &text, const QString &head) const;
  QString PairValueText(const VxOptionPair &p) const;
  std::vector<VxOptionPair> Pairs;
};
