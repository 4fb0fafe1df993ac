#pragma once
// The host's settings store: an INI file whose groups are the host's key paths
// ("SOFTWARE/Tavrix/Orvix5.1/ExePath") and whose keys are the value names ("Path").
// In the file a key path is written with "\", either as a whole section name
// ("[SOFTWARE\Tavrix\Orvix5.1\ExePath]" then "Path=...") or the way QSettings writes it
// ("[SOFTWARE]" then "Tavrix\Orvix5.1\ExePath\Path=..."). Values with commas need quotes
// for QSettings; unquoted ones are joined again with ", ".
//
// The file is system-wide: <dir>/zav5120ap/settings.ini in the first folder of
// XDG_CONFIG_DIRS that holds one (/etc/xdg by default). The environment variable
// ZAV_SETTINGS_FILE names another file (tests, demo). Key paths and value names match
// without regard to case, as the host's own store does.
#include <QString>
#include <optional>

class VxSettingsStore {
public:
  static constexpr const char *FileEnvVar = "ZAV_SETTINGS_FILE";
  static constexpr const char *RelativeFileName = "zav5120ap/settings.ini";

  // The three entries the module reads.
  static constexpr const char *HelpPathKey = "SOFTWARE/Tavrix/Modules/HelpPath";  // value: the product arc
  static constexpr const char *ExePathKey = "SOFTWARE/Tavrix/Orvix5.1/ExePath";
  static constexpr const char *MibFileKey = "SOFTWARE/Tavrix/Orvix5.1/MibFile";
  static constexpr const char *PathValueName = "Path";

  // The file named by ZAV_SETTINGS_FILE, else the system-wide file.
  VxSettingsStore();
  explicit VxSettingsStore(const QString &fileName);

  QString FileName() const { return fileName_; }
  static QString SystemFileName();

  // Far beyond what the host's few keys need.
  static constexpr qint64 MaxFileSize = 1024 * 1024;
  // Whether the store can be read: true when the file is there and reads as an INI file, and when
  // there is no file at all (nothing is set). False, with the reason naming the file, when a file
  // is there but cannot be read or parsed: its values must not silently go missing.
  bool Check(QString *error) const;

  // The value, or nullopt when the key or the value is not present.
  // A key without values has no form in the file (QSettings keeps no empty groups), so
  // there is no call to create one: a missing key and a missing value read the same.
  std::optional<QString> ReadValue(const QString &key, const QString &valueName) const;

private:
  QString fileName_;
};
