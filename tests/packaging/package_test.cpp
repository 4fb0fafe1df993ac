// The Debian packages as scripts/package makes them, built from this build tree by cpack and
// unpacked with dpkg-deb -x into a temporary folder (never installed): every file the packages
// promise is in them and nothing else, their dependencies come from the binaries, and the unpacked
// program runs: --version, --help, no graph libraries at start, the plugin resolvable against it.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <set>

namespace {

struct Ran {
  int Code = -1;
  QString Out;
  QString Err;
};

// Runs `program` to the end and waits at most 300000 ms (five minutes). An empty `env` keeps the
// inherited environment. If the process does not finish in time, the returned Ran has Code -1 and
// empty output.
Ran run(const QString &program, const QStringList &args, const QProcessEnvironment &env = {}) {
  QProcess p;
  if (!env.isEmpty()) p.setProcessEnvironment(env);
  p.start(program, args);
  Ran r;
  if (!p.waitForFinished(300000)) return r;
  // A crashed process has no meaningful exit code, so it gets -1 and can never pass a check for 0.
  r.Code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.Out = QString::fromLocal8Bit(p.readAllStandardOutput());
  r.Err = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

// Paths are relative to `root`, e.g. "usr/bin/zav-sim", so they compare directly with
// Package::Files. Hidden and system files are listed too, so a stray dotfile is caught;
// directories are not listed.
std::set<QString> filesBelow(const QString &root) {
  std::set<QString> files;
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files.insert(QDir(root).relativeFilePath(it.next()));
  return files;
}

// mid(1) drops the first character, the leading slash of the install directory, so the MIB path is
// relative to the unpacked root like every other entry.
const QString kMib = QStringLiteral(ZAV_MIB_INSTALL_DIR "/ZAV-5120AP-MIB.txt").mid(1);

// Name is matched as "<Name>_*.deb". SetUpTestSuite fills Deb and Root, and leaves Root empty when
// there is no package or it could not be unpacked.
struct Package {
  const char *Name;
  std::set<QString> Files;
  QString Deb;   // the .deb file
  QString Root;  // where it was unpacked
};

class Packages : public ::testing::Test {
protected:
  // Builds once for the whole suite. Without dpkg-deb it returns before creating Out, and SetUp
  // reads a null Out as the signal to skip. Otherwise cpack writes the packages into Out, and each
  // package's single .deb is unpacked into "root-<Name>".
  static void SetUpTestSuite() {
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty()) return;
    Out = std::make_unique<QTemporaryDir>();
    const Ran cpack =
        run(QStringLiteral(ZAV_CPACK), {QStringLiteral("--config"), QStringLiteral(ZAV_BUILD_DIR "/CPackConfig.cmake"),
                                        QStringLiteral("-B"), Out->path()});
    Built = cpack.Code == 0;
    // The failed cpack output is kept so that SetUp's assertion shows it.
    if (!Built) Log = cpack.Out + cpack.Err;
    for (Package &p : Contents) {
      const QStringList debs = QDir(Out->path()).entryList({QStringLiteral("%1_*.deb").arg(p.Name)});
      // Exactly one matching .deb is required. With none or several, Deb and Root stay empty and
      // SetUp fails on that package.
      if (debs.size() != 1) continue;
      p.Deb = QDir(Out->path()).filePath(debs.first());
      p.Root = Out->filePath(QStringLiteral("root-%1").arg(p.Name));
      // A failed unpack clears Root, so SetUp stops the tests instead of letting them inspect a
      // partial tree.
      if (run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), p.Deb, p.Root}).Code != 0) p.Root.clear();
    }
  }
  // Removes the temporary folder with every package and unpacked tree in it.
  static void TearDownTestSuite() { Out.reset(); }

  // The checks run in order: skip, then cpack success, then each package unpacked. Every test may
  // therefore use Deb and Root without further checks.
  void SetUp() override {
    if (!Out) GTEST_SKIP() << "dpkg-deb is missing: no Debian packages are built or checked on this machine";
    ASSERT_TRUE(Built) << Log.toStdString();
    for (const Package &p : Contents) ASSERT_FALSE(p.Root.isEmpty()) << p.Name << ": no package, or not unpacked";
  }

  // Contents[0] is the program package and Contents[1] the simulator's.
  static const Package &Program() { return Contents[0]; }
  static QString InProgram(const QString &path) { return Program().Root + QLatin1Char('/') + path; }
  // dpkg-deb -f prints one control field; trimmed() drops its newline. The result is empty when
  // the field is absent or the command fails.
  static QString Field(const Package &p, const char *field) {
    return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), p.Deb, QLatin1String(field)}).Out.trimmed();
  }

  static inline std::unique_ptr<QTemporaryDir> Out;
  static inline bool Built = false;
  static inline QString Log;
  // The exact file sets the tests expect. HoldEveryInstalledFileAndNothingElse compares them in
  // both directions, so one file added or dropped anywhere fails.
  static inline Package Contents[2] = {
      {"zav5120ap",
       {"usr/bin/zav5120ap", "usr/bin/zav-tftpd", "usr/lib/zav5120ap/plugins/zavgraphs.so",
        "usr/share/man/man1/zav5120ap.1.gz", "usr/share/man/man1/zav-tftpd.1.gz",
        "usr/share/applications/zav5120ap.desktop", "usr/share/icons/hicolor/48x48/apps/zav5120ap.png",
        "usr/share/icons/hicolor/128x128/apps/zav5120ap.png", "usr/share/icons/hicolor/256x256/apps/zav5120ap.png",
        "usr/share/metainfo/" ZAV_APPSTREAM_ID ".metainfo.xml", kMib, "usr/share/doc/zav5120ap/README.md",
        "usr/share/doc/zav5120ap/copyright", "usr/share/doc/zav5120ap/changelog.gz"},
       {},
       {}},
      {"zav-sim",
       {"usr/bin/zav-sim", "usr/share/man/man1/zav-sim.1.gz", "usr/share/doc/zav-sim/README.md",
        "usr/share/doc/zav-sim/copyright", "usr/share/doc/zav-sim/changelog.gz"},
       {},
       {}},
  };
};

