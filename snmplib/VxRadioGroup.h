#pragma once
// A titled group of radio buttons with one index, as option lists fill and select them. The buttons
// stand in columns, filled top to bottom and then left to right.
#include <QGroupBox>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class VxRadioGroup : public QGroupBox {
  Q_OBJECT

public:
  explicit VxRadioGroup(QWidget *parent = nullptr);
  explicit VxRadioGroup(const QString &title, QWidget *parent = nullptr);

  void Clear();
  void AddItem(const QString &text);
  int Count() const;
  QString ItemText(int i) const;  // empty for an index out of range
  QRadioButton *Button(int i) const;
  int ItemIndex() const;     // -1 when no button is checked
  void SetItemIndex(int i);  // -1 (or any index out of range) checks none
  int Columns() const { return columns; }
  void SetColumns(int count);  // 1 or more

signals:
  void itemIndexChanged(int index);

private:
  void buttonToggled(int id, bool checked);
  void setIndex(int i);
  void arrange();

  QButtonGroup *group;
  QGridLayout *grid;
  int columns = 1;
  int index = -1;
};
