// What each control of the pages with Apply shows of the unit, from the pages' descriptions: the
// object, the instance and how the text is held. A control of a page missing here is a failure of
// the sweep, so a page's new control needs its line.
#include "ShownObjects.h"

#include "ZavMibRoots.h"

namespace Sweep {

namespace {

using H = Held;

// The wireless page: the same controls per radio, the 802.11g ones named with a "g".
std::vector<Shows> wireless() {
  // One radio's control names on the wireless page. The initialisers of radios below fill these
  // fields by position, so the field order must follow them exactly. A field added or removed
  // shifts every later name onto the wrong object.
  struct Radio {
    const char *Ssid, *Bcast, *Chan, *Scan, *Freq, *Mode, *Auth, *Encrypt, *KeyType, *ValKey, *Key[4];
    const char *Cipher, *GroupKey, *Server, *Port, *Secret, *AcctMode, *AcctServer, *AcctPort;
    const char *BakServer, *BakPort, *BakSecret, *BakMode, *BakAcctMode, *BakAcctServer, *BakAcctPort;
    const char *PskCipher, *PskGroupKey, *PassPhrase;
    const char *XEncrypt, *XKeyType, *XValKey, *XWepType, *XKey[4], *XCipher, *XServer, *XPort, *XSecret;
    const char *XAcctMode, *XAcctServer, *XAcctPort, *Wds[8];
  };
  // Row r here goes with row r of band, keys and wds. Each table spells its instances out for its
  // own radio, so the two rows differ only in names and in the trailing radio number.
  static const Radio radios[] = {
      {"Ed_SSIDa", "CB_SSIDBcasta", "CB_Chana", "CHK_AtoScana", "Ed_RaFreqa", "ED_APModeComboBox", "Ed_SecAuthaTemp",
       "Ed_SecEncypa", "Ed_KeyType", "Ed_SecValKeya", {"Ed_Key1a", "Ed_Key2a", "Ed_Key3a", "Ed_Key4a"},
       "CiphertypeComboBox", "GroupKeyEdit", "RadiusServerEdit", "RadiusportEdit", "RadiusSecretEdit",
       "CB_AccountMode", "Ed_AccountServer", "Ed_AccountPort", "Ed_SecRadiusServer", "Ed_SecRadiusport",
       "Ed_SecRadiusSecret", "CB_RadiusMode", "CB_SecAccountingMode", "Ed_SecAccountServer", "Ed_SecAccountPort",
       "CipherforPSKBox", "GroupKeyPSKEdit", "PassPhrasePSKEdit", "Ed_8021xEncrypta", "CB_8021xKTypea",
       "CB_8021xValKeya", "CB_8021xTypea", {"Ed_8021xKey1a", "Ed_8021xKey2a", "Ed_8021xKey3a", "Ed_8021xKey4a"},
       "CB_8021xCipherTypea", "Ed_8021xRadiusServa", "Ed_8021xRadiusPorta", "Ed_8021xRadiusSecra",
       "Cb_AccountMode_802", "Ed_AccountServer_802", "Ed_AccountPort_802",
       {"Ed_ReMAddra0", "Ed_ReMAddra1", "Ed_ReMAddra2", "Ed_ReMAddra3", "Ed_ReMAddra4", "Ed_ReMAddra5",
        "Ed_ReMAddra6", "Ed_ReMAddra7"}},
      {"Ed_SSIDg", "CB_SSIDBcastg", "CB_Chang", "CHK_AtoScang", "Ed_RaFreqg", "ED_APModeComboBoxg", "Ed_SecAuthgTemp",
       "Ed_SecEncypg", "Ed_KeyType_g", "Ed_SecValKeyg", {"Ed_Key1g", "Ed_Key2g", "Ed_Key3g", "Ed_Key4g"},
       "CiphertypeComboBox_g", "GroupKeyEdit_g", "RadiusServerEdit_g", "RadiusportEdit_g", "RadiusSecretEdit_g",
       "Cb_AccountMode_g", "Ed_AccountServer_g", "Ed_AccountPort_g", "Ed_SecRadiusServer_g", "Ed_SecRadiusport_g",
       "Ed_SecRadiusSecret_g", "CB_RadiusMode_g", "CB_SecAccountingMode_g", "Ed_SecAccountServer_g",
       "Ed_SecAccountPort_g", "CipherforPSKBox_g", "GroupKeyPSKEdit_g", "PassPhrasePSKEdit_g", "Ed_8021xEncryptg",
       "CB_8021xKTypeg", "CB_8021xValKeyg", "CB_8021xTypeg",
       {"Ed_8021xKey1g", "Ed_8021xKey2g", "Ed_8021xKey3g", "Ed_8021xKey4g"}, "CB_8021xCipherTypeg",
       "Ed_8021xRadiusServg", "Ed_8021xRadiusPortg", "Ed_8021xRadiusSecrg", "Cb_AccountMode_802g",
       "Ed_AccountServer_802g", "Ed_AccountPort_802g",
       {"Ed_ReMAddrg0", "Ed_ReMAddrg1", "Ed_ReMAddrg2", "Ed_ReMAddrg3", "Ed_ReMAddrg4", "Ed_ReMAddrg5",
        "Ed_ReMAddrg6", "Ed_ReMAddrg7"}},
  };
  // Instances are spelled out per radio: the table must not share the page's arithmetic.
  static const char *const band[2][24] = {
      {"2.1.1.1.1.1", "2.1.1.1.2.1", "2.1.1.1.3.1", "2.1.1.1.16.1", "2.1.1.1.5.1", "2.1.1.1.7.1", "2.1.1.1.8.1",
       "2.1.1.1.9.1", "2.1.1.1.11.1", "2.1.1.1.10.1", "2.1.1.1.13.1", "2.1.1.1.14.1", "2.1.1.1.17.1", "2.1.1.1.18.1",
       "2.1.1.1.19.1", "2.1.1.1.23.1", "2.1.1.1.21.1", "2.1.1.1.22.1", "2.1.1.1.12.1", "2.1.1.1.15.1", "2.1.3.1.2.1.",
       "2.1.2.1.2.1.", nullptr, nullptr},
      {"2.1.1.1.1.2", "2.1.1.1.2.2", "2.1.1.1.3.2", "2.1.1.1.16.2", "2.1.1.1.5.2", "2.1.1.1.7.2", "2.1.1.1.8.2",
       "2.1.1.1.9.2", "2.1.1.1.11.2", "2.1.1.1.10.2", "2.1.1.1.13.2", "2.1.1.1.14.2", "2.1.1.1.17.2", "2.1.1.1.18.2",
       "2.1.1.1.19.2", "2.1.1.1.23.2", "2.1.1.1.21.2", "2.1.1.1.22.2", "2.1.1.1.12.2", "2.1.1.1.15.2", "2.1.3.1.2.2.",
       "2.1.2.1.2.2.", nullptr, nullptr},
  };
  // The four WEP key instances of each radio. Both of a radio's key groups, Key and XKey, map onto
  // these same four instances.
  static const char *const keys[2][4] = {{"2.1.3.1.2.1.1", "2.1.3.1.2.1.2", "2.1.3.1.2.1.3", "2.1.3.1.2.1.4"},
                                         {"2.1.3.1.2.2.1", "2.1.3.1.2.2.2", "2.1.3.1.2.2.3", "2.1.3.1.2.2.4"}};
  // The eight WDS remote address instances of each radio, one per Wds edit and in the same order.
  static const char *const wds[2][8] = {
      {"2.1.2.1.2.1.1", "2.1.2.1.2.1.2", "2.1.2.1.2.1.3", "2.1.2.1.2.1.4", "2.1.2.1.2.1.5", "2.1.2.1.2.1.6",
       "2.1.2.1.2.1.7", "2.1.2.1.2.1.8"},
      {"2.1.2.1.2.2.1", "2.1.2.1.2.2.2", "2.1.2.1.2.2.3", "2.1.2.1.2.2.4", "2.1.2.1.2.2.5", "2.1.2.1.2.2.6",
       "2.1.2.1.2.2.7", "2.1.2.1.2.2.8"}};
  // Each radio adds the same list of entries; only the control names and the band, keys and wds
  // rows differ.
  std::vector<Shows> out;
  for (int r = 0; r < 2; ++r) {
    const Radio &c = radios[r];
    // b[k] is the radio's instance of the k-th per-radio object as the entries below use it, from
    // b[0] for bSSID up to b[19] for bSecDot1xWepKeyType.
    const char *const *b = band[r];
    // Several controls share one object and instance. Cipher, PskCipher and XCipher all stand for
    // bSecCipherType at b[10], so whichever group the page shows is judged against the same value.
    // The RADIUS and secondary RADIUS entries use fixed .0 instances, so both radios' controls
    // stand for one device-wide value. Entries given no Held kind are encoded by the object's
    // syntax.
    out.insert(out.end(), {
                              {c.Ssid, "bSSID", b[0]},
                              {c.Bcast, "bSSIDBroadcast", b[1]},
                              {c.Chan, "bChannel", b[2]},
                              {c.Scan, "bAutoChannelScan", b[3], H::Check},
                              {c.Freq, "bRadioFrequency", b[4]},
                              {c.Mode, "bopMode", b[5]},
                              {c.Auth, "bSecAuthentication", b[6]},
                              {c.Encrypt, "bSecEncryption", b[7]},
                              {c.KeyType, "bSecKeyType", b[8]},
                              {c.ValKey, "bSecValidKey", b[9]},
                              {c.Cipher, "bSecCipherType", b[10]},
                              {c.GroupKey, "bSecGroupKeyUpdateInterval", b[11]},
                              {c.Server, "bSecRADIUSServer", "2.1.4.0", H::Address},
                              {c.Port, "bSecRADIUSPort", "2.1.5.0"},
                              {c.Secret, "bSecRADIUSSecret", "2.1.6.0"},
                              {c.AcctMode, "bSecAccountMode", b[12]},
                              {c.AcctServer, "bSecAccountServer", b[13], H::Address},
                              {c.AcctPort, "bSecAccountPort", b[14]},
                              {c.BakServer, "bSecBakRADIUSServer", "2.1.8.0", H::Address},
                              {c.BakPort, "bSecBakRADIUSPort", "2.1.9.0"},
                              {c.BakSecret, "bSecBakRADIUSSecret", "2.1.10.0"},
                              {c.BakMode, "bSecBakRADIUSStatus", "2.1.11.0"},
                              {c.BakAcctMode, "bSecBakAccountStatus", b[15]},
                              {c.BakAcctServer, "bSecBakAccountServer", b[16], H::Address},
                              {c.BakAcctPort, "bSecBakAccountPort", b[17]},
                              {c.PskCipher, "bSecCipherType", b[10]},
                              {c.PskGroupKey, "bSecGroupKeyUpdateInterval", b[11]},
                              {c.PassPhrase, "bSecPassPhrase", b[18]},
                              {c.XEncrypt, "bSecEncryption", b[7]},
                              {c.XKeyType, "bSecKeyType", b[8]},
                              {c.XValKey, "bSecValidKey", b[9]},
                              {c.XWepType, "bSecDot1xWepKeyType", b[19]},
                              {c.XCipher, "bSecCipherType", b[10]},
                              {c.XServer, "bSecRADIUSServer", "2.1.4.0", H::Address},
                              {c.XPort, "bSecRADIUSPort", "2.1.5.0"},
                              {c.XSecret, "bSecRADIUSSecret", "2.1.6.0"},
                              {c.XAcctMode, "bSecAccountMode", b[12]},
                              {c.XAcctServer, "bSecAccountServer", b[13], H::Address},
                              {c.XAcctPort, "bSecAccountPort", b[14]},
                          });
    // Ref names the key-type control of the same group, so Encode reads that control's text to
    // tell whether the key was typed as ASCII characters.
    for (int k = 0; k < 4; ++k) {
      out.push_back({c.Key[k], "bWepKeyValue", keys[r][k], H::HexText, 0, 0, c.KeyType});
      out.push_back({c.XKey[k], "bWepKeyValue", keys[r][k], H::HexText, 0, 0, c.XKeyType});
    }
    // The WDS edits take BySyntax, so the catalogue's syntax for bWdsRemoteMacAddress decides how
    // their text is encoded.
    for (int w = 0; w < 8; ++w) out.push_back({c.Wds[w], "bWdsRemoteMacAddress", wds[r][w]});
  }
  return out;
}

// The performance page: both radios' rows, each on its own tab.
std::vector<Shows> performance() {
  // Instance[k] is the instance of the k-th object in the list inserted below, from Freq, Chan and
  // Rate through RateStatus. The two arrays must keep the same order, or a control is judged
  // against another object.
  struct Radio {
    const char *Freq, *Chan, *Rate, *Beacon, *Dtim, *Frag, *Rts, *Power, *Wave, *Wmm, *Igmp, *RateStatus;
    const char *Rates[12];
    const char *Instance[12];
  };
  // Rows are radio 1 and radio 2 in the same order as on the wireless page; each radio's instances
  // end in its number, except the rate-status one, which sits in a table of its own.
  static const Radio radios[] = {
      {"Ed_Freqa", "CB_Chana", "CB_DtRta", "Ed_BeInta", "Ed_DTIMa", "Ed_FragLena", "Ed_RTSa", "CB_TranPa", "CB_Radioa",
       "CB_WMMa", "CB_Snooping", "CB_DateStatus_a",
       {"CB_DRate1_a", "CB_DRate2_a", "CB_DRate3_a", "CB_DRate4_a", "CB_DRate5_a", "CB_DRate6_a", "CB_DRate7_a",
        "CB_DRate8_a", "CB_DRate9_a", "CB_DRate10_a", "CB_DRate11_a", "CB_DRate12_a"},
       {"3.1.1.1.1", "3.1.1.2.1", "3.1.1.4.1", "3.1.1.6.1", "3.1.1.7.1", "3.1.1.8.1", "3.1.1.9.1", "3.1.1.10.1",
        "3.1.1.11.1", "3.1.1.12.1", "3.1.1.15.1", "3.5.1.1.2.1"}},
      {"Ed_Freqg", "CB_Chang", "CB_DtRtg", "Ed_BeIntg", "Ed_DTIMg", "Ed_FragLeng", "Ed_RTSg", "CB_TranPg", "CB_Radiog",
       "CB_WMMg", "CB_Snooping_g", "CB_DateStatus_g",
       {"CB_DRate1_g", "CB_DRate2_g", "CB_DRate3_g", "CB_DRate4_g", "CB_DRate5_g", "CB_DRate6_g", "CB_DRate7_g",
        "CB_DRate8_g", "CB_DRate9_g", "CB_DRate10_g", "CB_DRate11_g", "CB_DRate12_g"},
       {"3.1.1.1.2", "3.1.1.2.2", "3.1.1.4.2", "3.1.1.6.2", "3.1.1.7.2", "3.1.1.8.2", "3.1.1.9.2", "3.1.1.10.2",
        "3.1.1.11.2", "3.1.1.12.2", "3.1.1.15.2", "3.5.1.1.2.2"}},
  };
  // The rate objects in the order of the combos (1, 2, 5.5, 11, 6, 9, 12, 18, 24, 36, 48, 54 Mb/s).
  static const char *const rates[12][3] = {
      {"adDataRate1Mb", "3.5.2.1.2.1", "3.5.2.1.2.2"},      {"adDataRate2Mb", "3.5.2.1.3.1", "3.5.2.1.3.2"},
      {"adDataRate5dot5Mb", "3.5.2.1.4.1", "3.5.2.1.4.2"},  {"adDataRate11Mb", "3.5.2.1.7.1", "3.5.2.1.7.2"},
      {"adDataRate6Mb", "3.5.2.1.5.1", "3.5.2.1.5.2"},      {"adDataRate9Mb", "3.5.2.1.6.1", "3.5.2.1.6.2"},
      {"adDataRate12Mb", "3.5.2.1.8.1", "3.5.2.1.8.2"},     {"adDataRate18Mb", "3.5.2.1.9.1", "3.5.2.1.9.2"},
      {"adDataRate24Mb", "3.5.2.1.10.1", "3.5.2.1.10.2"},   {"adDataRate36Mb", "3.5.2.1.11.1", "3.5.2.1.11.2"},
      {"adDataRate48Mb", "3.5.2.1.12.1", "3.5.2.1.12.2"},   {"adDataRate54Mb", "3.5.2.1.13.1", "3.5.2.1.13.2"},
  };
  // Each entry of rates gives an object name, then its instance for radio 1, then its instance for
  // radio 2; rates[k][1 + r] picks the radio's column.
  std::vector<Shows> out;
  for (int r = 0; r < 2; ++r) {
    const Radio &c = radios[r];
    // Only the data-rate combo takes the Rate kind, so its " Mb" suffix is removed before its text
    // is compared with the unit.
    out.insert(out.end(), {
                              {c.Freq, "adFrequency", c.Instance[0]},
                              {c.Chan, "adChannel", c.Instance[1]},
                              {c.Rate, "adDataRate", c.Instance[2], H::Rate},
                              {c.Beacon, "adBeaconInterval", c.Instance[3]},
                              {c.Dtim, "adDTIM", c.Instance[4]},
                              {c.Frag, "adFragmentLength", c.Instance[5]},
                              {c.Rts, "adRTSLength", c.Instance[6]},
                              {c.Power, "adTransmitPower", c.Instance[7]},
                              {c.Wave, "adRadioWave", c.Instance[8]},
                              {c.Wmm, "adWMM", c.Instance[9]},
                              {c.Igmp, "adIgmpSnooping", c.Instance[10]},
                              {c.RateStatus, "adDataRateStatus", c.Instance[11]},
                          });
    // The twelve rate combos are bound by position: CB_DRate{k+1} stands for rates[k], in the
    // combos' order given above the rates table.
    for (int k = 0; k < 12; ++k) out.push_back({c.Rates[k], rates[k][0], rates[k][1 + r]});
  }
  // adbgMode is bound once, outside the loop, and only at the 802.11g radio's instance.
  out.push_back({"CB_bgModeg", "adbgMode", "3.1.1.14.2"});
  return out;
}

// The multi-SSID page shows one SSID row ({r}.{e}) of the radio chosen in its band list.
std::vector<Shows> multiSsid() {
  // The security list stands for the authentication and, with "None", for encryption off.
  static const char *const auth =
      "None=1;Open System=1;Shared Key=2;Both=3;WPA-Enterprise=4;WPA-Personal=5;WPA2-Enterprise=6;"
      "WPA2-Personal=7;WPA-Auto-Enterprise=8;WPA-Auto-Personal=9;802.1x=10";
  // Encryption follows the same security combo: "None" gives 0, and any other text, matched by
  // '*', gives 1. In the auth list "None" and "Open System" both give 1, so only the encryption
  // entry tells them apart.
  static const char *const encrypt = "None=0;*=1";
  // {r} and {e} are filled from the row's Place by InstanceOf. Entries without them name one fixed
  // instance whatever radio or SSID the page shows, so Ed_EAPGrpKey_a always stands for radio 1's
  // interval. SecurityCombo and SecurityComboTmp each appear twice, once for authentication and
  // once for encryption, so one shown text sets two values.
  return {
      {"IfEnabMuSSID", "adMSSIDState", "3.4.2.1.1.{r}", H::Check},
      {"CHK_VLanState", "adVlanState", "3.4.1.1.1.{r}", H::Check},
      {"CB_EnablePriority", "adMSSIDPriorityState", "3.4.4.1.1.1", H::Check},
      {"CB_EnablePriority_g", "adMSSIDPriorityState", "3.4.4.1.1.2", H::Check},
      {"SSIDEdit", "adMSSIDSSID", "3.4.3.1.3.{r}.{e}"},
      {"SecurityCombo", "adMSSIDAuth", "3.4.3.1.4.{r}.{e}", H::BySyntax, 0, 0, nullptr, auth},
      {"SecurityComboTmp", "adMSSIDAuth", "3.4.3.1.4.{r}.{e}", H::BySyntax, 0, 0, nullptr, auth},
      {"SecurityCombo", "adMSSIDEncryption", "3.4.3.1.5.{r}.{e}", H::BySyntax, 0, 0, nullptr, encrypt},
      {"SecurityComboTmp", "adMSSIDEncryption", "3.4.3.1.5.{r}.{e}", H::BySyntax, 0, 0, nullptr, encrypt},
      {"GroupIDEdit", "adVlanTagID", "3.4.3.1.8.{r}.{e}"},
      {"CB_MultBroad", "adMSSIDSuppress", "3.4.3.1.12.{r}.{e}"},
      {"CB_DyVlan", "adMSSIDdyVlanState", "3.4.3.1.14.{r}.{e}"},
      {"Cb_Priority", "adMSSIDPriority", "3.4.3.1.16.{r}.{e}"},
      {"CB_WMM", "adMSSIDWmm", "3.4.3.1.13.{r}.{e}"},
      {"CheckBox_EthernetTag", "adMSSIDEthernetWithoutTag", "3.4.3.1.15.{r}.{e}", H::Check},
      {"TypeCombo", "adMSSIDKeyType", "3.4.3.1.11.{r}.{e}"},
      {"CB_IdxTmp", "adMSSIDKeyIndex", "3.4.3.1.6.{r}.{e}"},
      {"KeyValEdit", "adMSSIDKey", "3.4.3.1.7.{r}.{e}", H::HexText, 0, 0, "TypeCombo"},
      {"CB_8021xKeyType", "adMSSIDKeyType", "3.4.3.1.11.{r}.{e}"},
      {"CB_8021xKeyIdx", "adMSSIDKeyIndex", "3.4.3.1.6.{r}.{e}"},
      {"Ed_8021xKey", "adMSSIDKey", "3.4.3.1.7.{r}.{e}", H::HexText, 0, 0, "CB_8021xKeyType"},
      {"CB_8021xCipher", "adMSSIDCipherType", "3.4.3.1.9.{r}.{e}"},
      {"Ed_8021xRadiusServ", "bSecRADIUSServer", "2.1.4.0", H::Address},
      {"Ed_8021xRadiusPort", "bSecRADIUSPort", "2.1.5.0"},
      {"Ed_8021xRadiusSec", "bSecRADIUSSecret", "2.1.6.0"},
      {"CB_EAPCipher", "adMSSIDCipherType", "3.4.3.1.9.{r}.{e}"},
      {"Ed_EAPGrpKey_a", "bSecGroupKeyUpdateInterval", "2.1.1.1.14.1"},
      {"Ed_EAPGrpKey_g", "bSecGroupKeyUpdateInterval", "2.1.1.1.14.2"},
      {"Ed_EAPRadiusServ", "bSecRADIUSServer", "2.1.4.0", H::Address},
      {"Ed_EAPRadiusPort", "bSecRADIUSPort", "2.1.5.0"},
      {"Ed_EAPRadiusSec", "bSecRADIUSSecret", "2.1.6.0"},
      {"CB_AccountMode", "bSecAccountMode", "2.1.1.1.17.1"},
      {"Ed_AcountServer", "bSecAccountServer", "2.1.1.1.18.1", H::Address},
      {"Ed_AccountPort", "bSecAccountPort", "2.1.1.1.19.1"},
      {"CB_AccountMode_g", "bSecAccountMode", "2.1.1.1.17.2"},
      {"Ed_AcountServer_g", "bSecAccountServer", "2.1.1.1.18.2", H::Address},
      {"Ed_AccountPort_g", "bSecAccountPort", "2.1.1.1.19.2"},
      {"CB_PSKCipher", "adMSSIDCipherType", "3.4.3.1.9.{r}.{e}"},
      {"Ed_PSKGrpKey_a", "bSecGroupKeyUpdateInterval", "2.1.1.1.14.1"},
      {"Ed_PSKGrpKey_g", "bSecGroupKeyUpdateInterval", "2.1.1.1.14.2"},
      {"Ed_PassPhrase", "adMSSIDPassPhrase", "3.4.3.1.10.{r}.{e}"},
  };
}

}  // namespace

const std::vector<Shows> &ShownObjects(const QString &pageTitle) {
  // On Rogue AP, the three band boxes add weights 1, 4 and 8 into bandTypeDetected. The security
  // boxes share securityTypeDetected, and from ChcBxo_eap on their bits count only while
  // BSSTypRadGrp does not show "Ad Hoc". Both CB_Fuction controls of the DHCP page stand for the
  // same adDyFunction instance. The Wireless MAC ACL filter takes {r} from the row's Place.
  static const QMap<QString, std::vector<Shows>> pages = {
      {QStringLiteral("Basic \\ LAN"),
       {{"CB_IPFrom", "bGetIPFrom", "2.2.1.0"},
        {"ED_IpAddr", "bIPAddress", "2.2.2.0"},
        {"ED_SubMask", "bSubnetMask", "2.2.3.0"},
        {"ED_DefGw", "bDefaultGateway", "2.2.4.0"},
        {"EDT_DNS1", "bDNSServer1", "2.2.5.0"},
        {"EDT_DNS2", "bDNSServer2", "2.2.6.0"}}},
      {QStringLiteral("Basic \\ Wireless"), wireless()},
      {QStringLiteral("Advanced \\ Performance"), performance()},
      {QStringLiteral("Advanced \\ Multi-SSID"), multiSsid()},
      {QStringLiteral("Advanced \\ Grouping"),
       {{"CB_LoadB", "adLoadBalance", "3.3.1.0"},
        {"Ed_UsrL", "adUserLimit", "3.3.2.0"},
        {"CB_LinkInt", "adLinkIntegrate", "3.3.4.0"}}},
      {QStringLiteral("Advanced \\ Rogue AP"),
       {{"BSSTypRadGrp", "bssTypeDetected", "3.6.1.0"},
        {"CheckBox_11a", "bandTypeDetected", "3.6.2.0", H::Bit, 1},
        {"CheckBox_11b", "bandTypeDetected", "3.6.2.0", H::Bit, 4},
        {"CheckBox_11g", "bandTypeDetected", "3.6.2.0", H::Bit, 8},
        {"ChcBxo_off", "securityTypeDetected", "3.6.3.0", H::Bit, 1},
        {"ChcBxo_wep", "securityTypeDetected", "3.6.3.0", H::Bit, 2},
        {"ChcBxo_eap", "securityTypeDetected", "3.6.3.0", H::Bit, 4, 0, "BSSTypRadGrp", nullptr, "Ad Hoc"},
        {"ChcBxo_psk", "securityTypeDetected", "3.6.3.0", H::Bit, 8, 0, "BSSTypRadGrp", nullptr, "Ad Hoc"},
        {"WPA2EAPCkBox", "securityTypeDetected", "3.6.3.0", H::Bit, 16, 0, "BSSTypRadGrp", nullptr, "Ad Hoc"},
        {"WPA2PSKCkBox", "securityTypeDetected", "3.6.3.0", H::Bit, 32, 0, "BSSTypRadGrp", nullptr, "Ad Hoc"},
        {"WPA2AUTECkBox", "securityTypeDetected", "3.6.3.0", H::Bit, 64, 0, "BSSTypRadGrp", nullptr, "Ad Hoc"},
        {"WPA2AUTPCkBox", "securityTypeDetected", "3.6.3.0", H::Bit, 128, 0, "BSSTypRadGrp", nullptr, "Ad Hoc"}}},
      {QStringLiteral("Advanced \\ Ethernet MAC ACL"), {{"CB_FilterCtrl", "adEthernetAccessControl", "3.2.1.1.0"}}},
      {QStringLiteral("Advanced \\ Wireless MAC ACL"),
       {{"CB_FilterCtrl", "adWirelessMacAccessControl", "3.2.2.1.1.1.{r}"}}},
      {QStringLiteral("Advanced \\ Wireless IP ACL"), {{"CB_FilterCtrl", "adWirelessIPAccessControl", "3.2.3.1.0"}}},
      {QStringLiteral("Advanced \\ WLAN Partition"),
       {{"CB_statconneta", "adInternalStationConnection", "3.2.4.1.1.1", H::Check},
        {"CB_WLANAccessa", "adEthernet2WLANAccess", "3.2.4.1.2.1", H::Check},
        {"CB_StationConnecta", "adInternalStationConnectionBetweenag", "3.2.4.1.3.1", H::Check},
        {"CB_statconnetg", "adInternalStationConnection", "3.2.4.1.1.2", H::Check},
        {"CB_WLANAccessg", "adEthernet2WLANAccess", "3.2.4.1.2.2", H::Check},
        {"CB_StationConnectg", "adInternalStationConnectionBetweenag", "3.2.4.1.3.2", H::Check}}},
      {QStringLiteral("Advanced \\ DHCP Server"),
       {{"CB_Fuction1", "adDyFunction", "3.7.1.0"},
        {"CB_Fuction2", "adDyFunction", "3.7.1.0"},
        {"Ed_IPAF", "adDyIPStart", "3.7.2.1.0"},
        {"Ed_PoolRan", "adDyRange", "3.7.2.2.0"},
        {"Ed_SubMask", "adDyMask", "3.7.2.3.0"},
        {"Ed_Gateway", "adDyGateway", "3.7.2.4.0"},
        {"Ed_Wins", "adDyWins", "3.7.2.5.0"},
        {"Ed_DNS", "adDyDns", "3.7.2.6.0"},
        {"Ed_DomNa", "adDyDomain", "3.7.2.7.0"},
        {"Ed_Lease", "adDyLease", "3.7.2.8.0"},
        {"CB_Status", "adDyStatus", "3.7.2.9.0"}}},
      // The static pool dialog of the DHCP page, on the entry it edits.
      {QStringLiteral("FM_StaticIP"),
       {{"Ed_AsgIP", "IP", "3.7.3.1.1.1.{e}"},
        {"Ed_AsgMac", "MAC", "3.7.3.1.1.2.{e}"},
        {"Ed_SubMask", "Mask", "3.7.3.1.1.3.{e}"},
        {"Ed_Gatway", "Gateway", "3.7.3.1.1.4.{e}"},
        {"Ed_DNS", "Dns", "3.7.3.1.1.5.{e}"},
        {"Ed_Wins", "Wins", "3.7.3.1.1.6.{e}"},
        {"Ed_DomNa", "Domain", "3.7.3.1.1.7.{e}"},
        {"CB_Stat", "Status", "3.7.3.1.1.8.{e}"}}},
      {QStringLiteral("Tools \\ Administrator Settings"),
       {{"Ed_Usr", "admUserName", "4.1.3.0"},
        {"CkBx_ManagerState", "limitAdminIPStatus", "4.1.1.0", H::Check},
        {"Ed_IP1", "adminIP", "4.1.2.1.2.1"},
        {"Ed_IP2", "adminIP", "4.1.2.1.2.2"},
        {"CB_LimitVID", "admManagerVLANIDStatus", "4.1.8.1.0", H::Check},
        {"Ed_Vid", "admManagerVLANID", "4.1.8.2.0"},
        {"CB_AdminWlan", "ctlAdminApWithWlan", "4.1.9.2.0", H::Check},
        {"RB_Telnet", "telnet", "4.1.5.1.0", H::Check},
        {"RB_SHH", "ssh", "4.1.5.2.0", H::Check},
        {"CB_Timeout", "timeout", "4.1.5.3.0"},
        {"Ed_TrapServIP", "lbsTrapServerIP", "4.1.6.4.0"},
        {"CkBx_LBS", "lbsUserStaNotify", "4.1.6.5.0", H::Check},
        {"RG_PingSet", "ctlPingcontrol", "4.1.9.1.0"}}},
      {QStringLiteral("Tool \\ SNTP"),
       {{"Ed_WSNTPServ", "sntpServerIP", "4.4.1.0"},
        {"CB_WSNTPTimeZone", "sntpTZoneIdx", "4.4.2.0"},
        {"CHB_DayLight", "dayLightSaving", "4.4.4.0", H::Check}}},
      {QStringLiteral("Status \\  Log Settings"),
       {{"LogServerEdit", "logServerIP", "6.5.2.2.0"},
        {"SysLevCeBox", "systemLevel", "6.5.2.3.0", H::Check},
        {"WirelessLevCeBox", "wirelessLevel", "6.5.2.4.0", H::Check},
        {"NoticeLevCeBox", "noticeLevel", "6.5.2.5.0", H::Check},
        {"CB_SMTPStatus", "smtpState", "6.5.3.1.0", H::Check},
        {"EDT_Server", "smtpServerIP", "6.5.3.2.0", H::Address},
        {"EDT_Sender", "smtpSender", "6.5.3.3.0"},
        {"EDT_Recipient", "smtpRecipient", "6.5.3.4.0"}}},
  };
  // Unknown titles get this empty vector by reference, so a caller can iterate without checking.
  // Being static, it outlives the call.
  static const std::vector<Shows> none;
  const auto it = pages.find(pageTitle);
  return it == pages.end() ? none : *it;
}

// Looked up by exact title, like ShownObjects. The names here are bare object names and apply to
// every instance of the object.
const QStringList &WrittenBack(const QString &pageTitle) {
  static const QMap<QString, QStringList> pages = {
      // The secondary RADIUS and accounting servers go out with every apply where both radios have
      // them, shown or not; an apply that moves a radio between Access Point and WDS writes its RTS
      // length again.
      {QStringLiteral("Basic \\ Wireless"),
       {"bSecBakRADIUSServer", "bSecBakRADIUSPort", "bSecBakRADIUSSecret", "bSecBakRADIUSStatus", "bSecBakAccountServer",
        "bSecBakAccountPort", "bSecBakAccountStatus", "adRTSLength"}},
      // Every apply writes both radios' states and operation modes.
      {QStringLiteral("Advanced \\ Multi-SSID"), {"bopMode", "adVlanState", "adMSSIDState", "adMSSIDPriorityState"}},
      // All twelve rates of a radio go out, also those its tab or its B/G mode does not show.
      {QStringLiteral("Advanced \\ Performance"),
       {"adDataRate1Mb", "adDataRate2Mb", "adDataRate5dot5Mb", "adDataRate11Mb", "adDataRate6Mb", "adDataRate9Mb",
        "adDataRate12Mb", "adDataRate18Mb", "adDataRate24Mb", "adDataRate36Mb", "adDataRate48Mb", "adDataRate54Mb"}},
      // The ranges go out with every apply as listed.
      {QStringLiteral("Tools \\ Administrator Settings"), {"From", "To"}},
  };
  // A page that is not listed writes nothing back.
  static const QStringList none;
  const auto it = pages.find(pageTitle);
  return it == pages.end() ? none : *it;
}

// Each list holds control names that the sweep is not to treat as settings of the unit.
const QStringList &NotSettings(const QString &pageTitle) {
  static const QMap<QString, QStringList> pages = {
      // Key sizes follow from the keys' lengths; they are no setting of their own.
      {QStringLiteral("Basic \\ Wireless"), {"Ed_KeySize", "Ed_KeySize_g", "CB_8021xKSizea", "CB_8021xKSizeg"}},
      {QStringLiteral("Advanced \\ Multi-SSID"),
       {"BandComboBox", "MSSIDIdxCombo", "SizeCombo", "CB_8021xKeySize"}},  // which SSID is shown; key sizes
      {QStringLiteral("Advanced \\ Ethernet MAC ACL"), {"Ed_MacAdd"}},      // the entry to add
      {QStringLiteral("Advanced \\ Wireless MAC ACL"), {"Ed_MacAdd", "CB_Band"}},
      {QStringLiteral("Advanced \\ Wireless IP ACL"), {"Ed_IPAdd"}},
      {QStringLiteral("Advanced \\ WLAN Partition"), {"CB_Wband"}},  // which radio is shown
      // The password fields ask for a new password (written as the account's password, see the row);
      // the range fields hold the range Add puts into the list; "None" is neither console protocol.
      {QStringLiteral("Tools \\ Administrator Settings"), {"Ed_OPwd", "Ed_NPwd", "Ed_CNP", "Ed_FromIP", "Ed_ToIP", "RB_None"}},
      {QStringLiteral("Tool \\ SNTP"), {"LabRLocalTime"}},  // the unit's clock as read
  };
  // A page that is not listed has no exempt controls.
  static const QStringList none;
  const auto it = pages.find(pageTitle);
  return it == pages.end() ? none : *it;
}

}  // namespace Sweep

