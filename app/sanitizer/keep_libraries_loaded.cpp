// Sanitizer builds only (LETTERLOFT_SANITIZE): libraries that the program's libraries load
// at run time stay loaded until exit. The GL stack unloads its Mesa driver (swrast_dri.so
// and the like) when the window closes, before LeakSanitizer reports at exit; the driver's
// allocations it keeps until then would show as leaks from an unknown module, which no
// suppression can name. Kept loaded, their frames name the driver, and the driver
// suppression of the sanitizer stage applies. The symbol takes precedence over libc's for
// every library of the process.
extern "C" int dlclose(void*) { return 0; }
