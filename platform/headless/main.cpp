// The headless player on its own (the desktop player runs it too, given --headless).
#include "platform/headless/HeadlessPlayer.h"

int main(int argc, char** argv) {
  return zw::headless::runHeadless(argc, argv);
}
