/*
 * Checks which strings count as web addresses: http and https with both slashes pass, while other
 * schemes, option-like words and control characters are refused.
 */
#include "platform/common/WebUrl.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(WebUrl, OnlyWebAddressesAreOpened) {
  for (const char* ok : {"https://store.example/developer?id=Zorbelwick+Games", "http://a.b/"})
    EXPECT_TRUE(isWebUrl(ok)) << ok;
  for (const char* bad : {"", "-x", "--help", "ftp://a", "file:///etc/passwd", "HTTPS:/a",
                          "javascript:alert(1)", "https://a\tb", "https://a\x7f", "https://a\nb"})
    EXPECT_FALSE(isWebUrl(bad)) << bad;
}

}  // namespace
}  // namespace zw