TEST_F(Packages, HoldEveryInstalledFileAndNothingElse) {
  for (const Package &p : Contents) {
    SCOPED_TRACE(p.Name);
    const std::set<QString> found = filesBelow(p.Root);
    for (const QString &f : p.Files) {
      EXPECT_TRUE(found.count(f)) << "missing: " << f.toStdString();
      // A file that exists but is empty also fails.
      EXPECT_GT(QFileInfo(p.Root + '/' + f).size(), 0) << f.toStdString();
    }
    // The reverse direction: anything unpacked that is not listed is reported.
    for (const QString &f : found) EXPECT_TRUE(p.Files.count(f)) << "not expected: " << f.toStdString();
    // The control Version must equal the version this tree was built as.
    EXPECT_EQ(Field(p, "Version"), QStringLiteral(ZAV_VERSION));
  }
  // The installed programs must keep their execute bits after packing and unpacking.
  for (const char *program : {"usr/bin/zav5120ap", "usr/bin/zav-tftpd"})
    EXPECT_TRUE(QFileInfo(InProgram(QLatin1String(program))).isExecutable()) << program;
  EXPECT_TRUE(QFileInfo(Contents[1].Root + QStringLiteral("/usr/bin/zav-sim")).isExecutable());
}

TEST_F(Packages, DependenciesComeFromTheBinariesAndThePostinstGrantsTheCapabilities) {
  // Each string holds a package's whole Depends line, so each check is a substring test against
  // it.
  const QString program = Field(Program(), "Depends"), sim = Field(Contents[1], "Depends");
  // Qt from the program's and the plugin's links, net-snmp (opened at run time) from its shlibs entry.
  for (const char *dependency : {"libqt6widgets6", "libqt6core6", "libqt6charts6", "libc6"})
    EXPECT_TRUE(program.contains(QLatin1String(dependency))) << dependency << " in " << program.toStdString();
  // The TFTP server works on the system's sockets: Qt's network library is no longer needed.
  EXPECT_FALSE(program.contains(QStringLiteral("libqt6network6"))) << program.toStdString();
  EXPECT_TRUE(program.contains(QStringLiteral(ZAV_NETSNMP_DEPENDS))) << program.toStdString();
  EXPECT_TRUE(sim.contains(QStringLiteral(ZAV_NETSNMP_PACKAGE))) << sim.toStdString();
  EXPECT_FALSE(sim.contains(QStringLiteral("libqt6widgets6"))) << "zav-sim has no window: " << sim.toStdString();

  // dpkg-deb -I with a member name prints that control script. A package without postinst gives
  // empty output, and the check below fails.
  const Ran postinst =
      run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), Program().Deb, QStringLiteral("postinst")});
  EXPECT_TRUE(postinst.Out.contains(QStringLiteral("setcap cap_net_bind_service,cap_net_raw+ep /usr/bin/zav5120ap")))
      << postinst.Out.toStdString();
}

