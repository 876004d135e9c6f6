#pragma once

// A test program holds the tests of all the test files of one library. Each test's CTest
// name carries the name of the file that defines it, and each file's kind of test decides
// which Qt application object the process gets: a file ending in "GlTest.cpp" needs an
// OpenGL context on a display, one ending in "WidgetTest.cpp" a QApplication, all others
// a QCoreApplication.

enum class TestKind { Plain, Widget, Gl };

// The kind of the tests defined in the source file at path.
TestKind testKindOfFile(const char *path);

// The most demanding kind among the tests that --gtest_filter selects, so that a test run
// alone (as CTest runs each one) gets the application object of its own file.
TestKind testKindOfSelectedTests();

// The option that asks for the listing of printTestsByFile.
constexpr const char kListTestsByFileOption[] = "--velmora_list_tests_by_file";

// True when argv holds kListTestsByFileOption.
bool listTestsByFileRequested(int argc, char **argv);

// Prints the tests as --gtest_list_tests does, with a line "@file <path>" before the
// tests of each source file. The build's test discovery reads it; it needs no display.
void printTestsByFile();
