// The sanitizers ask every program for their default options: the test programs point them
// at the project's suppression files, so that a sanitizer build's test runs (and the test
// discovery at build time) pass over the known leaks and the unseen locking outside the
// project. LSAN_OPTIONS and TSAN_OPTIONS set by the caller still come on top. Without a
// sanitizer nothing calls these.
extern "C" const char *__lsan_default_options()
{
    return "suppressions=" VELMORA_LSAN_SUPPRESSIONS;
}

// Memory functions that Qt calls itself (its containers, its event queue) are not checked:
// Debian's Qt is not built for the thread checker, so it cannot see the locks around them.
// The locks themselves still count, and the project's own code is checked in full.
extern "C" const char *__tsan_default_options()
{
    return "ignore_noninstrumented_modules=1 suppressions=" VELMORA_TSAN_SUPPRESSIONS;
}
