// Leak-checker settings for test binaries that play songs.
//
// Suppressions: the sound-server client and the streaming framework keep process-wide
// allocations until exit by design. Our own allocations are still checked; only frames inside
// these system libraries are excused.
//
// Dynamic thread-local blocks are not tracked: the sanitizer follows the thread-local blocks
// of libraries loaded at run time (the streaming framework's plugins, the sound libraries), and
// its record of them now and then holds a range that is no memory at all; the leak checker
// then crashes scanning it when the process ends ("Tracer caught signal 11" after every test
// passed). Our code is linked in, so its thread-local data stays in the scanned static block.
// The test script passes the same setting to the programs the tests start.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libpulse.so\n"
         "leak:libpulsecommon\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libgstreamer-1.0.so\n"
         "leak:libasound.so\n"
         "leak:libopenal.so\n"
         // A device name the audio probing formats and keeps; its callers carry no frame
         // pointers, so only the formatting function itself is on the stack. Our code never
         // calls it.
         "leak:__vasprintf_internal\n";
}
