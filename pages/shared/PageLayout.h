#pragma once
// How every page lays out its controls. Each control is created with its design name as object
// name (tests and binding tables find it by that name) and stored in the page's member of that
// name; rows of a grid place caption and field side by side. A page's constructor then reads as
// its list of controls, top to bottom, one line per row.
#include <QGridLayout>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>
#include <type_traits>
#include <utility>

class QBoxLayout;
class QLabel;

// Creates a W on `parent` named `name` (W's own arguments first, as Qt's constructors take them),
// stores it in `member` and returns it. Buttons never become the dialog's default button: Return
// in an edit must not press Apply.
template <class W, class... Args>
W *Make(W *&member, QWidget *parent, const char *name, Args &&...args) {
  member = new W(std::forward<Args>(args)..., parent);
  member->setObjectName(QString::fromLatin1(name));
  if constexpr (std::is_base_of_v<QPushButton, W>) member->setAutoDefault(false);
  return member;
}

// One cell of a grid row: a widget (null: left empty) across `Span` columns.
struct VxCell {
  VxCell(QWidget *widget, int span = 1) : Widget(widget), Span(span) {}
  QWidget *Widget;
  int Span;
};

// A grid on a page, group box or tab: rows of cells, top to bottom.
class VxGrid {
public:
  explicit VxGrid(QWidget *owner);

  // Make() with this grid's owner as parent.
  template <class W, class... Args>
  W *New(W *&member, const char *name, Args &&...args) {
    return Make(member, Owner, name, std::forward<Args>(args)...);
  }
  // A caption no code refers to.
  QLabel *Text(const QString &caption);
  // The next row, cells from the left ({widget, 3} spans three columns).
  VxGrid &Row(std::initializer_list<VxCell> cells);

  QWidget *Owner;
  QGridLayout *Layout;
  int Rows = 0;
};

// A plain area of `page` for a grid of its own, without margins (the page's column has them).
QWidget *Block(QWidget *page);
// Buttons side by side, pushed to the right.
QBoxLayout *ButtonRow(std::initializer_list<QPushButton *> buttons);
// A page's parts top to bottom (widgets and layouts); a fixed page keeps the size they need.
QBoxLayout *PageColumn(QWidget *page, std::initializer_list<QObject *> parts, bool fixed = true);
// Controls that only carry values for requests: created like the others, never shown.
void Hide(std::initializer_list<QWidget *> widgets);

class QLineEdit;
// An edit the operator may not change, shown with the button-face colour; or editable again.
void SetReadOnlyLook(QLineEdit *edit, bool readOnly);
// Limits what the operator may type to `length` characters (0: no limit) without cutting a longer
// text the page has put in, as a maximum length would: a value read from the device stays whole.
void SetTypingLimit(QLineEdit *edit, int length);
int TypingLimit(const QLineEdit *edit);  // 0 when none
