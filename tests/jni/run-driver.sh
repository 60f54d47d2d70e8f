#!/bin/sh
# Runs the Java driver against libzorbelwick.so under -Xcheck:jni, whose warnings count as
# failures: a JNI fault the VM only warns about here (a leaked local reference, a call made with
# an exception pending) is a crash on some phones.
#   run-driver.sh JAVA CLASSPATH LIBRARY_PATH MODE ASSETS WORK [PRELOAD]
# PRELOAD: the sanitizer runtimes an instrumented library needs loaded before the VM.
set -u
java=$1 classpath=$2 libpath=$3 mode=$4 assets=$5 work=$6 preload=${7:-}
rm -rf "$work" && mkdir -p "$work"
out=$work/driver.out
if [ -n "$preload" ]; then
  # The VM takes SIGSEGV for its own use and never frees what it keeps for the process's life.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"
  LD_PRELOAD=$preload "$java" -Xcheck:jni -Djava.awt.headless=true \
    -Djava.library.path="$libpath" -cp "$classpath" org.zorbelwick.test.JniDriver \
    "$mode" "$assets" "$work" >"$out" 2>&1
else
  "$java" -Xcheck:jni -Djava.awt.headless=true -Djava.library.path="$libpath" -cp "$classpath" \
    org.zorbelwick.test.JniDriver "$mode" "$assets" "$work" >"$out" 2>&1
fi
status=$?
cat "$out"
if grep -q "WARNING" "$out"; then
  echo "run-driver: the VM warned (-Xcheck:jni); that is a failure"
  exit 1
fi
exit $status
