// Leak-checker suppressions for test binaries that play songs: the sound-server client and
// the streaming framework keep process-wide allocations until exit by design. Our own
// allocations are still checked; only frames inside these system libraries are excused.

extern "C" const char* __lsan_default_suppressions();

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
