// stubs.cpp: services of the native subset that are declared but not yet implemented; each
// answers as a failing call on Windows would. Entries leave this file as they are implemented.
#include <windows.h>
