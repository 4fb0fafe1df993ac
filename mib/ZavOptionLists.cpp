/*
 * Defines the device's sets of enumerated values. Each VxOptionPairDef array pairs an integer the
 * device uses with the text shown for it, and a VxOptionList is built over that array on the line
 * after it. The lists share no state. Each array is defined before its list in this file, so it is
 * initialized first. Each array ends with {0, nullptr}, a terminator rather than an option;
 * because several lists also use 0 for a real choice, it is the null text, not the value 0, that
 * marks the end.
 */
#include "ZavOptionLists.h"

// 0 is a real value here (Disable), so the closing {0, nullptr} can be told apart from it only by
// its null text.
const VxOptionPairDef olDisableEnablePairs[] = {{0, "Disable"}, {1, "Enable"}, {0, nullptr}};
const VxOptionList olDisableEnable(olDisableEnablePairs);
// Values start at 1 here, as in most lists below, so an entry's position and its value differ by
// one: "WDS" is the third pair, at index 2, with value 3.
const VxOptionPairDef olOpModePairs[] = {{1, "Access Point"}, {2, "WDS with AP"}, {3, "WDS"}, {0, nullptr}};
const VxOptionList olOpMode(olOpModePairs);
// Ten authentication choices, valued 1 to 10. olWdsAuthentication below holds mostly the same
// texts under other values: "Shared Key" is 2 here but 1 there, so a value must be read with its
// own object's list.
const VxOptionPairDef olAuthenticationPairs[] = {{1, "Open System"}, {2, "Shared Key"}, {3, "Open System / Shared Key"}, {4, "WPA-Enterprise"}, {5, "WPA-Personal"}, {6, "WPA2-Enterprise"}, {7, "WPA2-Personal"}, {8, "WPA-Auto-Enterprise"}, {9, "WPA-Auto-Personal"}, {10, "802.1x"}, {0, nullptr}};
const VxOptionList olAuthentication(olAuthenticationPairs);
const VxOptionPairDef olValidKeyPairs[] = {{1, "First"}, {2, "Second"}, {3, "Third"}, {4, "Fourth"}, {0, nullptr}};
const VxOptionList olValidKey(olValidKeyPairs);
const VxOptionPairDef olASCIIHEXPairs[] = {{1, "ASCII"}, {2, "HEX"}, {0, nullptr}};
const VxOptionList olASCIIHEX(olASCIIHEXPairs);
const VxOptionPairDef olCipherTypePairs[] = {{1, "Auto"}, {2, "AES"}, {3, "TKIP"}, {4, "WEP"}, {0, nullptr}};
const VxOptionList olCipherType(olCipherTypePairs);
const VxOptionPairDef olStaticDynamicPairs[] = {{0, "Static"}, {1, "Dynamic"}, {0, nullptr}};
const VxOptionList olStaticDynamic(olStaticDynamicPairs);
const VxOptionPairDef olRefreshNothingPairs[] = {{1, "Refresh"}, {2, "Nothing"}, {0, nullptr}};
const VxOptionList olRefreshNothing(olRefreshNothingPairs);
// The values skip 1: "a" is 0, "b" is 2 and "g" is 3, so a value cannot be taken from an entry's
// position. olBandWds below names the bands in capitals with the values 0, 1 and 2.
const VxOptionPairDef olBandSurveyPairs[] = {{0, "a"}, {2, "b"}, {3, "g"}, {0, nullptr}};
const VxOptionList olBandSurvey(olBandSurveyPairs);
const VxOptionPairDef olStaticManualDynamicDHCPPairs[] = {{1, "Static (Manual)"}, {2, "Dynamic (DHCP)"}, {0, nullptr}};
const VxOptionList olStaticManualDynamicDHCP(olStaticManualDynamicDHCPPairs);
// Five power levels, valued 1 to 5; each step down in the texts is 3 dB lower, from Full to
// Eighth.
const VxOptionPairDef olTransmitPowerPairs[] = {{1, "Full"}, {2, "Half(-3dB)"}, {3, "Quarter(-6dB)"}, {4, "Eighth(-9dB)"}, {5, "Min"}, {0, nullptr}};
const VxOptionList olTransmitPower(olTransmitPowerPairs);
const VxOptionPairDef olOffOnPairs[] = {{0, "Off"}, {1, "On"}, {0, nullptr}};
const VxOptionList olOffOn(olOffOnPairs);
const VxOptionPairDef olAntennaPairs[] = {{0, "Diversity"}, {1, "Left Antenna"}, {2, "Right Antenna"}, {0, nullptr}};
const VxOptionList olAntenna(olAntennaPairs);
const VxOptionPairDef olMixed11BOnly11GOnlyPairs[] = {{0, "Mixed"}, {1, "11b only"}, {2, "11g only"}, {0, nullptr}};
const VxOptionList olMixed11BOnly11GOnly(olMixed11BOnly11GOnlyPairs);
// 0 is the idle "nothing" and 1 is the action, as in olNothingSet, olNothingDetect,
// olNothingActivate, olNothingDiscard and olNothingAcquire.
const VxOptionPairDef olNothingConsistentPairs[] = {{0, "nothing"}, {1, "consistent"}, {0, nullptr}};
const VxOptionList olNothingConsistent(olNothingConsistentPairs);
// Three states, 0 to 2, extending the Disable of olDisableEnable; Accept is 1 here, as Enable is 1
// there.
const VxOptionPairDef olDisableAcceptRejectPairs[] = {{0, "Disable"}, {1, "Accept"}, {2, "Reject"}, {0, nullptr}};
const VxOptionList olDisableAcceptReject(olDisableAcceptRejectPairs);
const VxOptionPairDef olManualDynamicPairs[] = {{1, "Manual"}, {2, "Dynamic"}, {0, nullptr}};
const VxOptionList olManualDynamic(olManualDynamicPairs);
const VxOptionPairDef olNothingSetPairs[] = {{0, "nothing"}, {1, "set"}, {0, nullptr}};
const VxOptionList olNothingSet(olNothingSetPairs);
const VxOptionPairDef olDisableEnableBasicPairs[] = {{0, "Disable"}, {1, "Enable"}, {2, "Basic"}, {0, nullptr}};
const VxOptionList olDisableEnableBasic(olDisableEnableBasicPairs);
const VxOptionPairDef olAPBSSAdHocBothPairs[] = {{1, "AP BSS"}, {2, "Ad Hoc"}, {3, "Both"}, {0, nullptr}};
const VxOptionList olAPBSSAdHocBoth(olAPBSSAdHocBothPairs);
const VxOptionPairDef olNothingDetectPairs[] = {{0, "nothing"}, {1, "detect"}, {0, nullptr}};
const VxOptionList olNothingDetect(olNothingDetectPairs);
// Security seen on another network, valued 0 (OFF) to 7. Its texts overlap olAuthentication under
// shifted values: WPA-Enterprise is 2 here and 4 there.
const VxOptionPairDef olRogueSecurityPairs[] = {{0, "OFF"}, {1, "WEP"}, {2, "WPA-Enterprise"}, {3, "WPA-Personal"}, {4, "WPA2-Enterprise"}, {5, "WPA2-Personal"}, {6, "WPA-Auto-Enterprise"}, {7, "WPA-Auto-Personal"}, {0, nullptr}};
const VxOptionList olRogueSecurity(olRogueSecurityPairs);
// The same values as olOffOn; only the case of the texts differs.
const VxOptionPairDef olOffOnUpperPairs[] = {{0, "OFF"}, {1, "ON"}, {0, nullptr}};
const VxOptionList olOffOnUpper(olOffOnUpperPairs);
// The values 0 to 5 are choices, not minutes: 3 means "5 Mins" and 0 means never.
const VxOptionPairDef olAdminTimeoutPairs[] = {{0, "Never"}, {1, "1 Min"}, {2, "3 Mins"}, {3, "5 Mins"}, {4, "10 Mins"}, {5, "15 Mins"}, {0, nullptr}};
const VxOptionList olAdminTimeout(olAdminTimeoutPairs);
// Listed with 2 first, so the first entry is "Nothing" with value 2 and "Reboot" has 1. The same
// order holds in olNothingReset, olNothingClear and olWdsClientinfoGet.
const VxOptionPairDef olNothingRebootPairs[] = {{2, "Nothing"}, {1, "Reboot"}, {0, nullptr}};
const VxOptionList olNothingReboot(olNothingRebootPairs);
const VxOptionPairDef olNothingResetPairs[] = {{2, "Nothing"}, {1, "Reset"}, {0, nullptr}};
const VxOptionList olNothingReset(olNothingResetPairs);
const VxOptionPairDef olGetPutNothingPairs[] = {{1, "Get"}, {2, "Put"}, {3, "Nothing"}, {0, nullptr}};
const VxOptionList olGetPutNothing(olGetPutNothingPairs);
// The same values, 1 to 3, as olGetPutNothing, with lower-case texts. The two Upgrade Setting
// Command lists below differ in the same way.
const VxOptionPairDef olGetPutNothingLowerPairs[] = {{1, "get"}, {2, "put"}, {3, "nothing"}, {0, nullptr}};
const VxOptionList olGetPutNothingLower(olGetPutNothingLowerPairs);
const VxOptionPairDef olUpgradeSettingCommandPairs[] = {{1, "Firmwareupdate"}, {2, "Configsave"}, {3, "Reboot"}, {4, "Factoryreset"}, {5, "Nothing"}, {0, nullptr}};
const VxOptionList olUpgradeSettingCommand(olUpgradeSettingCommandPairs);
const VxOptionPairDef olUpgradeSettingCommandLowerPairs[] = {{1, "firmwareupdate"}, {2, "configsave"}, {3, "reboot"}, {4, "factoryreset"}, {5, "nothing"}, {0, nullptr}};
const VxOptionList olUpgradeSettingCommandLower(olUpgradeSettingCommandLowerPairs);
const VxOptionPairDef olSslcertupdateNothingPairs[] = {{1, "sslcertupdate"}, {2, "nothing"}, {0, nullptr}};
const VxOptionList olSslcertupdateNothing(olSslcertupdateNothingPairs);
const VxOptionPairDef olFirmwareupgradeNothingPairs[] = {{1, "firmwareupgrade"}, {2, "nothing"}, {0, nullptr}};
const VxOptionList olFirmwareupgradeNothing(olFirmwareupgradeNothingPairs);
// Here "Nothing" is 0 and "Get" is 1. olGetNothing below gives "Get" 1 and "Nothing" 2, and
// olWdsClientinfoGet uses those same values listed in reverse order.
const VxOptionPairDef olNothingGetPairs[] = {{0, "Nothing"}, {1, "Get"}, {0, nullptr}};
const VxOptionList olNothingGet(olNothingGetPairs);
const VxOptionPairDef olNothingActivatePairs[] = {{0, "nothing"}, {1, "activate"}, {0, nullptr}};
const VxOptionList olNothingActivate(olNothingActivatePairs);
const VxOptionPairDef olNothingDiscardPairs[] = {{0, "nothing"}, {1, "discard"}, {0, nullptr}};
const VxOptionList olNothingDiscard(olNothingDiscardPairs);
const VxOptionPairDef olBandWdsPairs[] = {{0, "A"}, {1, "B"}, {2, "G"}, {0, nullptr}};
const VxOptionList olBandWds(olBandWdsPairs);
const VxOptionPairDef olNothingAcquirePairs[] = {{0, "nothing"}, {1, "acquire"}, {0, nullptr}};
const VxOptionList olNothingAcquire(olNothingAcquirePairs);
const VxOptionPairDef olGetNothingPairs[] = {{1, "Get"}, {2, "Nothing"}, {0, nullptr}};
const VxOptionList olGetNothing(olGetNothingPairs);
const VxOptionPairDef olNothingClearPairs[] = {{2, "Nothing"}, {1, "Clear"}, {0, nullptr}};
const VxOptionList olNothingClear(olNothingClearPairs);
// Disable and Enable are 1 and 2 here, one above their values in olDisableEnable.
const VxOptionPairDef olSmtpStatePairs[] = {{1, "Disable"}, {2, "Enable"}, {0, nullptr}};
const VxOptionList olSmtpState(olSmtpStatePairs);
const VxOptionPairDef olWdsClientinfoGetPairs[] = {{2, "Nothing"}, {1, "Get"}, {0, nullptr}};
const VxOptionList olWdsClientinfoGet(olWdsClientinfoGetPairs);
// Values start at 0 here, unlike olAuthentication, and "Open System / Shared Key" sits at 4,
// between WPA-Personal and WPA2-Enterprise.
const VxOptionPairDef olWdsAuthenticationPairs[] = {{0, "Open System"}, {1, "Shared Key"}, {2, "WPA-Enterprise"}, {3, "WPA-Personal"}, {4, "Open System / Shared Key"}, {5, "WPA2-Enterprise"}, {6, "WPA2-Personal"}, {7, "WPA-Auto-Enterprise"}, {8, "WPA-Auto-Personal"}, {0, nullptr}};
const VxOptionList olWdsAuthentication(olWdsAuthenticationPairs);

