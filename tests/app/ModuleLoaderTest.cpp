// The backends built as modules: each opens with its whole table, a missing one gives one
// log line and no table, and the web service opens its module at the first request.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/LazyWebService.h"
#include "app/ModuleLoader.h"
#include "engine/backends/curl/WebModule.h"
#include "engine/backends/gl/WindowModule.h"
#include "engine/backends/sdl/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"

namespace {

TEST(ModuleLoader, EachModuleOpensWithEveryCallOfItsTable) {
  const auto* window =
      ModuleLoader::table<engine::WindowModule>("window", "familyday_window_module");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->openWindow && window->softwareRenderer && window->openRenderer &&
              window->connectInput);
  const auto* audio = ModuleLoader::table<engine::AudioModule>("audio", "familyday_audio_module");
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->openAudio);
  const auto* web = ModuleLoader::table<engine::WebModule>("web", "familyday_web_module");
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(web->makeWebService);
}

TEST(ModuleLoader, AMissingModuleOrEntryLogsOneLineEachAndGivesNoTable) {
  engine::LogCapture log;
  EXPECT_EQ(ModuleLoader::table<engine::WebModule>("absent", "familyday_web_module"), nullptr);
  EXPECT_EQ(ModuleLoader::table<engine::WebModule>("absent", "familyday_web_module"), nullptr);
  EXPECT_EQ(log.count("familyday_absent.so"), 1);  // tried once
  EXPECT_EQ(ModuleLoader::table<engine::WebModule>("web", "no_such_entry"), nullptr);
  EXPECT_EQ(log.count("has no no_such_entry"), 1);
}

TEST(LazyWebService, TheFirstRequestOpensTheModuleAndRunsOnIt) {
  LazyWebService web;
  // Port 9 on the loopback: nothing listens, so the real transfer fails at once.
  std::shared_ptr<engine::WebDownload> d = web.get({.url = "http://127.0.0.1:9/"});
  for (int i = 0; i < 2000 && !d->done(); ++i) {
    engine::MainQueue::instance().drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(d->done());
  EXPECT_FALSE(d->ok());
  EXPECT_NE(d->error(), "web module missing");
  EXPECT_FALSE(d->error().empty());
}

}  // namespace
