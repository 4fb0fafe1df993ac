// net-snmp outcomes reach the operator as the codes and texts of our message tables.
#include <gtest/gtest.h>

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include "VxMessages.h"
#include "VxNetSnmpStatus.h"

// Each row goes through both steps, TranslateNetSnmpError and then MapStatus, and must give the
// code and text shown; the last row, -9999, is not a net-snmp code and falls back to the generic
// failure -401.
TEST(StatusTranslation, OutcomesGiveTheCodesAndTextsOfOurTables) {
  struct Row {
    int netsnmp;
    int32_t code;
    const char *text;
  };
  const Row rows[] = {
      {SNMPERR_SUCCESS, 0, "(VxSNMP++) Ok!"},
      {SNMPERR_TIMEOUT, -405, "(SNMPClass) SNMP request timed out!"},
      {SNMPERR_BAD_SENDTO, -422, "(SNMPClass) Transport operation failed!"},
      {SNMPERR_UNKNOWN_USER_NAME, -304, "(SNMPv3USM) Unknown SecurityName!"},
      {SNMPERR_AUTHENTICATION_FAILURE, -308, "(SNMPv3USM) Authentication failure!"},
      {SNMPERR_NOT_IN_TIME_WINDOW, -311, "(SNMPv3USM) Message not in TimeWindow!"},
      {SNMPERR_UNKNOWN_ENG_ID, -310, "(SNMPv3USM) Unknown EngineID!"},
      {SNMPERR_UNSUPPORTED_SEC_LEVEL, -303, "(SNMPv3USM) Unsupported SecurityLevel!"},
      {SNMPERR_DECRYPTION_ERR, -306, "(SNMPv3USM) Decryption error!"},
      {SNMPERR_UNKNOWN_SEC_MODEL, -201, "(SNMPv3) Unsupported Security Model!"},
      {SNMPERR_INVALID_MSG, -204, "(SNMPv3) Invalid Message!"},
      {SNMPERR_OID_NONINCREASING, -411, "(SNMPClass) Invalid Pdu!"},
      {-9999, -401, "(SNMPClass) Operation failed!"},
  };
  for (const Row &r : rows) {
    // Any failure carries the net-snmp number, so the failing row can be told apart from the
    // others.
    SCOPED_TRACE(r.netsnmp);
    const VxStatus st = MapStatus(TranslateNetSnmpError(r.netsnmp));
    EXPECT_EQ(st.Code, r.code);
    EXPECT_EQ(st.Text, r.text);
  }
  // Agent error statuses keep their number: notWritable and the device's own status 19.
  EXPECT_EQ(MapStatus(TranslateErrorStatus(17)).Code, -117);
  EXPECT_EQ(MapStatus(TranslateErrorStatus(19)).Text, "(SNMP) Cannot download the overdue firmware!");
}

// Walks the whole table returned by NetSnmpTranslationTable, whose length comes back through
// count, and requires each row's status to map to some code other than -528, the code the message
// calls unknown.
TEST(StatusTranslation, EveryRowLeadsToAMappedCode) {
  int count = 0;
  const VxNetSnmpRow *rows = NetSnmpTranslationTable(&count);
  // An empty table would let the loop pass without checking anything, so a count of zero fails
  // first.
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(rows[i].What);
    EXPECT_NE(MapStatus(rows[i].Status).Code, -528) << "a translated status must never be 'unknown'";
  }
}
