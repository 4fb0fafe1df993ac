#pragma once
// net-snmp's entry points, looked up when the SNMP library starts instead of by the dynamic loader.
// Linked in, net-snmp and the crypto library it pulls in cost every start of the program about
// 3 ms before main; opened here they load on the start-up worker while the window is built.
// Code of this library calls net-snmp only through NetSnmp(). Memory net-snmp frees is allocated
// through it (netsnmp_strdup, netsnmp_memdup) and memory it allocated is freed through it
// (netsnmp_free): the two sides need not share an allocator.
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/library/large_fd_set.h>
#include <net-snmp/library/snmpusm.h>

#include <QString>

#define VX_NETSNMP_FUNCTIONS(X)                                                                       \
  X(init_snmp) X(snmp_disable_log) X(netsnmp_ds_set_boolean) X(netsnmp_ds_set_int)                    \
  X(netsnmp_set_mib_directory) X(set_exact_engineID) X(engineBoots_conf)                             \
  X(snmp_sess_init) X(snmp_sess_open) X(snmp_sess_close) X(snmp_sess_session) X(snmp_sess_transport) \
  X(snmp_sess_error) X(snmp_error) X(snmp_sess_async_send) X(snmp_sess_synch_response)              \
  X(snmp_sess_select_info2) X(snmp_sess_read2) X(snmp_sess_timeout) X(snmpv3_get_report_type)       \
  X(snmp_pdu_create) X(snmp_free_pdu) X(snmp_add_null_var) X(snmp_pdu_add_variable)                  \
  X(snmp_duplicate_objid) X(netsnmp_memdup) X(generate_Ku) X(create_user_from_session)               \
  X(usm_get_user) X(usm_create_user) X(usm_add_user) X(usm_remove_user) X(usm_free_user)            \
  X(netsnmp_large_fd_set_init) X(netsnmp_large_fd_set_cleanup) X(netsnmp_large_fd_set_select)       \
  X(netsnmp_large_fd_setfd) X(netsnmp_large_fd_is_set) X(snmp_register_callback) X(snmp_enable_calllog) \
  X(netsnmp_strdup) X(netsnmp_free) X(snmp_get_statistic)

// Protocol identifiers; their lengths come from the declarations (OID_LENGTH of the header's array).
#define VX_NETSNMP_OIDS(X)                                                                     \
  X(usmNoAuthProtocol) X(usmHMACMD5AuthProtocol) X(usmHMACSHA1AuthProtocol)                  \
  X(usmHMAC128SHA224AuthProtocol) X(usmHMAC192SHA256AuthProtocol)                            \
  X(usmHMAC256SHA384AuthProtocol) X(usmHMAC384SHA512AuthProtocol) X(usmNoPrivProtocol)       \
  X(usmDESPrivProtocol) X(usmAESPrivProtocol) X(usmAES192PrivProtocol) X(usmAES256PrivProtocol)

struct VxNetSnmpApi {
#define VX_NETSNMP_FUNCTION(name) decltype(&::name) name = nullptr;
  VX_NETSNMP_FUNCTIONS(VX_NETSNMP_FUNCTION)
#undef VX_NETSNMP_FUNCTION
#define VX_NETSNMP_OID(name) const oid *name = nullptr;
  VX_NETSNMP_OIDS(VX_NETSNMP_OID)
#undef VX_NETSNMP_OID
  // OpenSSL's set-up, from the crypto and TLS libraries net-snmp brings along; null when it was
  // built without them.
  int (*OPENSSL_init_crypto)(uint64_t options, const void *settings) = nullptr;
  int (*OPENSSL_init_ssl)(uint64_t options, const void *settings) = nullptr;
};

// Opens the library in file and looks up every entry point; false with the reason otherwise.
bool OpenNetSnmp(const char *file, VxNetSnmpApi &api, QString *error);

// Opens net-snmp once per process (any thread). False when it cannot be opened or lacks an entry
// point; the reason goes to *error.
bool LoadNetSnmp(QString *error = nullptr);

// The opened library. Opens it first when needed and raises -506 when that fails.
const VxNetSnmpApi &NetSnmp();
