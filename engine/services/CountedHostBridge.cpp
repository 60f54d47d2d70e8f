/*
 * A lookup that the subclass provides gets a fresh class reference and raises the live count;
 * releasing it lowers the count again.
 */
#include "engine/services/CountedHostBridge.h"

#include "engine/services/ServiceTrace.h"

namespace zw {

HostMethod CountedHostBridge::findStaticMethod(const std::string& classPath,
                                               const std::string& name,
                                               const std::string& signature) {
  HostMethod m{classPath, name, signature};
  m.found = provides(classPath, name, signature);
  if (m.found) {
    m.classRef = nextRef_++;
    ++liveRefs_;
  } else {
    traceHostCall(name, {}, false);
  }
  return m;
}

void CountedHostBridge::deleteLocalRef(HostMethod& method) {
  // Zero marks a released reference, so a second release changes nothing.
  if (method.classRef == 0) return;
  method.classRef = 0;
  --liveRefs_;
}

}  // namespace zw