// Seventy-five zones, valued 1 to 75 in the order listed from GMT-12:00 to GMT+13:00; for example,
// 27 is Greenwich Mean Time and 28 is the first GMT+01:00 zone. The comma after the closing {0,
// nullptr} is allowed in an initializer list.
const VxOptionPairDef olTimeZonePairs[] = {
    {1, "(GMT-12:00) International Date Line West"},
    {2, "(GMT-11:00) Midway Island, Samoa"},
    {3, "(GMT-10:00) Hawaii"},
    {4, "(GMT-09:00) Alaska"},
    {5, "(GMT-08:00) Pacific Time (US & Canada); Tijuana"},
    {6, "(GMT-07:00) Arizona"},
    {7, "(GMT-07:00) Chihuahua, La Paz, Mazatlan"},
    {8, "(GMT-07:00) Mountain Time (US & Canada)"},
    {9, "(GMT-06:00) Central America"},
    {10, "(GMT-06:00) Central Time (US & Canada)"},
    {11, "(GMT-06:00) Guadalajara, Mexico City, Monterrey"},
    {12, "(GMT-06:00) Saskatchewan"},
    {13, "(GMT-05:00) Bogota, Lima, Quito"},
    {14, "(GMT-05:00) Eastern Time (US & Canada)"},
    {15, "(GMT-05:00) Indiana (East)"},
    {16, "(GMT-04:00) Atlantic Time (Canada)"},
    {17, "(GMT-04:00) Caracas, La Paz"},
    {18, "(GMT-04:00) Santiago"},
    {19, "(GMT-03:30) Newfoundland"},
    {20, "(GMT-03:00) Brasilia"},
    {21, "(GMT-03:00) Buenos Aires, Georgetown"},
    {22, "(GMT-03:00) Greenland"},
    {23, "(GMT-02:00) Mid-Atlantic"},
    {24, "(GMT-01:00) Azores"},
    {25, "(GMT-01:00) Cape Verde Is."},
    {26, "(GMT) Casablanca, Monrovia"},
    {27, "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon, London"},
    {28, "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"},
    {29, "(GMT+01:00) Belgrade, Bratislava, Budapest, Ljubljana, Prague"},
    {30, "(GMT+01:00) Brussels, Copenhagen, Madrid, Paris"},
    {31, "(GMT+01:00) Sarajevo, Skopje, Warsaw, Zagreb"},
    {32, "(GMT+01:00) West Central Africa"},
    {33, "(GMT+02:00) Athens, Istanbul, Minsk"},
    {34, "(GMT+02:00) Bucharest"},
    {35, "(GMT+02:00) Cairo"},
    {36, "(GMT+02:00) Harare, Pretoria"},
    {37, "(GMT+02:00) Helsinki, Kyiv, Riga, Sofia, Tallinn, Vilnius"},
    {38, "(GMT+02:00) Jerusalem"},
    {39, "(GMT+03:00) Baghdad"},
    {40, "(GMT+03:00) Kuwait, Riyadh"},
    {41, "(GMT+03:00) Moscow, St. Petersburg, Volgograd"},
    {42, "(GMT+03:00) Nairobi"},
    {43, "(GMT+03:30) Tehran"},
    {44, "(GMT+04:00) Abu Dhabi, Muscat"},
    {45, "(GMT+04:00) Baku, Tbilisi, Yerevan"},
    {46, "(GMT+04:30) Kabul"},
    {47, "(GMT+05:00) Ekaterinburg"},
    {48, "(GMT+05:00) Islamabad, Karachi, Tashkent"},
    {49, "(GMT+05:30) Chennai, Kolkata, Mumbai, New Delhi"},
    {50, "(GMT+05:45) Kathmandu"},
    {51, "(GMT+06:00) Almaty, Novosibirsk"},
    {52, "(GMT+06:00) Astana, Dhaka"},
    {53, "(GMT+06:00) Sri Jayawardenepura"},
    {54, "(GMT+06:30) Rangoon"},
    {55, "(GMT+07:00) Bangkok, Hanoi, Jakarta"},
    {56, "(GMT+07:00) Krasnoyarsk"},
    {57, "(GMT+08:00) Beijing, Chongqing, Hong Kong, Urumqi"},
    {58, "(GMT+08:00) Irkutsk, Ulaan Bataar"},
    {59, "(GMT+08:00) Kuala Lumpur, Singapore"},
    {60, "(GMT+08:00) Perth"},
    {61, "(GMT+08:00) Taipei"},
    {62, "(GMT+09:00) Osaka, Sapporo, Tokyo"},
    {63, "(GMT+09:00) Seoul"},
    {64, "(GMT+09:00) Yakutsk"},
    {65, "(GMT+09:30) Adelaide"},
    {66, "(GMT+09:30) Darwin"},
    {67, "(GMT+10:00) Brisbane"},
    {68, "(GMT+10:00) Canberra, Melbourne, Sydney"},
    {69, "(GMT+10:00) Guam, Port Moresby"},
    {70, "(GMT+10:00) Hobart"},
    {71, "(GMT+10:00) Vladivostok"},
    {72, "(GMT+11:00) Magadan, Solomon Is., New Caledonia"},
    {73, "(GMT+12:00) Auckland, Wellington"},
    {74, "(GMT+12:00) Fiji, Kamchatka, Marshall Is."},
    {75, "(GMT+13:00) Nuku'alofa"},
    {0, nullptr},
};
// Built after its array like every list here, so all 75 pairs and the terminator are in place when
// the list is constructed.
const VxOptionList olTimeZone(olTimeZonePairs);
