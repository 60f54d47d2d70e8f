/*
 * Keeps the one Navigation in a function-local static, built on the first call with both pointers
 * null.
 */
#include "game/core/Navigation.h"

Navigation& navigation() {
  static Navigation instance;
  return instance;
}