TEST_F(Packages, TheUnpackedProgramAnswersAndStartsWithoutTheGraphLibraries) {
  const QString program = InProgram(QStringLiteral("usr/bin/zav5120ap"));
  const Ran version = run(program, {QStringLiteral("--version")});
  EXPECT_EQ(version.Code, 0) << version.Err.toStdString();
  EXPECT_EQ(version.Out, QStringLiteral("zav5120ap " ZAV_VERSION "\n"));
  const Ran help = run(program, {QStringLiteral("--help")});
  EXPECT_EQ(help.Code, 0);
  // The usage line must come first, so any text printed before it fails the check.
  EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: zav5120ap /I<address>"))) << help.Out.toStdString();
  EXPECT_TRUE(help.Out.contains(QStringLiteral("--version"))) << help.Out.toStdString();
  for (const char *tool : {"usr/bin/zav-tftpd"}) EXPECT_EQ(run(InProgram(QLatin1String(tool)), {"--help"}).Code, 0);
  EXPECT_EQ(run(Contents[1].Root + QStringLiteral("/usr/bin/zav-sim"), {"--help"}).Code, 0);

  // The positive check is an ASSERT so that failing ldd output, being empty, cannot let the
  // absence checks below pass by default.
  const Ran ldd = run(QStringLiteral("ldd"), {program});
  ASSERT_TRUE(ldd.Out.contains(QStringLiteral("libQt6Widgets"))) << ldd.Out.toStdString();
  for (const char *library : {"libQt6Charts", "libQt6OpenGL"})
    EXPECT_FALSE(ldd.Out.contains(QLatin1String(library))) << library;
  // Stripped as packed, the program still offers every symbol the plugin needs: bound at once, a
  // missing one would stop the start.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // LD_PRELOAD loads the packed plugin into the program. LD_BIND_NOW resolves all its symbols at
  // load time, so a symbol the program lacks shows up as a failed --version run.
  env.insert(QStringLiteral("LD_PRELOAD"), InProgram(QStringLiteral("usr/lib/zav5120ap/plugins/zavgraphs.so")));
  env.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
  const Ran preloaded = run(program, {QStringLiteral("--version")}, env);
  EXPECT_EQ(preloaded.Code, 0) << preloaded.Err.toStdString();
}

TEST_F(Packages, LintianFindsNoErrorsAndTheMetadataValidates) {
  const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
  const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
  // These tools are optional on a build machine, so their absence skips the test rather than
  // failing it.
  if (appstream.isEmpty() || lintian.isEmpty()) GTEST_SKIP() << "appstreamcli or lintian is not installed";
  const Ran validate =
      run(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                      InProgram(QStringLiteral("usr/share/metainfo/" ZAV_APPSTREAM_ID ".metainfo.xml"))});
  EXPECT_EQ(validate.Code, 0) << validate.Out.toStdString() << validate.Err.toStdString();
  // Both packages are checked in one lintian run; --fail-on error makes error tags give a nonzero
  // exit.
  const Ran lint = run(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error"), Program().Deb, Contents[1].Deb});
  EXPECT_EQ(lint.Code, 0) << lint.Out.toStdString() << lint.Err.toStdString();
  // Error tags are also looked for in the output itself, so a zero exit with "E: " lines still
  // fails.
  EXPECT_FALSE(lint.Out.contains(QStringLiteral("E: "))) << lint.Out.toStdString();
}

}  // namespace
