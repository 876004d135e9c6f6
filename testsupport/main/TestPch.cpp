// The target velmora_test_pch only makes the precompiled header that every test program
// takes (velmora_test_precompile_headers); this file is what it compiles beside it.
