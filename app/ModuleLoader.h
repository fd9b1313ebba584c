#pragma once
// Opens the backends built as modules (familyday_NAME.so in the modules folder) the first
// time the game needs one, so that a start loads no library it does not use.

#include <filesystem>
#include <string_view>

class ModuleLoader {
 public:
  /// The module's table from its entry `entry`, opened once per process; nullptr (and one
  /// log line naming the module and the reason) when it cannot be opened.
  template <class T>
  static const T* table(std::string_view name, const char* entry) {
    using Entry = const T* (*)();
    void* fn = symbol(name, entry);
    return fn ? reinterpret_cast<Entry>(fn)() : nullptr;
  }
  /// True when the module's file is in the modules folder (it is not opened).
  static bool present(std::string_view name);

 private:
  static void* symbol(std::string_view name, const char* entry);
  static std::filesystem::path file(std::string_view name);
};
