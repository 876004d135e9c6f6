// LeakSanitizer asks every program for its default options: the test programs point it
// at the project's suppression file, so that a sanitizer build's test runs (and the test
// discovery at build time) pass over the known leaks outside the project. LSAN_OPTIONS
// set by the caller still come on top. Without a sanitizer nothing calls this.
extern "C" const char *__lsan_default_options()
{
    return "suppressions=" VELMORA_LSAN_SUPPRESSIONS;
}
