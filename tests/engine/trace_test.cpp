// The trace file gets every event whether or not the events are also kept in memory; a player
// that only writes the file does not grow with play.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Trace.h"
#include "tests/support/TempDir.h"

namespace zw {
namespace {

TEST(Trace, WritesEveryEventToItsFileAndKeepsThemOnlyWhenAsked) {
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "file only");
    test::TempDir tmp;
    const std::string path = tmp / "trace.jsonl";
    {
      Trace trace;
      ASSERT_TRUE(trace.openFile(path));
      trace.setKeepEvents(keep);
      for (int i = 0; i < 1000; ++i) {
        trace.setTime(i / 60.0);
        trace.record(TraceEvent("effect").str("file", "Ball Tap.mp3"));
      }
      EXPECT_EQ(trace.events().size(), keep ? 1000u : 0u);
    }
    std::ifstream in(path);
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) lines += line.find("\"kind\":\"effect\"") != std::string::npos;
    EXPECT_EQ(lines, 1000);
  }
}

}  // namespace
}  // namespace zw
