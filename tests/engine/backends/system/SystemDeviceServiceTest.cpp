/*
 * Checks the service built by makeSystemDeviceService() in two ways. DeviceServiceTest swaps the
 * opener for a lambda that records addresses, so its cases see what is handed on, what is refused
 * and with which message, without starting a process. XdgOpenTest leaves the built-in opener in
 * place and controls what it finds through PATH. Both fixtures silence stdout logging in SetUp and
 * turn it back on in TearDown, since that switch is global and outlives the fixture.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/backends/system/SystemDeviceService.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

class DeviceServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    // Returning {} reports success, so openAddress takes the address as opened, and opened_ shows
    // whether the opener was reached and with what text.
    device_->setOpener([this](const std::string& a) -> engine::Result<void> {
      opened_.push_back(a);
      return {};
    });
  }
  void TearDown() override { engine::setLogToStdout(true); }

  // GoogleTest builds a new fixture object for each test, so each one starts with its own service
  // and an empty opened_.
  std::unique_ptr<engine::DeviceService> device_ = engine::makeSystemDeviceService();
  std::vector<std::string> opened_;
  engine::LogCapture log_;
};

// The address is a std::string and not a char pointer because one case carries a NUL in the
// middle.
struct AddressCase {
  const char* name;
  std::string address;
  std::string storeScheme;
  std::string refusal;  // empty: opened
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's contents.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class AddressSafetyTest : public DeviceServiceTest,
                          public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressSafetyTest, OpensOnlySafeAddresses) {
  const AddressCase& c = GetParam();
  device_->setStoreScheme(c.storeScheme);
  const engine::Result<void> handedOn = device_->openAddress(c.address);
  EXPECT_EQ(handedOn.has_value(), c.refusal.empty());
  if (c.refusal.empty()) {
    EXPECT_EQ(opened_, std::vector<std::string>{c.address});
    // The capture has been running since the fixture was built, so a line logged by setStoreScheme
    // for "market" or for an empty scheme would fail this too.
    EXPECT_EQ(log_.lines(), std::vector<std::string>{"device: opening " + c.address});
  } else {
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(log_.lines().empty()) << "the caller logs the line";
    const std::string& line = handedOn.error().message;
    // rfind with position 0 can match only at index 0, which makes it a prefix test.
    EXPECT_EQ(line.rfind("device: refused to open '", 0), 0u) << line;
    EXPECT_NE(line.find("': " + c.refusal), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddressSafetyTest,
    ::testing::Values(
        AddressCase{"Https", "https://store.example/app?id=com.a.b&x=1", "", ""},
        AddressCase{"Http", "http://example.org/privacy", "", ""},
        AddressCase{"UpperCaseScheme", "HTTPS://EXAMPLE.ORG/", "", ""},
        AddressCase{"ShellCharactersStayOneArgument", "https://e.org/$(id);`x`|&", "", ""},
        AddressCase{"StoreSchemeWhenSet", "market://details?id=com.a.b", "market", ""},
        AddressCase{"StoreSchemeWhenUnset", "market://details?id=com.a.b", "",
                    "scheme 'market' not allowed"},
        AddressCase{"OtherStoreScheme", "itms-apps://x/1", "market",
                    "scheme 'itms-apps' not allowed"},
        AddressCase{"File", "file:///etc/passwd", "", "scheme 'file' not allowed"},
        AddressCase{"JavaScript", "JavaScript:alert(1)", "", "scheme 'javascript' not allowed"},
        AddressCase{"Data", "data:text/html,<b>x</b>", "", "scheme 'data' not allowed"},
        AddressCase{"Mailto", "mailto:a@b.c", "", "scheme 'mailto' not allowed"},
        AddressCase{"NoScheme", "example.org/page", "", "no scheme"},
        AddressCase{"NoHost", "https:///etc/passwd", "", "no host"},
        AddressCase{"NoSlashes", "http:example.org", "", "no host"},
        AddressCase{"Empty", "", "", "empty address"},
        AddressCase{"LeadingDash", "--help", "", "starts with '-'"},
        AddressCase{"Space", "https://e.org/a b", "", "contains spaces"},
        AddressCase{"LeadingSpace", " https://e.org/", "", "contains spaces"},
        AddressCase{"Newline", "https://e.org/\nrm", "", "contains control characters"},
        AddressCase{"Nul", std::string("https://e.org/\0x", 16), "", "contains control characters"},
        AddressCase{"Tab", "https://e.org/\t", "", "contains control characters"},
        AddressCase{"TooLong", "https://e.org/" + std::string(5000, 'a'), "",
                    "longer than 4096 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceServiceTest, ControlCharactersAreEscapedInTheLogLine) {
  // Here \x1b is a single ESC byte, which ends at '[' because that is no hex digit. The doubled
  // backslash expected below stands for four printable characters, so the raw byte must not reach
  // the message.
  const engine::Result<void> opened = device_->openAddress("https://e.org/\x1b[31m");
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.error().message.find("'https://e.org/\\x1b[31m'"), std::string::npos)
      << opened.error().message;
}

TEST_F(DeviceServiceTest, LocalSchemesCannotBecomeTheStoreScheme) {
  device_->setStoreScheme("file");
  // setStoreScheme returns nothing to check, so the refusal shows in the log and in the open that
  // still fails below.
  EXPECT_EQ(log_.count("device: store scheme 'file' refused"), 1);
  EXPECT_FALSE(device_->openAddress("file:///etc/passwd").has_value());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(DeviceServiceTest, AFailingOpenerIsReported) {
  // Replaces the recording opener from SetUp; its error text must come back unchanged, with no
  // prefix added.
  device_->setOpener(
      [](const std::string&) -> engine::Result<void> { return engine::fail("opener broke"); });
  const engine::Result<void> opened = device_->openAddress("https://e.org/");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().message, "opener broke");
}

TEST_F(DeviceServiceTest, ApplicationAndSystemFacts) {
  EXPECT_FALSE(device_->quitRequested());
  device_->requestQuit();
  EXPECT_TRUE(device_->quitRequested());
  device_->setAppVersion("1.4.2");
  device_->setPackageId("com.example.family");
  EXPECT_EQ(device_->appVersion(), "1.4.2");
  EXPECT_EQ(device_->packageId(), "com.example.family");
  EXPECT_EQ(device_->platform(), engine::PlatformKind::Other);
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  const std::string d = device_->systemDescription();
  // Only the start and the end are fixed. The space after the release matters: without it "6.1"
  // would also match a description that says "6.10".
  EXPECT_EQ(d.rfind(std::string("Linux ") + u.release + " ", 0), 0u) << d;
  EXPECT_TRUE(d.ends_with(std::string(" ") + u.machine)) << d;
  EXPECT_GT(device_->systemMemoryMB(), 0);
}

// The real opener: a stand-in xdg-open on PATH records its arguments, which shows that
// the address arrives as one argument, untouched by a shell, and that the child is
// reaped without anyone waiting for it.
class XdgOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogToStdout(false);
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("fd-xdg-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is run; Linux refuses to execute a file still open for writing. The script writes the
    // argument count and the first argument to a .tmp file and then renames it, so once "args"
    // exists it is whole.
    std::ofstream(dir_ / "xdg-open")
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$FD_OPEN_LOG.tmp\"\n"
           "mv \"$FD_OPEN_LOG.tmp\" \"$FD_OPEN_LOG\"\n";
    // Gives the script its execute bit, which a newly written file lacks.
    fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    ::setenv("FD_OPEN_LOG", (dir_ / "args").c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
    engine::setLogToStdout(true);
  }

  // Children of this process still present in the process table (zombies included).
  static int children() {
    int n = 0;
    for (const auto& e : fs::directory_iterator("/proc")) {
      std::ifstream stat(e.path() / "stat");
      std::string line;
      // Skips entries that are not processes, and processes that ended after the directory was
      // listed.
      if (!std::getline(stat, line)) continue;
      // The second field is the command name in parentheses and may itself hold spaces or ')', so
      // parsing starts after the last one. "42 (a) b) Z 7" leaves "Z 7": state Z, parent 7.
      std::istringstream rest(line.substr(line.rfind(')') + 2));
      char state = 0;
      int ppid = 0;
      rest >> state >> ppid;
      n += ppid == ::getpid();
    }
    return n;
  }
  // Polls every 5 ms for up to 10 s. The condition is tested before the clock, so one that already
  // holds returns at once.
  static bool eventually(const std::function<bool()>& f) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!f()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  fs::path dir_;
  std::string oldPath_;
  engine::LogCapture log_;
};

TEST_F(XdgOpenTest, SpawnsWithoutAShellAndReapsTheChild) {
  auto device = engine::makeSystemDeviceService();
  // ${IFS} stands in for a space, which openAddress refuses. A shell would run the touch and leave
  // a file named pwned in the working directory, which is checked for below.
  const std::string address = "https://e.org/$(touch${IFS}pwned);`id`|&";
  ASSERT_TRUE(device->openAddress(address).has_value());
  // openAddress can return before the script has run, so the file has to be waited for.
  ASSERT_TRUE(eventually([&] { return fs::exists(dir_ / "args"); }));
  std::ifstream in(dir_ / "args");
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, address);
  EXPECT_FALSE(fs::exists("pwned"));
  // A finished child stays in /proc as a zombie until it is reaped, so zero needs more than its
  // exit. The count covers the whole process, so no other child may be running.
  EXPECT_TRUE(eventually([] { return children() == 0; }));
}

TEST_F(XdgOpenTest, MissingOpenerFailsWithOneLine) {
  ::setenv("PATH", dir_.c_str(), 1);
  // With PATH cut down to this directory and the script gone, an xdg-open installed on the machine
  // cannot be found either. TearDown restores PATH from oldPath_.
  fs::remove(dir_ / "xdg-open");
  auto device = engine::makeSystemDeviceService();
  const engine::Result<void> opened = device->openAddress("https://e.org/");
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error().message,
            "device: cannot open 'https://e.org/': xdg-open: No such file or directory");
}

}  // namespace