#include "Oracle.h"

namespace Sweep {

namespace {

// Adds the private root the same way InstanceOf does, so r("2.1.1.1.9.1") names the same instance
// that the wireless table binds.
QByteArray r(const QString &below) { return QByteArray(ZAV_ROOT_R ".") + below.toLatin1(); }

// Declared ahead because wirelessCarriers, which is defined first, calls it.
void accountingOfBoth(Expected &e);

// The wireless page: enterprise and personal security always encrypt; a radio in a WDS mode loses its
// data-rate control; in Access Point mode an RTS length of 2 to 255 becomes 2346.
void wirelessCarriers(const QMap<QString, QString> &shown, const SimState &device, const Place &, Expected &e) {
  // Only these six texts force encryption on; any other authentication text leaves bSecEncryption
  // to what its own control shows.
  static const QStringList wpa = {"WPA-Enterprise",  "WPA-Personal",        "WPA2-Enterprise",
                                  "WPA2-Personal",   "WPA-Auto-Enterprise", "WPA-Auto-Personal"};
  // Each radio's authentication and mode controls, with the number that its instances end in.
  const struct {
    const char *Auth, *Mode;
    int Radio;
  } radios[] = {{"Ed_SecAuthaTemp", "ED_APModeComboBox", 1}, {"Ed_SecAuthgTemp", "ED_APModeComboBoxg", 2}};
  for (const auto &radio : radios) {
    const QString n = QString::number(radio.Radio);
    // 2.1.1.1.9.n is the bSecEncryption instance that the wireless table binds at b[7]; a WPA
    // choice expects 1 there.
    if (wpa.contains(shown.value(QLatin1String(radio.Auth))))
      ExpectAlso(e, r("2.1.1.1.9." + n), Wire::Number(1), QStringLiteral("WPA security"));
    const QString mode = shown.value(QLatin1String(radio.Mode));
    // Any mode text but "Access Point" expects 0 at 3.5.1.1.2.n, which is the adDataRateStatus
    // instance of the performance table.
    if (mode != QLatin1String("Access Point")) {
      ExpectAlso(e, r("3.5.1.1.2." + n), Wire::Number(0), QStringLiteral("a WDS mode"));
    } else if (const std::optional<Wire> rts = device.Value(r("3.1.1.9." + n))) {
      // Example: a held length of 100 is expected as 2346, while 1, 256 or 2346 itself adds no
      // expectation. Data that does not parse gives 0, so it adds none either.
      const qint64 length = rts->Data.toLongLong();
      if (length >= 2 && length <= 255) ExpectAlso(e, r("3.1.1.9." + n), Wire::Number(2346), QStringLiteral("RTS rule"));
    }
  }
  // Runs once, after both radios, on whatever e holds by then.
  accountingOfBoth(e);
}

// The wireless page shows the accounting settings as one set for the whole device, written alike for
// both radios also where only one radio's group is shown; the secondary accounting modes follow each
// other, and 802.11a's secondary accounting server and port are copied to 802.11g's (not back).
void accountingOfBoth(Expected &e) {
  // The columns are bSecAccountMode, bSecAccountServer and bSecAccountPort (17 to 19), then
  // bSecBakAccountServer, bSecBakAccountPort and bSecBakAccountStatus (21, 22, 23), as the
  // wireless table binds them.
  for (const char *column : {"2.1.1.1.17.", "2.1.1.1.18.", "2.1.1.1.19.", "2.1.1.1.21.", "2.1.1.1.22.", "2.1.1.1.23."}) {
    const QByteArray a = r(QLatin1String(column) + '1'), g = r(QLatin1String(column) + '2');
    // Only the secondary accounting server and port (21, 22) are copied one way, from a to g; the
    // other four columns go both ways.
    const bool bothWays = QByteArray(column) != "2.1.1.1.21." && QByteArray(column) != "2.1.1.1.22.";
    // A value already expected for the other radio is kept, never overwritten. After the copy from
    // a to g both exist, so the copy from g to a then does nothing for that column.
    if (e.Values.contains(a) && !e.Values.contains(g)) ExpectAlso(e, g, e.Values.value(a), QStringLiteral("802.11a's accounting"));
    if (bothWays && e.Values.contains(g) && !e.Values.contains(a))
      ExpectAlso(e, a, e.Values.value(g), QStringLiteral("802.11g's accounting"));
  }
}

// The multi-SSID page switches a secondary SSID it writes on. Multi-SSID needs Access Point mode: the
// shown radio leaves WDS when multi-SSID goes on (the other radio's mode is its own).
void multiSsidCarriers(const QMap<QString, QString> &shown, const SimState &device, const Place &at, Expected &e) {
  // Nothing is added unless the multi-SSID box shows "checked".
  if (shown.value(QStringLiteral("IfEnabMuSSID")) != QLatin1String("checked")) return;
  // Only entries after the first get their 3.4.3.1.2.{r}.{e} instance expected as 1; entry 1 adds
  // nothing here.
  if (at.Entry > 1)
    ExpectAlso(e, r(QStringLiteral("3.4.3.1.2.%1.%2").arg(at.Radio).arg(at.Entry)), Wire::Number(1),
               QStringLiteral("the SSID written"));
  // bopMode of the shown radio, which the wireless table binds at 2.1.1.1.7.r.
  const QByteArray mode = r(QStringLiteral("2.1.1.1.7.%1").arg(at.Radio));
  // Judged by the state before the apply: a held 3 is expected to become 1. Any other held mode,
  // or none, adds nothing, and the other radio's mode is never touched.
  if (device.Value(mode) == Wire::Number(3)) ExpectAlso(e, mode, Wire::Number(1), QStringLiteral("multi-SSID on"));
}

// The log settings: remote logging is on exactly while a log server is given.
void logCarriers(const QMap<QString, QString> &shown, const SimState &, const Place &, Expected &e) {
  // Always adds an expectation: 1 for any non-empty server text and 0 for an empty one.
  ExpectAlso(e, r("6.5.2.1.0"), Wire::Number(shown.value(QStringLiteral("LogServerEdit")).isEmpty() ? 0 : 1),
             QStringLiteral("LogServerEdit given"));
}

// The administrator page writes a new password typed twice as the account's password.
void adminCarriers(const QMap<QString, QString> &shown, const SimState &, const Place &, Expected &e) {
  // Both password fields must be non-empty and equal; otherwise nothing is added. The password
  // goes out as its UTF-8 octets.
  const QString typed = shown.value(QStringLiteral("Ed_NPwd"));
  if (!typed.isEmpty() && typed == shown.value(QStringLiteral("Ed_CNP")))
    ExpectAlso(e, r("4.1.4.0"), Wire::Octets(typed.toUtf8()), QStringLiteral("Ed_NPwd"));
}

}  // namespace

// A page without a rule gets an empty CarrierRule, which tests false. Calling it would throw
// std::bad_function_call, so it must be tested before it is called.
const CarrierRule &Carriers(const QString &pageTitle) {
  static const QMap<QString, CarrierRule> rules = {
      {QStringLiteral("Basic \\ Wireless"), wirelessCarriers},
      {QStringLiteral("Advanced \\ Multi-SSID"), multiSsidCarriers},
      {QStringLiteral("Status \\  Log Settings"), logCarriers},
      {QStringLiteral("Tools \\ Administrator Settings"), adminCarriers},
  };
  static const CarrierRule none;
  const auto it = rules.find(pageTitle);
  return it == rules.end() ? none : *it;
}

}  // namespace Sweep
