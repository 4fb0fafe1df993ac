// The SNMPv3 boot-counter file: creation, update in place, other lines kept, failures, concurrency.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "VxBootCounter.h"

namespace {
const QByteArray kEngine("VxSNMP_PP_Application");

QByteArray readAll(const QString &path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

void write(const QString &path, const QByteArray &data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}
}  // namespace

TEST(BootCounter, EncodesEngineIdAsNibbleCharacters) {
  EXPECT_EQ(EncodeEngineId(QByteArray("\x01\xAF", 2)), QByteArray("@AJO"));
  EXPECT_EQ(EncodeEngineId(QByteArray(40, 'x')).size(), 64);  // cut to 32 octets
}

TEST(BootCounter, CreatesUpdatesAndKeepsOtherLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath("VxSNMP_PP_BootCounter");
  uint32_t boots = 0;
  ASSERT_EQ(IncrementBootCounter(path, kEngine, boots), 0);
  EXPECT_EQ(boots, 1u);
  EXPECT_EQ(readAll(path), EncodeEngineId(kEngine) + " 1\n");

  const QByteArray other = EncodeEngineId("other-engine") + " 7";
  write(path, "# kept comment\n" + other + "\n" + EncodeEngineId(kEngine) + " 41\n" + "# tail\n");
  ASSERT_EQ(IncrementBootCounter(path, kEngine, boots), 0);
  EXPECT_EQ(boots, 42u);
  EXPECT_EQ(readAll(path), "# kept comment\n" + other + "\n" + EncodeEngineId(kEngine) + " 42\n# tail\n");

  write(path, other + "\n");
  ASSERT_EQ(IncrementBootCounter(path, kEngine, boots), 0);
  EXPECT_EQ(boots, 1u);
  EXPECT_EQ(readAll(path), other + "\n" + EncodeEngineId(kEngine) + " 1\n");
  EXPECT_FALSE(QFile::exists(path + ".tmp"));
}

TEST(BootCounter, BadCountIsNotOverwritten) {
  QTemporaryDir dir;
  const QString path = dir.filePath("VxSNMP_PP_BootCounter");
  write(path, EncodeEngineId(kEngine) + " many\n");
  uint32_t boots = 0;
  EXPECT_EQ(IncrementBootCounter(path, kEngine, boots), -507);
  EXPECT_EQ(readAll(path), EncodeEngineId(kEngine) + " many\n") << "a file we cannot read must not be overwritten";
}

TEST(BootCounter, ReadOnlyFolderFails) {
  uint32_t boots = 0;
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  QTemporaryDir ro;
  ASSERT_EQ(chmod(QFile::encodeName(ro.path()).constData(), 0500), 0);
  EXPECT_EQ(IncrementBootCounter(ro.filePath("VxSNMP_PP_BootCounter"), kEngine, boots), -508);
  chmod(QFile::encodeName(ro.path()).constData(), 0700);
}

TEST(BootCounter, UnwritableTargetFailsWith508) {
  // A folder where the file should be: the rename cannot replace it, even for root.
  QTemporaryDir dir;
  const QString path = dir.filePath("VxSNMP_PP_BootCounter");
  ASSERT_TRUE(QDir(dir.path()).mkpath("VxSNMP_PP_BootCounter/x"));
  uint32_t boots = 0;
  EXPECT_EQ(IncrementBootCounter(path, kEngine, boots), -508);
}

TEST(BootCounter, ConcurrentStartsNeverShareACount) {
  QTemporaryDir dir;
  const QString path = dir.filePath("VxSNMP_PP_BootCounter");
  constexpr int kProcs = 4, kEach = 25;
  for (int p = 0; p < kProcs; ++p) {
    if (fork() == 0) {
      uint32_t b = 0;
      for (int i = 0; i < kEach; ++i)
        if (IncrementBootCounter(path, kEngine, b) != 0) _exit(1);
      _exit(0);
    }
  }
  for (int p = 0; p < kProcs; ++p) {
    int status = 0;
    wait(&status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  uint32_t boots = 0;
  ASSERT_EQ(ReadBootCounter(path, kEngine, boots), VxBootRead::Ok);
  EXPECT_EQ(boots, uint32_t(kProcs * kEach));
}
