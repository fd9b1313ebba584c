// The loopback server is Debian's compiled cpp-httplib, built without ThreadSanitizer:
// TSan cannot see how its thread pool hands a connection over and reports the memcmp
// it intercepts there. Only that library is silenced; our code stays fully checked.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libcpp-httplib.so\n"
         "race:libcpp-httplib.so\n";
}
#endif
