#pragma once
// Typed input rules on line edits: characters refused while typing, length and range checked when
// the operator leaves the field, with the last accepted text restored after a refusal.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QWidget;

// Answers false to refuse: a change hook stops the remaining change checks, an exit hook has the
// last accepted text put back.
using VxEditHook = std::function<bool(QLineEdit *)>;

struct EditConstraint_s {
  enum : uint16_t {
    AutoAdvance = 1,  // move on when the text reaches MaxLength
    ExactLength = 2,  // the length (count, for type n) must equal MaxLength
    NotEmpty = 4,     // the field may not be left empty
  };

  QLineEdit *Edit = nullptr;
  char Type = 's';  // f, h, i, n, s or u
  QChar Delimiter;  // type n
  double Min = 0;
  double Max = 0;
  int32_t MaxLength = 0;  // 0 for no limit; for type n the count of numbers
  uint16_t Flags = 0;
  QChar ExitChar;  // null for none
  int32_t Width = 0;  // pixels, 0 to leave the edit's width
  QString LastValid;
  VxEditHook ChangeHandler;
  VxEditHook ExitHandler;
};

class VxEditConstraint : public QObject {
  Q_OBJECT

public:
  // form: owner of the message boxes. remember: store accepted texts as the last valid ones.
  explicit VxEditConstraint(QWidget *form, bool remember = true);
  ~VxEditConstraint() override;

  // One specifier per edit: the format is cut before every "%" but its first character.
  // A bad specifier raises -2 before any edit is touched.
  void Attach(const QString &format, const QList<QLineEdit *> &edits);
  void Attach(const QString &format, QLineEdit *edit);

  // Reads a single specifier; raises -2 when it is malformed.
  static EditConstraint_s ParseSpecifier(const QString &spec);

  EditConstraint_s *Entry(const QLineEdit *edit);
  int Count() const { return int(Entries.size()); }
  void SetChangeHandler(QLineEdit *edit, VxEditHook hook);
  void SetExitHandler(QLineEdit *edit, VxEditHook hook);

  // The checks, also run by the constraint itself on text changes and focus loss.
  void CheckChange(QLineEdit *edit);
  bool CheckExit(QLineEdit *edit);  // true when the text is accepted

  QWidget *Form;
  bool Remember;

signals:
  // A typed character was removed (the beep sounds at the same time).
  void characterRefused(QLineEdit *edit, QChar refused);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void attachOne(const EditConstraint_s &spec, QLineEdit *edit);
  void detach(QLineEdit *edit);
  bool accepts(const EditConstraint_s &e, const QString &text, qsizetype i) const;
  void moveToNext(QLineEdit *edit);
  bool refuse(EditConstraint_s &e, const QString &message);
  int exitMessage(const EditConstraint_s &e, const QString &text, QString &message) const;

  std::vector<std::unique_ptr<EditConstraint_s>> Entries;
  bool inFocusOut = false;
};
