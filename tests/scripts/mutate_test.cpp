// scripts/mutate is not run by the suite (a page takes an hour), but it must not rot: its listing
// still reads every page source, every operator still finds faults to make in the pages, and every
// page the sweeps drive still has mutants that its sweep rows judge.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace {

const QStringList kOperators = {"swap-ternary", "negate-if", "constant", "delete-call", "swap-controls"};

QString sourceFile(const QString &path) {
  QFile f(QStringLiteral(ZAV_SOURCE_DIR "/") + path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The window titles of the sweep rows, unescaped.
QSet<QString> sweptPages() {
  QSet<QString> out;
  static const QRegularExpression page(QStringLiteral(R"re(\.Page\s*=\s*"((?:[^"\\]|\\.)*)")re"));
  for (auto it = page.globalMatch(sourceFile(QStringLiteral("tests/pages/sweep/SweepRows.cpp"))); it.hasNext();)
    out.insert(it.next().captured(1).replace(QStringLiteral("\\\\"), QStringLiteral("\\")));
  return out;
}

}  // namespace

TEST(MutateList, FindsMutantsOfEveryOperatorForEveryPageTheSweepsDrive) {
  QProcess p;
  p.start(QStringLiteral("python3"), {QStringLiteral(ZAV_SOURCE_DIR "/scripts/mutate"), QStringLiteral("--list")});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

  // "path  page  swap-ternary N  negate-if N ..." per file; "path is judged by: ...; sweep rows of: A | B".
  QMap<QString, int> perOperator, perFile;
  QMap<QString, QStringList> rowsOf;
  static const QRegularExpression count(QStringLiteral(R"(([a-z-]+) (\d+))"));
  for (const QString &line : out.split('\n')) {
    const QString path = line.section(' ', 0, 0);
    if (line.contains(QStringLiteral(" is judged by: "))) {
      rowsOf[path] = line.section(QStringLiteral("; sweep rows of: "), 1).split(QStringLiteral(" | "));
      continue;
    }
    for (auto it = count.globalMatch(line); it.hasNext();) {
      const auto m = it.next();
      if (!kOperators.contains(m.captured(1))) continue;
      perOperator[m.captured(1)] += m.captured(2).toInt();
      perFile[path] += m.captured(2).toInt();
    }
  }
  for (const QString &op : kOperators) EXPECT_GT(perOperator.value(op), 0) << op.toStdString();

  const QSet<QString> pages = sweptPages();
  ASSERT_FALSE(pages.isEmpty());
  for (const QString &page : pages) {
    bool judged = false;
    for (auto it = rowsOf.cbegin(); it != rowsOf.cend(); ++it)
      judged = judged || (it.value().contains(page) && perFile.value(it.key()) > 0);
    EXPECT_TRUE(judged) << "no mutant of " << page.toStdString() << " is judged by its sweep rows";
  }
}
