// Sanitizer defaults of every fuzz target (ASAN_OPTIONS still overrides them). ASan keeps
// freed memory aside for a while to catch a use after free; with its default of 256 MB a fuzz
// run allocates from memory it has never touched, and the page faults that follow cost more
// than the small inputs themselves. One input frees far less than 16 MB, so a use after free
// within it, or in the next inputs, is still caught.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}
