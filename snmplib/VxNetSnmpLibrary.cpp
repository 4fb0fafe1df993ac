#include "VxNetSnmpLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "VxMessages.h"

namespace {
// net-snmp and OpenSSL look their symbols up in their own libraries first: otherwise each of their
// thousands of relocations first searches every library of Qt the program has loaded, which made
// opening them take two to three times as long. The sanitizers refuse such a library: the normal
// order there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kOwnSymbolsFirst = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr int kOwnSymbolsFirst = 0;
#else
constexpr int kOwnSymbolsFirst = RTLD_DEEPBIND;
#endif
#else
constexpr int kOwnSymbolsFirst = RTLD_DEEPBIND;
#endif

// Whether the program allocates with the C library's malloc. Another allocator preloaded or linked
// in (jemalloc, tcmalloc, a heap profiler) serves the program and, through the C library, net-snmp's
// own strdup too: net-snmp with its own symbols first would free that memory with the C library's
// free, which crashes. It is opened in the usual order then, and uses the program's allocator.
bool cLibraryAllocates() {
  void *libc = dlopen("libc.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!libc) return false;
  const bool same = dlsym(libc, "malloc") == dlsym(RTLD_DEFAULT, "malloc");
  dlclose(libc);
  return same;
}

VxNetSnmpApi Api;
bool Loaded = false;
QString LoadError;
}  // namespace

bool OpenNetSnmp(const char *file, VxNetSnmpApi &api, QString *error) {
  static const int order = cLibraryAllocates() ? kOwnSymbolsFirst : 0;
  void *handle = dlopen(file, RTLD_NOW | RTLD_LOCAL | order);
  if (!handle) {
    if (error) *error = QStringLiteral("SNMP library %1 could not be loaded: %2")
                            .arg(QString::fromLocal8Bit(file), QString::fromLocal8Bit(dlerror()));
    return false;
  }
  VxNetSnmpApi found;
  QStringList missing;
  auto find = [&](auto &entry, const char *name) {
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(handle, name));
    if (!entry) missing << QString::fromLatin1(name);
  };
#define VX_NETSNMP_FIND(name) find(found.name, #name);
  VX_NETSNMP_FUNCTIONS(VX_NETSNMP_FIND)
  VX_NETSNMP_OIDS(VX_NETSNMP_FIND)
#undef VX_NETSNMP_FIND
  if (!missing.isEmpty()) {
    if (error) *error = QStringLiteral("SNMP library %1 lacks %2").arg(QString::fromLocal8Bit(file), missing.join(QStringLiteral(", ")));
    dlclose(handle);
    return false;
  }
  found.OPENSSL_init_crypto =
      reinterpret_cast<decltype(found.OPENSSL_init_crypto)>(dlsym(handle, "OPENSSL_init_crypto"));
  found.OPENSSL_init_ssl = reinterpret_cast<decltype(found.OPENSSL_init_ssl)>(dlsym(handle, "OPENSSL_init_ssl"));
  api = found;  // the handle stays open: net-snmp is never unloaded
  return true;
}

bool LoadNetSnmp(QString *error) {
  static std::once_flag once;
  std::call_once(once, [] {
    // The library the program was built against, by its run-time name; the build's own file second.
    Loaded = OpenNetSnmp(ZAV_NETSNMP_SONAME, Api, &LoadError) || OpenNetSnmp(ZAV_NETSNMP_PATH, Api, nullptr);
  });
  if (!Loaded && error) *error = LoadError;
  return Loaded;
}

const VxNetSnmpApi &NetSnmp() {
  if (!LoadNetSnmp()) RaiseLibraryError(-506);
  return Api;
}
