// Sanitizer settings of the drawing tests. The display and OpenGL libraries (and the driver they
// load and unload) keep memory until the process ends, on purpose, and their stacks cannot be told
// apart once the driver is unloaded, so this binary does not check for leaks. Every other check of
// the sanitizers stays on, and the main test binary checks the game's own code for leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
